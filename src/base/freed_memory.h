#pragma once

namespace zqd {

// Hands the memory that was freed back to the system. The allocator otherwise keeps it for later, so that a process
// which often frees much, as a page change does, grows in the system's eyes while it holds no more.
void ReturnFreedMemory();

}  // namespace zqd
