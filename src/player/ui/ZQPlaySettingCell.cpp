/*
 * Builds one settings row and places its parts by hand. The long constructor creates the labels,
 * the right-hand control for the given type and the four lines; the short one creates none of
 * them, so the other methods check for null before they touch a part. Setting the data asks for a
 * new layout, because the title's position depends on whether there is a description.
 */
#include "player/ui/ZQPlaySettingCell.h"

#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "player/ui/ZQPlayerArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kLine = 0.5;
constexpr double kInset = 15;
}  // namespace

ZQPlaySettingCell::ZQPlaySettingCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {}

ZQPlaySettingCell::ZQPlaySettingCell(Style style, const QString& reuseIdentifier, qint64 cellType,
                                     SwitchBlock switchBlock, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent), m_cellType(cellType) {
  registerPlayerArt();
  m_titleLabel = new ui::Label;
  m_titleLabel->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
  m_titleLabel->setBackgroundColor(style::kClear);
  contentView()->addSubview(m_titleLabel);
  m_descriptionLabel = new ui::Label;
  m_descriptionLabel->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_descriptionLabel->setTextColor(style::kTextGrey);
  m_descriptionLabel->setBackgroundColor(style::kClear);
  contentView()->addSubview(m_descriptionLabel);

  if (cellType == SwitchType) {
    // The switch owns the block: it lives exactly as long as the switch.
    m_rightSwitch = new ZQSwitch(QRectF(Device::profile().width - 64, 15, 50, 30), std::move(switchBlock));
    m_rightSwitch->setOnTintColor(style::kOrange);
    // The switch goes on the cell itself, not on the content view like the other parts; its frame
    // is therefore worked out in the cell's own bounds.
    addSubview(m_rightSwitch);
  } else if (cellType == ArrowType) {
    m_intoImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("into")));
    contentView()->addSubview(m_intoImage);
  }

  const auto line = [this] {
    auto* v = new ui::View;
    v->setBackgroundColor(style::kCellLine);
    v->setHidden(true);
    contentView()->addSubview(v);
    return v;
  };
  m_topWholeLine = line();
  m_topPartLine = line();
  m_bottomWholeLine = line();
  m_bottomPartLine = line();
}

void ZQPlaySettingCell::setupData(const QVariantMap& data) {
  // The title label stands for the labels and lines here and in layoutSubviews: they are created
  // together, so if it exists they all do.
  if (data.isEmpty() || !m_titleLabel) return;
  m_titleLabel->setText(data.value(QStringLiteral("title")).toString());
  // A missing key gives an empty string, which selects the title-only layout.
  m_descriptionLabel->setText(data.value(QStringLiteral("description")).toString());
  setNeedsLayout();
}

void ZQPlaySettingCell::configureCellWithTitle(const QString& title) {
  cleanLines();
  if (m_titleLabel) m_titleLabel->setText(title);
}

void ZQPlaySettingCell::cleanLines() {
  for (ui::View* v : {m_topWholeLine, m_topPartLine, m_bottomWholeLine, m_bottomPartLine})
    if (v) v->setHidden(true);
}

void ZQPlaySettingCell::showTopWholeLine() { if (m_topWholeLine) m_topWholeLine->setHidden(false); }
void ZQPlaySettingCell::showTopPartLine() { if (m_topPartLine) m_topPartLine->setHidden(false); }
void ZQPlaySettingCell::showBottomWholeLine() { if (m_bottomWholeLine) m_bottomWholeLine->setHidden(false); }
void ZQPlaySettingCell::showBottomPartLine() { if (m_bottomPartLine) m_bottomPartLine->setHidden(false); }

void ZQPlaySettingCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  if (!m_titleLabel) return;
  const double w = bounds().width();
  const double h = bounds().height();
  m_topPartLine->setFrame(QRectF(kInset, 0, w - kInset, kLine));
  m_topWholeLine->setFrame(QRectF(0, 0, w, kLine));
  // The bottom lines sit inside the cell: in a 60 high row they start at 59.5, and the part line
  // begins 15 from the left but still reaches the right edge.
  m_bottomPartLine->setFrame(QRectF(kInset, h - kLine, w - kInset, kLine));
  m_bottomWholeLine->setFrame(QRectF(0, h - kLine, w, kLine));
  if (!m_descriptionLabel->text().isEmpty()) {
    m_titleLabel->setFrame(QRectF(15, 10, 180, 16));
    m_descriptionLabel->setFrame(QRectF(15, 34, 240, 13));
  } else {
    // Without a description the title is centred in a 60 high row: 22 above, 16 of text, 22 below.
    // The empty description label keeps its old frame, which shows nothing.
    m_titleLabel->setFrame(QRectF(15, 22, 180, 16));
  }
  // Follows the real cell size, replacing the frame guessed from the device width at creation. A
  // 60 high row gives a top of (60 - 30) / 2 = 15.
  if (m_rightSwitch) m_rightSwitch->setFrame(QRectF(w - 64, (h - 30) / 2, 50, 30));
  if (m_intoImage) m_intoImage->setFrame(QRectF(w - 22, (h - 13) / 2, 8, 14));
}

}  // namespace zq
