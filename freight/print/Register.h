#pragma once
// The freight-bill print dialog and the two billing and search dialogs that
// stand beside the freight-bill form.
void registerFreightPrintForms();
