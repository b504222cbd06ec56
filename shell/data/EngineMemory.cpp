#include "EngineMemory.h"

#include <sqlite3.h>

#include <mutex>
#include <vector>

namespace {

// The engine's own allocator, which this one passes everything else to.
sqlite3_mem_methods engine;
// One page of the data files (4 KiB) with the engine's headers beside it,
// rounded up with room to spare: every block of the page cache fits.
constexpr int kPage = 4096;
int blockSize = 0;
// As much as one connection's page cache holds (the cache size the layer
// sets): the buffers of a whole register read by one action wait for the
// next; beyond that a freed buffer goes back to the engine's allocator.
constexpr size_t kKeepBytes = size_t(64) << 20;
size_t keepBlocks = 0;

std::mutex& lock() {
  static std::mutex m;
  return m;
}
std::vector<void*>& pool() {
  static std::vector<void*> p;
  return p;
}

void* pooledMalloc(int n) {
  if (n > kPage && n <= blockSize) {
    {
      std::lock_guard<std::mutex> hold(lock());
      if (!pool().empty()) {
        void* p = pool().back();
        pool().pop_back();
        return p;
      }
    }
    return engine.xMalloc(blockSize);
  }
  return engine.xMalloc(n);
}

void pooledFree(void* p) {
  if (p) {
    const int size = engine.xSize(p);
    if (size >= blockSize && size < blockSize + 64) {
      std::lock_guard<std::mutex> hold(lock());
      if (pool().size() < keepBlocks) {
        pool().push_back(p);
        return;
      }
    }
  }
  engine.xFree(p);
}

void* passRealloc(void* p, int n) { return engine.xRealloc(p, n); }
int passSize(void* p) { return engine.xSize(p); }
int passRoundup(int n) { return engine.xRoundup(n); }
int passInit(void* data) { return engine.xInit(data); }
void passShutdown(void* data) { engine.xShutdown(data); }

}  // namespace

namespace EngineMemory {

bool install() {
  static const bool done = [] {
    if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &engine) != SQLITE_OK) return false;
    int headers = 0;
    if (sqlite3_config(SQLITE_CONFIG_PCACHE_HDRSZ, &headers) != SQLITE_OK) return false;
    blockSize = engine.xRoundup(kPage + headers + 64);
    keepBlocks = kKeepBytes / static_cast<size_t>(blockSize);
    pool().reserve(keepBlocks);
    // Every page buffer through the allocator, one at a time: the engine
    // would otherwise take a first run of a connection's pages in one bulk
    // block, freed whole on its close, which no pool can serve.
    if (sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) != SQLITE_OK) return false;
    static sqlite3_mem_methods wrapped = {pooledMalloc, pooledFree,  passRealloc, passSize,
                                          passRoundup,  passInit,    passShutdown, engine.pAppData};
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &wrapped) == SQLITE_OK;
  }();
  return done;
}

int pooled() {
  std::lock_guard<std::mutex> hold(lock());
  return static_cast<int>(pool().size());
}

}  // namespace EngineMemory
