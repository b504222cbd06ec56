# Writes the delivered schemas whole as C++ for the install over an older
# program folder (shell/tools/Schemas.h): cmake -DLIST=pairs.txt
# -DOUT=file.cpp -P SchemaList.cmake, where each line of LIST is
# "schema.sql|data file name".
file(STRINGS ${LIST} pairs)
set(body "")
foreach(pair ${pairs})
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 schema)
  list(GET pair 1 dbname)
  file(READ ${schema} text)
  if(text MATCHES "\\)cn\"")
    message(FATAL_ERROR "${schema}: holds the text )cn\" that ends the C++ string")
  endif()
  string(APPEND body "    {\"${dbname}\", R\"cn(${text})cn\"},\n")
endforeach()
set(code "// Made at build time from the schema files: do not edit.\n#include \"shell/tools/Schemas.h\"\n\nnamespace Schemas {\n\nconst std::vector<Schema>& delivered() {\n  static const std::vector<Schema> all = {\n${body}  };\n  return all;\n}\n\n}  // namespace Schemas\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
  if(old STREQUAL code)
    return()
  endif()
endif()
file(WRITE ${OUT} "${code}")
