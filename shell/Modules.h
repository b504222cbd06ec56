#pragma once
// Each subsystem registers its forms with the form registry.
void registerShellForms();
void registerCustomerForms();
void registerDriverForms();
void registerFreightForms();
void registerTransportForms();
void registerCashbookForms();
void registerAccountsForms();
void registerSettlementForms();
void registerSettledForms();
void registerBillingForms();
void registerFleetForms();
void registerSupplierForms();
void registerAgendaForms();
void registerExchangeForms();
