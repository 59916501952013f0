// The book list row: counts, tags beside the title, the state mark on reuse, the
// description of spaces and the bottom line's two lengths; a gallery with and without tags.
#include "ApiTestSupport.h"
#include "models/ZQBookDetail.h"
#include "platform/foundation/Device.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "store/ui/rankings/ZQNewBookListCell.h"
#include "support/TestSupport.h"
#include "widgets/ui/rows/ZQRTagView.h"

#include <gtest/gtest.h>

using namespace zq;
using namespace zq::ui;

namespace {

// The announcer is the same for every book, so tests can expect 白露. State picks the mark, while
// payType and strategy together pick the tag beside the title.
std::shared_ptr<ZQBookDetail> detail(const QString& name, qint64 hot, qint64 state, qint64 payType, qint64 strategy,
                                     const QString& desc = QStringLiteral("简介"), const QString& cover = {}) {
  auto b = std::make_shared<ZQBookDetail>();
  b->setName(name);
  b->setAnnouncer(QStringLiteral("白露"));
  b->hot = hot;
  b->state = state;
  b->payType = payType;
  b->strategy = strategy;
  b->setDesc(desc);
  b->setCover(cover);
  return b;
}

class NewBookListCellTest : public zq::test::ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    // Saved before any test calls open, which replaces the profile for the whole process.
    saved = Device::profile();
    for (const char* name : {"loading_cover", "serialize", "finish"})
      ImageStore::registerPlaceholder(name, QSizeF(32, 28), QColor(37, 191, 160));
  }
  // Window, then driver, then the shared settings, with the base class last. Metrics are reset
  // here for both tests, although just one of them installs its own.
  void TearDown() override {
    window.reset();
    if (driver) driver->settle();
    driver.reset();
    TextMetrics::install(nullptr);
    Device::setProfile(saved);
    ActionTest::TearDown();
  }
  // May be called again within a test, but the old window has to be dropped first: the driver is
  // replaced before the window is.
  void open(const DeviceProfile& profile) {
    Device::setProfile(profile);
    driver = std::make_unique<UiDriver>();
    window = std::make_unique<Window>();
    root = new View(window->bounds());
    root->setBackgroundColor(QColor(238, 238, 238));
    window->setRootView(root);
    window->makeKeyAndVisible();
  }
  // Takes the row's own cellHeight, so a caller that stacks rows has to step by the same amount.
  ZQNewBookListCell* row(double y = 0) {
    auto* cell = new ZQNewBookListCell(TableViewCell::Style::Default, "book");
    cell->setFrame(QRectF(0, y, Device::profile().width, ZQNewBookListCell::cellHeight()));
    root->addSubview(cell);
    return cell;
  }
  DeviceProfile saved;
  std::unique_ptr<UiDriver> driver;
  std::unique_ptr<Window> window;
  View* root = nullptr;
};

TEST_F(NewBookListCellTest, CountsTagsStateAndDescription) {
  // Installed before the first row exists, as the title widths below are counted in characters of
  // 17 points.
  TextMetrics::install(std::make_shared<FixedMetrics>());
  open(DeviceProfile::phone375x667());
  ZQNewBookListCell* cell = row();
  // One decimal is shown: 12345 / 10000 = 1.2345 becomes 1.2万. The colon is the full-width one
  // here, while the programme row writes its count with an ordinary colon and a space.
  const struct {
    qint64 hot;
    const char* shown;
  } counts[] = {{9999, "播放：9999"}, {12345, "播放：1.2万"}, {250000000, "播放：2.5亿"}};
  for (const auto& c : counts) {
    cell->setDataSource(detail("书", c.hot, 1, 0, 0));
    EXPECT_EQ(cell->popularLabel()->text(), QString::fromUtf8(c.shown));
  }
  EXPECT_EQ(cell->announcerLabel()->text(), "主播：白露");

  // Strategy 2 takes precedence over payType 1, and there is room for one tag.
  cell->setDataSource(detail("书", 1, 2, 1, 2));  // VIP and boutique: the VIP tag
  EXPECT_FALSE(cell->boutiqueTagView()->isHidden());
  EXPECT_EQ(cell->boutiqueTagView()->tagType(), ZQRTagView::TagTypeVip);
  EXPECT_FALSE(cell->stateImage()->isHidden());
  EXPECT_EQ(cell->stateImage()->image().name(), "finish");
  // State 7 has no mark, so the "finish" of the book before must go. With strategy 0 the same
  // payType now gives the boutique tag.
  cell->setDataSource(detail("书", 1, 7, 1, 0, QStringLiteral(" 　 　")));  // reused: mark hidden again
  EXPECT_EQ(cell->boutiqueTagView()->tagType(), ZQRTagView::TagTypeBoutique);
  EXPECT_TRUE(cell->stateImage()->isHidden());
  EXPECT_EQ(cell->descLabel()->text(), "");
  // Neither value set: the tag is hidden, not left as boutique.
  cell->setDataSource(detail("书", 1, 1, 0, 0, QStringLiteral("一 段　简介")));
  EXPECT_TRUE(cell->boutiqueTagView()->isHidden());
  EXPECT_EQ(cell->descLabel()->text(), "一段简介");

  // A long title beside a tag ends 33 points before the content's edge, whole characters
  // only; alone it runs to the edge.
  const QString longTitle(30, QChar(0x4e66));
  cell->setDataSource(detail(longTitle, 1, 1, 1, 0));
  // Read without settling, so title and tag must be placed by the time the setter returns. The
  // frame is copied, as the label gets a new one further down.
  const QRectF title = cell->titleLabel()->frame();
  EXPECT_DOUBLE_EQ(title.x(), 85);
  // 375 − 85 − 33 = 257 points hold 15 whole characters, 255 points, and the title is cut to that
  // width so the tag follows the last one closely.
  EXPECT_DOUBLE_EQ(title.width(), 17 * 15);  // 15 characters of 17 fit in 375 − 85 − 33
  EXPECT_DOUBLE_EQ(cell->boutiqueTagView()->frame().x(), title.right() + 3);
  cell->setDataSource(detail(longTitle, 1, 1, 0, 0));
  // Without a tag the width is not rounded to characters: it is the full 290 points, where 17
  // whole ones would end at 374.
  EXPECT_DOUBLE_EQ(cell->titleLabel()->frame().right(), 375);

  // Not a book detail: kept, nothing shown changes.
  cell->setDataSource(std::make_shared<ZQBaseModel>());
  EXPECT_EQ(cell->popularLabel()->text(), "播放：1");

  // The short line, starting below the title, is what a row has before anyone chooses.
  EXPECT_EQ(cell->bottomLine()->frame().x(), 85);
  cell->setShowWholeBottomLine(true);
  driver->settle();
  EXPECT_EQ(cell->bottomLine()->frame().x(), 0);
  EXPECT_EQ(cell->bottomLine()->frame().width(), 375);
  // Switched back on the same row, as happens when the last row of a list is reused further up.
  cell->setShowWholeBottomLine(false);
  driver->settle();
  EXPECT_EQ(cell->bottomLine()->frame().x(), 85);
  EXPECT_EQ(cell->bottomLine()->frame().height(), 0.5);

  // The row speaks as a single element. Its label still comes from the book, although the last
  // record set was not one. The end of the label is left open by the check.
  const auto elements = driver->accessibilityElements(cell);
  ASSERT_EQ(elements.size(), 1);
  EXPECT_TRUE(elements[0]->accessibilityLabel().startsWith(longTitle + ",主播：白露,播放：1,"));
}

TEST_F(NewBookListCellTest, GalleryWithAndWithoutTags) {
  // No fixed metrics here: the long title and description are cut by real text widths, once for
  // each screen.
  for (const DeviceProfile& profile : {DeviceProfile::phone320x568(), DeviceProfile::phone375x667()}) {
    open(profile);
    const QString base = service->baseUrl() + "/files/images/cover-%1.bmp";
    // Declared inside the loop because the cells go with their window at the end of each pass.
    QList<ZQNewBookListCell*> rows;
    // One plain book, one with a long title, boutique tag and "finish" mark, and one with strategy
    // 2 and no mark, whose description holds markup and a newline.
    const QList<std::shared_ptr<ZQBookDetail>> books{
        detail("青石街旧事", 9999, 1, 0, 0, "一条老街上的三段往事。", base.arg(1)),
        detail("很长很长很长很长很长很长的精品书名", 12345, 2, 1, 0, "简介很长，很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长。", base.arg(2)),
        detail("会员书", 250000000, 0, 0, 2, "<b>标记</b>\n换行", base.arg(3)),
    };
    for (int i = 0; i < books.size(); ++i) {
      rows << row(i * 118);
      rows.last()->setDataSource(books[i]);
    }
    rows.last()->setShowWholeBottomLine(true);
    root->setFrame(QRectF(0, 0, profile.width, 3 * 118));
    // Ends when no row shows the placeholder any more; the picture is taken after that.
    ASSERT_TRUE(zq::test::spinUntil([&] {
      driver->settle();
      for (auto* r : rows)
        if (r->coverImage()->image().name() == "loading_cover") return false;
      return true;
    }));
    EXPECT_FALSE(driver->savePng(zq::test::outputDir() + "/store", QStringLiteral("NewBookListCell_%1").arg(profile.width), root).isEmpty());
    // Closed before the next open replaces the driver, so the window never outlives the driver it
    // was shown under.
    window.reset();
  }
}

}  // namespace
