#pragma once
// The header at the start of a data file (its format, page size, change
// counter, page count), read through the engine's own handle of the file:
// a descriptor of our own, closed, would drop every lock the process holds
// on the file (see FileCopy.h).
#include <QtGlobal>

#include <optional>

struct sqlite3;
struct sqlite3_file;

namespace FileHeader {

// The engine's handle of the file open on `db` under `schema`; null when
// the connection has none.
sqlite3_file* handle(sqlite3* db, const char* schema = "main");

// The first `n` bytes of the file into `out`, zeros past its end (a new
// file is empty); false when `f` is null or they cannot be read.
bool read(sqlite3_file* f, unsigned char* out, int n);

// A number of the header: four bytes, most significant first.
quint32 word(const unsigned char* b);

// The change counter of the main file of `db`, raised by every commit.
std::optional<quint32> changeCounter(sqlite3* db);

}  // namespace FileHeader
