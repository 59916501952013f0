/*
 * Builds an author's row in code and fills it. The constructor makes the avatar and the two
 * labels, then awakeFromNib adds the level tag and the bottom line, which are anchored to them.
 * After that setDataSource may be called again for each author the row shows, and
 * setShowWholeBottomLine swaps the one constraint that decides where the line starts.
 */
#include "reader/book/ui/ZQRAuthorCell.h"

#include "app/ZQTools.h"
#include "base/ImageWebCache.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextMetrics.h"
#include "reader/book/ZQRAuthor.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/framework/appearance/ZQRTagColorManager.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/ZQCommonArt.h"
#include "widgets/ui/rows/ZQRTagView.h"

namespace zq {

namespace {
constexpr double kAuthorCellAvatarSide = 50, kAuthorCellInset = 12, kAuthorCellGap = 12, kAuthorCellTagWidth = 32;
}  // namespace

ZQRAuthorCell::ZQRAuthorCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  // Registers the shared drawings, among them the "default_head" that setDataSource looks up by
  // name.
  registerCommonArt();
  // The row's fixed design: the avatar, the name and the description.
  auto& metrics = ui::TextMetrics::shared();
  ui::View* content = contentView();
  content->setBackgroundColor(style::kWhite);
  m_cover = new ui::ImageView;
  m_title = new ui::Label;
  m_title->setFont(metrics.font(style::kCalloutFontSize));
  m_title->setTextColor(style::kTextBlack);
  m_desc = new ui::Label;
  m_desc->setFont(metrics.font(style::kFootnoteFontSize));
  m_desc->setTextColor(style::kTextGrey153);
  for (ui::View* v : std::initializer_list<ui::View*>{m_cover, m_title, m_desc}) {
    // The positions come from the constraints below; constraints made from the view's own frame
    // would compete with them.
    v->setTranslatesAutoresizingMaskIntoConstraints(false);
    content->addSubview(v);
  }
  // In a row of 74 the centred avatar of 50 spans 12 to 62. The name starts 4 below its top and
  // spans 16 to 36; the description ends 4 above its bottom and spans 41 to 58, which leaves 5
  // between them. Both texts start at 12 + 50 + 12 = 74 from the left.
  ui::LayoutConstraint::activate({
      m_cover->leftAnchor().constraintEqualTo(content->leftAnchor(), kAuthorCellInset),
      m_cover->centerYAnchor().constraintEqualTo(content->centerYAnchor()),
      m_cover->widthAnchor().constraintEqualToConstant(kAuthorCellAvatarSide),
      m_cover->heightAnchor().constraintEqualToConstant(kAuthorCellAvatarSide),
      m_title->leftAnchor().constraintEqualTo(m_cover->rightAnchor(), kAuthorCellGap),
      m_title->rightAnchor().constraintEqualTo(content->rightAnchor(), -kAuthorCellInset),
      m_title->topAnchor().constraintEqualTo(m_cover->topAnchor(), 4),
      m_title->heightAnchor().constraintEqualToConstant(20),
      m_desc->leftAnchor().constraintEqualTo(m_title->leftAnchor()),
      m_desc->rightAnchor().constraintEqualTo(m_title->rightAnchor()),
      m_desc->bottomAnchor().constraintEqualTo(m_cover->bottomAnchor(), -4),
      m_desc->heightAnchor().constraintEqualToConstant(17),
  });
  // Has to come last: the tag and the line are constrained to m_cover and m_title, which must
  // exist and be in the content view by now. Being added later also puts the tag above the avatar.
  awakeFromNib();
}

void ZQRAuthorCell::awakeFromNib() {
  ui::View* content = contentView();
  m_tagView = new ZQRTagView(ZQRTagView::TagTypeBordered);
  m_tagView->setTranslatesAutoresizingMaskIntoConstraints(false);
  // Hidden until an author with a level is set.
  m_tagView->setHidden(true);
  content->addSubview(m_tagView);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(zqrColorE5E4EA());
  m_bottomLine->setTranslatesAutoresizingMaskIntoConstraints(false);
  content->addSubview(m_bottomLine);
  // Kept in a member so that setShowWholeBottomLine can switch this very constraint off later.
  m_bottomLineLeftConstraint = m_bottomLine->leftAnchor().constraintEqualTo(m_title->leftAnchor());
  // 32 wide, and wider for a level name too long for that: it grows to the left.
  m_tagView->setWidthFittingTitle(kAuthorCellTagWidth);
  ui::LayoutConstraint::activate({
      m_tagView->heightAnchor().constraintEqualToConstant(16),
      m_tagView->rightAnchor().constraintEqualTo(m_cover->rightAnchor()),
      m_tagView->bottomAnchor().constraintEqualTo(m_cover->bottomAnchor()),
      m_bottomLine->bottomAnchor().constraintEqualTo(content->bottomAnchor()),
      m_bottomLine->rightAnchor().constraintEqualTo(content->rightAnchor()),
      m_bottomLine->heightAnchor().constraintEqualToConstant(ZQTools::lineWidthBaseDevice()),
      m_bottomLineLeftConstraint,
  });
  setSelectionStyle(SelectionStyle::None);
}

// A null author returns before anything is touched, so the row and dataSource() both keep the
// author set before.
void ZQRAuthorCell::setDataSource(std::shared_ptr<const ZQRAuthor> author) {
  if (!author) return;
  m_dataSource = std::move(author);
  m_title->setText(m_dataSource->name);
  m_desc->setText(m_dataSource->desc);
  zq_setAvatorWithURL(m_cover, m_dataSource->cover, ui::ImageStore::named(QStringLiteral("default_head")));
  // Both branches set the hidden state, because a reused row may still have it from its last
  // author.
  if (m_dataSource->level.isEmpty()) {
    m_tagView->setHidden(true);
  } else {
    m_tagView->setHidden(false);
    m_tagView->setTitle(m_dataSource->level);
    // A level without a colour of its own takes the default colour, so the last author's colour
    // does not stay behind.
    m_tagView->setBackgroundColor(ZQRTagColorManager::shareInstance()
                                      .authorTagColorForString(m_dataSource->level)
                                      .value_or(ZQRTagColorManager::defaultColor()));
  }
  setNeedsLayout();
}

// The line's left edge is tied to another view by replacing the constraint. The old one is
// switched off first; with both active the line would have to start at two places. With `whole` it
// starts at 0, otherwise at the name's left edge, 74 points in.
void ZQRAuthorCell::setShowWholeBottomLine(bool whole) {
  m_showWholeBottomLine = whole;
  if (m_bottomLineLeftConstraint) m_bottomLineLeftConstraint->setActive(false);
  m_bottomLineLeftConstraint = whole ? m_bottomLine->leftAnchor().constraintEqualTo(contentView()->leftAnchor())
                                     : m_bottomLine->leftAnchor().constraintEqualTo(m_title->leftAnchor());
  m_bottomLineLeftConstraint->setActive(true);
}

}  // namespace zq
