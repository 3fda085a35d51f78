#pragma once
// Memory a large action used and freed is handed back to the system, so that the program's size
// after an explosion of the whole plant is its size before.
namespace records {

void releaseFreedMemory();

}  // namespace records
