/*
 * Builds the whole row once, in the constructor, at fixed positions taken from the device width,
 * and keeps two toggles exclusive. The selection moves in two ways: setSortType shows an order the
 * owner already has and calls nobody back, while a tap goes through buttonClick, which moves the
 * selection and then reports the order. A row built without toggles leaves both button pointers
 * null, and the setters then only store their values.
 */
#include "social/ui/groups/ZQSectionHeaderCell.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/groups/ZQLGSortButton.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kSectionHeaderToggleWidth = 48;
constexpr double kSectionHeaderToggleGap = 10;
}  // namespace

ZQSectionHeaderCell::ZQSectionHeaderCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQSectionHeaderCell(style, reuseIdentifier, QStringLiteral("全部帖子"), true, parent) {}

ZQSectionHeaderCell::ZQSectionHeaderCell(Style style, const QString& reuseIdentifier, const QString& title,
                                         bool withButtons, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  setBackgroundColor(style::kPageBackground);
  contentView()->setBackgroundColor(style::kPageBackground);
  setSelectionStyle(SelectionStyle::None);
  const double w = Device::profile().width;

  auto* label = new ui::Label;
  label->setFrame(QRectF(12, 20, 200, 12));
  label->setBackgroundColor(style::kClear);
  label->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  label->setTextColor(blackTextColor());
  label->setText(title);
  contentView()->addSubview(label);
  m_titleLabel = label;

  if (!withButtons) return;
  // The toggles are placed from the right edge inwards: at a width of 375, hottest starts at 375 -
  // 10 - 48 = 317 and newest at 317 - 10 - 48 = 259.
  const double hotX = w - kSectionHeaderToggleGap - kSectionHeaderToggleWidth;
  auto* hot = new ZQLGSortButton(QRectF(hotX, 14, kSectionHeaderToggleWidth, 24));
  hot->setTitle(QStringLiteral("热门"));
  auto* newest = new ZQLGSortButton(
      QRectF(hotX - kSectionHeaderToggleGap - kSectionHeaderToggleWidth, 14, kSectionHeaderToggleWidth, 24));
  newest->setTitle(QStringLiteral("最新"));
  for (ZQLGSortButton* b : {hot, newest}) {
    b->addTarget(this, ui::TouchUpInside, [this, b](ui::Control*) { buttonClick(b); });
    contentView()->addSubview(b);
  }
  m_hotestBtn = hot;
  m_newestBtn = newest;
}

void ZQSectionHeaderCell::setSortType(quint64 sortType) {
  m_sortType = sortType;
  // The value is unsigned, so one upper bound catches everything unknown: 2 is stored, but the
  // toggles keep their last selection.
  if (!m_hotestBtn || !m_newestBtn || sortType > kSortHottest) return;
  m_hotestBtn->setSelected(sortType == kSortHottest);
  m_newestBtn->setSelected(sortType == kSortNewest);
}

void ZQSectionHeaderCell::setButtonHidden(bool hidden) {
  m_buttonHidden = hidden;
  if (m_hotestBtn) m_hotestBtn->setHidden(hidden);
  if (m_newestBtn) m_newestBtn->setHidden(hidden);
}

void ZQSectionHeaderCell::buttonClick(ZQLGSortButton* button) {
  // A tap on the selected toggle stops here, so the block runs only when the order changes and one
  // toggle stays selected.
  if (button->isSelected()) return;
  const bool newest = button == m_newestBtn;
  m_newestBtn->setSelected(newest);
  m_hotestBtn->setSelected(!newest);
  // The owner records the order it is told; sortType stays as the owner last set it.
  if (m_changeBlock) m_changeBlock(newest ? kSortNewest : kSortHottest);
}

}  // namespace zq
