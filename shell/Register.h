#pragma once
// Puts the main window's dialogs (passwords, sub-menus, company, help) in the form registry, under their names.
void registerShellForms();
