/*
 * Lays out a section header with a title, a "更多" button and a small dot over it. The button and
 * the dot start hidden, and the owner of the table shows them for the section that needs them. A
 * touch is handed to the cell's delegate, so the cell itself knows nothing of the screen that
 * opens.
 */
#include "mine/ui/ZQMoreHeaderCell.h"

#include <QPointer>

#include "mine/ui/ZQMineArt.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
}  // namespace

ZQMoreHeaderCell::ZQMoreHeaderCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  // Comes before the dot is looked up by name below.
  registerMineArt();
  const DeviceProfile& screen = Device::profile();
  const double w = screen.width;
  m_title = new ui::Label;
  // Ends at w - 58, leaving 8 before the button at w - 50.
  m_title->setFrame(QRectF(12, 20, w - 70, 14));
  m_title->setBackgroundColor(style::kClear);
  m_title->setTextColor(style::kTextGrey);
  m_title->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
  m_more = new ui::Button(ui::Button::Type::Custom);
  m_more->setFrame(QRectF(w - 50, 15, 40, 20));
  m_more->setTitle(QStringLiteral("更多"));
  m_more->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kTinyFontSize));
  m_more->setTitleColor(style::kTextGrey);
  m_more->layer().setCornerRadius(10);
  // Two device pixels: 1 point at scale 2.
  m_more->layer().setBorderWidth(2 / screen.scale);
  m_more->layer().setBorderColor(style::kTextLightGrey);
  m_more->setHidden(true);
  QPointer<ZQMoreHeaderCell> self(this);
  m_more->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    // The delegate is read at each touch, so it can be set after construction; without one the
    // touch does nothing.
    if (self && self->delegate()) self->delegate()->moreBtnTouch(self, self->m_more);
  });
  m_badge = new ui::ImageView(ui::ImageStore::named(QStringLiteral("tips_bg")));
  m_badge->setFrame(QRectF(w - 20, 16, 8, 8));
  m_badge->setHidden(true);
  contentView()->addSubview(m_title);
  contentView()->addSubview(m_more);
  // Added last so it lies over the button: at a width of 375 the button spans 325 to 365 and the
  // dot 355 to 363.
  contentView()->addSubview(m_badge);
}

}  // namespace zq
