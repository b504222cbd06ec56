#pragma once
// Puts the transport forms in the form registry, under their names.
void registerTransportForms();
