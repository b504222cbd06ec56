#pragma once
// The engine's page-cache buffers are reused from one connection to the
// next. A file opened, read and closed for each action would otherwise
// allocate a buffer for every page it reads and free them all on closing,
// each time. The buffers a closed connection frees wait here, empty (up to
// as many as one connection's cache holds), and the next connection reads
// its pages into them. No page is kept: what a connection read goes with
// it, and the next one reads the file again (from the system's file cache
// when it was read lately).

namespace EngineMemory {

// Puts the engine's allocator in place; only before the engine's first use
// (the data layer does it while the program loads). False when too late:
// the engine then allocates as it does by itself.
bool install();

// How many page buffers wait for reuse (for tests).
int pooled();

}  // namespace EngineMemory
