#pragma once
// Puts the ledger forms in the form registry, under their names.
void registerAccountsForms();
