#pragma once
// Puts the exchange forms in the form registry, under their names.
void registerExchangeForms();
