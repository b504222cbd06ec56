#pragma once
// Puts the trade-bill forms in the form registry, under their names.
void registerBillingForms();
