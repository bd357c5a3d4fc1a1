// Handing freed heap back to the system.
#pragma once

namespace Port {

// Returns free heap the allocator keeps for reuse to the system, so closing a large design
// lowers the process's resident memory rather than only its heap use. Costs a walk over the
// free lists; call it after freeing much at once, not on every release.
void ReturnFreeMemory();

} // namespace Port
