#include "records/memory.h"

#include <malloc.h>

namespace records {

void releaseFreedMemory() {
    // The allocator keeps freed memory for reuse by default; a plant's part lists are megabytes.
    ::malloc_trim(0);
}

}  // namespace records
