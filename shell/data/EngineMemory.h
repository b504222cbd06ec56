#pragma once
// The engine's page buffers outlive the connection that read them: a file
// opened, read and closed for each action would otherwise take fresh memory
// from the system for every page it reads, page after page, each time.

namespace EngineMemory {

// Puts the engine's allocator in place; only before the engine's first use
// (the data layer does it while the program loads). False when too late:
// the engine then allocates as it does by itself.
bool install();

// How many page buffers wait for reuse (for tests).
int pooled();

}  // namespace EngineMemory
