#pragma once
// Puts the help program's windows in the form registry, under their names.
void registerHelpForms();
