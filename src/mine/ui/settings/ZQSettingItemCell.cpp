/*
 * Builds and lays out one settings row whose right side can hold either a switch or an arrow. The
 * constructor creates every subview once and gives the two labels fixed frames; layoutSubviews
 * places the switch, arrow and hairlines again from the content view's current size. Both
 * right-hand views start hidden and are uncovered through showSwitcher and showMoreImage, while a
 * change of the switch goes out through the delegate.
 */
#include "mine/ui/settings/ZQSettingItemCell.h"

#include "app/ZQTools.h"
#include "mine/ui/ZQMineStyle.h"
#include "mine/ui/settings/ZQSettingsArt.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

namespace {
constexpr double kSettingItemLeft = 16;
constexpr double kSettingItemRightMargin = 16;
constexpr double kSettingItemSwitchW = 46, kSettingItemSwitchH = 24;
constexpr double kSettingItemMoreW = 9, kSettingItemMoreH = 15;
constexpr double kSettingItemLine = 0.5;
}  // namespace

ZQSettingItemCell::ZQSettingItemCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  // Registers the pictures before ImageStore::named is asked for the arrow further down; later
  // cells pay almost nothing, as the registration runs once.
  registerSettingsArt();
  const QColor background = ZQTools::getGlobalBackgroundColor();
  setBackgroundColor(background);
  ui::View* content = contentView();
  content->setBackgroundColor(background);
  m_settingLabel = new ui::Label;
  m_settingLabel->setFrame(QRectF(kSettingItemLeft, 10, 230, 17));
  m_settingLabel->setFont(ui::TextMetrics::shared().font(style::kHeadlineFontSize));
  m_settingLabel->setTextColor(style::kCellTitleBrown);
  m_settingLabel->setBackgroundColor(style::kClear);
  content->addSubview(m_settingLabel);
  m_summaryLabel = new ui::Label;
  m_summaryLabel->setFrame(QRectF(kSettingItemLeft, 36, 230, 12));
  m_summaryLabel->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_summaryLabel->setTextColor(style::mine::kItemSummary);
  m_summaryLabel->setBackgroundColor(style::kClear);
  content->addSubview(m_summaryLabel);
  m_switcher = new ui::Switch;
  m_switcher->setThumbTintColor(background);
  m_switcher->setOffTintColor(style::mine::kSwitchOff);
  m_switcher->setOnTintColor(style::mine::kSwitchOn);
  m_switcher->setHidden(true);
  // The delegate is fetched at the moment of the change, so one set after construction is still
  // reached, and a row with none drops the event.
  m_switcher->addTarget(this, ui::ValueChanged, [this](ui::Control*) {
    if (ZQSettingItemCellDelegate* d = m_delegate.get()) d->switcherValueChanged(m_switcher);
  });
  content->addSubview(m_switcher);
  m_moreImageView = new ui::ImageView(ui::ImageStore::named(QStringLiteral("more_icon")));
  m_moreImageView->setHidden(true);
  content->addSubview(m_moreImageView);
  // The loop runs over the addresses of the two members, so each new view is stored in its field
  // before it gets its colour below.
  for (auto* line : {&m_bottomLine1, &m_bottomLine2}) {
    *line = new ui::View;
    content->addSubview(*line);
  }
  m_bottomLine1->setBackgroundColor(style::kLine);
  m_bottomLine2->setBackgroundColor(style::mine::kLightLine);
}

void ZQSettingItemCell::showSwitcher(bool show) {
  if (show) m_switcher->setHidden(false);
}

void ZQSettingItemCell::showMoreImage(bool show) {
  if (show) m_moreImageView->setHidden(false);
}

void ZQSettingItemCell::layoutSubviews() {
  // The base class lays out first, and the content view's bounds are read only afterwards.
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  const double w = b.width(), h = b.height();
  // Right-aligned and vertically centred: in a 375 by 60 content view the switch starts at x = 375
  // - 16 - 46 = 313, y = 18, and the arrow at x = 350, y = 22.5. The two areas overlap, so a row
  // should show only one of them.
  m_switcher->setFrame(QRectF(w - kSettingItemRightMargin - kSettingItemSwitchW, (h - kSettingItemSwitchH) / 2,
                              kSettingItemSwitchW, kSettingItemSwitchH));
  m_moreImageView->setFrame(QRectF(w - kSettingItemRightMargin - kSettingItemMoreW, (h - kSettingItemMoreH) / 2,
                                   kSettingItemMoreW, kSettingItemMoreH));
  // Two hairlines of different greys, one under the other, at the bottom edge.
  m_bottomLine1->setFrame(QRectF(0, h - 2 * kSettingItemLine, w, kSettingItemLine));
  m_bottomLine2->setFrame(QRectF(0, h - kSettingItemLine, w, kSettingItemLine));
}

}  // namespace zq
