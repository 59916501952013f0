/*
 * Lays out one book row and fills it from a shared key-value map. The constructor builds the views
 * for display type 0 alone, so the setters check each pointer and do nothing for views that were
 * not made. Data arrives through setBookdetailUrlInfo, which compares the pointer, stores it and
 * then writes the labels that the current display type allows. Labels and arrow are placed by
 * constraints, the two hairlines by plain frames. The top line is kept detached until asked for,
 * which gives it its own cleanup rule in the destructor.
 */
#include "widgets/ui/rows/ZQBooklistOneDetailCell.h"

#include "base/FormatNumber.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/rows/ZQRowArt.h"

namespace zq {

namespace {
// Thickness in points, used for both hairlines.
constexpr double kBooklistOneDetailCellLine = 0.5;
}  // namespace

// The art must be registered before the views are built, because the builder looks up "more_icon"
// by name. The choice of layout reads the parameter, since m_displayType still holds its default 0
// at that point: with a displayType of 3, testing the field there would build the views.
ZQBooklistOneDetailCell::ZQBooklistOneDetailCell(Style style, const QString& reuseIdentifier, qint64 displayType,
                                                 QObject* parent)
    : TableViewCell(style, reuseIdentifier, parent) {
  registerRowArt();
  if (displayType == 0) initForDisplayBookDetail();
  // The bottom line starts at x 12 and is a full screen wide, so it reaches 12 points past a row
  // of screen width; clipping cuts that off.
  setClipsToBounds(true);
  m_displayType = displayType;
}

// The top line is in no view until showTopSeparatorLine(true), and again after it is taken off, so
// nothing in the view tree would free it then. While it has a superview it is left alone here,
// like the other subviews.
ZQBooklistOneDetailCell::~ZQBooklistOneDetailCell() {
  if (m_topLine && !m_topLine->superview()) delete m_topLine;
}

void ZQBooklistOneDetailCell::initForDisplayBookDetail() {
  const double screenWidth = Device::profile().width;
  auto& metrics = ui::TextMetrics::shared();
  View* content = contentView();

  m_bookTitleLabel = new ui::Label;
  m_bookTitleLabel->setFont(metrics.font(style::kCalloutFontSize));
  m_bookTitleLabel->setTextColor(blackTextColor());
  m_bookTitleLabel->setBackgroundColor(style::kClear);

  // Announcer and play count share one look, so a change made here affects both labels.
  auto detail = [&metrics]() {
    auto* label = new ui::Label;
    label->setFont(metrics.font(style::kCaptionFontSize));
    label->setTextColor(style::kTextGrey);
    label->setBackgroundColor(style::kClear);
    return label;
  };
  m_broadcasterLabel = detail();
  m_popularityLabel = detail();

  m_moreImageView = new ui::ImageView(ui::ImageStore::named(QStringLiteral("more_icon")));
  m_moreImageView->setContentMode(ui::ContentMode::Center);

  // Unlike the bottom line, this one is created but not added to any view; showTopSeparatorLine
  // attaches it later.
  m_topLine = new ui::View(QRectF(0, 0, screenWidth, kBooklistOneDetailCellLine));
  m_topLine->setBackgroundColor(style::kSeparator);
  m_bottomLine = new ui::View(QRectF(12, 0, screenWidth, kBooklistOneDetailCellLine));
  m_bottomLine->setBackgroundColor(style::kSeparator);

  // Turning the mask translation off leaves these four views to the constraints below. The bottom
  // line is added separately because it keeps its frame.
  for (ui::View* v : {static_cast<ui::View*>(m_bookTitleLabel), static_cast<ui::View*>(m_broadcasterLabel),
                      static_cast<ui::View*>(m_popularityLabel), static_cast<ui::View*>(m_moreImageView)}) {
    content->addSubview(v);
    v->setTranslatesAutoresizingMaskIntoConstraints(false);
  }
  content->addSubview(m_bottomLine);

  // A long announcer name would otherwise press against its fixed width; with low resistance the
  // text gives way and the column keeps its size.
  m_broadcasterLabel->setContentCompressionResistancePriority(ui::LayoutPriority::DefaultLow,
                                                               ui::LayoutAxis::Horizontal);
  // For a content width of 320 the announcer gets 0.5 * 320 - 20 = 140 points, from 15 to 155, and
  // the play count runs from 165 to 305. The arrow spans the full height, and the Center content
  // mode keeps its picture in the middle of the row.
  ui::LayoutConstraint::activate({
      m_bookTitleLabel->leftAnchor().constraintEqualTo(content->leftAnchor(), 15),
      m_bookTitleLabel->topAnchor().constraintEqualTo(content->topAnchor(), 14),
      m_bookTitleLabel->rightAnchor().constraintEqualTo(content->rightAnchor(), -20),

      m_broadcasterLabel->leftAnchor().constraintEqualTo(m_bookTitleLabel->leftAnchor()),
      m_broadcasterLabel->topAnchor().constraintEqualTo(m_bookTitleLabel->bottomAnchor(), 8),
      // Two equal halves between the insets of 15 with a gap of 10, stated directly so that
      // neither label's text width decides the split.
      m_broadcasterLabel->widthAnchor().constraintEqualTo(content->widthAnchor(), 0.5, -(15 + 15 + 10) / 2.0),

      m_popularityLabel->topAnchor().constraintEqualTo(m_broadcasterLabel->topAnchor()),
      m_popularityLabel->leftAnchor().constraintEqualTo(m_broadcasterLabel->rightAnchor(), 10),
      m_popularityLabel->rightAnchor().constraintEqualTo(content->rightAnchor(), -15),
      m_popularityLabel->widthAnchor().constraintEqualTo(m_broadcasterLabel->widthAnchor()),

      m_moreImageView->rightAnchor().constraintEqualTo(content->rightAnchor(), -15),
      m_moreImageView->topAnchor().constraintEqualTo(content->topAnchor()),
      m_moreImageView->bottomAnchor().constraintEqualTo(content->bottomAnchor()),
      m_moreImageView->widthAnchor().constraintEqualToConstant(9),
  });
}

// The pointer is compared, not the map, so an update has to come in a new object. Null after a
// book clears the row: the title becomes empty, the announcer line keeps just its prefix and the
// count is formatted from 0. Null on a fresh cell equals the stored null and returns at once.
void ZQBooklistOneDetailCell::setBookdetailUrlInfo(const std::shared_ptr<QVariantMap>& info) {
  if (info == m_bookdetailUrlInfo) return;
  m_bookdetailUrlInfo = info;
  const QVariantMap values = info ? *info : QVariantMap();
  if (m_bookTitleLabel) m_bookTitleLabel->setText(values.value(QStringLiteral("name")).toString());
  // Other types show the name alone, and their two detail labels keep whatever text they had. Type
  // 3 gets this far with labels only if the cell was built as type 0 and switched by
  // setDisplayType, as the constructor makes none for it.
  if (m_displayType != 0 && m_displayType != 3) return;
  if (m_broadcasterLabel)
    m_broadcasterLabel->setText(QStringLiteral("主播：%1").arg(values.value(QStringLiteral("announcer")).toString()));
  if (m_popularityLabel)
    m_popularityLabel->setText(
        QStringLiteral("播放：%1").arg(formatStringWithNumber(values.value(QStringLiteral("hot")).toLongLong())));
}

// Repeated calls with true add the line once, thanks to the superview test. Taking it off keeps
// the object, so the same line can be shown again.
void ZQBooklistOneDetailCell::showTopSeparatorLine(bool show) {
  if (!m_topLine) return;
  if (show) {
    if (m_topLine->superview() != this) addSubview(m_topLine);
  } else {
    m_topLine->removeFromSuperview();
  }
}

void ZQBooklistOneDetailCell::setFrame(const QRectF& frame) {
  // In the cell's own coordinates: the row's place in the table would put it off the cell.
  contentView()->setFrame(QRectF(QPointF(0, 0), frame.size()));
  TableViewCell::setFrame(frame);
}

// Any setting other than 0 makes the row a single element.
bool ZQBooklistOneDetailCell::isAccessibilityElement() const { return accessibilityElementSetting() != 0; }

// A label set explicitly wins; otherwise the spoken text is gathered from the subviews, so it
// follows the book currently shown.
QString ZQBooklistOneDetailCell::accessibilityLabel() const {
  const QString label = TableViewCell::accessibilityLabel();
  return label.isEmpty() ? textOfSubviews() : label;
}

// The button trait is added to the inherited ones, so traits set on the cell are kept.
ui::AccessibilityTraits ZQBooklistOneDetailCell::accessibilityTraits() const {
  return TableViewCell::accessibilityTraits() | ui::TraitButton;
}

}  // namespace zq
