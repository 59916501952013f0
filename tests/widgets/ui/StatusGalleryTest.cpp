// Renders the status views and small controls with the real font into the test-output
// folder ("widgets/") for a person to look at.
#include "UiTestFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"
#include "support/TestSupport.h"
#include "support/UnderStatusBar.h"
#include "widgets/ui/controls/UIPlaceHolderTextView.h"
#include "widgets/ui/controls/ZQAlignHorizontalButton.h"
#include "widgets/ui/controls/ZQBadge.h"
#include "widgets/ui/controls/ZQChangeImagePositionButton.h"
#include "widgets/ui/controls/ZQCustomButton.h"
#include "widgets/ui/controls/ZQDashLine.h"
#include "widgets/ui/controls/ZQPlaceholderTextView.h"
#include "widgets/ui/controls/ZQProgressView.h"
#include "widgets/ui/controls/ZQRectButton.h"
#include "widgets/ui/controls/ZQRoundRectImageLabel.h"
#include "widgets/ui/controls/ZQSwitch.h"
#include "widgets/ui/status/ErrorView.h"
#include "widgets/ui/status/ZQAutoLoadingView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQNothingHintView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

#include <QImage>

namespace zq::ui::test {
namespace {

// Lays out status views and controls on a white page and saves pictures of them, so most of the
// judging is left to the eye. SetUp swaps root for a page below the status bar, and tests place
// their views in that page's coordinates. save() is the step that checks something: no view stands
// under the status bar and the picture has the full size. Each test builds its views, brings them
// to the wanted moment with the driver's clock, then saves; clear() empties the page between two
// pictures of one test.
class Gallery : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    root->setBackgroundColor(Qt::white);
    // The views show as on a screen, below the status bar: its time stands over none of them.
    const QRectF all = window->bounds();
    // Only the top edge moves down, so the page is shorter than the window by the bar's height. A
    // list 667 high placed at 0 therefore runs past the bottom of the picture.
    auto* page = new View(all.adjusted(0, StatusBar::height(), 0, 0));
    page->setBackgroundColor(Qt::white);
    root->addSubview(page);
    // From here on root means the page; code that needs the whole screen has to go through window.
    root = page;
    // Both names must be registered before a test asks for them. The sizes count for layout, the
    // colours make the blocks visible in the picture.
    ImageStore::registerPlaceholder("gallery_error", QSizeF(98, 122), QColor(0xdd, 0xe4, 0xee));
    ImageStore::registerPlaceholder("gallery_icon", QSizeF(30, 30), QColor(0x25, 0xbf, 0xa0));
  }
  // The ASSERT in here ends this helper only; the calling test goes on to its next line.
  void save(const QString& name) {
    EXPECT_EQ(zq::test::shownUnderStatusBar(*driver), QStringList()) << name.toStdString();
    const QString path = driver->savePng(zq::test::outputDir() + "/widgets", name);
    ASSERT_FALSE(path.isEmpty());
    // The window of 375 by 667 points is drawn at two pixels a point.
    EXPECT_EQ(QImage(path).size(), QSize(750, 1334));
  }
  void clear() {
    // The views are destroyed, not just detached, so pointers taken before clear() must not be
    // used after it.
    for (View* v : root->subviews()) delete v;
  }
};

TEST_F(Gallery, ErrorAndEmptyViews) {
  // The height of 0 does not matter: this factory makes the view 280 high. It fills 10 to 290,
  // which is where the next view starts.
  auto* full = ZQErrorView::errorViewWithFrame(QRectF(0, 10, 375, 0));
  full->setErrorImage("gallery_error", "获取数据失败，请稍后再试", "请检查移动或WIFI网络，或去收听已下载的内容");
  // The title is too long for the button on purpose, to show how the capped width looks.
  full->setReloadButtonTitie("重新加载这一页的全部内容然后再看看有没有新的章节可以收听");
  root->addSubview(full);
  auto* noImage = ZQErrorView::errorNoImageViewWithFrame(QRectF(0, 290, 375, 110));
  noImage->setErrorMessage("无可用网络，请检查您的网络", "搜索异常，请稍后重试");
  noImage->setReloadButtonTitie("点击刷新");
  root->addSubview(noImage);
  auto* one = ZQErrorView::errorViewWithErrorMessage("该资源不存在或已被删除");
  // The factory has worked the height out from the texts, so only the position is replaced and the
  // height is passed through.
  one->setFrame(QRectF(0, 420, 375, one->frame().height()));
  root->addSubview(one);
  auto* two = ZQErrorView::errorViewWithErrorMessage(
      "这里还没有内容", "关注的主播发布新节目后会出现在这里，也可以去发现页看看大家都在听什么，说不定有你喜欢的");
  two->setReloadBtnTitle("去发现", [] {});
  // The height read here already includes the 47 points that setReloadBtnTitle adds for the
  // button.
  two->setFrame(QRectF(0, 460, 375, two->frame().height()));
  root->addSubview(two);
  // The given point is not the middle of the view: the top edge lies 20 above it, so 580 starts
  // the view at 560.
  auto* centre = ZQErrorView::errorViewWithCenter(QPointF(187.5, 580));
  root->addSubview(centre);
  save("errors.png");

  clear();
  auto* three = ZQErrorView::errorViewWithErrorMessage(
      "网络连接失败", "无法连接到网络，请检查当前网络设置，或者稍后再试一次看看是否恢复了连接", "gallery_error");
  // With a picture and a wrapped detail the view is at most 53 + 137 = 190 high, so it ends by
  // 210, clear of the hint at 260.
  three->setFrame(QRectF(0, 20, 375, three->frame().height()));
  root->addSubview(three);
  auto* hint = new ZQNothingHintView(QRectF(0, 260, 375, 300),
                                     QString("你还没有下载任何书籍，去书城挑几本喜欢的吧。").repeated(3));
  root->addSubview(hint);
  save("errors-image-and-nothing-hint.png");
}

TEST_F(Gallery, WhiteErrorStyleOnADarkHost) {
  auto* host = new View(QRectF(0, 0, 375, 667));
  // Set before the error is shown, because the panel takes the host's colour at its first show.
  // The white texts would also vanish on the white page.
  host->setBackgroundColor(QColor(0x22, 0x26, 0x2e));
  root->addSubview(host);
  // The negative top inset starts the panel 122 points above the host's top edge. Of the two flags
  // the second picks the white style, and passing a block is what makes the reload button appear.
  zqr_showErrorViewWithInsetsMessage(host, EdgeInsets{-122, 0, 0, 0}, "暂无文稿", "主播还没有上传这一章的文稿", false,
                                     true, [] {});
  save("error-white-style.png");
}

TEST_F(Gallery, LoadingViews) {
  auto* panel = new ZQLoadingWaitingView(QRectF(0, 0, 375, 300));
  root->addSubview(panel);
  auto* spinner = new ZQLoadingView(QRectF(40, 330, 60, 60));
  root->addSubview(spinner);
  // The spinner has to be started, whereas the waiting panel above animates as soon as it is made.
  spinner->startAnimating();
  auto* list = new ScrollView;
  list->setFrame(QRectF(0, 420, 375, 247));
  list->setBackgroundColor(QColor(0xf4, 0xf4, 0xf4));
  list->setContentSize(QSizeF(375, 600));
  root->addSubview(list);
  // The strip puts itself into the list it is given, so there is no addSubview. At y -60 it lies
  // above the content, out of sight until the list is moved.
  auto* strip = new ZQAutoLoadingView(QRectF(0, -60, 375, 60), list);
  strip->setLastUpdateTime(driver->clock().nowSeconds() - 3 * 3600);
  strip->show();
  driver->settle();
  // Moved after settle(), when the inset change made by show() is over, to bring the strip into
  // view.
  list->setContentOffset(QPointF(0, -60));
  // A short step of the clock, in milliseconds, moves the animations on from where settle() left
  // them.
  driver->advance(120);
  save("loading.png");
}

TEST_F(Gallery, RefreshHeaderAndFooterStates) {
  auto makeList = [&](double x) {
    auto* list = new ScrollView;
    list->setFrame(QRectF(x, 0, 375, 667));
    list->setBackgroundColor(QColor(0xf4, 0xf4, 0xf4));
    // Seven rows of 60 make 420. With the footer's 44 that is 464, less than the list's 667, so
    // the footer is in view in all three pictures. The rows are 59 high and let one point of grey
    // through as a divider.
    list->setContentSize(QSizeF(375, 420));
    // Content this short would not move under a pull without the bounce setting.
    list->setAlwaysBounceVertical(true);
    for (int i = 0; i < 7; ++i) {
      auto* row = new Label(QStringLiteral("  第%1章 风起云涌").arg(i + 1));
      row->setFrame(QRectF(0, i * 60, 375, 59));
      row->setBackgroundColor(Qt::white);
      list->addSubview(row);
    }
    root->addSubview(list);
    zq_addLegendHeaderWithRefreshingBlock(list, [] {});
    zq_addGifFooterWithRefreshingBlock(list, [] {});
    return list;
  };
  ScrollView* list = makeList(0);
  // Idle: pulled 40 (short of arming); footer idle.
  list->beginDragging();
  list->dragTo(QPointF(0, 80));
  // Saved with the finger still down; letting go would close the header before the picture is
  // taken.
  save("refresh-1-idle.png");
  // Armed past 54; footer loading.
  list->dragTo(QPointF(0, 160));
  // Started from code, because scrolling a short list does not load.
  footer(list)->beginRefreshing();
  driver->advance(300);
  save("refresh-2-armed-footer-loading.png");
  // Release at a pull of 80 starts the refresh. The header's block is empty and nothing calls
  // endRefreshing(), so it is still refreshing in the last picture.
  list->endDragging(QPointF());
  driver->settle();
  driver->advance(200);
  footer(list)->endRefreshingWithNoMoreData();
  save("refresh-3-refreshing-footer-no-more.png");
}

TEST_F(Gallery, BadgesButtonsAndSwitch) {
  double x = 20;
  for (qint64 n : {1, 9, 12}) {
    auto* b = new ZQBadge(QPointF(x, 20), 13);
    b->setBadgeNum(n);
    root->addSubview(b);
    // The badges stand at 20, 65 and 110, which leaves x at 155 for the one with a word.
    x += 45;
  }
  auto* word = new ZQBadge(QPointF(x, 20), 12, QColor(245, 53, 48));
  word->setBadgeStr("新");
  root->addSubview(word);
  const QStringList titles{"消息", "粉丝", "关注", "动态"};
  for (int i = 0; i < 4; ++i) {
    // Four tabs share the 375 points at 93.75 each; a width of 93 leaves a thin gap between them.
    auto* tab = new ZQRectButton(QRectF(i * 93.75, 60, 93, 64), ImageStore::named("gallery_icon"), titles[i]);
    tab->setTitleColor(QColor(0x4f, 0x4f, 0x4f));
    // The counts go with the titles by index, and a zero is among them to show a tab with nothing
    // to count.
    tab->setBadgeCount(QList<qint64>{3, 0, 12, 1}[i]);
    root->addSubview(tab);
  }
  auto* aligned = new ZQAlignHorizontalButton;
  aligned->setFrame(QRectF(20, 150, 70, 60));
  aligned->setBackgroundColor(QColor(0x33, 0x33, 0x33));
  aligned->setImage(ImageStore::named("gallery_icon"));
  aligned->setInnerSpace(8);
  aligned->setKerning(1.5);
  aligned->setTitle("打赏");
  root->addSubview(aligned);
  // The position number is also the title, so each button in the picture tells which setting it
  // shows. The last one starts at 284 and ends at 364, inside the page.
  for (int pos = 0; pos < 4; ++pos) {
    auto* b = new ZQChangeImagePositionButton;
    b->setFrame(QRectF(20 + pos * 88, 230, 80, 80));
    b->setBackgroundColor(QColor(0xee, 0xf6, 0xf4));
    b->setImage(ImageStore::named("gallery_icon"));
    b->setTitle(QStringLiteral("位置%1").arg(pos));
    b->setTitleColor(Qt::black);
    b->setImagePositionInsets(EdgeInsets{6, 6, 6, 6});
    b->setImagePosition(pos);
    root->addSubview(b);
  }
  auto* custom = new ZQCustomButton;
  custom->setFrame(QRectF(120, 140, 60, 80));
  custom->setImage(ImageStore::named("gallery_icon"));
  custom->setTitle("微信");
  custom->setTitleColor(Qt::black);
  root->addSubview(custom);
  auto* tip = new ZQRoundRectImageLabel(QRectF(200, 160, 160, 36));
  tip->setBackgroundColor(QColor(0xf3, 0x9c, 0x11));
  // Half of the height of 36, so the ends are full half circles.
  tip->layer().setCornerRadius(18);
  tip->title()->setText("签到成功，获得 5 积分");
  tip->title()->setTextColor(Qt::white);
  root->addSubview(tip);
  auto* sw = new ZQSwitch(QRectF(20, 340, 0, 0), [](bool) {});
  sw->setOnAuto(true);
  root->addSubview(sw);
  save("badges-buttons.png");
}

TEST_F(Gallery, DashedLinesProgressAndTextViews) {
  // A flat, an upright and a square frame, to compare how the line is drawn in each shape.
  auto* wide = new ZQDashLine(QRectF(20, 30, 335, 10));
  root->addSubview(wide);
  auto* tall = new ZQDashLine(QRectF(40, 60, 10, 120));
  root->addSubview(tall);
  auto* square = new ZQDashLine(QRectF(80, 60, 60, 60));
  square->setLineColor(QColor(0xf3, 0x9c, 0x11));
  square->setLineWith(3);
  root->addSubview(square);
  double y = 200;
  // Both ends and the middle of the range. The bars stand at 200, 224 and 248, above the text view
  // at 280.
  for (double p : {0.0, 0.5, 1.0}) {
    auto* bar = new ZQProgressView(QRectF(20, y, 335, 8));
    bar->setProgress(p);
    root->addSubview(bar);
    y += 24;
  }
  auto* empty = new ZQPlaceholderTextView(QRectF(0, 280, 375, 100));
  empty->setPlaceholder("请输入...");
  // A tint shows the view's edges, which would be lost on the white page.
  empty->setBackgroundColor(QColor(0xf8, 0xf8, 0xf8));
  root->addSubview(empty);
  // Despite its name it is given no text, only a placeholder.
  auto* filled = new UIPlaceHolderTextView(QRectF(0, 400, 375, 100));
  filled->setPlaceholder("说点什么吧");
  root->addSubview(filled);
  auto* typed = new UIPlaceHolderTextView(QRectF(0, 520, 375, 100));
  // Placeholder and text are both set, so the picture shows whether one is drawn over the other.
  typed->setPlaceholder("说点什么吧");
  typed->setFont(TextMetrics::shared().font(15));
  typed->setText("这一章的朗读真好听，期待下一章！");
  root->addSubview(typed);
  save("drawn-and-text-views.png");
}

}  // namespace
}  // namespace zq::ui::test
