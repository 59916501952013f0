/*
 * Builds the style panel's controls once, in the constructor, and afterwards just restyles and
 * lays them out. Taps leave through the callback members, each tested before it is called, so a
 * control whose callback is unset does nothing. State comes back through `setTextSize`,
 * `setAutoBuy` and `setupAppearance`; the panel keeps no setting of its own beyond what its
 * controls show. Whoever changes the text size bounds calls `setTextSize` first and
 * `setupAppearance` after it, because the latter reads the buttons' enabled state.
 */
#include "reader/reading/ui/ZQRReadStyleSettingView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Switch.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"
#include "reader/reading/ui/ZQRReadingArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kZQRStyleRowHeight = 44;
constexpr double kZQRStyleTop = 10;
constexpr double kZQRStyleLeft = 16;
constexpr double kZQRStyleTitleWidth = 70;
constexpr double kZQRStyleSwatch = 40;
// The index of a title is its row: `layoutSubviews` widens rows 2 and 3 and puts the two switches
// there by number, so a new or moved title needs those numbers changed too.
const char* const kZQRStyleTitles[] = {"字号", "背景", "夜间模式", "自动购买下一章"};
}  // namespace

ZQRReadStyleSettingView::ZQRReadStyleSettingView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  // Has to come before `setupAppearance` below, which looks the skin swatches up by name.
  registerReadingArt();
  for (const char* t : kZQRStyleTitles) {
    auto* label = new ui::Label(this);
    label->setText(QString::fromUtf8(t));
    addSubview(label);
    m_titles.append(label);
  }
  const auto fontButton = [this](const QString& title, qint64 delta) {
    auto* b = new ui::Button(ui::Button::Type::Custom, this);
    b->setTitle(title);
    b->setAccessibilityLabel(delta < 0 ? QStringLiteral("字号减小") : QStringLiteral("字号增大"));
    b->layer().setCornerRadius(4);
    b->layer().setBorderWidth(1);
    b->addTarget(this, ui::TouchUpInside, [this, delta](ui::Control*) {
      if (onTextSize) onTextSize(delta);
    });
    addSubview(b);
    return b;
  };
  // The callback gets the step, not the resulting size; the sign of the step also picks the
  // accessibility label.
  m_smaller = fontButton(QStringLiteral("A-"), -2);
  m_bigger = fontButton(QStringLiteral("A+"), 2);
  m_size = new ui::Label(this);
  m_size->setTextAlignment(ui::TextAlignment::Center);
  addSubview(m_size);
  // Matches the five swatches drawn in `registerReadingArt`. The callback and the image names
  // count from 0, the spoken label from 1.
  for (int i = 0; i < 5; ++i) {
    auto* b = new ui::Button(ui::Button::Type::Custom, this);
    b->setAccessibilityLabel(QStringLiteral("背景%1").arg(i + 1));
    b->addTarget(this, ui::TouchUpInside, [this, i](ui::Control*) {
      if (onSkin) onSkin(i);
    });
    addSubview(b);
    m_skins.append(b);
  }
  m_night = new ui::Switch(this);
  m_night->setAccessibilityLabel(QStringLiteral("夜间模式"));
  // Night is reported without a value, as a request to toggle; `setupAppearance` then sets the
  // switch from the appearance table. The purchase switch below reports its new position instead.
  m_night->addTarget(this, ui::ValueChanged, [this](ui::Control*) {
    if (onNight) onNight();
  });
  addSubview(m_night);
  m_autoBuy = new ui::Switch(this);
  m_autoBuy->setAccessibilityLabel(QStringLiteral("自动购买下一章"));
  m_autoBuy->addTarget(this, ui::ValueChanged, [this](ui::Control*) {
    if (onAutoBuy) onAutoBuy(m_autoBuy->isOn());
  });
  addSubview(m_autoBuy);
  setupAppearance();
}

void ZQRReadStyleSettingView::setTextSize(qint64 size, bool canDecrease, bool canIncrease) {
  m_size->setText(QString::number(size));
  m_smaller->setEnabled(canDecrease);
  m_bigger->setEnabled(canIncrease);
}

void ZQRReadStyleSettingView::setAutoBuy(bool on) { m_autoBuy->setOn(on); }

void ZQRReadStyleSettingView::setupAppearance() {
  const ZQRUIAppearance& look = ZQRUIAppearance::defaultAppearance();
  setBackgroundColor(look.readToolBarBGColor());
  const ZQRStyle title = look.readStyleSettingTitle();
  for (ui::Label* l : m_titles) {
    l->setTextColor(title.fColor);
    if (title.font) l->setFont(*title.font);
  }
  m_size->setTextColor(title.fColor);
  if (title.font) m_size->setFont(*title.font);
  const ZQRStyle font = look.readStyleSettingFontButton();
  for (ui::Button* b : {m_smaller, m_bigger}) {
    b->setTitleColor(font.fColor, ui::StateNormal);
    b->setTitleColor(font.hightColor, ui::StateHighlighted);
    b->setTitleColor(font.disableColor, ui::StateDisabled);
    if (font.font) b->titleLabel()->setFont(*font.font);
    // The title has a colour for each state, but the border has one colour, picked at this moment.
    // After a button is enabled or disabled its border keeps the old colour until this runs again.
    b->layer().setBorderColor(b->isEnabled() ? font.fColor : font.disableColor);
  }
  const bool night = look.visibleMode() == 1;
  for (int i = 0; i < m_skins.size(); ++i) {
    // No skin is marked at night, even though one remains stored. With `styleIndex` 2 by day, the
    // third button shows "read-skin-2-selected" and the others their plain image.
    const bool chosen = !night && look.styleIndex() == i;
    m_skins.at(i)->setImage(ui::ImageStore::named(QStringLiteral("read-skin-%1%2").arg(i).arg(chosen ? "-selected" : "")));
    m_skins.at(i)->setSelected(chosen);
  }
  m_night->setOn(night);
  m_night->setOnTintColor(style::kNavigationGreen);
  m_autoBuy->setOnTintColor(style::kNavigationGreen);
}

void ZQRReadStyleSettingView::layoutSubviews() {
  ui::View::layoutSubviews();
  const double width = bounds().width();
  for (int row = 0; row < m_titles.size(); ++row) {
    m_titles.at(row)->setFrame(QRectF(kZQRStyleLeft, kZQRStyleTop + row * kZQRStyleRowHeight,
                                      row >= 2 ? 160 : kZQRStyleTitleWidth, kZQRStyleRowHeight));
  }
  const double x = kZQRStyleLeft + kZQRStyleTitleWidth;
  // At a width of 375, x is 86 and 273 points are available: each size button is (273 - 60) / 2 =
  // 106.5 wide, and the gap between swatches is (273 - 200) / 4 = 18.25.
  const double available = width - x - kZQRStyleLeft;
  const double buttonWidth = (available - 60) / 2;
  m_smaller->setFrame(QRectF(x, kZQRStyleTop + 7, buttonWidth, 30));
  m_size->setFrame(QRectF(x + buttonWidth, kZQRStyleTop, 60, kZQRStyleRowHeight));
  m_bigger->setFrame(QRectF(x + buttonWidth + 60, kZQRStyleTop + 7, buttonWidth, 30));
  const double gap = (available - 5 * kZQRStyleSwatch) / 4;
  for (int i = 0; i < m_skins.size(); ++i) {
    m_skins.at(i)->setFrame(QRectF(x + i * (kZQRStyleSwatch + gap), kZQRStyleTop + kZQRStyleRowHeight + 2,
                                   kZQRStyleSwatch, kZQRStyleSwatch));
  }
  // Switches keep their natural size, flush with the right margin and centred in their row. The
  // last row ends at 10 + 4 * 44 = 186, which leaves 10 points of the panel's `kHeight` of 196
  // below it.
  for (auto [sw, row] : {std::pair<ui::Switch*, int>{m_night, 2}, {m_autoBuy, 3}}) {
    const QSizeF s = sw->sizeThatFits(QSizeF());
    sw->setFrame(QRectF(width - kZQRStyleLeft - s.width(), kZQRStyleTop + row * kZQRStyleRowHeight +
                                                               (kZQRStyleRowHeight - s.height()) / 2,
                        s.width(), s.height()));
  }
}

}  // namespace zq
