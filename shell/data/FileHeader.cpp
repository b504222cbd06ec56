/*
 * Gets SQLite's own file object from a connection, reads the start of the file through it and
 * takes the big-endian numbers of the header from those bytes.
 */
#include "FileHeader.h"

#include <sqlite3.h>

namespace FileHeader {

sqlite3_file* handle(sqlite3* db, const char* schema) {
  sqlite3_file* f = nullptr;
  if (!db || sqlite3_file_control(db, schema, SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
    return nullptr;
  return f;
}

bool read(sqlite3_file* f, unsigned char* out, int n) {
  if (!f) return false;
  const int rc = f->pMethods->xRead(f, out, n, 0);
  // On a short read SQLite zero-fills the rest of the buffer, so an empty file gives counter 0.
  return rc == SQLITE_OK || rc == SQLITE_IOERR_SHORT_READ;
}

quint32 word(const unsigned char* b) {
  return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
}

std::optional<quint32> changeCounter(sqlite3* db) {
  unsigned char header[28] = {};
  if (!read(handle(db), header, sizeof header)) return std::nullopt;
  return word(header + 24);
}

}  // namespace FileHeader
