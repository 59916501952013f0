// The filter rows of the sub-category screen with fixed text metrics: one-line and wrapped
// rows, a button too wide for any line, taps and the selected outline, and the positions
// set from outside with arrays shorter, longer than or equal to the rows.
#include "platform/testing/UiDriver.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UiTestFixture.h"
#include "reader/store/ui/ZQRFilterSelectView.h"
#include "support/BarHost.h"
#include "reader/store/ui/ZQRMutableFilterSelectView.h"
#include "reader/store/ui/ZQRSelectButton.h"

namespace zq::test::filter_views {
namespace {

using ui::test::UiTest;

class FilterSelectViews : public UiTest {
 protected:
  // The view below a reader screen's bar, as the store's lists show their filters.
  ui::View* belowBar() { return belowReaderBar(*window, QStringLiteral("书城"), &screen); }
  // The picture, once the bar's title and an empty band are checked.
  void savePicture(const QString& name) {
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->zqrTitle(), QStringLiteral("书城"));
    EXPECT_EQ(shownUnderStatusBar(*driver), QStringList()) << name.toStdString();
    EXPECT_FALSE(driver->savePng(outputDir() + "/reader-filters", name).isEmpty());
  }
  ZQRBaseViewController* screen = nullptr;

  void TearDown() override {
    if (screen) ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    UiTest::TearDown();
    ui::TextMetrics::install(nullptr);
  }
  static QList<QRectF> frames(const ZQRFilterSelectView* row) {
    QList<QRectF> out;
    for (const auto* b : row->buttons()) out << b->frame();
    return out;
  }
};

TEST_F(FilterSelectViews, RowsFitOneLineOrWrap) {
  ui::TextMetrics::install(std::make_shared<ui::FixedMetrics>());
  // "全部" is 2 × 14 wide, plus 16 of insets: 44; each button 24 high.
  ZQRFilterSelectView one({"全部", "连载", "完结"}, QSizeF(375, 1e6));
  EXPECT_EQ(frames(&one), (QList<QRectF>{{12, 10, 44, 24}, {66, 10, 44, 24}, {120, 10, 44, 24}}));
  EXPECT_DOUBLE_EQ(one.rowHeight(), 44);
  EXPECT_DOUBLE_EQ(one.frame().height(), 44);

  ZQRFilterSelectView single({"全部"}, QSizeF(375, 1e6));
  EXPECT_EQ(frames(&single), (QList<QRectF>{{12, 10, 44, 24}}));
  EXPECT_DOUBLE_EQ(single.rowHeight(), 44);

  // 160 wide: the third button (120 + 44 + 10 > 160) opens a line at the first's left.
  ZQRFilterSelectView wrapped({"全部", "连载", "完结", "热门"}, QSizeF(160, 1e6));
  EXPECT_EQ(frames(&wrapped),
            (QList<QRectF>{{12, 10, 44, 24}, {66, 10, 44, 24}, {12, 42, 44, 24}, {66, 42, 44, 24}}));
  EXPECT_DOUBLE_EQ(wrapped.rowHeight(), 76);

  // A button wider than any line still opens one, and the next opens another.
  const QString wide(20, QChar(u'长'));  // 280 + 16
  ZQRFilterSelectView tooWide({"全部", wide, "完结"}, QSizeF(200, 1e6));
  EXPECT_EQ(frames(&tooWide), (QList<QRectF>{{12, 10, 44, 24}, {12, 42, 296, 24}, {12, 74, 44, 24}}));
}

TEST_F(FilterSelectViews, TapsSelectOneButtonWithTheOutline) {
  auto* row = new ZQRFilterSelectView({"全部", "连载", "完结"}, QSizeF(375, 1e6));
  belowBar()->addSubview(row);
  driver->settle();
  QList<qint64> seen;
  row->selectIndexObservable().observe(row, [&](const qint64& v, const qint64&) { seen << v; });
  const auto selected = [&] {
    QList<int> out;
    for (int i = 0; i < row->buttons().size(); ++i) {
      const auto* b = row->buttons().at(i);
      if (b->isSelected()) out << i;
      EXPECT_DOUBLE_EQ(b->layer().borderWidth(), b->isSelected() ? 1 : 0);
    }
    return out;
  };
  EXPECT_EQ(selected(), QList<int>{0});
  ASSERT_TRUE(driver->tap(row->buttons().at(2)));
  EXPECT_EQ(row->selectIndex(), 2);
  EXPECT_EQ(selected(), QList<int>{2});
  ASSERT_TRUE(driver->tap(row->buttons().at(2)));  // again: nothing moves
  EXPECT_EQ(selected(), QList<int>{2});
  EXPECT_EQ(seen, QList<qint64>{2});
  // Pressing shows nothing of its own.
  row->buttons().at(1)->setHighlighted(true);
  EXPECT_FALSE(row->buttons().at(1)->isHighlighted());
  row->setDefaultSelectFirst(false);
  EXPECT_FALSE(row->buttons().at(0)->isSelected());
  EXPECT_EQ(row->selectIndex(), 2);
  savePicture(QStringLiteral("row-selected"));
}

TEST_F(FilterSelectViews, StackReportsEveryRowThatMoves) {
  auto* stack = new ZQRMutableFilterSelectView({{"全部", "玄幻", "都市"}, {"全部", "连载", "完结"}, {"按热门", "按最新"}},
                                               QSizeF(375, 1e6));
  belowBar()->addSubview(stack);
  QList<QVariantList> runs;
  stack->setDidChangeFilterCommand(ZQRCommand::initWithConsumeHandler(
      [&](const QVariant& input, ZQRCommand::Completion done) {
        runs << input.toList();
        done({}, QVariant());
      }));
  EXPECT_TRUE(runs.isEmpty());  // building ran nothing
  // Lines under every row, 15 in but the last; the stack is as high as its rows and lines.
  ASSERT_EQ(stack->separatorLines().size(), 3);
  EXPECT_DOUBLE_EQ(stack->separatorLines().at(0)->frame().left(), 15);
  EXPECT_DOUBLE_EQ(stack->separatorLines().at(2)->frame().left(), 0);
  EXPECT_DOUBLE_EQ(stack->separatorLines().at(2)->frame().width(), 375);
  EXPECT_DOUBLE_EQ(stack->frame().height(), stack->separatorLines().at(2)->frame().bottom());
  EXPECT_DOUBLE_EQ(stack->selectViews().at(1)->frame().top(), stack->separatorLines().at(0)->frame().bottom());

  struct Case {
    const char* name;
    QVariantList set;
    QList<QVariantList> runs;
  };
  const Case cases[] = {
      {"two rows move, the later one still old in the first run", {1, 2}, {{1, 0, 0}, {1, 2, 0}}},
      {"unchanged rows run nothing", {1, 2, 0}, {}},
      {"a shorter array sets only its rows", {2}, {{2, 2, 0}}},
      {"a longer array sets only the rows there are", {2, 2, 1, 7, 9}, {{2, 2, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runs.clear();
    stack->setSelectIndexs(c.set);
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(stack->selectIndexs(), c.set);
  }
  runs.clear();
  driver->settle();
  ASSERT_TRUE(driver->tap(stack->selectViews().at(0)->buttons().at(0)));
  EXPECT_EQ(runs, (QList<QVariantList>{{0, 2, 1}}));
  savePicture(QStringLiteral("stack-375"));
}

}  // namespace
}  // namespace zq::test::filter_views
