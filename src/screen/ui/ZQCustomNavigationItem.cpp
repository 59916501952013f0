/*
 * Draws the green strip and tracks its title, single buttons and button lists through QPointer, so
 * a view destroyed elsewhere turns into null. Each button setter records the new view first, adds
 * it to the strip and only then offers the old one to retire, which deletes it once no place or
 * list refers to it. The list setters fill the single places from their first entry.
 */
#include "screen/ui/ZQCustomNavigationItem.h"

#include "base/DeviceAddition.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kTitleHeight = 44;

// Null or destroyed entries stay as null pointers, so positions match the list that was set.
QList<ui::View*> unwrap(const QList<QPointer<ui::View>>& list) {
  QList<ui::View*> out;
  for (const auto& v : list) out << v.data();
  return out;
}
}  // namespace

ZQCustomNavigationItem::ZQCustomNavigationItem(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  setBackgroundColor(backgroundColour());
  // No back view exists yet, so this only records the flag.
  setHidesBackButton(true);
}

ZQCustomNavigationItem* ZQCustomNavigationItem::initWithTitle(const QString& title) {
  auto* item = new ZQCustomNavigationItem(QRectF(0, 0, Device::profile().width, 64));
  item->setTitle(title);
  return item;
}

const QColor& ZQCustomNavigationItem::backgroundColour() {
  static const QColor colour = style::kNavigationGreen;
  return colour;
}

double ZQCustomNavigationItem::titleWidth() {
  if (Device::profile().isTablet()) return 560;
  switch (currentResolution()) {
    case ZQDeviceResolution1334:
      return 250;
    case ZQDeviceResolutionLarger:
      return 300;
    default:
      return 200;
  }
}

// Empty when there is no title yet, or when the title view is not a ui::Label and the cast gives
// null.
QString ZQCustomNavigationItem::title() const {
  auto* label = qobject_cast<ui::Label*>(m_titleLabel.data());
  return label ? label->text() : QString();
}

void ZQCustomNavigationItem::setTitle(const QString& title) {
  // The label is 44 high below a status bar of 20 from system 7 on, so it ends at 64, the strip's
  // height, and its centre is at 20 + 22 = 42. With a screen 375 wide and a title width of 250, x
  // is (375 - 250) / 2 = 62.5.
  const double top = Device::systemVersionAtLeast(QStringLiteral("7.0")) ? 20 : 0;
  const double screenWidth = Device::profile().width;
  auto* label = qobject_cast<ui::Label*>(m_titleLabel.data());
  if (label) label->setText(QString());
  if (!m_titleLabel) {
    const double width = titleWidth();
    label = new ui::Label;
    label->setFrame(QRectF((screenWidth - width) / 2, top, width, kTitleHeight));
    label->setTextColor(style::kWhite);
    label->setBackgroundColor(style::kClear);
    label->setFont(ui::TextMetrics::shared().font(style::kTitleFontSize, true));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setText(title);
    label->setCenter(QPointF(screenWidth / 2, top + 22));
    addSubview(label);
    m_titleLabel = label;
  } else {
    // A title view that takes no text keeps what it shows.
    if (label) label->setText(title);
    m_titleLabel->setCenter(QPointF(screenWidth / 2, top + 22));
  }
  // Adds the header trait to those already set, so repeated calls change nothing more; a view
  // given to setTitleView gets it too.
  m_titleLabel->setAccessibilityTraits(m_titleLabel->accessibilityTraits() | ui::TraitHeader);
}

void ZQCustomNavigationItem::setTitleView(ui::View* view) {
  if (!view) return;
  if (m_titleLabel) {
    m_titleLabel->removeFromSuperview();
    m_titleLabel->deleteLater();
  }
  addSubview(view);
  m_titleLabel = view;
}

void ZQCustomNavigationItem::setHidesBackButton(bool hides) {
  m_hidesBackButton = hides;
  if (m_back) m_back->setHidden(hides);
}

bool ZQCustomNavigationItem::holds(const ui::View* view) const {
  if (view == m_left || view == m_right || view == m_back) return true;
  for (const auto& v : m_leftItems)
    if (v == view) return true;
  for (const auto& v : m_rightItems)
    if (v == view) return true;
  return false;
}

void ZQCustomNavigationItem::retire(ui::View* old) {
  // The null test must stay first, since the last test reads through `old`. A view that has moved
  // to another parent is left alone, as it is no longer the strip's to delete.
  if (!old || holds(old) || old->superview() != this) return;
  old->removeFromSuperview();
  old->deleteLater();
}

void ZQCustomNavigationItem::setLeftButtonItem(ui::View* view) {
  if (!view) return;
  // When the same view is set again, `old` equals `view`, holds finds it in its place and it is
  // kept.
  QPointer<ui::View> old = m_left;
  m_left = view;
  addSubview(view);
  retire(old);
}

void ZQCustomNavigationItem::setRightButtonItem(ui::View* view) {
  if (!view) return;
  QPointer<ui::View> old = m_right;
  m_right = view;
  addSubview(view);
  retire(old);
}

void ZQCustomNavigationItem::setBackButtonItem(ui::View* view) {
  if (!view) return;
  QPointer<ui::View> old = m_back;
  m_back = view;
  addSubview(view);
  retire(old);
}

QList<ui::View*> ZQCustomNavigationItem::leftButtonItems() const { return unwrap(m_leftItems); }
QList<ui::View*> ZQCustomNavigationItem::rightButtonItems() const { return unwrap(m_rightItems); }

void ZQCustomNavigationItem::setLeftButtonItems(const QList<ui::View*>& views) {
  // The new list and places are filled before the old entries are retired, so a view in both lists
  // survives. From [a, b] to [b, c], b takes the back and left places, a is deleted and b stays.
  // An empty list or a null first entry leaves both places as they were.
  const QList<QPointer<ui::View>> before = m_leftItems;
  m_leftItems.clear();
  for (ui::View* v : views) m_leftItems << v;
  for (int i = 0; i < views.size(); ++i) {
    if (!views[i]) continue;
    if (i == 0) {
      setBackButtonItem(views[i]);
      setLeftButtonItem(views[i]);
    } else {
      addSubview(views[i]);
    }
  }
  for (const auto& v : before) retire(v);
}

// Works like the left list, except that the first entry fills only the right place.
void ZQCustomNavigationItem::setRightButtonItems(const QList<ui::View*>& views) {
  const QList<QPointer<ui::View>> before = m_rightItems;
  m_rightItems.clear();
  for (ui::View* v : views) m_rightItems << v;
  for (int i = 0; i < views.size(); ++i) {
    if (!views[i]) continue;
    if (i == 0)
      setRightButtonItem(views[i]);
    else
      addSubview(views[i]);
  }
  for (const auto& v : before) retire(v);
}

}  // namespace zq
