/*
 * Shows a fixed page of text, pictures and four privilege items in one scroll view, under a
 * navigation bar whose back button pops the page. viewDidLoad installs the bar and then calls
 * scrollView, which builds the content once and keeps it for later calls. Positions follow two
 * schemes: the heading and the items flow down from the measured introduction, while the slogan
 * and the bottom bar sit at fixed heights within kContentHeight.
 */
#include "social/ui/announcers/ZQApplyVerifyVC.h"

#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "social/ui/announcers/ZQAnnounerVerifyItemView.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "social/ui/ZQSocialStyle.h"

namespace zq {

namespace {
constexpr double kApplyVerifyHeightLimit = 1200;

struct ZQApplyVerifyPrivilege {
  const char* title;
  const char* icon;
  const char* detail;
};
// The order here is the order on the page, and the loop in scrollView takes its count from the
// array. An added or longer entry must still end above the slogan, which stays at y 530.
const ZQApplyVerifyPrivilege kApplyVerifyPrivileges[] = {
    {"身份标示", "identify_label_icon", "认证主播在帐号右侧出现尊贵V标示，易于被辨识更加权威，提高可信度和知名度"},
    {"超大空间", "extra_large_space_icon", "独享15G超大网络储存空间"},
    {"加速转码", "avt_icon", "认证主播上传声音文件时，尊享音频快速转码减少等待时间"},
    {"推广推荐", "generalize_icon", "独享5000万墨鲸用户重点推荐位，还将获取官网额外的互联网推广"},
};

ui::Label* applyVerifyLabel(const QRectF& frame, double size, const QColor& color, const QString& text) {
  auto* label = new ui::Label;
  label->setFrame(frame);
  label->setFont(ui::TextMetrics::shared().font(size));
  label->setTextColor(color);
  label->setBackgroundColor(style::kClear);
  label->setText(text);
  return label;
}

// Measures the text wrapped by characters at the given width, in a box 1200 high. The size must be
// the one the label is drawn with.
double applyVerifyTextHeight(const QString& text, double size, double width) {
  ui::TextAttributes attributes;
  attributes.font = ui::TextMetrics::shared().font(size);
  return ui::TextMetrics::shared()
      .boundingRect(ui::AttributedString(text, attributes), QSizeF(width, kApplyVerifyHeightLimit),
                    ui::LineBreakMode::CharWrap)
      .height();
}
}  // namespace

ZQApplyVerifyVC::ZQApplyVerifyVC(QObject* parent) : ZQBaseVC(parent) {}

QString ZQApplyVerifyVC::introductionText() {
  return QStringLiteral(
      "墨鲸听书是目前国内有声读物的第一品牌，国内领先的音频分享平台。为了积极引导用户创作优秀的声音作品，为了所有热衷于音频创作、传播、"
      "分享的好声音提供一个简单、方便、好用的能展现自我的新媒体平台，墨鲸听书向全体用户开放主播认证。");
}

QString ZQApplyVerifyVC::bottomText() { return QStringLiteral("登录墨鲸听书官网，上传一个声音并点击申请加V按钮!"); }

void ZQApplyVerifyVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  adpatIOS_Seven();
  setTitle(QStringLiteral("申请认证"));
  // The bar must exist before scrollView runs, which reads the bar's height to place the content
  // below it.
  addCustomNavigationBar(this);
  setVCTitle(this, title());
  QPointer<ZQApplyVerifyVC> self(this);
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self) self->didBackBarButonItem();
  });
  scrollView();
}

void ZQApplyVerifyVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
}

void ZQApplyVerifyVC::didBackBarButonItem() {
  if (ui::NavigationController* nav = navigationController()) nav->popViewController(true);
}

ui::ScrollView* ZQApplyVerifyVC::scrollView() {
  // The QPointer turns null if the view is destroyed, and the next call then builds a new one.
  if (m_scrollView) return m_scrollView;
  registerListenCollectionArt();
  const QRectF b = view()->bounds();
  const double top = customNavigationBar(this)->frame().height();
  auto* scroll = new ui::ScrollView;
  scroll->setFrame(QRectF(0, top, b.width(), b.height() - top));
  scroll->setBackgroundColor(view()->backgroundColor());
  scroll->setShowsVerticalScrollIndicator(false);
  scroll->setBounces(false);
  scroll->setContentSize(QSizeF(b.width(), kContentHeight));
  const double w = scroll->frame().width();

  auto* slogan = new ui::ImageView(ui::ImageStore::named(QStringLiteral("slogan")));
  // At a width of 320 the slogan starts at x 30; it ends at y 593, 24 points above the bottom bar.
  slogan->setFrame(QRectF((w - 260) / 2, 530, 260, 63));
  scroll->addSubview(slogan);

  const QString intro = introductionText();
  auto* introduction =
      applyVerifyLabel(QRectF(12, 11, w - 24, applyVerifyTextHeight(intro, style::kBodyFontSize, w - 24)),
                       style::kBodyFontSize, style::kTextBlack, intro);
  introduction->setNumberOfLines(0);
  introduction->setLineBreakMode(ui::LineBreakMode::CharWrap);
  scroll->addSubview(introduction);

  auto* heading = applyVerifyLabel(QRectF(12, introduction->frame().bottom() + 30, 150, 16), style::kBodyFontSize,
                                   style::kThemeGreen, QStringLiteral("主播认证特权："));
  scroll->addSubview(heading);

  for (int i = 0; i < int(std::size(kApplyVerifyPrivileges)); ++i) {
    const ZQApplyVerifyPrivilege& p = kApplyVerifyPrivileges[i];
    // Items are 88 apart, with 13 taken off from the third on: they start 18, 106, 181 and 269
    // points below the heading. The 56 given as height is replaced when the item lays itself out.
    const double y = heading->frame().bottom() + 18 + 88 * i - (i >= 2 ? 13 : 0);
    auto* item = new ZQAnnounerVerifyItemView(QRectF(0, y, w, 56), QString::fromUtf8(p.title),
                                              ui::ImageStore::named(QString::fromLatin1(p.icon)),
                                              QString::fromUtf8(p.detail));
    item->setBackgroundColor(style::kClear);
    scroll->addSubview(item);
  }

  auto* bar = new ui::View;
  bar->setFrame(QRectF(0, kContentHeight - 48, w, 48));
  bar->setBackgroundColor(style::kThemeGreen);
  auto* text = applyVerifyLabel(QRectF(12, 4, w - 24, 42), style::kSubheadFontSize, style::kWhite, bottomText());
  text->setNumberOfLines(0);
  // From system version 6.0 one stretch of the sentence gets a second colour; below that the label
  // keeps the plain white text set above. The range is made of fixed numbers, so a change to
  // bottomText() means choosing it again.
  if (Device::systemVersionAtLeast(QStringLiteral("6.0"))) {
    ui::TextAttributes plain;
    plain.color = style::kWhite;
    ui::AttributedString attributed(bottomText(), plain);
    ui::TextAttributes marked;
    marked.color = style::social::kMarked;
    attributed.addAttributes(8, 11, marked);
    text->setAttributedText(attributed);
  }
  bar->addSubview(text);
  scroll->addSubview(bar);

  view()->addSubview(scroll);
  m_scrollView = scroll;
  return scroll;
}

}  // namespace zq
