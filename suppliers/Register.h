#pragma once
// Puts the supplier forms in the form registry, under their names.
void registerSupplierForms();
