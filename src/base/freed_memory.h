#pragma once

namespace zqd {

// Hands the memory that was freed back to the system. The allocator otherwise keeps it for later, so that a process
// which often frees much, as a page change does, grows in the system's eyes while it holds no more. It keeps a reserve
// of a few megabytes in the heap, its pages in memory, so that the next opening grows into it without a page fault for
// each page it writes first. The reserve lies where the allocator takes the next blocks from: in the free stretches
// inside the heap first, then at its top, which keeps it only under the bound that `MapLargeBlocks` sets for giving the
// top back: the allocator's own bound is far lower at first.
void ReturnFreedMemory();

// From now on every block of a few megabytes or more, as a picture's pixels are, has pages of its own that go back to
// the system as soon as it is freed. The allocator would otherwise raise that bound to the size of each such block
// freed, and later ones of that size would stay in its heap after they are freed, until the next `ReturnFreedMemory`.
// The top of the heap goes back when a block is freed only once it is twice that bound, so that the reserve stays, and
// then keeps a pad of some tens of megabytes, so that what a drawn frame takes and frees again stays in memory.
void MapLargeBlocks();

}  // namespace zqd
