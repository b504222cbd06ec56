#pragma once
// Puts the cash-book forms in the form registry, under their names.
void registerCashbookForms();
