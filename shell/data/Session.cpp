/*
 * Holds the single definitions of the globals the header declares.
 */
#include "Session.h"

Workspace AreaTrabalho;
Database BancoAtual;
QString ComandoSQL;
