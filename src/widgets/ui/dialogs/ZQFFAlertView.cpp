/*
 * Builds the card once in the constructor, with frames computed from the given size, so nothing
 * here lays it out again if the view is resized later. The picture goes in first and the texts and
 * buttons are stacked over it. Taps on the two buttons are handed to the owning alert, which
 * decides what they do; this view neither closes itself nor keeps any state of the choice.
 */
#include "widgets/ui/dialogs/ZQFFAlertView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQDialogArt.h"

#include <QPointer>

namespace zq {

namespace {
constexpr double kFFAlertViewCloseSize = 30;
constexpr double kFFAlertViewSideInset = 24;
constexpr double kOrderHeight = 44;
}  // namespace

ZQFFAlertView::ZQFFAlertView(const QSizeF& size, ZQAlertView* owner, QObject* parent)
    : View(QRectF(QPointF(0, 0), size), parent) {
  // Has to run before the image lookups below, because it registers the names they ask for.
  registerDialogArt();
  const double w = size.width(), h = size.height();
  setBackgroundColor(style::kClear);

  m_background = new ui::ImageView(ui::ImageStore::named(QStringLiteral("freeflow_alert_bg")));
  m_background->setFrame(QRectF(0, 0, w, h));
  m_background->layer().setCornerRadius(10);
  m_background->setClipsToBounds(true);
  addSubview(m_background);

  auto* heading = new ui::Label(QStringLiteral("免流量听书"));
  // The vertical place is a share of the height, which keeps the text under the artwork's curved
  // header: at a height of 340 the header's curve ends near 87 and the heading starts at 95.2.
  heading->setFrame(QRectF(kFFAlertViewSideInset, h * 0.28, w - 2 * kFFAlertViewSideInset, 30));
  heading->setFont(ui::TextMetrics::shared().font(style::kTitle3FontSize, true));
  heading->setTextColor(style::kOrange);
  heading->setTextAlignment(ui::TextAlignment::Center);
  addSubview(heading);

  auto* pitch = new ui::Label(QStringLiteral("开通免流量服务后，在线收听和下载不再消耗手机流量，流量费全包。"));
  pitch->setFrame(QRectF(kFFAlertViewSideInset, h * 0.28 + 44, w - 2 * kFFAlertViewSideInset, 66));
  pitch->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  pitch->setTextColor(style::kTextGrey102);
  pitch->setNumberOfLines(0);
  pitch->setTextAlignment(ui::TextAlignment::Center);
  addSubview(pitch);

  m_orderButton = new ui::Button(ui::Button::Type::Custom);
  // Measured up from the bottom edge: at a height of 340 the button spans 272 to 316, leaving 24
  // below it.
  m_orderButton->setFrame(QRectF(kFFAlertViewSideInset, h - kFFAlertViewSideInset - kOrderHeight, w - 2 * kFFAlertViewSideInset, kOrderHeight));
  m_orderButton->setBackgroundColor(style::kOrange);
  m_orderButton->layer().setCornerRadius(kOrderHeight / 2);
  m_orderButton->setClipsToBounds(true);
  m_orderButton->setTitle(QStringLiteral("立即开通"));
  m_orderButton->setTitleColor(style::kWhite);
  addSubview(m_orderButton);

  m_closeButton = new ui::Button(ui::Button::Type::Custom);
  m_closeButton->setFrame(QRectF(w - kFFAlertViewCloseSize - 8, 8, kFFAlertViewCloseSize, kFFAlertViewCloseSize));
  m_closeButton->setImage(ui::ImageStore::named(QStringLiteral("freeflow_alert_close")));
  m_closeButton->setAccessibilityLabel(QStringLiteral("关闭"));
  addSubview(m_closeButton);

  // The actions hold a guarded pointer, which turns null when the alert is destroyed, so a tap
  // arriving after that does nothing.
  QPointer<ZQAlertView> alert(owner);
  m_orderButton->addTarget(owner, ui::TouchUpInside, [alert](ui::Control*) {
    if (alert) alert->clickFreeFlowButton();
  });
  m_closeButton->addTarget(owner, ui::TouchUpInside, [alert](ui::Control*) {
    if (alert) alert->clickCloseButton();
  });
}

}  // namespace zq
