// The collection rows of other lists: the large row, the compact row for books,
// programmes and collections, the fixed row, and the "mine" tab's collection row.
#include <gtest/gtest.h>

#include <QImage>
#include <limits>

#include "SocialUiSupport.h"
#include "base/Date.h"
#include "models/ZQBook.h"
#include "models/ZQListenCollection.h"
#include "models/ZQListenCollectionDetail.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "social/ui/collections/ZQBigListenCollectionCell.h"
#include "social/ui/collections/ZQEntityCell.h"
#include "social/ui/collections/ZQListenCollectionCommentHeadView.h"
#include "social/ui/collections/ZQListenCollectionDetailHeadView.h"
#include "social/ui/collections/ZQListenCollectionListCell.h"
#include "social/ui/collections/ZQMyListenCollectionCell.h"
#include "support/TestSupport.h"
#include "widgets/ui/controls/ZQBadge.h"
#include "widgets/ui/rows/ZQRTagView.h"

namespace zq::test {
namespace {

// Compares the view's image with the store's picture of that name. A cover loaded from the web
// matches no such name, so the negated form serves as the sign that a download has arrived.
bool shows(const ui::ImageView* view, const char* name) {
  return view->image() == ui::ImageStore::named(QString::fromUtf8(name));
}

// Builds the collection that most tests start from. The name, the creator and the 9 collectors
// reappear in the expected texts, so changing them here means changing those strings as well.
std::shared_ptr<ZQListenCollection> folder(qint64 items, const QString& cover = QStringLiteral("http://127.0.0.1:1/c.jpg")) {
  auto c = std::make_shared<ZQListenCollection>();
  c->folderId = 31;
  c->collectionName = QStringLiteral("睡前听");
  c->collectionCover = cover;
  c->nickName = QStringLiteral("南风");
  c->itemsCount = items;
  c->collectedCount = 9;
  return c;
}

class CollectionRowsTest : public SocialUiTest {};

TEST_F(CollectionRowsTest, LargeRowTextsAndItsLineFlagsSurviveReuse) {
  ZQBigListenCollectionCell row;
  EXPECT_TRUE(shows(row.coverImage(), "deficiency_photo"));
  auto c = folder(12);
  // With a null creator name the caption stays and nothing follows it.
  c->nickName = QString();
  row.setListenCollection(c);
  EXPECT_EQ(row.collectionName()->text(), QStringLiteral("睡前听"));
  EXPECT_EQ(row.authorLabel()->text(), QStringLiteral("创建: "));
  EXPECT_EQ(row.bookCountLabel()->text(), QStringLiteral("收录12本书"));
  EXPECT_EQ(row.collectCountLabel()->text(), QStringLiteral("9人收藏"));
  // The line starts 83 from the left by default, and at 0 when it is set to full length.
  EXPECT_EQ(row.bottomLineLeftConstraint(), 83);
  row.setFullLongBottomLine(true);
  EXPECT_EQ(row.bottomLineLeftConstraint(), 0);
  row.setBottomLineHidden(true);
  // Both flags are set before the reuse and checked after a second collection is shown, so neither
  // step may reset them. A list can therefore set them once for each row.
  row.prepareForReuse();
  row.setListenCollection(folder(0));
  EXPECT_TRUE(row.fullLongBottomLine());
  EXPECT_TRUE(row.bottomLineHidden());
  EXPECT_TRUE(row.bottomLine()->isHidden());
  row.setFullLongBottomLine(false);
  EXPECT_EQ(row.bottomLineLeftConstraint(), 83);
  ASSERT_TRUE(row.contentView()->viewWithTag(1001));
}

TEST_F(CollectionRowsTest, CompactRowForBooksProgrammesAndCollections) {
  ZQEntityCell row;
  row.setFrame(QRectF(0, 0, Device::profile().width, 70));
  struct Case {
    const char* what;
    qint64 strategy, payType;
    int tag;  // -1 none
  };
  // Strategy 2 gives tag 3 and pay type 1 gives tag 0. Since 0 is a real tag, a row without one is
  // marked -1 and the checks below test for less than zero.
  const Case cases[] = {{"VIP", 2, 0, 3}, {"boutique", 0, 1, 0}, {"plain", 0, 0, -1}};
  for (const Case& c : cases) {
    auto book = std::make_shared<ZQBook>();
    // Sixty wide characters are far more than the row can hold, so the title presses against its
    // width limit and the tag's place next to it is put to the test.
    book->setName(QString(60, QChar(0x4E66)));
    book->announcer = QStringLiteral("北窗");
    book->hot = 12345;
    book->strategy = c.strategy;
    book->payType = c.payType;
    row.setDataSource(book);
    // The two labels hold the opposite of what their names say: playCountLabel shows the person
    // and announcerLabel the figure. This is the same for books, programmes and collections.
    EXPECT_EQ(row.playCountLabel()->text(), QStringLiteral("主播：北窗")) << c.what;
    // From ten thousand on, the figure is given in units of 万 with one decimal: 12345 / 10000 =
    // 1.2345, shown as 1.2. The programme's 7 further down stays as it is.
    EXPECT_EQ(row.announcerLabel()->text(), QStringLiteral("播放：1.2万")) << c.what;
    EXPECT_EQ(row.boutiqueTagView()->isHidden(), c.tag < 0) << c.what;
    const QRectF title = row.titleLabel()->frame();
    // Without a tag the title may use the whole width from its left edge to the row's end. With
    // one it gives up 33, of which 3 are the gap before the tag and 30 are left for the tag
    // itself.
    const double room = row.contentView()->bounds().width() - title.x();
    EXPECT_EQ(row.titleWidthLimit(), c.tag < 0 ? room : room - 33) << c.what;
    if (c.tag >= 0) {
      EXPECT_EQ(row.boutiqueTagView()->tagType(), c.tag) << c.what;
      EXPECT_EQ(row.boutiqueTagView()->frame().x(), title.right() + 3) << c.what;
      EXPECT_EQ(row.boutiqueTagView()->frame().center().y(), title.center().y()) << c.what;
    }
  }
  // A programme after a VIP book: no tag, the title truncates.
  auto programme = std::make_shared<ZQProgramme>();
  programme->name = QStringLiteral("夜读");
  programme->announcer = QStringLiteral("小满");
  programme->playCount = 7;
  row.setDataSource(programme);
  EXPECT_TRUE(row.boutiqueTagView()->isHidden());
  EXPECT_EQ(row.titleLabel()->lineBreakMode(), ui::LineBreakMode::TruncateTail);
  EXPECT_EQ(row.playCountLabel()->text(), QStringLiteral("上传：小满"));
  EXPECT_EQ(row.announcerLabel()->text(), QStringLiteral("播放：7"));

  // Collections: a negative count is written back as 0; no items shows the default art.
  auto empty = folder(-1);
  row.setDataSource(empty);
  EXPECT_EQ(empty->itemsCount, 0);
  EXPECT_EQ(row.announcerLabel()->text(), QStringLiteral("0本书"));
  EXPECT_EQ(row.playCountLabel()->text(), QStringLiteral("创建：南风"));
  EXPECT_TRUE(shows(row.coverImage(), "deficiency_photo"));
  EXPECT_TRUE(row.boutiqueTagView()->isHidden());

  // Any other object keeps the texts.
  row.setDataSource(std::make_shared<ZQBaseModel>());
  // These texts come from the collection shown before, as a plain base model matches none of the
  // kinds the row can display.
  EXPECT_EQ(row.titleLabel()->text(), QStringLiteral("睡前听"));
  EXPECT_EQ(row.announcerLabel()->text(), QStringLiteral("0本书"));
  row.setBottomLineHidden(true);
  EXPECT_TRUE(row.bottomLine()->isHidden());
}

TEST_F(CollectionRowsTest, FixedRowShowsItsArtWhateverItIsGiven) {
  ZQListenCollectionListCell row;
  // An int is no collection at all, so a row that read its data as one would go wrong here. Null
  // and this pointer must give the same result.
  int anything = 3;
  for (const void* data : {static_cast<const void*>(nullptr), static_cast<const void*>(&anything)}) {
    row.setCellData(data);
    EXPECT_TRUE(shows(row.collectionImage(), "vip_special_icon"));
    EXPECT_EQ(row.collectioinTitle()->text(), QStringLiteral("听单名"));
  }
}

TEST_F(CollectionRowsTest, MineRowFiguresByOriginAndScreenClass) {
  // Thirty seconds before the clock's present time, which the row words as 30秒前.
  const double updated = Clock::current()->nowSeconds() - 30;
  struct Case {
    const char* what;
    qint64 origin;
    double screenHeight;  // 736: screen class 5
    QString expected;
  };
  const QString ago = QStringLiteral("30秒前");
  // Origins 0, 2 and 3 show count, collectors and update time, and the unknown 9 falls back to the
  // same line. Origin 4 drops the time, and 5 shows count and creator instead. The number of
  // spaces is part of the expectation: seven between the figures at height 667, eight at 736, six
  // for origin 4 and five for origin 5.
  const Case cases[] = {
      {"personal centre", 0, 667, QStringLiteral("书籍：4       被收藏：9       更新：") + ago},
      {"mine tab", 2, 667, QStringLiteral("书籍：4       被收藏：9       更新：") + ago},
      {"default collection", 3, 667, QStringLiteral("书籍：4       被收藏：9       更新：") + ago},
      {"largest screens", 0, 736, QStringLiteral("书籍：4        被收藏：9        更新：") + ago},
      {"unknown origin", 9, 667, QStringLiteral("书籍：4       被收藏：9       更新：") + ago},
      {"origin 4", 4, 667, QStringLiteral("书籍：4      被收藏：9")},
      {"origin 5", 5, 736, QStringLiteral("4本书     南风创建")},
  };
  // The profile is shared by the whole process and is put back after the loop. The checks inside
  // are EXPECTs for that reason: an ASSERT would leave the test at once and hand the changed
  // profile on to later tests.
  const DeviceProfile saved = Device::profile();
  for (const Case& c : cases) {
    DeviceProfile profile = saved;
    profile.height = c.screenHeight;
    profile.width = c.screenHeight > 667 ? 414 : 375;
    profile.scale = c.screenHeight > 667 ? 3 : 2;
    Device::setProfile(profile);
    // Created anew after the profile is set, so that the row is laid out for this case's screen
    // width.
    ZQMyListenCollectionCell row;
    auto f = folder(4);
    f->updateTime = updated;
    row.setCellWithListenCollection(*f, QString(), c.origin);
    EXPECT_EQ(row.infoLabel()->text(), c.expected) << c.what;
    EXPECT_EQ(row.intoImage()->frame().right(), profile.width - 10) << c.what;
    EXPECT_EQ(row.infoLabel()->frame().right(), profile.width - 10) << c.what;
  }
  Device::setProfile(saved);
  // An unknown update time leaves out its caption, which would stand alone.
  ZQMyListenCollectionCell row;
  auto f = folder(4);
  f->updateTime = 0;
  row.setCellWithListenCollection(*f, QString(), 0);
  EXPECT_EQ(row.infoLabel()->text(), QStringLiteral("书籍：4       被收藏：9"));
}

// Each collection text that tells how long ago the collection changed moves on a minute later
// while its row or page stays open.
TEST_F(CollectionRowsTest, UpdateTimesMoveOnAsTheMinutesTurn) {
  ZQListenCollectionDetail detail;
  // Ninety seconds reads as 1 minute, and 150 seconds, one minute later, as 2. The start lies 30
  // seconds from either minute boundary, so a small delay doesn't change the text.
  detail.updateTime = Clock::current()->nowSeconds() - 90;
  detail.itemsCount = 4;
  detail.collectedCount = 9;
  ZQMyListenCollectionCell row;
  row.setCellWithListenCollection(detail, QString(), 0);
  // The copy made here holds just the base part of the detail, so the full object is handed over
  // in the next call.
  ZQListenCollectionDetailHeadView head(std::make_shared<ZQListenCollection>(detail));
  head.setupWithListenCollectionDetail(detail);
  ZQListenCollectionCommentHeadView commentHead;
  commentHead.setUpDataWithDetailInfo(detail);
  const struct {
    const char* what;
    ui::Label* label;
  } cases[] = {{"row", row.infoLabel()}, {"detail head", head.updateTime()}, {"comment head", commentHead.infoLabel()}};
  for (const auto& c : cases) EXPECT_TRUE(c.label->text().contains(QStringLiteral("1分钟前"))) << c.what;
  // Moves time on by 60000 milliseconds. No setter is called again, so the labels have to renew
  // their own texts.
  driver->advance(60000);
  for (const auto& c : cases) EXPECT_TRUE(c.label->text().contains(QStringLiteral("2分钟前"))) << c.what << " " << c.label->text().toStdString();
}

TEST_F(CollectionRowsTest, MineRowCoverCountsAndBadge) {
  ZQMyListenCollectionCell row;
  struct Case {
    const char* what;
    qint64 items, origin;
    QString image;
    const char* shown;  // nullptr: loads the web cover
  };
  const Case cases[] = {{"empty collection", 0, 2, QString(), "deficiency_photo"},
                        {"default collection", 5, 3, QStringLiteral("mine_love_book"), "mine_love_book"},
                        {"empty image name", 0, 0, QStringLiteral(""), "deficiency_photo"}};
  // One row serves the cases in turn, so each picture has to replace the last: default art, then
  // the named image, then default art again.
  for (const Case& c : cases) {
    auto f = folder(c.items);
    row.setCellWithListenCollection(*f, c.image, c.origin);
    EXPECT_TRUE(shows(row.coverImage(), c.shown)) << c.what;
  }
  // The row takes the collection by reference and writes negative counts back as 0, which is why
  // the model is checked as well as the text.
  auto negative = folder(-2);
  negative->collectedCount = -1;
  negative->updateCount = 3;
  row.setCellWithListenCollection(*negative, QString(), 4);
  EXPECT_EQ(negative->itemsCount, 0);
  EXPECT_EQ(negative->collectedCount, 0);
  EXPECT_EQ(row.infoLabel()->text(), QStringLiteral("书籍：0      被收藏：0"));
  // The cast gives null both when no view has the tag and when the view is of another type, and
  // the ASSERT stops the test before the badge is used.
  auto* badge = qobject_cast<ZQBadge*>(row.contentView()->viewWithTag(1001));
  ASSERT_TRUE(badge);
  EXPECT_EQ(badge->badgeNum(), 3);
  EXPECT_EQ(badge->frame().topLeft(), QPointF(Device::profile().width - 25, 26));
  // Reused for a collection without updates: the badge goes.
  row.setCellWithListenCollection(*folder(1), QString(), 2);
  driver->settle();
  // Searched by type rather than by tag, so a badge left behind under another tag would be found
  // too.
  EXPECT_TRUE(driver->findAll<ZQBadge>(row.contentView()).isEmpty());

  row.resetBottomLineWithLeftMargin(77);
  EXPECT_EQ(row.bottomLine()->frame().x(), 77);
  // The line keeps its right end at the row's edge: on a screen 375 wide, a margin of 77 leaves
  // 298.
  EXPECT_EQ(row.bottomLine()->frame().width(), Device::profile().width - 77);
  row.hiddenIntoImage();
  EXPECT_TRUE(row.intoImage()->isHidden());
  row.setCellData(nullptr);
  EXPECT_TRUE(shows(row.coverImage(), "vip_special_icon"));
}

TEST_F(CollectionRowsTest, WebCoversLoadOnlyWhereTheRowTakesThem) {
  const QString cover = service->baseUrl() + QStringLiteral("/files/images/cover-1.bmp");
  // A row that loads the cover shows something other than its placeholder once it came.
  ZQMyListenCollectionCell loading;
  loading.setCellWithListenCollection(*folder(5, cover), QStringLiteral("mine_love_book"), 2);
  ASSERT_TRUE(spinUntil([&] { return !shows(loading.coverImage(), "mine_love_book"); }));
  // The default collection on the "mine" tab never does, items or not.
  ZQMyListenCollectionCell mineDefault;
  // Same cover, image name and count as the row above. The origin, 3 instead of 2, is the sole
  // difference and decides that nothing is loaded.
  mineDefault.setCellWithListenCollection(*folder(5, cover), QStringLiteral("mine_love_book"), 3);
  ZQEntityCell compactEmpty;
  compactEmpty.setDataSource(folder(0, cover));
  ZQBigListenCollectionCell big;
  // Unlike the compact row, the large row loads the cover even when the collection has no items.
  big.setListenCollection(folder(0, cover));
  // It is hard to wait for something that must not happen, so the large row, set last, acts as the
  // timer: once its cover is in, the other two have had their chance. Draining the queue then
  // delivers anything still pending before they are checked.
  ASSERT_TRUE(spinUntil([&] { return !shows(big.coverImage(), "deficiency_photo"); }));
  drainMainQueue();
  EXPECT_TRUE(shows(mineDefault.coverImage(), "mine_love_book"));
  EXPECT_TRUE(shows(compactEmpty.coverImage(), "deficiency_photo"));
}

// The compact row's three lines, drawn in the app's font, keep clear of one another and of
// the row's bottom line.
TEST_F(CollectionRowsTest, CompactRowLinesKeepApartWithinTheCoversHeight) {
  ui::View host;
  host.setFrame(QRectF(0, 0, Device::profile().width, 70));
  host.setBackgroundColor(Qt::white);
  auto* row = new ZQEntityCell;
  row->setFrame(host.bounds());
  host.addSubview(row);
  auto c = folder(2);
  c->collectionName = QStringLiteral("通勤路上");
  c->nickName = QStringLiteral("南风");
  row->setDataSource(c);
  // Hidden so that the scan below doesn't take the line for a fourth band of text.
  row->setBottomLineHidden(true);
  host.layoutIfNeeded();
  // Drawn at two pixels to the point, so the 70 point row is 140 pixels high. This is where the
  // factor 2 in the limits below comes from.
  const QImage image = ui::renderView(&host, 2, true);
  // The bands of rows right of the cover that hold ink.
  QList<std::pair<int, int>> bands;
  bool inBand = false;
  // A pixel row counts as ink when some pixel from x = 140, or 70 points, onwards is darker than
  // grey 200. The first such row after a blank one opens a band, and each further one moves its
  // end: ink in rows 24 to 40 gives {24, 40}.
  for (int y = 0; y < image.height(); ++y) {
    bool ink = false;
    for (int x = 140; x < image.width() && !ink; ++x) ink = qGray(image.pixel(x, y)) < 200;
    if (ink && !inBand) bands.append({y, y});
    if (ink) bands.last().second = y;
    inBand = ink;
  }
  // An ASSERT, because the loop below indexes three bands.
  ASSERT_EQ(bands.size(), 3) << "title, creator and count apart";
  // Neighbouring lines must lie 3 points, or 6 pixels, apart: if one ends at pixel 40, the next
  // may start at 46 but not at 45.
  for (int i = 1; i < 3; ++i) EXPECT_GE(bands[i].first - bands[i - 1].second, 2 * 3) << "lines " << i;
  // Within the cover's height (10 to 60), well clear of the row's bottom line.
  EXPECT_GE(bands.first().first, 2 * 9);
  // The text may reach one point above the cover and two below it, so the ink has to stay between
  // pixels 18 and 124.
  EXPECT_LE(bands.last().second, 2 * 62) << "clear of the bottom line";
}

TEST_F(CollectionRowsTest, HostileValuesCrashNothing) {
  // The largest count, a name of 1000 characters ending in control characters and, below, the
  // smallest possible collected count, which has to come out as 0.
  auto f = folder(std::numeric_limits<qint64>::max(), QString());
  f->collectionName = QString(1000, QChar(0x4E66)) + QStringLiteral("\x01\x1b");
  f->nickName = QStringLiteral("\x7f");
  f->collectedCount = std::numeric_limits<qint64>::min();
  ZQBigListenCollectionCell big;
  big.setListenCollection(f);
  // Null comes after a real collection on purpose: the last check shows that the row then keeps
  // the name it had, in full length.
  big.setListenCollection(nullptr);
  ZQEntityCell compact;
  compact.setDataSource(f);
  compact.setDataSource(nullptr);
  ZQMyListenCollectionCell mine;
  // Leaves out the image name and the origin, so the declared defaults are used here.
  mine.setCellWithListenCollection(*f);
  EXPECT_EQ(f->collectedCount, 0);
  EXPECT_EQ(big.collectionName()->text(), f->collectionName);
}

}  // namespace
}  // namespace zq::test
