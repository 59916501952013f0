// Drawn art: icons of the icon font, vector faces that keep their edges at any size, the
// one-table-per-name rule and the record of names nobody drew.
#include "UiTestFixture.h"
#include "platform/foundation/Paths.h"
#include "platform/ui/IconFont.h"
#include "platform/ui/ImageStore.h"

#include <QFile>
#include <QPainter>

namespace zq::ui::test {
namespace {

class Art : public UiTest {};

// Pixels of `image` whose colour is close to `c` (alpha above a half).
int pixelsNear(const QImage& image, const QColor& c) {
  int n = 0;
  const QImage img = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor p = img.pixelColor(x, y);
      if (p.alpha() > 128 && std::abs(p.red() - c.red()) < 40 && std::abs(p.green() - c.green()) < 40 &&
          std::abs(p.blue() - c.blue()) < 40)
        ++n;
    }
  return n;
}

TEST_F(Art, TheIconFontKnowsItsGlyphsByName) {
  ASSERT_TRUE(IconFont::available());
  for (const char* name : {"play_arrow", "pause", "skip_next", "favorite_border", "arrow_back", "more_horiz"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(IconFont::codePoint(QString::fromLatin1(name)).has_value());
    const QPainterPath path = IconFont::outline(QString::fromLatin1(name), 24);
    ASSERT_FALSE(path.isEmpty());
    // The glyph lies inside its em square.
    const QRectF b = path.boundingRect();
    EXPECT_GE(b.left(), -0.5);
    EXPECT_GE(b.top(), -0.5);
    EXPECT_LE(b.right(), 24.5);
    EXPECT_LE(b.bottom(), 24.5);
    EXPECT_GT(b.width() * b.height(), 24 * 24 * 0.1);
  }
  EXPECT_FALSE(IconFont::codePoint(QStringLiteral("no_such_icon")).has_value());
  EXPECT_TRUE(IconFont::outline(QStringLiteral("no_such_icon"), 24).isEmpty());
}

TEST_F(Art, TheIconNamesAreEveryQuotedNameWithItsHexCode) {
  const QString font = QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");
  const QString names = Paths::temporary() + QStringLiteral("/names.scss");
  QFile file(names);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("$codepoints: (\n"
             "\t\"play\": e037,\n"
             "\t\"a_b2\":e038\n"
             "\t\"x\": e001, \"y\" :\te002,\n"
             "\t\"Bad\": e003,\n"
             "\t\"\": e004,\n"
             "\t\"short\": e,\n"
             "\t\"huge\": 110000,\n"
             "\t\"long\": 10fffff,\n"
             "\t\"zero\": 00,\n"
             "\t\"cut\": e0");  // the file ends in the middle of a line
  file.close();
  IconFont::setFiles(font, names);
  const std::vector<std::pair<const char*, std::optional<char32_t>>> cases{
      {"play", 0xe037}, {"a_b2", 0xe038},   {"x", 0xe001},         {"y", 0xe002},         {"Bad", std::nullopt},
      {"", std::nullopt}, {"short", std::nullopt}, {"huge", std::nullopt}, {"long", 0x10ffff}, {"zero", std::nullopt},
      {"cut", 0xe0}};
  for (const auto& [name, code] : cases) EXPECT_EQ(IconFont::codePoint(QString::fromLatin1(name)), code) << name;
  EXPECT_FALSE(IconFont::outline(QStringLiteral("play"), 24).isEmpty());  // the font was read as well
  IconFont::setFiles(font, QStringLiteral("/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss"));
  EXPECT_TRUE(IconFont::codePoint(QStringLiteral("play_arrow")).has_value());
}

TEST_F(Art, AnIconIsItsGlyphInItsColourOnItsBacking) {
  ImageStore::registerIcons("test", {
      {"art_test_play", "play_arrow", QColor(255, 255, 255), 40, 40, 24, Backing::Circle, QColor(243, 156, 17)},
      {"art_test_next", "skip_next", QColor(37, 191, 160), 24, 24},
  });
  const Image play = ImageStore::named(QStringLiteral("art_test_play@2x.png"));
  ASSERT_FALSE(play.isNull());
  EXPECT_EQ(play.size(), QSizeF(40, 40));
  const QImage px = play.pixels();
  ASSERT_EQ(px.size(), QSize(int(40 * play.scale()), int(40 * play.scale())));
  // The disc's corner is clear, its edge orange, the glyph white in the middle.
  EXPECT_EQ(px.pixelColor(1, 1).alpha(), 0);
  EXPECT_GT(pixelsNear(px, QColor(243, 156, 17)), px.width() * px.height() / 3);
  EXPECT_GT(pixelsNear(px, QColor(255, 255, 255)), px.width() * px.height() / 30);
  const QImage next = ImageStore::named(QStringLiteral("art_test_next")).pixels();
  EXPECT_GT(pixelsNear(next, QColor(37, 191, 160)), next.width() * next.height() / 8);
  // The same (name, scale) is drawn once and handed out again.
  EXPECT_EQ(ImageStore::named(QStringLiteral("art_test_play")), ImageStore::named(QStringLiteral("art_test_play")));
}

TEST_F(Art, AFaceIsDrawnAtTheSizeItIsShownNotStretched) {
  ImageStore::registerFaces("test", {{"art_test_capsule", 20, 10, QColor(37, 191, 160), kCapsule}});
  const Image face = ImageStore::named(QStringLiteral("art_test_capsule")).resizable(EdgeInsets{4, 9, 4, 9});
  QImage canvas(400, 80, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  {
    QPainter p(&canvas);
    p.scale(2, 2);
    face.draw(p, QRectF(0, 0, 200, 40));
  }
  // A capsule of 200 × 40: round ends of radius 20, a straight middle filled edge to edge,
  // no band where a stretched bitmap would blur.
  EXPECT_EQ(canvas.pixelColor(2, 2).alpha(), 0);
  EXPECT_EQ(canvas.pixelColor(200, 1).alpha(), 255);
  EXPECT_EQ(canvas.pixelColor(200, 78).alpha(), 255);
  EXPECT_EQ(canvas.pixelColor(1, 40).alpha(), 255);
  EXPECT_EQ(canvas.pixelColor(10, 6).alpha(), 0);  // outside the round end (radius 40 px)
  EXPECT_EQ(canvas.pixelColor(200, 40), QColor(37, 191, 160));
}

TEST_F(Art, ANameBelongsToOneTableAndMissingNamesAreRecorded) {
  ImageStore::registerIcons("first", {{"art_test_shared", "close", QColor(0, 0, 0), 20, 20}});
  ImageStore::registerIcons("first", {{"art_test_shared", "close", QColor(0, 0, 0), 20, 20}});
  EXPECT_FALSE(ImageStore::conflicts().join('\n').contains(QStringLiteral("art_test_shared")));
  ImageStore::registerFaces("second", {{"art_test_shared", 20, 20, QColor(255, 0, 0)}});
  EXPECT_TRUE(ImageStore::conflicts().contains(QStringLiteral("art_test_shared: first, second")));
  // The first table's picture stays.
  const auto entries = ImageStore::registeredArt();
  const auto it = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.name == "art_test_shared"; });
  ASSERT_NE(it, entries.end());
  EXPECT_EQ(it->kind, ImageStore::ArtKind::Icon);

  EXPECT_TRUE(ImageStore::named(QStringLiteral("art_test_nobody_drew_this")).isNull());
  EXPECT_TRUE(ImageStore::named(QStringLiteral("art_test_nobody_drew_this")).isNull());
  EXPECT_EQ(ImageStore::missingNames().count(QStringLiteral("art_test_nobody_drew_this")), 1);
}

}  // namespace
}  // namespace zq::ui::test
