// The demo world's drawn pictures: every record's name lies whole inside its title box
// (a long one drawn smaller), so that no name is cut at the box's edge.
#include <QFontMetricsF>
#include <gtest/gtest.h>

#include "DemoArt.h"

namespace zqs::demo {
namespace {

TEST(DemoArt, EveryNameFitsItsBox) {
  QString error;
  const auto catalogue = Catalogue::load(QStringLiteral(ZQ_DEMO_CATALOGUE_FILE), &error);
  ASSERT_TRUE(catalogue) << error.toStdString();
  const auto reader = ReaderCatalogue::load(QStringLiteral(ZQ_DEMO_READER_CATALOGUE_FILE), &error);
  ASSERT_TRUE(reader) << error.toStdString();
  const auto community = Community::load(QStringLiteral(ZQ_DEMO_COMMUNITY_FILE), *catalogue, &*reader, &error);
  ASSERT_TRUE(community) << error.toStdString();
  const std::vector<Drawing> drawings = worldDrawings(*catalogue, &*reader, &*community);
  ASSERT_FALSE(drawings.empty());
  for (const Drawing& d : drawings) {
    if (d.shape == Drawing::Shape::Round) continue;  // the first character alone, in the middle
    const TitleLayout t = titleLayout(d);
    const QRectF needed = QFontMetricsF(t.font).boundingRect(t.box, t.flags, d.title);
    EXPECT_LE(needed.width(), t.box.width() + 0.5) << d.folder.toStdString() << " " << d.title.toStdString();
    EXPECT_LE(needed.height(), t.box.height() + 0.5) << d.folder.toStdString() << " " << d.title.toStdString();
    EXPECT_GT(t.font.pixelSize(), kMinimumTitlePixels) << d.folder.toStdString() << " " << d.title.toStdString();
  }
}

}  // namespace
}  // namespace zqs::demo
