// The detail screens' pictures are drawn: none blank, pressed and selected states distinct.
#include "detail/ui/ZQDetailArt.h"
#include "support/ArtTestSupport.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

TEST(DetailArt, EveryPictureShowsAndItsStatesDiffer) {
  registerDetailArt();
  expectArtTableDrawn(QStringLiteral("detail"));
}

}  // namespace
}  // namespace zq::test
