/*
 * Builds and fills the view of one book, with constraints holding the cover, title, author and
 * badge in place. The constructor makes the subviews with provisional heights, awakeFromNib sets
 * those that follow from the screen, and bindViewModel fills in texts and pictures from the item's
 * dictionary. The title's height depends on its text and on the view's width, so it is settled in
 * layoutSubviews, which each bind asks for.
 */
#include "reader/book/ui/ZQRBookCoverName.h"

#include "base/LabelMeasure.h"
#include "base/ViewFrame.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextMetrics.h"
#include "reader/book/ui/ZQRBookCollectionArt.h"
#include "reader/book/ui/ZQRBookCollectionVM.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/framework/ui/views/ReaderUtil.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kBookCoverNameBadgeW = 20, kBookCoverNameBadgeH = 26, kBookCoverNameAuthorGap = 5;
}  // namespace

ZQRBookCoverName::ZQRBookCoverName(QObject* parent) : ui::View(parent) {
  registerBookCollectionArt();
  // The view's design: cover, title and author stacked, the badge on the cover.
  auto& metrics = ui::TextMetrics::shared();
  setBackgroundColor(style::kClear);
  m_bookCover = new ui::ImageView;
  m_topRankImage = new ui::ImageView;
  m_bookTitle = new ui::Label;
  m_bookTitle->setFont(metrics.font(style::kFootnoteFontSize));
  m_bookTitle->setTextColor(zqrColor1F1F1F());
  m_bookTitle->setNumberOfLines(2);
  m_bookTitle->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  m_autherLabel = new ui::Label;
  m_autherLabel->setFont(metrics.font(style::kCaptionFontSize));
  m_autherLabel->setTextColor(style::kTextGrey153);
  m_autherLabel->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  // The badge is added last so that it lies above the cover. Each view opts out of autoresizing
  // constraints, which would otherwise conflict with the ones activated below.
  for (ui::View* v : std::initializer_list<ui::View*>{m_bookCover, m_bookTitle, m_autherLabel, m_topRankImage}) {
    v->setBackgroundColor(style::kClear);
    v->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(v);
  }
  // The constants 100, 0 and 0 only hold until awakeFromNib sets the cover height and title gap
  // and the first layout sets the title height. The three constraints are kept as members for
  // that.
  m_bookCoverHeightCn = m_bookCover->heightAnchor().constraintEqualToConstant(100);
  m_titleTopCn = m_bookTitle->topAnchor().constraintEqualTo(m_bookCover->bottomAnchor(), 0);
  m_titleHeightCn = m_bookTitle->heightAnchor().constraintEqualToConstant(0);
  ui::LayoutConstraint::activate({
      m_bookCover->topAnchor().constraintEqualTo(topAnchor()),
      m_bookCover->leftAnchor().constraintEqualTo(leftAnchor()),
      m_bookCover->rightAnchor().constraintEqualTo(rightAnchor()),
      m_bookCoverHeightCn,
      m_topRankImage->topAnchor().constraintEqualTo(m_bookCover->topAnchor()),
      m_topRankImage->leftAnchor().constraintEqualTo(m_bookCover->leftAnchor(), 4),
      m_topRankImage->widthAnchor().constraintEqualToConstant(kBookCoverNameBadgeW),
      m_topRankImage->heightAnchor().constraintEqualToConstant(kBookCoverNameBadgeH),
      m_titleTopCn,
      m_bookTitle->leftAnchor().constraintEqualTo(leftAnchor()),
      m_bookTitle->rightAnchor().constraintEqualTo(rightAnchor()),
      m_titleHeightCn,
      m_autherLabel->topAnchor().constraintEqualTo(m_bookTitle->bottomAnchor(), kBookCoverNameAuthorGap),
      m_autherLabel->leftAnchor().constraintEqualTo(leftAnchor()),
      m_autherLabel->rightAnchor().constraintEqualTo(rightAnchor()),
      m_autherLabel->heightAnchor().constraintEqualToConstant(referHeightInSystemFontSize(style::kCaptionFontSize)),
  });
}

// The view comes back without a parent, so the caller has to place it. Built with the constructor
// alone it would keep the provisional cover height.
ZQRBookCoverName* ZQRBookCoverName::loadFromNib() {
  auto* view = new ZQRBookCoverName;
  view->awakeFromNib();
  return view;
}

void ZQRBookCoverName::awakeFromNib() {
  // Uses the same metrics as the grid's item size, so the cover fits the item: about 131.4 points
  // on a screen 375 wide.
  m_bookCoverHeightCn->setConstant(
      ZQRBookCollectionMetrics::forWidth(Device::profile().screenSize().width()).coverHeight);
  m_titleTopCn->setConstant(7.5);
  setupImageCoverShadowWithoutSetPath(m_bookCover);
  m_topRankImage->setHidden(true);
}

void ZQRBookCoverName::bindViewModel(const std::shared_ptr<ZQRBookCoverNameVM>& viewModel) {
  // A reused view may still show the badge of its last book, so it is hidden until this book's
  // place is known.
  m_topRankImage->setHidden(true);
  m_itemViewModel = viewModel;
  // A null view model reads as an empty dictionary, which clears the title and hides the author
  // and badge.
  const QVariantMap data = viewModel ? viewModel->data() : QVariantMap();
  m_bookTitle->setText(data.value(QStringLiteral("title")).toString());
  const QVariant authors = data.value(QStringLiteral("auther"));
  if (authors.isValid()) {
    // Only the full-width comma separates names: "甲，乙" shows "甲". Splitting an empty text still
    // gives one empty part, so first() always has something to return.
    m_autherLabel->setText(authors.toString().split(QStringLiteral("，")).first());
    m_autherLabel->setHidden(false);
  } else {
    m_autherLabel->setText(QString());
    m_autherLabel->setHidden(true);
  }
  zqr_setBookCoverWithImageUrl(m_bookCover, data.value(QStringLiteral("cover")).toString());
  // A missing key converts to 0 and so shows no badge; place 2 picks "label_top2_bookstore" and
  // place 4 none.
  const qint64 place = data.value(QStringLiteral("rankingTop")).toLongLong();
  if (place >= 1 && place <= 3) {
    m_topRankImage->setImage(ui::ImageStore::named(QStringLiteral("label_top%1_bookstore").arg(place)));
    m_topRankImage->setHidden(false);
  }
  setNeedsLayout();
}

void ZQRBookCoverName::layoutSubviews() {
  // The title takes one or two lines of the width it has.
  const double lines = 2 * referHeightInSystemFontSize(style::kFootnoteFontSize);
  // Measures with room for four lines and cuts the result to two. If a line is 16 high, a one-line
  // title gets 16 and a longer one at most 32.
  const double fitted = qMin(lines, m_bookTitle->sizeThatFits(QSizeF(bounds().width(), lines * 2)).height());
  // Passes that find the same height leave the constraint alone, so layout does not keep setting
  // itself off.
  if (m_titleHeightCn->constant() != fitted) {
    m_titleHeightCn->setConstant(fitted);
    // This pass solved the constraints before the title's height was known: the title and
    // the author line below it take their places now, as the next solve will give them,
    // so that no frame shows a title of the last height.
    QRectF title = m_bookTitle->frame();
    title.setHeight(fitted);
    m_bookTitle->setFrame(title);
    QRectF author = m_autherLabel->frame();
    // QRectF's bottom is exactly top plus height, so the gap matches the constraint's: a title
    // from 140 with height 16 puts the author at 161.
    author.moveTop(title.bottom() + kBookCoverNameAuthorGap);
    m_autherLabel->setFrame(author);
  }
  ui::View::layoutSubviews();
}

}  // namespace zq
