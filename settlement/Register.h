#pragma once
// Puts the settlement forms in the form registry, under their names.
void registerSettlementForms();
