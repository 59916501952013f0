// The detail screens' pictures are drawn: none blank, pressed and selected states distinct,
// none drawn again by the table of the purchase sheet these screens open.
#include "detail/ui/ZQDetailArt.h"
#include "pay/ui/ZQMoneyArt.h"
#include "support/ArtTestSupport.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

TEST(DetailArt, EveryPictureShowsAndItsStatesDiffer) {
  registerDetailArt();
  registerMoneyArt();
  expectArtTableDrawn(QStringLiteral("detail"));
}

}  // namespace
}  // namespace zq::test
