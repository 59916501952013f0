#pragma once
// How the process's allocator treats large blocks, set once at the start of a process.

namespace zq::memory {

// Blocks of 128 KB and more (decoded pictures, screen images, reply buffers) get pages of
// their own, which go back to the system when the block is freed. The allocator would
// otherwise raise that threshold after each such free, up to 32 MB, and serve later
// pictures from its heaps, where the freed gaps keep the resident set high: a walk of
// the screens that decodes covers over and over grew by steps of megabytes. Does nothing
// with an allocator that has no such setting.
void mapLargeBlocksApart();

}  // namespace zq::memory
