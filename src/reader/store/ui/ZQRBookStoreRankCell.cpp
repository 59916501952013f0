/*
 * Builds one ranking row in code and fills it from a ranking. The constructor creates the cover,
 * the labels and their constraints once; afterwards setDataSource changes content, while
 * setLastOne and the two constraints kept as members change geometry. The layout hangs from the
 * first label, so moving its top moves the cover and the other names with it. Cells are reused, so
 * label visibility and the separator's width are set both ways, on and off.
 */
#include "reader/store/ui/ZQRBookStoreRankCell.h"

#include "app/ZQTools.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/ui/views/ReaderUtil.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

namespace {
// The row's design: a square cover on the left, three names beside it.
constexpr double kRankCellInset = 15, kRankCellCoverSide = 92, kRankCellCoverToTitle = 15;
constexpr double kRankCellTitleHeight = 18, kRankCellTitleGap = 9;
// The cover starts this far above the first name.
constexpr double kRankCellCoverAboveTitle = 11;
// In a middle row the cover's top is 21 - 11 = 10 and its bottom 10 + 92 = 102; the 3 below make
// 105, the value of cellHeight. Changing one of these numbers means adjusting the others.
constexpr double kRankCellMiddleTitleTop = 21, kRankCellMiddleCoverBottom = 3;
}  // namespace

ZQRBookStoreRankCell::ZQRBookStoreRankCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQRBaseTableViewCell(style, reuseIdentifier, parent) {
  registerCommonArt();
  contentView()->setBackgroundColor(style::kWhite);
  m_coverImage = new ui::ImageView;
  m_coverImage->setContentMode(ui::ContentMode::ScaleAspectFill);
  m_coverImage->setClipsToBounds(true);
  m_coverImage->setTranslatesAutoresizingMaskIntoConstraints(false);
  contentView()->addSubview(m_coverImage);
  for (auto*& label : m_titleLabels) {
    label = new ui::Label;
    label->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
    label->setTextColor(style::kTextBlack);
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    contentView()->addSubview(label);
  }
  ui::View* content = contentView();
  m_firstLabelTopConstraint = m_titleLabels[0]->topAnchor().constraintEqualTo(content->topAnchor(), kRankCellMiddleTitleTop);
  // Runs from the cover's bottom to the content's, so a positive constant is space below the
  // cover. It is kept, like the first label's top, because its constant changes with the row's
  // place.
  m_coverBottomConstraint =
      content->bottomAnchor().constraintEqualTo(m_coverImage->bottomAnchor(), kRankCellMiddleCoverBottom);
  QList<std::shared_ptr<ui::LayoutConstraint>> constraints{
      m_coverImage->leftAnchor().constraintEqualTo(content->leftAnchor(), kRankCellInset),
      m_coverImage->widthAnchor().constraintEqualToConstant(kRankCellCoverSide),
      m_coverImage->topAnchor().constraintEqualTo(m_titleLabels[0]->topAnchor(), -kRankCellCoverAboveTitle),
      m_coverBottomConstraint,
      m_firstLabelTopConstraint,
  };
  for (int i = 0; i < 3; ++i) {
    ui::Label* label = m_titleLabels[i];
    constraints << label->leftAnchor().constraintEqualTo(m_coverImage->rightAnchor(), kRankCellCoverToTitle)
                << content->rightAnchor().constraintEqualTo(label->rightAnchor(), kRankCellInset)
                << label->heightAnchor().constraintEqualToConstant(kRankCellTitleHeight);
    if (i > 0) constraints << label->topAnchor().constraintEqualTo(m_titleLabels[i - 1]->bottomAnchor(), kRankCellTitleGap);
  }
  ui::LayoutConstraint::activate(constraints);
  // Has to follow the label setup: the separator's left edge is tied to the first label.
  awakeFromNib();
}

void ZQRBookStoreRankCell::awakeFromNib() {
  setSelectionStyle(SelectionStyle::None);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(style::kHairline);
  m_bottomLine->setTranslatesAutoresizingMaskIntoConstraints(false);
  contentView()->addSubview(m_bottomLine);
  // Two left edges coexist: this weak one stays active, and the full-width one, created inactive
  // below, outranks it once setLastOne turns it on. At equal priority they would conflict under
  // the last row.
  auto underTitles = m_bottomLine->leftAnchor().constraintEqualTo(m_titleLabels[0]->leftAnchor());
  underTitles->setPriority(ui::LayoutPriority::DefaultLow);
  m_bottomLineWholeLeft = m_bottomLine->leftAnchor().constraintEqualTo(contentView()->leftAnchor());
  ui::LayoutConstraint::activate({
      underTitles,
      m_bottomLine->rightAnchor().constraintEqualTo(contentView()->rightAnchor()),
      m_bottomLine->bottomAnchor().constraintEqualTo(contentView()->bottomAnchor()),
      m_bottomLine->heightAnchor().constraintEqualToConstant(ZQTools::lineWidthBaseDevice()),
  });
}

void ZQRBookStoreRankCell::setDataSource(const ZQRRankPtr& rank) {
  m_dataSource = rank;
  if (!rank) return;
  zqr_setBookCoverWithImageUrl(m_coverImage, rank->cover, ui::ImageStore::named(QStringLiteral("square_default")));
  setupDataWithBookList(rank->bookList.value_or(QList<ZQRRankItemPtr>()));
}

void ZQRBookStoreRankCell::setupDataWithBookList(const QList<ZQRRankItemPtr>& bookList) {
  // Null entries are dropped before numbering, so numbers stay consecutive: A, null, B shows "1 A"
  // and "2 B" and hides the third label. Entries past the third are ignored.
  QStringList names;
  for (const auto& item : bookList)
    if (item) names << item->name;
  for (int i = 0; i < 3; ++i) {
    m_titleLabels[i]->setHidden(false);
    if (i < names.size())
      m_titleLabels[i]->setText(QStringLiteral("%1 %2").arg(i + 1).arg(names.at(i)));
    else
      m_titleLabels[i]->setHidden(true);
  }
  setNeedsLayout();
}

void ZQRBookStoreRankCell::setLastOne(bool last) {
  m_lastOne = last;
  m_bottomLineWholeLeft->setActive(last);
  setNeedsLayout();
}

}  // namespace zq
