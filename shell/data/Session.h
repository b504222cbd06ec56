#pragma once
// The program-wide data session: the workspace, the database opened last and
// the text of the query about to run.
#include "Database.h"

struct Workspace {
  Database OpenDatabase(const QString& fileName) const { return Database::OpenDatabase(fileName); }
};

extern Workspace AreaTrabalho;
extern Database BancoAtual;
extern QString ComandoSQL;
