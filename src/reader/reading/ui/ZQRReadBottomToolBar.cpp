/*
 * Builds five equal columns, each a button holding an icon and a title, and reports taps through
 * `onItem`. Three parallel lists hold the buttons, icons and titles, and one index, the `Item`
 * value, addresses all of them and the two name tables. The constructor creates the views once;
 * `setupAppearance` alone decides images, colours and the night item's wording, so it must run
 * again after the mode or an enabled state changes.
 */
#include "reader/reading/ui/ZQRReadBottomToolBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"
#include "reader/reading/ui/ZQRReadingArt.h"

namespace zq {

namespace {
// Order must match the `Item` enum, as must the icon names below: the loop index is cast straight
// to an `Item` when a button is tapped.
const char* const kZQRReadToolBarTitles[] = {"目录", "夜间", "设置", "评论", "钱包"};
const char* const kZQRReadToolBarIcons[] = {"read-catalog", "read-night", "read-style", "read-comment", "read-purse"};
}  // namespace

ZQRReadBottomToolBar::ZQRReadBottomToolBar(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  // Comes before `setupAppearance`, which looks the icons up by name.
  registerReadingArt();
  m_line = new ui::View(QRectF(), this);
  addSubview(m_line);
  for (int i = 0; i < 5; ++i) {
    auto* button = new ui::Button(ui::Button::Type::Custom, this);
    auto* icon = new ui::ImageView(button);
    // Icon and title refuse touches so that a tap on either lands on the button beneath.
    icon->setUserInteractionEnabled(false);
    button->addSubview(icon);
    auto* title = new ui::Label(button);
    title->setText(QString::fromUtf8(kZQRReadToolBarTitles[i]));
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setUserInteractionEnabled(false);
    button->addSubview(title);
    m_icons.append(icon);
    m_titles.append(title);
    button->setAccessibilityLabel(QString::fromUtf8(kZQRReadToolBarTitles[i]));
    // `onItem` is read at tap time, so it can be set or replaced after construction; while unset,
    // taps do nothing.
    button->addTarget(this, ui::TouchUpInside, [this, i](ui::Control*) {
      if (onItem) onItem(Item(i));
    });
    addSubview(button);
    m_buttons.append(button);
  }
  setupAppearance();
}

void ZQRReadBottomToolBar::togglePurseItemEnable(bool enabled) {
  // The state must change before the restyle, because `setupAppearance` reads `isEnabled` to
  // choose the dimmed icon and the disabled title colour.
  m_buttons.at(Purse)->setEnabled(enabled);
  setupAppearance();
}

void ZQRReadBottomToolBar::setupAppearance() {
  const ZQRUIAppearance& look = ZQRUIAppearance::defaultAppearance();
  const bool night = look.visibleMode() == 1;
  setBackgroundColor(look.readToolBarBGColor());
  m_line->setBackgroundColor(look.readToolBarTopLineColor());
  const ZQRStyle style = look.readBottomToolBarItem();
  for (int i = 0; i < m_buttons.size(); ++i) {
    // The mode is a suffix: the catalogue icon is "read-catalog-day" by day and
    // "read-catalog-night" at night.
    QString icon = QString::fromLatin1(kZQRReadToolBarIcons[i]) + (night ? QStringLiteral("-night") : QStringLiteral("-day"));
    // This item shows the mode a tap would lead to, not the current one: at night it has the sun
    // icon and 日间. The accessibility label is updated along with the title so that the two agree.
    if (i == Night) {
      icon = night ? QStringLiteral("read-sun-night") : QStringLiteral("read-night-day");
      m_titles.at(i)->setText(night ? QStringLiteral("日间") : QStringLiteral("夜间"));
      m_buttons.at(i)->setAccessibilityLabel(m_titles.at(i)->text());
    }
    const bool enabled = m_buttons.at(i)->isEnabled();
    m_icons.at(i)->setImage(ui::ImageStore::named(icon));
    m_icons.at(i)->setAlpha(enabled ? 1.0 : 0.5);
    m_titles.at(i)->setTextColor(enabled ? style.fColor : style.disableColor);
    if (style.font) m_titles.at(i)->setFont(*style.font);
  }
}

void ZQRReadBottomToolBar::layoutSubviews() {
  ui::View::layoutSubviews();
  const QSizeF size = bounds().size();
  m_line->setFrame(QRectF(0, 0, size.width(), 0.5));
  // At a width of 375 each column is 75 wide and its icon starts at x = 25.5. Icon and title
  // frames are relative to their button: the icon spans 7 to 31 and the title 34 to 50 of the
  // 56-point height.
  const double w = size.width() / m_buttons.size();
  for (int i = 0; i < m_buttons.size(); ++i) {
    m_buttons.at(i)->setFrame(QRectF(i * w, 0, w, kHeight));
    m_icons.at(i)->setFrame(QRectF((w - 24) / 2, 7, 24, 24));
    m_titles.at(i)->setFrame(QRectF(0, 34, w, 16));
  }
}

}  // namespace zq
