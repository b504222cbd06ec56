#pragma once
// Puts the fleet forms in the form registry, under their names.
void registerFleetForms();
