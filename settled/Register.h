#pragma once
// Puts the settled-accounts and totals forms in the form registry, under their names.
void registerSettledForms();
