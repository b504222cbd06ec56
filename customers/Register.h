#pragma once
// Puts the customer forms in the form registry, under their names.
void registerCustomerForms();
