// The spoken texts of the shared controls, read back through the driver where the control
// exists, and as tables of the values each control reads where it is built elsewhere.
#include "UiTestFixture.h"
#include "models/ZQEntity.h"
#include "platform/ui/Button.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "widgets/ui/banners/XLCycleScrollView.h"
#include "widgets/ui/banners/ZQCycleView.h"
#include "widgets/ui/rows/ZQRecommendSectionHeaderCell.h"
#include "widgets/ui/rows/ZQSectionBottomCell.h"
#include "widgets/ui/segments/ZQSegement.h"
#include "widgets/ui/status/AccessibilityTexts.h"

namespace zq::ui::test {
namespace {

namespace ax = zq::accessibility;
using Accessibility = UiTest;

std::shared_ptr<ZQEntity> entity(qint64 type, const QString& name, const QString& desc) {
  auto e = std::make_shared<ZQEntity>();
  e->et_type = type;
  e->et_name = name;
  e->et_desc = desc;
  return e;
}

TEST_F(Accessibility, BannerSpeaksTheEntityAtTheCurrentPage) {
  auto* banner = new ZQCycleView(QRectF(0, 0, 375, 174));
  root->addSubview(banner);
  // The entries cover the ways a label is formed: entry 0 is spoken by its name although it also
  // has a description, entry 1 by its description, and entry 2 without a type word or a leading
  // comma, as type 99 has none.
  banner->setImagesInfoArray({entity(0, "青石街旧事", "一条街的百年"), entity(2, "", "夜读节目"),
                              entity(99, "无类型", ""), entity(7, "春日活动", "")});
  banner->setContents();
  struct Case { int page; QString label; };
  for (const Case& c : {Case{0, "书籍,青石街旧事"}, Case{1, "节目,夜读节目"}, Case{2, "无类型"},
                        Case{3, "广告,春日活动"}}) {
    // No setContents() follows here, unlike in the banner's tag test, so the spoken label has to
    // follow the current page by itself.
    banner->scrollCycleView()->setCurrentPage(c.page);
    const QList<View*> elements = driver->accessibilityElements(root);
    // Asserted rather than expected, since the lines below index the first element.
    ASSERT_EQ(elements.size(), 1) << "the banner is one element; its pages are not read";
    EXPECT_EQ(elements[0], banner);
    EXPECT_EQ(elements[0]->accessibilityLabel(), c.label);
    EXPECT_EQ(elements[0]->accessibilityTraits(), TraitButton);
  }
  banner->setImagesInfoArray({});
  banner->setContents();
  EXPECT_EQ(banner->accessibilityLabel(), "") << "an empty banner names nothing";
}

TEST_F(Accessibility, SegmentButtonsSpeakTitlePositionAndHint) {
  ZQSegement* segment = ZQSegement::initInstanceForSegmentWithFrame(QRectF(0, 64, 375, 40),
                                                                    {"详情", "目录", "评论", "相关"});
  root->addSubview(segment);
  driver->settle();
  // The title buttons among the control's elements.
  QList<View*> elements;
  // Other views of the control may be elements too; only buttons are kept, in the order in which
  // they are read out.
  for (View* v : driver->accessibilityElements(root))
    if (qobject_cast<Button*>(v)) elements << v;
  ASSERT_EQ(elements.size(), 4);
  const QStringList titles{"详情", "目录", "评论", "相关"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(elements[i]->accessibilityLabel(), titles[i] + ",标签");
    // Positions are spoken from one while the loop counts from zero, so index 0 reads as the first
    // of four.
    EXPECT_EQ(elements[i]->accessibilityValue(), QString("第%1个按钮,共4个").arg(i + 1));
    EXPECT_EQ(elements[i]->accessibilityHint(), "轻点两下查看" + titles[i]);
    // Tested as a bit and not for equality, because the selected button carries TraitSelected in
    // addition.
    EXPECT_TRUE(elements[i]->accessibilityTraits() & TraitStaticText);
  }
  // The views collected before the change are checked again, so selecting must update the existing
  // buttons and not replace them.
  segment->setSelectedIndex(1);
  EXPECT_TRUE(elements[1]->accessibilityTraits() & TraitSelected);
  EXPECT_FALSE(elements[0]->accessibilityTraits() & TraitSelected);
}

TEST_F(Accessibility, RowsAndTheNavigationButtonCarryTheirTraitsAndLabels) {
  // The two cells stay outside the root view, so they do not appear among the elements collected
  // below.
  ZQRecommendSectionHeaderCell header(TableViewCell::Style::Default, "h");
  EXPECT_EQ(header.accessibilityTraits(), TraitHeader);
  ZQSectionBottomCell footer(TableViewCell::Style::Default, "f");
  EXPECT_EQ(footer.accessibilityTraits(), TraitButton);

  auto* playing = ZQNavigationBarPlayingButton::instancePlayingItemWithFrame(QRectF(320, 20, 44, 44), {});
  root->addSubview(playing);
  const QList<View*> elements = driver->accessibilityElements(root);
  ASSERT_TRUE(elements.contains(playing));
  EXPECT_EQ(playing->accessibilityLabel(), "正在收听");
  EXPECT_EQ(playing->accessibilityTraits(), TraitButton);

  struct Case { int type, use; QString label; };
  // In these cases the second number matters for type 4 only, where 1 and 2 give different words
  // and 3 gives none. Types outside the table, such as -1 and 6, give an empty label instead of
  // failing.
  for (const Case& c : {Case{0, 0, "正在收听"}, Case{1, 0, "搜索"}, Case{2, 0, "定时播放"}, Case{3, 0, ""},
                        Case{4, 1, "正在收听"}, Case{4, 2, "编辑"}, Case{4, 3, ""}, Case{5, 0, "下载"},
                        Case{6, 0, ""}, Case{-1, 0, ""}})
    EXPECT_EQ(ax::navigationBarButtonLabel(c.type, c.use), c.label) << c.type << "/" << c.use;
}

// The controls built by other areas call these with the values they hold.
TEST(AccessibilityTexts, TablesOfTheTextsOtherControlsSpeak) {
  struct Tab { int tag; bool badge, selected; QString label, value; };
  // Tags skip the middle position, which belongs to the play button: tags 0 and 1 are spoken as
  // positions 1 and 2, tags 2 and 3 as positions 4 and 5. Adding one to the tag would be wrong
  // from tag 2 on.
  for (const Tab& t : {Tab{0, false, true, "听吧,标签", "第1个按钮,共5个"}, Tab{1, true, false, "我的,标签,内容有更新", "第2个按钮,共5个"},
                       Tab{2, false, false, "发现,标签", "第4个按钮,共5个"}, Tab{3, true, true, "帐号,标签,内容有更新", "第5个按钮,共5个"}}) {
    // The title is cut from the expected label at its first comma, so titles in this table must
    // not contain one.
    const QString title = t.label.section(',', 0, 0);
    EXPECT_EQ(ax::tabItemLabel(title, t.badge), t.label);
    EXPECT_EQ(ax::tabItemValue(t.tag), t.value);
    EXPECT_EQ(ax::tabItemTraits(t.selected), TraitStaticText | (t.selected ? TraitSelected : TraitNone));
  }
  EXPECT_EQ(ax::tabPlayItemLabel(), "播放按钮,标签");
  // This text uses a full-width comma and written-out numerals, unlike the values of the other
  // tabs, so it cannot be built from the same pattern.
  EXPECT_EQ(ax::tabPlayItemValue(), "第三个按钮，共五个");
  EXPECT_EQ(ax::tabPlayItemHint(), "轻点两下播放收听记录");

  EXPECT_EQ(ax::entityLabel(*entity(0, "", "只有描述")), "书籍,只有描述");
  EXPECT_EQ(ax::entityLabel(*entity(99, "", "没有类型")), "没有类型");
  // Type 7 is read as plain text and not as a button; type 0 is the contrasting case.
  EXPECT_EQ(ax::attachRecommendTraits(7), TraitStaticText);
  EXPECT_EQ(ax::attachRecommendTraits(0), TraitButton);

  struct Full { int type; bool selected; QString label; bool element; };
  // Being an element does not depend on having a label: type 4 is an element with an empty label,
  // while type 1 has an empty label and is not an element.
  for (const Full& f : {Full{0, false, "书籍分类,都市", true}, Full{1, false, "", false}, Full{2, false, "更多都市分类", true},
                        Full{3, true, "收起分类", true}, Full{4, false, "", true}}) {
    EXPECT_EQ(ax::fullLabelButtonLabel(f.type, f.selected, "都市"), f.label) << f.type;
    EXPECT_EQ(ax::fullLabelButtonIsElement(f.type), f.element) << f.type;
  }
  EXPECT_EQ(ax::segmentBarMoreButtonLabel(false), "更多分类");
  EXPECT_EQ(ax::segmentBarMoreButtonLabel(true), "收起更多分类");
  EXPECT_EQ(ax::hotKeywordLabel("三体"), "热搜词,三体");
  EXPECT_EQ(ax::hotKeywordHint(), "轻点两下来搜索");
  EXPECT_EQ(ax::groupCellItemLabel("听友会", "夜读"), "听友会,夜读");
  EXPECT_EQ(ax::newBookListCellLabel("书", "主播", "1万", "简介"), "书,主播,1万,简介");
  EXPECT_EQ(ax::categoryGroupItemLabel("悬疑"), "书籍分类,悬疑");
  // The flag only adds a leading word; the remaining parts keep their order, as the second call
  // shows.
  EXPECT_EQ(ax::squareListCellLabel(true, "会", "100人", "20帖", "介绍"), "听友会,会,100人,20帖,介绍");
  EXPECT_EQ(ax::squareListCellLabel(false, "会", "100人", "20帖", "介绍"), "会,100人,20帖,介绍");

  // Plain views are enough, since the container helpers are checked by pointer identity. c is a
  // real view left out of the list, to test the search for a missing one.
  View a, b, c;
  const QList<View*> items{&a, &b};
  EXPECT_EQ(ax::containerElementCount(items), 2);
  EXPECT_EQ(ax::containerElementAt(items, 1), &b);
  // Index 2 equals the count and is the first invalid one; it gives a null pointer, which callers
  // have to expect.
  EXPECT_EQ(ax::containerElementAt(items, 2), nullptr);
  EXPECT_EQ(ax::containerIndexOfElement(items, &b), 1);
  EXPECT_EQ(ax::containerIndexOfElement(items, &c), View::kNotFound);
}

}  // namespace
}  // namespace zq::ui::test
