// The segmented title control: its four looks, selection and its reports, counted items,
// count badges and spoken texts, and hostile title lists. Widths come from FixedMetrics
// (a CJK character is as wide as the font size).
#include "UiTestFixture.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/controls/ZQBadge.h"
#include "widgets/ui/segments/ZQSegement.h"

#include <functional>
#include <vector>

namespace zq::ui::test::segment_title_controls_test {
namespace {

const QColor kGreen(37, 191, 160);
const QColor kGrey(102, 102, 102);

struct Report {
  int index;
  bool animated;
  bool operator==(const Report&) const = default;
};

class Recorder : public ZQSegementDelegate {
 public:
  void segement(ZQSegement*, int index, bool animated) override { reports.push_back({index, animated}); }
  std::vector<Report> reports;
};

class SegementTest : public UiTest {
 protected:
  void SetUp() override {
    TextMetrics::install(std::make_shared<FixedMetrics>());
    UiTest::SetUp();
  }
  void TearDown() override {
    UiTest::TearDown();
    TextMetrics::install(nullptr);
  }
  ZQSegement* show(ZQSegement* s) {
    root->addSubview(s);
    driver->settle();
    return s;
  }
  static View* indicator(ZQSegement* s) {
    return s->highlightView() ? s->highlightView() : static_cast<View*>(s->highlightImageView());
  }
};

TEST_F(SegementTest, EachFormPlacesItsIndicatorUnderTheSelectedItem) {
  const QStringList listen{"推荐", "分类", "榜单", "会员"};
  struct Case {
    const char* name;
    std::function<ZQSegement*()> make;
    double height;     // the control's height after construction
    int select;
    QRectF indicator;  // after selecting `select`
  };
  const Case cases[] = {
      // 375 / 3 = 125 per item; the 2-point bar sits on the bottom of the 40-point row.
      {"plain", [] { return ZQSegement::initInstanceForSegmentWithFrame(QRectF(0, 0, 375, 60), {"a", "b", "c"}); }, 40, 2,
       QRectF(250, 38, 125, 2)},
      // The 15 × 7 triangle is centred in its item, one point into the row's bottom edge.
      {"book detail", [] { return ZQSegement::initInstanceForBookDetailWithFrame(QRectF(0, 0, 375, 100), {"详情", "目录", "评论"}); },
       40, 1, QRectF(180, 34, 15, 7)},
      // The pill: widest title (2 × 18) + 15, the same on every item, centred vertically.
      {"navigation bar", [&] { return ZQSegement::initInstanceForNaviBarWithFrame(QRectF(0, 0, 240, 44), listen); }, 44, 3,
       QRectF(184.5, 7, 51, 29)},
      // The bar takes the selected title's width (3 × 15) and is centred in its item.
      {"personal centre", [] { return ZQSegement::initInstanceForPersonCenterWithFrame(QRectF(0, 0, 320, 50), {"主页", "动态", "关注", "新粉丝"}); },
       50, 3, QRectF(257.5, 48, 45, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZQSegement* s = show(c.make());
    EXPECT_EQ(s->frame().height(), c.height);
    EXPECT_EQ(s->tag(), kSegementTag);
    ASSERT_NE(indicator(s), nullptr);
    s->setSelectedIndex(c.select);
    EXPECT_EQ(indicator(s)->frame(), c.indicator);
    for (int i = 0; i < s->hotAreas().size(); ++i) {
      Button* b = s->hotAreas()[i];
      EXPECT_EQ(b->tag(), 100 + i);
      EXPECT_EQ(b->isSelected(), i == c.select);
      EXPECT_EQ(b->titleColorForState(StateNormal), i == c.select ? s->highlightTitleColor() : s->noramlTitleColor());
    }
    delete s;
  }
}

// Titles of two lines in the plain 40-point row (as a group's page has them), measured
// with the real font: each one's text lies, both lines whole, in the band above the 2-point
// bar that goes under it when it is selected; a one-line title keeps the row and the font.
class SegementFontTest : public UiTest {};

TEST_F(SegementFontTest, TitlesOfTwoLinesStayAboveTheBarUnderThem) {
  ZQSegement* s =
      ZQSegement::initInstanceForSegmentWithFrame(QRectF(0, 0, 375, 45), {"听友会\n主页", "推荐", "声音", "成员"});
  for (Button* b : s->hotAreas()) b->titleLabel()->setNumberOfLines(2);
  root->addSubview(s);
  driver->settle();
  s->changeTitle(QStringLiteral("1.2万\n推荐"), 1);
  driver->settle();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    s->setSelectedIndex(i);
    driver->settle();
    Label* title = s->hotAreas()[i]->titleLabel();
    const QRectF text = title->convertRectTo(title->textRectForBounds(title->bounds(), title->numberOfLines()), s);
    const double line = TextMetrics::shared().lineHeight(title->font());
    if (i < 2) {
      EXPECT_GE(text.height(), 2 * line - 0.01) << "both lines shown";
      EXPECT_LE(text.bottom(), s->highlightView()->frame().top());
      EXPECT_GE(text.top(), 0);
    } else {
      EXPECT_EQ(title->font(), s->titleFont());
      EXPECT_NEAR(text.center().y(), s->bounds().center().y(), 0.01) << "centred in the whole row";
    }
  }
  delete s;
}

TEST_F(SegementTest, ATapReportsTwiceAndSelectingTheSelectedItemReportsAgain) {
  Recorder recorder;
  ZQSegement* s = show(ZQSegement::initInstanceForSegmentWithFrame(QRectF(0, 100, 375, 40), {"简介", "目录", "评论"}));

  // Without a delegate a tap changes nothing.
  ASSERT_TRUE(driver->tap(s->hotAreas()[1])) << driver->lastFailure().toStdString();
  EXPECT_EQ(s->selectedIndex(), 0);
  EXPECT_TRUE(s->hotAreas()[0]->isSelected());

  s->setDelegate(&recorder);
  ASSERT_TRUE(driver->tap(s->hotAreas()[1]));
  EXPECT_EQ(s->selectedIndex(), 1);
  EXPECT_EQ(recorder.reports, (std::vector<Report>{{1, false}, {1, false}}));

  ASSERT_TRUE(driver->tap(s->hotAreas()[1]));  // the selected item
  s->setSelectedIndex(2);                      // from code: once
  s->setSelectedIndex(2);                      // again: once more
  s->setSelectedIndex(3);                      // no such item: ignored
  s->setSelectedIndex(-1);
  EXPECT_EQ(s->selectedIndex(), 2);
  EXPECT_EQ(recorder.reports, (std::vector<Report>{{1, false}, {1, false}, {1, false}, {1, false}, {2, false}, {2, false}}));

  // The book-detail form passes its animated flag.
  recorder.reports.clear();
  ZQSegement* detail = show(ZQSegement::initInstanceForBookDetailWithFrame(QRectF(0, 200, 375, 40), {"详情", "目录"}));
  detail->setDelegate(&recorder);
  ASSERT_TRUE(driver->tap(detail->hotAreas()[1]));
  EXPECT_EQ(recorder.reports, (std::vector<Report>{{1, true}, {1, true}}));
}

TEST_F(SegementTest, CountedItemShowsItsCountInBracketsAndFollowsTheSelection) {
  ZQSegement* s = show(ZQSegement::initInstanceForPersonCenterWithFrame(QRectF(0, 0, 375, 44), {"主页", "动态", "关注", "粉丝"}, {3}));
  auto* fans = qobject_cast<ZQSegmentBadgeButton*>(s->hotAreas()[3]);
  ASSERT_NE(fans, nullptr);
  EXPECT_EQ(qobject_cast<ZQSegmentBadgeButton*>(s->hotAreas()[0]), nullptr);

  struct Step {
    int count;
    bool countShown;
    QString bracket;
  };
  for (const Step& step : {Step{3, true, "(3)"}, Step{12, true, "(9+)"}, Step{9, true, "(9)"}, Step{0, false, ""}}) {
    SCOPED_TRACE(step.count);
    fans->setBadgeCount(step.count);
    driver->settle();  // a layout pass must not bring the button's own title back
    EXPECT_EQ(fans->myTitleLabel()->isHidden(), !step.countShown);
    EXPECT_EQ(fans->badgeLabel()->isHidden(), !step.countShown);
    EXPECT_EQ(fans->titleLabel()->isHidden(), step.countShown);
    if (step.countShown) {
      EXPECT_EQ(fans->myTitleLabel()->text(), "粉丝");
      EXPECT_EQ(fans->badgeLabel()->text(), step.bracket);
    }
  }

  fans->setBadgeCount(3);
  s->setSelectedIndex(3);
  driver->settle();
  EXPECT_EQ(fans->myTitleLabel()->textColor(), kGreen);
  EXPECT_TRUE(fans->titleLabel()->isHidden());
  s->setSelectedIndex(0);
  EXPECT_EQ(fans->myTitleLabel()->textColor(), kGrey);
}

TEST_F(SegementTest, SpokenTextsFollowTheSelectionExceptWithCountedItems) {
  ZQSegement* s = show(ZQSegement::initInstanceForSegmentWithFrame(QRectF(0, 0, 375, 40), {"推荐", "分类", "榜单"}));
  Button* second = s->hotAreas()[1];
  EXPECT_TRUE(second->isAccessibilityElement());
  EXPECT_EQ(second->accessibilityLabel(), "分类,标签");
  EXPECT_EQ(second->accessibilityValue(), "第2个按钮,共3个");
  EXPECT_EQ(second->accessibilityHint(), "轻点两下查看分类");
  EXPECT_TRUE(second->accessibilityTraits() & TraitStaticText);
  EXPECT_FALSE(second->accessibilityTraits() & TraitSelected);
  s->setSelectedIndex(1);
  EXPECT_TRUE(second->accessibilityTraits() & TraitSelected);
  EXPECT_FALSE(s->hotAreas()[0]->accessibilityTraits() & TraitSelected);

  ZQSegement* counted = show(ZQSegement::initInstanceForPersonCenterWithFrame(QRectF(0, 50, 375, 40), {"主页", "粉丝"}, {1}));
  EXPECT_FALSE(counted->hotAreas()[0]->accessibilityLabel().contains("标签"));
  EXPECT_TRUE(counted->hotAreas()[0]->accessibilityValue().isEmpty());
}

TEST_F(SegementTest, BadgesAndTitlesChangePerItem) {
  ZQSegement* s = show(ZQSegement::initInstanceForSegmentWithFrame(QRectF(0, 0, 375, 40), {"全部", "未读", "通知"}));
  ASSERT_EQ(s->badgeViews().size(), 3);
  ZQBadge* badge = s->badgeViews()[0];
  EXPECT_EQ(badge->frame().topLeft(), QPointF(125 - 34, 10));
  EXPECT_FALSE(badge->isUserInteractionEnabled());
  s->changeBadge(3, 0);
  EXPECT_FALSE(badge->isHidden());
  s->changeBadge(0, 0);
  EXPECT_TRUE(badge->isHidden());
  s->changeBadge(5, 3);   // outside the items
  s->changeBadge(5, -1);

  // The navigation-bar form has no badges at all.
  ZQSegement* navi = show(ZQSegement::initInstanceForNaviBarWithFrame(QRectF(0, 0, 240, 44), {"推荐", "分类"}));
  EXPECT_TRUE(navi->badgeViews().isEmpty());
  navi->changeBadge(2, 0);

  // A new title shows, but the bar keeps the width measured at construction.
  ZQSegement* centre = show(ZQSegement::initInstanceForPersonCenterWithFrame(QRectF(0, 60, 320, 44), {"主页", "动态"}));
  centre->changeTitle("最新的动态", 1);
  centre->changeTitle("x", 2);  // no such item
  EXPECT_EQ(centre->hotAreas()[1]->titleForState(StateNormal), "最新的动态");
  EXPECT_TRUE(centre->hotAreas()[1]->isEnabled());
  centre->setSelectedIndex(1);
  EXPECT_EQ(centre->highlightView()->frame().width(), 30);
  EXPECT_EQ(centre->titles(), QStringList({"主页", "动态"}));
}

TEST_F(SegementTest, FactoriesSpanTheScreenAndHoldTheirHeight) {
  ZQSegement* plain = ZQSegement::segmentedWithTitles({"简介", "目录"});
  ZQSegement* detail = ZQSegement::segmentedBookDetailWithTitles({"详情", "评论"});
  for (ZQSegement* s : {plain, detail}) {
    EXPECT_EQ(s->frame(), QRectF(0, 0, 375, 40));
    bool held = false;
    for (const auto& c : s->constraints())
      held |= c->firstAttribute() == LayoutAttribute::Height && c->constant() == 40 && !c->secondItem();
    EXPECT_TRUE(held);
    delete s;
  }
}

TEST_F(SegementTest, HostileTitleListsDoNotBreakIt) {
  QStringList many;
  for (int i = 0; i < 300; ++i) many << QString("标题%1").arg(i);
  const QString longTitle = QString(400, QChar(0x957F));  // 长 × 400
  const QList<QStringList> lists{{}, many, {longTitle, "短"}};
  for (const QStringList& titles : lists) {
    SCOPED_TRACE(titles.size());
    for (ZQSegement* s : {ZQSegement::initInstanceForNaviBarWithFrame(QRectF(0, 0, 375, 44), titles),
                          ZQSegement::initInstanceForSegmentWithFrame(QRectF(0, 0, 375, 40), titles),
                          ZQSegement::initInstanceForPersonCenterWithFrame(QRectF(0, 0, 375, 40), titles, {0, 1, 299, 500}),
                          ZQSegement::initInstanceForBookDetailWithFrame(QRectF(0, 0, 375, 40), titles)}) {
      root->addSubview(s);
      EXPECT_EQ(s->itemCount(), titles.size());
      EXPECT_EQ(s->hotAreas().size(), titles.size());
      s->setSelectedIndex(int(titles.size()) - 1);
      s->setSelectedIndex(int(titles.size()));
      s->changeTitle("新", int(titles.size()) - 1);
      s->changeBadge(4, int(titles.size()) - 1);
      EXPECT_EQ(s->selectedIndex(), titles.isEmpty() ? 0 : int(titles.size()) - 1);
      driver->settle();
      EXPECT_FALSE(driver->render(s).isNull());
      delete s;
    }
  }
}

}  // namespace
}  // namespace zq::ui::test::segment_title_controls_test
