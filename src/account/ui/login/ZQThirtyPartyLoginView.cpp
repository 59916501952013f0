/*
 * Lays out a title with a hairline on either side and a row of two or three buttons under it, all
 * placed from one measurement of the title text. The layout is done once, during construction,
 * from the frame's width at that moment. Each button carries its index in its tag, and a tap goes
 * from the button's target through buttonDidPressed() to the stored callback.
 */
#include "account/ui/login/ZQThirtyPartyLoginView.h"

#include "account/ui/login/ZQLoginArt.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/controls/ZQCustomButton.h"

#include <QFontMetricsF>
#include <QPointer>
#include <cmath>

namespace zq {

namespace {
constexpr double kLineGap = 3;
constexpr double kButtonsBelowTitle = 34;

struct Platform {
  const char* image;
  const char* title;
};
// The order is the contract with the callback: a position here becomes the button's tag and then
// the reported index. WeChat is last, so leaving it out keeps 0 and 1 unchanged.
const Platform kPlatforms[] = {{"xl_login", "新浪微博"}, {"tx_login", "腾讯QQ"}, {"wx_login", "微信"}};
}  // namespace

// build() does not run here, so titleLabel() stays null.
ZQThirtyPartyLoginView::ZQThirtyPartyLoginView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {}

ZQThirtyPartyLoginView::ZQThirtyPartyLoginView(const QRectF& frame, bool showWX, ClickBlock clickBlock,
                                               QObject* parent)
    : ui::View(frame, parent), m_showWeiXin(showWX), m_completeBlk(std::move(clickBlock)) {
  build();
}

void ZQThirtyPartyLoginView::build() {
  registerLoginArt();
  const double width = frame().width();
  const QFont font = ui::TextMetrics::shared().font(style::kCaptionFontSize);

  m_title = new ui::Label(QStringLiteral("合作伙伴登录"));
  m_title->setFont(font);
  m_title->setTextColor(style::kTextDark);
  m_title->setTextAlignment(ui::TextAlignment::Center);
  const QFontMetricsF metrics(font);
  const QSizeF titleSize(std::ceil(metrics.horizontalAdvance(m_title->text())), std::ceil(metrics.height()));
  const double titleX = (width - titleSize.width()) / 2;
  m_title->setFrame(QRectF(titleX, 0, titleSize.width(), titleSize.height()));
  addSubview(m_title);

  // One physical pixel, centred on the title's middle.
  const double hairline = 1.0 / std::max(1.0, Device::profile().scale);
  const double lineY = titleSize.height() / 2 - hairline / 2;
  for (const QRectF& r : {QRectF(0, lineY, std::max(0.0, titleX - kLineGap), hairline),
                          QRectF(titleX + titleSize.width() + kLineGap, lineY,
                                 std::max(0.0, width - titleX - titleSize.width() - kLineGap), hairline)}) {
    auto* line = new ui::View(r);
    line->setBackgroundColor(style::kLine);
    addSubview(line);
  }

  const int count = m_showWeiXin ? 3 : 2;
  for (int i = 0; i < count; ++i) {
    // Three buttons take the left edge, the centre and the right edge; two flank the title's ends
    // instead. With width 300 and a title 80 wide, titleX is 110: three go to 0, 120.5 and 241,
    // two to 51 and 190.
    double x = 0;
    if (m_showWeiXin) {
      x = i == 0 ? 0 : i == 1 ? (width - kButtonSize) / 2 : width - kButtonSize;
    } else {
      x = i == 0 ? titleX - kButtonSize : titleX + titleSize.width();
    }
    auto* button = new ZQCustomButton;
    button->setFrame(QRectF(x, kButtonsBelowTitle, kButtonSize, kButtonSize));
    button->setTag(kButtonTagBase + i);
    button->setImage(ui::ImageStore::named(QString::fromUtf8(kPlatforms[i].image)));
    button->setTitle(QString::fromUtf8(kPlatforms[i].title));
    button->setTitleColor(style::kTextDark);
    button->titleLabel()->setFont(font);
    button->titleLabel()->setTextAlignment(ui::TextAlignment::Center);
    QPointer<ui::Button> weak(button);
    button->addTarget(this, ui::TouchUpInside, [this, weak](ui::Control*) {
      if (weak) buttonDidPressed(weak);
    });
    addSubview(button);
  }
}

void ZQThirtyPartyLoginView::buttonDidPressed(ui::Button* button) {
  // The callback is read at tap time, so one set later through setCompleteBlk() applies, and an
  // empty one ignores the tap. Tag 2821 reports 1.
  if (m_completeBlk) m_completeBlk(button->tag() - kButtonTagBase);
}

}  // namespace zq
