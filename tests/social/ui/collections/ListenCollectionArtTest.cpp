// The listen-collection screens' pictures are drawn: none blank, the collected heart
// distinct from the plain one.
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "support/ArtTestSupport.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

TEST(ListenCollectionArt, EveryPictureShowsAndItsStatesDiffer) {
  registerListenCollectionArt();
  expectArtTableDrawn(QStringLiteral("social"));
}

}  // namespace
}  // namespace zq::test
