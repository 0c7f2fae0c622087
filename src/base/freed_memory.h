#pragma once

namespace zqd {

// Hands the memory that was freed back to the system. The allocator otherwise keeps it for later, so that a process
// which often frees much, as a page change does, grows in the system's eyes while it holds no more. Once
// `KeepReserveForOpenings` was called, it keeps a reserve of a few megabytes with its pages in memory, so that the next
// opening takes the heap's growth from it without a page fault for each page it writes first.
void ReturnFreedMemory();

// From now on `ReturnFreedMemory` keeps the reserve, and the top of the heap keeps as much when freed blocks shrink it
// meanwhile. Large blocks are mapped on their own from then on, as `MapLargeBlocks` has them.
void KeepReserveForOpenings();

// From now on every block of a few megabytes or more, as a picture's pixels are, has pages of its own that go back to
// the system as soon as it is freed. The allocator would otherwise raise that bound to the size of each such block
// freed, and later ones of that size would stay in its heap after they are freed, until the next `ReturnFreedMemory`.
void MapLargeBlocks();

}  // namespace zqd
