#pragma once
// Puts the trade bills, receipts and the billing forms no user action opens in the form registry, under their names.
void registerBillingForms();
