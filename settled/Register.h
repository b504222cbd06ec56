#pragma once
// Puts the settled-bill forms in the form registry, under their names.
void registerSettledForms();
