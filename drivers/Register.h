#pragma once
// Puts the driver and vehicle forms in the form registry, under their names.
void registerDriverForms();
