// The search screens' pictures are drawn: none blank.
#include "search/ui/ZQSearchArt.h"
#include "support/ArtTestSupport.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

TEST(SearchArt, EveryPictureShows) {
  registerSearchArt();
  expectArtTableDrawn(QStringLiteral("search"));
}

}  // namespace
}  // namespace zq::test
