// The download screens' pictures are drawn: none blank, pressed states distinct.
#include "download/ui/ZQDownloadArt.h"
#include "support/ArtTestSupport.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

TEST(DownloadArt, EveryPictureShowsAndItsStatesDiffer) {
  registerDownloadArt();
  expectArtTableDrawn(QStringLiteral("download"));
}

}  // namespace
}  // namespace zq::test
