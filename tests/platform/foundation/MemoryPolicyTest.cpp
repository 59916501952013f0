// Large blocks stay on pages of their own after large frees, so freed pictures give their
// memory back instead of leaving gaps in the allocator's heaps.
#include "platform/foundation/MemoryPolicy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zq::test::memory_policy_test {
namespace {

#if defined(__GLIBC__)
TEST(MemoryPolicy, ALargeBlockIsMappedApartEvenAfterALargerOneWasFreed) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizer's allocator takes malloc's place: mallopt has nothing to set and "
                  "mallinfo2 counts no mapped block";
#endif
  memory::mapLargeBlocksApart();
  // Without the fixed threshold, freeing a 4 MB mapped block raises it past 4 MB and the
  // next 256 KB block comes from the heap.
  void* big = std::malloc(4 << 20);
  ASSERT_NE(big, nullptr);
  std::memset(big, 1, 4 << 20);
  std::free(big);
  const auto before = mallinfo2().hblks;
  void* picture = std::malloc(256 << 10);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(mallinfo2().hblks, before + 1);
  std::free(picture);
  EXPECT_EQ(mallinfo2().hblks, before);
}
#endif

}  // namespace
}  // namespace zq::test::memory_policy_test
