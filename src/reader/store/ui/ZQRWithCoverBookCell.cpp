/*
 * Builds the book row once and refills it for each book. The constructor makes the framed views
 * and then calls awakeFromNib, which adds the title parts and the hairline; bindViewModel writes a
 * book's texts, cover and badge and asks for a layout; layoutSubviews stacks the text lines from
 * heights measured on those texts. The hairline follows constraints, while the cover, badge and
 * labels made here get frames. categoryLabelShowOrNot edits the text the last bind wrote, so it
 * has to follow each bind.
 */
#include "reader/store/ui/ZQRWithCoverBookCell.h"

#include "app/ZQTools.h"
#include "base/ViewFrame.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/framework/ui/views/ReaderUtil.h"
#include "reader/ui/ZQReaderStyle.h"
#include "widgets/ui/ZQCommonArt.h"
#include "widgets/ui/rows/ZQRTagView.h"

namespace zq {

namespace {
// Must stay equal to the separator inside the "%1 | %2 著" pattern of bindViewModel:
// categoryLabelShowOrNot splits the finished line by it, and a difference would leave the category
// standing.
const QString kWithCoverCategorySeparator = QStringLiteral(" | ");
constexpr double kWithCoverCoverX = 12, kWithCoverCoverY = 16, kWithCoverCoverW = 75, kWithCoverCoverH = 100;
// The text column starts at 12 + 75 + 12 = 99.
constexpr double kWithCoverTitleTop = 16, kWithCoverTextX = kWithCoverCoverX + kWithCoverCoverW + 12;
// The category line sits 5 below the title, the description 3 below it: its two 12-point
// lines, 5 apart, then end where the readers count begins, above the cover's bottom edge.
constexpr double kWithCoverRightInset = 12, kWithCoverCategoryGap = 5, kWithCoverDescGap = 3;
constexpr double kWithCoverStateW = 32, kWithCoverStateH = 15;
}  // namespace

ZQRWithCoverBookCell::ZQRWithCoverBookCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQRBaseTableViewCell(style, reuseIdentifier, parent) {
  registerCommonArt();
  // The row's fixed design; the title, tag and hairline are then added as the row's own.
  auto& metrics = ui::TextMetrics::shared();
  setSelectionStyle(SelectionStyle::None);
  contentView()->setBackgroundColor(style::kWhite);
  m_bookCover = new ui::ImageView;
  m_bookCover->setFrame(QRectF(kWithCoverCoverX, kWithCoverCoverY, kWithCoverCoverW, kWithCoverCoverH));
  m_state = new ui::ImageView;
  m_state->setFrame(QRectF(kWithCoverCoverX, kWithCoverCoverY, kWithCoverStateW, kWithCoverStateH));
  m_state->setHidden(true);
  m_category = new ui::Label;
  m_category->setTextColor(style::kTextGrey);
  m_desc = new ui::Label;
  m_desc->setFont(metrics.font(style::kCaptionFontSize));
  m_desc->setTextColor(style::kTextGrey153);
  m_desc->setNumberOfLines(2);
  m_readersLabel = new ui::Label;
  m_readersLabel->setFont(metrics.font(style::kCaptionFontSize));
  m_readersLabel->setTextColor(style::reader::kReaders);
  // The order matters: the badge shares the cover's origin and is added after it, so it lies on
  // top of the cover's corner.
  for (ui::View* v : std::initializer_list<ui::View*>{m_bookCover, m_state, m_category, m_desc, m_readersLabel}) {
    v->setBackgroundColor(style::kClear);
    contentView()->addSubview(v);
  }
  // Comes last because it uses m_category and hands m_bookCover to zqrStoreMakeTitle; both must
  // exist and sit in the content view by now.
  awakeFromNib();
}

void ZQRWithCoverBookCell::awakeFromNib() {
  m_category->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_parts = zqrStoreMakeTitle(contentView(), m_bookCover, kWithCoverTitleTop);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(zqrColorE5E4EA());
  // Constraints alone place this line; a frame turned into constraints of its own would compete
  // with them.
  m_bottomLine->setTranslatesAutoresizingMaskIntoConstraints(false);
  contentView()->addSubview(m_bottomLine);
  // The left edge is kept in a member, apart from the three fixed constraints, so that
  // showWholeBottomLine can exchange it. It hangs on the title, which therefore has to be made
  // first.
  m_bottomLineLeftConstraint = m_bottomLine->leftAnchor().constraintEqualTo(m_parts.title->leftAnchor());
  ui::LayoutConstraint::activate({
      m_bottomLine->bottomAnchor().constraintEqualTo(contentView()->bottomAnchor()),
      m_bottomLine->rightAnchor().constraintEqualTo(contentView()->rightAnchor()),
      m_bottomLine->heightAnchor().constraintEqualToConstant(ZQTools::lineWidthBaseDevice()),
      m_bottomLineLeftConstraint,
  });
}

void ZQRWithCoverBookCell::bindViewModel(const std::shared_ptr<ZQRItemViewModel>& viewModel) {
  ZQRBaseTableViewCell::bindViewModel(viewModel);
  // A null view model gives an empty map: texts read as "", state and readers as 0, so the reused
  // row is still rewritten from end to end.
  const QVariantMap data = viewModel ? viewModel->data() : QVariantMap();
  const auto text = [&data](const QString& key) { return data.value(key).toString(); };
  zqrStoreShowTitle(m_parts, this, contentView(), text(QStringLiteral("title")), text(QStringLiteral("adTags")));

  // The first category with the first author ("等" when there are more); without a
  // category value the line shows the authors alone, so no earlier book's line stays.
  const QString authors = text(QStringLiteral("author"));
  // Authors are parted by the full-width comma, the categories below by the ASCII one. Splitting
  // an empty text still yields one empty part, so first() has something to return.
  const QStringList authorParts = authors.split(QStringLiteral("，"));
  const QString authorText = authorParts.first() + (authorParts.size() >= 2 ? QStringLiteral("等") : QString());
  if (data.contains(QStringLiteral("category"))) {
    const QString first = text(QStringLiteral("category")).section(QLatin1Char(','), 0, 0);
    // Category "a,b" with authors "甲，乙" gives "a | 甲等 著". Both values go in with one arg call, so
    // a "%2" inside a category name is not taken for a placeholder.
    m_category->setText(authors.isEmpty() ? first : QStringLiteral("%1 | %2 著").arg(first, authorText));
  } else {
    m_category->setText(authors.isEmpty() ? QString() : QStringLiteral("%1 著").arg(authorText));
  }

  zqrStoreSetDescription(m_desc, text(QStringLiteral("desc")));
  zqr_setBookCoverWithImageUrl(m_bookCover, text(QStringLiteral("cover")));
  setStateImageViewWithState(data.value(QStringLiteral("state")).toLongLong());
  m_readersLabel->setText(zqrStoreReadersText(data.value(QStringLiteral("readers")).toLongLong()));
  // The label heights depend on the texts just set; without a new layout the frames would still
  // fit the previous book.
  setNeedsLayout();
}

// Each branch sets the hidden flag, so a reused row does not keep the last book's badge. A record
// without a state arrives as 0 and hides it.
void ZQRWithCoverBookCell::setStateImageViewWithState(qint64 state) {
  if (state == 1 || state == 3) {
    m_state->setImage(ui::ImageStore::named(QStringLiteral("serialize")));
    m_state->setHidden(false);
  } else if (state == 2) {
    m_state->setImage(ui::ImageStore::named(QStringLiteral("finish")));
    m_state->setHidden(false);
  } else {
    m_state->setHidden(true);
  }
}

// Works on the text on screen: "a | 甲 著" becomes "甲 著", while a line of one part stays, so a
// second call changes nothing. Passing true does not bring a removed category back; only the next
// bind does.
void ZQRWithCoverBookCell::categoryLabelShowOrNot(bool show) {
  if (show) return;
  const QStringList parts = m_category->text().split(kWithCoverCategorySeparator);
  if (parts.size() == 2) m_category->setText(parts.at(1));
}

void ZQRWithCoverBookCell::showWholeBottomLine(bool whole) {
  // A list sets it at every bind: the constraints change only when the line does.
  if (whole == m_wholeBottomLine && m_bottomLineLeftConstraint) return;
  m_wholeBottomLine = whole;
  // The old left edge is released before the new one is activated, so the line is never held to
  // the title and to the row's edge at once.
  if (m_bottomLineLeftConstraint) m_bottomLineLeftConstraint->setActive(false);
  m_bottomLineLeftConstraint = whole ? m_bottomLine->leftAnchor().constraintEqualTo(contentView()->leftAnchor())
                                     : m_bottomLine->leftAnchor().constraintEqualTo(m_parts.title->leftAnchor());
  m_bottomLineLeftConstraint->setActive(true);
}

void ZQRWithCoverBookCell::layoutSubviews() {
  ZQRBaseTableViewCell::layoutSubviews();
  zqrStoreFitTitle(m_parts, contentView());
  setupImageCoverShadowWithSetPath(m_bookCover);
  // For a content width of 375 the texts get 375 - 99 - 12 = 264; a width below 111 gives 0 and
  // not a negative size.
  const double textW = qMax(0.0, contentView()->bounds().width() - kWithCoverTextX - kWithCoverRightInset);
  // 16 + 17 + 5 = 38; the description below moves with the measured height of the category line.
  const double lineY = kWithCoverTitleTop + 17 + kWithCoverCategoryGap;
  const double categoryH = m_category->sizeThatFits(QSizeF(textW, 100)).height();
  m_category->setFrame(QRectF(kWithCoverTextX, lineY, textW, categoryH));
  // The label keeps to its two lines itself; the frame is as high as the lines shown.
  const double descY = lineY + categoryH + kWithCoverDescGap;
  m_desc->setFrame(QRectF(kWithCoverTextX, descY, textW, m_desc->sizeThatFits(QSizeF(textW, 0)).height()));
  // The readers count is placed from the bottom up: its lower edge stays at 16 + 100 = 116, level
  // with the cover, whatever the lines above need.
  const double readersH = m_readersLabel->sizeThatFits(QSizeF(textW, 100)).height();
  m_readersLabel->setFrame(
      QRectF(kWithCoverTextX, kWithCoverCoverY + kWithCoverCoverH - readersH, textW, readersH));
}

}  // namespace zq
