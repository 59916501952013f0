// Renders the segment controls with the real font into the test-output folder
// ("segments/") for a person to look at.
#include "UiTestFixture.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "support/TestSupport.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/segments/ZQLFGSegTabBar.h"
#include "widgets/ui/segments/ZQScrollSegmentView.h"
#include "widgets/ui/segments/ZQScrollTitle.h"
#include "widgets/ui/segments/ZQSegement.h"
#include "widgets/ui/segments/ZQSegementItem.h"
#include "widgets/ui/segments/ZQSegmentArt.h"
#include "widgets/ui/segments/ZQTitleView.h"
#include "widgets/ui/segments/ZQTwoItemSegment.h"

#include <QImage>

namespace zq::ui::test::segment_gallery_controls_test {
namespace {

// Builds the segment controls in fixed states, stacks them under captions on one screen and saves
// the screen as a picture. Each test adds its controls to the root view, sets selections, badges
// or progress, and ends by saving. The automatic checks are few: the file must be written and have
// the full screen size, while the look is left to the viewer. The captions name the expected
// state, so a changed selection needs a changed caption.
const QStringList kSearch{"全部", "书籍", "节目", "阅读", "主播", "听单"};

class SegmentGallery : public UiTest {
 protected:
  // The art is registered before any control is built, since the tests fetch their icons by name
  // while building.
  void SetUp() override {
    UiTest::SetUp();
    root->setBackgroundColor(QColor(240, 240, 244));
    registerSegmentArt();
  }
  // The picture is read back from disk and must be 750 x 1334 pixels, two for each point of a 375
  // x 667 screen. A failed ASSERT leaves this helper but not the calling test, which carries on.
  void save(const QString& name) {
    driver->settle();
    const QString path = driver->savePng(zq::test::outputDir() + "/segments", name);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(QImage(path).size(), QSize(750, 1334));
  }
  // A caption is 16 high, which is why the controls below it are placed at y + 16.
  Label* caption(const QString& text, double y) {
    auto* label = new Label(text);
    label->setFont(TextMetrics::shared().font(11));
    label->setTextColor(QColor(120, 120, 120));
    label->setFrame(QRectF(8, y, 360, 16));
    root->addSubview(label);
    return label;
  }
  // Each call makes a new style, so a test can alter one for its own control without touching the
  // others.
  static std::shared_ptr<ZQSegmentStyle> searchStyle() {
    auto s = ZQSegmentStyle::create();
    s->showLine = true;
    s->scrollLineColor = QColor(37, 191, 160);
    s->selectedTitleColor = QColor(37, 191, 160);
    s->normalTitleColor = QColor(102, 102, 102);
    s->titleFont = TextMetrics::shared().font(16);
    s->titleMargin = 20;
    return s;
  }
};

TEST_F(SegmentGallery, TitleRows) {
  // y is the top of the next block. It grows by the caption's 16, the control's height and a gap
  // of 10: 70 after a control of 44, 66 after one of 40.
  double y = 24;
  caption("导航栏：推荐 分类 榜单 会员（选中 分类）", y);
  auto* navBar = new View(QRectF(0, y + 16, 375, 44));
  navBar->setBackgroundColor(mainThemeColor());
  root->addSubview(navBar);
  // The frame is relative to the bar it is added to, hence y 0 and not the running y.
  ZQSegement* navi = ZQSegement::initInstanceForNaviBarWithFrame(QRectF(55, 0, 265, 44), {"推荐", "分类", "榜单", "会员"});
  navBar->addSubview(navi);
  navi->setSelectedIndex(1);
  y += 70;

  caption("普通：计数 3 与 12（选中 评论）", y);
  ZQSegement* plain = ZQSegement::initInstanceForSegmentWithFrame(QRectF(0, y + 16, 375, 40), {"简介", "目录", "评论"});
  root->addSubview(plain);
  // The count comes first and the title index second: 3 on the second title, 12 on the third.
  plain->changeBadge(3, 1);
  plain->changeBadge(12, 2);
  plain->setSelectedIndex(2);
  y += 66;

  caption("个人中心：粉丝 计数 5（选中 动态）", y);
  ZQSegement* centre =
      ZQSegement::initInstanceForPersonCenterWithFrame(QRectF(0, y + 16, 375, 44), {"主页", "动态", "关注", "粉丝"}, {3});
  root->addSubview(centre);
  // Index 3 must stay in step with the {3} given at creation: the cast yields null for a button of
  // another type, and the result is used directly.
  qobject_cast<ZQSegmentBadgeButton*>(centre->hotAreas()[3])->setBadgeCount(5);
  centre->setSelectedIndex(1);
  y += 70;

  caption("书籍详情：三角（选中 目录）", y);
  ZQSegement* detail = ZQSegement::initInstanceForBookDetailWithFrame(QRectF(0, y + 16, 375, 40), {"详情", "目录", "评论"});
  root->addSubview(detail);
  detail->setSelectedIndex(1);
  y += 66;

  caption("积分：两项（选中 积分兑换）", y);
  auto item = [](const QString& title, const QString& normal, const QString& selected) {
    ZQSegmentImageItem* it = ZQSegmentImageItem::segementItem();
    it->titleLabel()->setText(title);
    it->titleLabel()->setFont(TextMetrics::shared().font(15));
    it->setNormalColor(QColor(79, 79, 79));
    it->setHightlightColor(QColor(45, 191, 162));
    it->setNormalImage(ImageStore::named(normal));
    it->setSelectImage(ImageStore::named(selected));
    return static_cast<ZQSegementItem*>(it);
  };
  auto* marker = new View(QRectF(0, 0, 106, 2));
  marker->setBackgroundColor(QColor(45, 191, 162));
  auto* points = new ZQTwoItemSegment(QRectF(0, y + 16, 375, 45),
                                      {item("任务列表", "icon_redeem_task_list_u", "icon_redeem_task_list_p"),
                                       item("积分兑换", "icon_redeem_redeem_u", "icon_redeem_redeem_p")},
                                      marker);
  root->addSubview(points);
  // Pending layout is finished before the selection moves to the second item.
  driver->settle();
  points->selectedIndex(1, false);
  y += 71;

  caption("标签栏（选中 已购）", y);
  auto* tabs = new ZQLFGSegTabBar(QRectF(0, y + 16, 375, 44), {"全部", "已购", "未购"});
  root->addSubview(tabs);
  tabs->setCurSelectedIndex(1);
  save("title_rows");
}

TEST_F(SegmentGallery, ScrollingSegments) {
  double y = 24;
  caption("搜索结果：滚动模式，下划线（选中 节目）", y);
  auto* search = new ZQScrollSegmentView(QRectF(0, y + 16, 375, 40), searchStyle(), kSearch);
  root->addSubview(search);
  search->setSelectedIndex(2, false);
  y += 66;

  caption("等宽模式：遮罩，创建后开启放大标题（选中 阅读）", y);
  // This style swaps the underline for a cover, and turning scrollTitle off gives the equal-width
  // mode.
  auto slots = searchStyle();
  slots->showLine = false;
  slots->showCover = true;
  slots->scrollTitle = false;
  slots->coverBackgroundColor = QColor(220, 243, 238);
  auto* equal = new ZQScrollSegmentView(QRectF(0, y + 16, 375, 40), slots, kSearch);
  root->addSubview(equal);
  // Creation turns the scale off beside a cover; the shared style turns it on for later moves.
  EXPECT_FALSE(slots->scaleTitle);
  // Set after creation, which would have turned it off again, and before the selection, so that
  // this move already uses it.
  slots->scaleTitle = true;
  equal->setSelectedIndex(3, false);
  driver->settle();
  y += 66;

  caption("滑动一半：书籍 → 节目（下划线、渐变、放大）", y);
  auto halfway = searchStyle();
  halfway->gradualChangeTitleColor = true;
  halfway->scaleTitle = true;
  auto* moving = new ZQScrollSegmentView(QRectF(0, y + 16, 375, 40), halfway, kSearch);
  root->addSubview(moving);
  moving->setSelectedIndex(1, false);
  driver->settle();
  // Title 1 has settled as the starting point; progress 0.5 from 1 to 2 then poses the control as
  // in the middle of a swipe.
  moving->adjustUIWithProgress(0.5, 1, 2);
  y += 66;

  caption("标题图片位置：左、右、上、仅图片（第二个为选中）", y);
  const QStringList names{"左图", "右图", "上图", "仅图"};
  // The positions 0 to 3 follow the order of the names: left, right, top, image alone. At 80 wide
  // and 90 apart the views start at 10, 100, 190 and 280.
  for (int position = 0; position < 4; ++position) {
    auto* title = new ZQTitleView(QRectF(10 + position * 90, y + 20, 80, 48));
    title->setBackgroundColor(Qt::white);
    title->setFont(TextMetrics::shared().font(14));
    title->setText(names[position]);
    title->setTextColor(QColor(51, 53, 75));
    title->setImagePosition(position);
    title->setNormalImage(ImageStore::named("icon_redeem_task_list_u"));
    title->setSelectedImage(ImageStore::named("icon_redeem_task_list_p"));
    // Called once font, text, position and both images are set, so the arrangement takes them all
    // into account.
    title->adjustSubviewFrame();
    title->setSelected(position == 1);
    root->addSubview(title);
  }
  save("scroll_segments");
}

TEST_F(SegmentGallery, Marquee) {
  auto* bar = new View(QRectF(0, 20, 375, 44));
  bar->setBackgroundColor(QColor(40, 44, 52));
  root->addSubview(bar);
  auto* marquee = new ZQScrollTitle(QRectF(60, 12, 255, 20));
  marquee->setFont(TextMetrics::shared().font(14));
  marquee->setTextColor(QColor(255, 255, 255, 178));
  marquee->setLabelSpace(40);
  marquee->setScrollSpeed(30);
  bar->addSubview(marquee);
  // The 26 full-width characters alone need about 364 points at size 14, more than the 255 of the
  // frame, so the title has to scroll.
  marquee->setText("第十二章 夜雨寄北 · 演播：墨鲸有声工作室 · 全本精品有声小说");
  driver->settle();
  // The first picture is taken 1000 ms in, during the rest. The pass starts at 3000 ms, so the
  // further 4500 ms reach 5500 ms, 2.5 s into it.
  driver->advance(1000);
  save("marquee_rest");
  driver->advance(2000 + 2500);  // 2.5 s into the pass
  save("marquee_mid_pass");
}

}  // namespace
}  // namespace zq::ui::test::segment_gallery_controls_test
