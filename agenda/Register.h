#pragma once
// Puts the agenda forms in the form registry, under their names.
void registerAgendaForms();
