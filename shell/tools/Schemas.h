#pragma once
// The delivered schema files, whole, as the build found them: what an
// install over an older program folder adds to its data files.
#include <vector>

namespace Schemas {

struct Schema {
  const char* file;  // data file name, matched case-blind
  const char* sql;   // the schema file's text
};
// Every delivered data file's schema (made at build time).
const std::vector<Schema>& delivered();

}  // namespace Schemas
