/*
 * Lays out a prompt page whose text and buttons come from `setType` and whose related books come
 * from `bindData`. The observed grid value flows into `showGrid`, which creates the grid screen
 * for the first grid, reuses it afterwards and toggles the "相关推荐" label. That label's hidden flag
 * is the one record of whether the area shows: `layoutSubviews` picks its spacing by it. Data
 * changes therefore end in `setNeedsLayout`, while colours are applied apart from that in
 * `setupAppearance`.
 */
#include "reader/reading/ui/ZQRReaderPromptCell.h"

#include <QPointer>

#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "reader/book/ui/ZQRBookCollectionVC.h"
#include "reader/book/ui/ZQRBookCollectionVM.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"
#include "reader/reading/ui/ZQRReadRecommendGridVM.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kZQRPromptTitleTop = 150;
constexpr double kZQRPromptButtonWidth = 100;
constexpr double kZQRPromptButtonHeight = 36;
constexpr double kZQRPromptButtonGap = 20;
// Offsets below the title's top of the subtitle, the line, the buttons and the related
// books' label: roomy for the prompt alone, compact (and starting just under the bar)
// while the related books show, so that two lines of covers fit on a 667-point screen.
struct ZQRPromptSpacing {
  double titleTop, subtitle, line, buttons, related;
};
constexpr ZQRPromptSpacing kZQRPromptAlone{kZQRPromptTitleTop, 44, 84, 108, 180};
// Traced from the top: the label stands at 72 + 138 = 210 and the grid at 210 + 24 = 234. With the
// prompt alone, the buttons stand at 150 + 108 = 258.
constexpr ZQRPromptSpacing kZQRPromptWithRelated{72, 40, 72, 86, 138};
constexpr double kZQRPromptRelatedToGrid = 24;
constexpr double kZQRPromptGridBottomMargin = 12;
}  // namespace

ZQRReaderPromptCellType ZQRReaderPromptCellType::bookUnavailable() {
  // Titles and actions are parallel lists: the button at an index carries out the action at the
  // same index.
  return {QStringLiteral("已下架"), QStringLiteral("非常抱歉，这本书已经下架啦～"), {QStringLiteral("返回")}, {0}};
}

ZQRReaderPromptCell::ZQRReaderPromptCell(const QRectF& frame, QObject* parent) : ui::CollectionViewCell(QString(), parent) {
  setFrame(frame);
  m_scroll = new ui::ScrollView;
  m_scroll->setBackgroundColor(style::kClear);
  m_scroll->setShowsVerticalScrollIndicator(false);
  contentView()->addSubview(m_scroll);
  m_title = new ui::Label;
  m_title->setTextAlignment(ui::TextAlignment::Center);
  m_scroll->addSubview(m_title);
  m_subtitle = new ui::Label;
  m_subtitle->setTextAlignment(ui::TextAlignment::Center);
  m_subtitle->setNumberOfLines(0);
  m_scroll->addSubview(m_subtitle);
  m_line = new ui::View(QRectF());
  m_scroll->addSubview(m_line);
  m_related = new ui::Label;
  m_related->setText(QStringLiteral("相关推荐"));
  m_related->setHidden(true);  // no related-books grid yet
  m_scroll->addSubview(m_related);
  setupAppearance();
}

// Ends the subscription before the members that `showGrid` touches are destroyed.
ZQRReaderPromptCell::~ZQRReaderPromptCell() { m_gridObservation.cancel(); }

void ZQRReaderPromptCell::bindData(const std::shared_ptr<ZQRReadRecommendGridVM>& grid) {
  // A cell can be bound again, so the former model is dropped first; otherwise its later grids
  // would still replace those of the new one.
  m_gridObservation.cancel();
  m_gridModel = grid;
  if (!grid) {
    // Binding null hides the area but keeps a grid screen already made, for a later model.
    showGrid(nullptr);
    return;
  }
  // The callback holds no ownership of the cell and does nothing once the cell is gone.
  QPointer<ZQRReaderPromptCell> self(this);
  m_gridObservation = grid->subViewModel().observe(
      this, [self](const std::shared_ptr<ZQRBookCollectionVM>& value, const std::shared_ptr<ZQRBookCollectionVM>&) {
        if (self) self->showGrid(value);
      },
      int(ObserveOption::Initial));
}

bool ZQRReaderPromptCell::isRelatedAreaShown() const { return !m_related->isHidden(); }

void ZQRReaderPromptCell::showGrid(const std::shared_ptr<ZQRBookCollectionVM>& grid) {
  // The grid screen is made lazily, by the first non-null grid. Each later value, null included,
  // is loaded into that same screen, so its view is added to the scroll view once. A null before
  // any grid creates nothing.
  if (grid && !m_relatedGrid) {
    m_relatedGrid = ZQRBookCollectionVC::initWithLayout(ui::CollectionViewFlowLayout{}, grid);
    ui::View* area = m_relatedGrid->view();
    // The grid is given its full height in `layoutSubviews` and the whole page scrolls instead,
    // which avoids one scrolling area inside another.
    m_relatedGrid->collectionView()->setScrollEnabled(false);
    area->setBackgroundColor(style::kClear);
    m_relatedGrid->collectionView()->setBackgroundColor(style::kClear);
    m_scroll->addSubview(area);
  } else if (m_relatedGrid) {
    m_relatedGrid->loadWithViewModel(grid);
  }
  m_related->setHidden(!grid);
  if (m_relatedGrid) m_relatedGrid->view()->setHidden(!grid);
  // Showing or hiding the area switches between the two spacings, so the title and buttons have to
  // move as well.
  setNeedsLayout();
}

void ZQRReaderPromptCell::setVisibleMode(qint64 mode) {
  m_visibleMode = mode;
  setupAppearance();
}

void ZQRReaderPromptCell::setType(const ZQRReaderPromptCellType& type) {
  m_type = type;
  m_title->setText(type.msgTitle);
  m_subtitle->setText(type.msgSubTitle);
  // The list does not outlive its buttons: the old ones are deleted and the pointers cleared
  // before the new row is built.
  qDeleteAll(m_buttons);
  m_buttons.clear();
  for (qsizetype i = 0; i < type.buttonTitles.size(); ++i) {
    auto* b = new ui::Button(ui::Button::Type::Custom);
    // A title without a matching action gets 0, which is the way back.
    const int action = type.actions.value(i, 0);
    b->setTag(action);
    b->setTitle(type.buttonTitles.at(i));
    b->addTarget(this, ui::TouchUpInside, [this, action](ui::Control*) { buttonTapped(action); });
    m_scroll->addSubview(b);
    m_buttons.append(b);
  }
  // Has to follow the loop, because new buttons have no colours, border or font until this styles
  // them.
  setupAppearance();
  setNeedsLayout();
}

void ZQRReaderPromptCell::buttonTapped(int action) {
  ZQRReaderPromptCellDelegate* d = m_delegate.get();
  // With no delegate a tap is dropped; an action other than 0, 1 or 2 is ignored below.
  if (!d) return;
  switch (action) {
    case 0: d->clickReturnButtonInEndPage(); break;
    case 1: d->clickCommentButtonInEndPage(); break;
    case 2: d->clickShareButtonInEndPage(); break;
    default: break;
  }
}

void ZQRReaderPromptCell::setupAppearance() {
  const ZQRUIAppearance& look = ZQRUIAppearance::defaultAppearance();
  contentView()->setBackgroundColor(look.readEndPageBGColor(m_visibleMode));
  const ZQRStyle title = look.readEndPageTitleStyle(m_visibleMode);
  m_title->setTextColor(title.fColor);
  if (title.font) m_title->setFont(*title.font);
  const ZQRStyle subtitle = look.readEndPageSubtitleStyle(m_visibleMode);
  m_subtitle->setTextColor(subtitle.fColor);
  if (subtitle.font) m_subtitle->setFont(*subtitle.font);
  // The related label and the button titles take the subtitle's colour and font; the button style
  // supplies the border and corners alone.
  m_related->setTextColor(subtitle.fColor);
  if (subtitle.font) m_related->setFont(*subtitle.font);
  m_line->setBackgroundColor(look.readEndPageLineColor(m_visibleMode));
  const ZQRStyle button = look.readEndPageButtonStyle(m_visibleMode);
  for (ui::Button* b : m_buttons) {
    b->layer().setCornerRadius(double(button.cornerRadius));
    b->layer().setBorderWidth(double(button.borderWith));
    b->layer().setBorderColor(button.boderColor);
    b->setTitleColor(subtitle.fColor, ui::StateNormal);
    if (subtitle.font) b->titleLabel()->setFont(*subtitle.font);
  }
}

void ZQRReaderPromptCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  const double w = bounds().width();
  m_scroll->setFrame(contentView()->bounds());
  double contentHeight = contentView()->bounds().height();
  const ZQRPromptSpacing& at = m_related->isHidden() ? kZQRPromptAlone : kZQRPromptWithRelated;
  const double top = at.titleTop;
  m_title->setFrame(QRectF(0, top, w, 32));
  m_subtitle->setFrame(QRectF(20, top + at.subtitle, w - 40, 24));
  m_line->setFrame(QRectF(40, top + at.line, w - 80, 0.5));
  // Two buttons take 2 * 100 + 20 = 220 points, so on a width of 375 the row starts at 77.5. The
  // `max` keeps the gap count at zero when there are no buttons.
  const double total = m_buttons.size() * kZQRPromptButtonWidth + std::max<qsizetype>(0, m_buttons.size() - 1) * kZQRPromptButtonGap;
  double x = (w - total) / 2;
  for (ui::Button* b : m_buttons) {
    b->setFrame(QRectF(x, top + at.buttons, kZQRPromptButtonWidth, kZQRPromptButtonHeight));
    x += kZQRPromptButtonWidth + kZQRPromptButtonGap;
  }
  m_related->setFrame(QRectF(20, top + at.related, w - 40, 20));
  if (m_relatedGrid && m_relatedGrid->gridViewModel()) {
    const double gridTop = m_related->frame().top() + kZQRPromptRelatedToGrid;
    // At least one point high, so that an empty grid still has a valid frame.
    m_relatedGrid->view()->setFrame(QRectF(0, gridTop, w, std::max(1.0, m_relatedGrid->gridViewModel()->heightAsSubView())));
    if (!m_related->isHidden())
      contentHeight = std::max(contentHeight, m_relatedGrid->view()->frame().bottom() + kZQRPromptGridBottomMargin);
  }
  // Never less than the visible height. On a page 667 high, a grid of 400 starting at 234 ends at
  // 634 and needs 646 with its margin, so nothing scrolls; a grid of 500 needs 746 and the page
  // scrolls.
  m_scroll->setContentSize(QSizeF(w, contentHeight));
}

}  // namespace zq
