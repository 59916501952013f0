// The store's pictures (home, discovery, rankings, premium picks, categories) are drawn:
// none blank, selected states distinct.
#include "store/ui/ZQStoreArt.h"
#include "store/ui/boutique/ZQBoutiqueArt.h"
#include "store/ui/categories/ZQCategoryArt.h"
#include "support/ArtTestSupport.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

TEST(StoreArt, EveryPictureOfTheThreeTablesShowsAndItsStatesDiffer) {
  registerStoreArt();
  registerBoutiqueArt();
  registerCategoryArt();
  for (const char* table : {"store", "boutique", "categories"}) {
    SCOPED_TRACE(table);
    expectArtTableDrawn(QString::fromLatin1(table));
  }
}

}  // namespace
}  // namespace zq::test
