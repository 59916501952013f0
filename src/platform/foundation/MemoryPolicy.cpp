#include "platform/foundation/MemoryPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zq::memory {

void mapLargeBlocksApart() {
#if defined(__GLIBC__)
  // Setting the threshold also fixes it: it no longer follows the blocks freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace zq::memory
