#pragma once
// Puts the freight-bill form and its print and billing dialogs in the form registry, under their names.
void registerFreightForms();
