/*
 * Lays out a grid cell once and then rebinds it to a shelf book, a bought book or the add-book
 * card. Each view-model setter drops the other two models, sets the visibility of the edit mark,
 * mask and download button, and ends in bindViewModel, which fills the cover and texts. The models
 * are held weakly, so their owner must keep them alive. While a shelf book is shown, the cell is
 * also its download delegate and passes state and progress on to the button.
 */
#include "reader/bookshelf/ui/ZQRBookShelfCurrentCell.h"

#include <QTransform>

#include "base/ImageWebCache.h"
#include "base/LabelMeasure.h"
#include "base/ViewFrame.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Animation.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextMetrics.h"
#include "reader/bookshelf/ui/ZQRDownloadButton.h"
#include "reader/bookshelf/ui/ZQRShelfArt.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kZQRShelfCellTitleSize = style::kFootnoteFontSize;
constexpr double kZQRShelfCellStateSize = style::kMiniFontSize;
// This gap and the next enter both the reference heights and the constraints in buildSubviews, so
// the two stay in step when a value changes.
constexpr double kZQRShelfCellTitleTop = 7.5;
constexpr double kZQRShelfCellStateTop = 6;
constexpr double kZQRShelfCellDownloadSide = 36;
constexpr double kZQRShelfCellMarkInset = 3;

double zqrShelfCellScreenWidth() { return Device::profile().screenSize().width(); }
}  // namespace

double ZQRBookShelfCurrentCell::referenceSideMargin() { return zqrShelfCellScreenWidth() <= 375 ? 13 : 17; }

// The limits are inclusive: 320 gives 27, 375 gives 35, and anything wider gives 43.
double ZQRBookShelfCurrentCell::referenceInnerSpace() {
  const double w = zqrShelfCellScreenWidth();
  if (w <= 320) return 27;
  if (w <= 375) return 35;
  return 43;
}

// Three cells, two side margins and two gaps fill the screen. For a width of 375 that is (375 - 26
// - 70) / 3 = 93; for 320 it is (320 - 26 - 54) / 3 = 80.
double ZQRBookShelfCurrentCell::referenceWidth() {
  return (zqrShelfCellScreenWidth() - 2 * referenceSideMargin() - 2 * referenceInnerSpace()) / 3;
}

// Keeps covers at a ratio of 160 to 226: a width of 80 gives a height of 113.
double ZQRBookShelfCurrentCell::referenceCoverHeight() { return referenceWidth() * 226 / 160; }

// Adds the one line of the state label, which bought books do not show.
double ZQRBookShelfCurrentCell::referenceHeightForAllBooks() {
  return referenceHeightForBoughtBooks() + referHeightInSystemFontSize(kZQRShelfCellStateSize);
}

// Room for two title lines is reserved whatever the title's length, matching the label's limit of
// two. For a cover height of 113 the sum is 126.5 plus those two lines.
double ZQRBookShelfCurrentCell::referenceHeightForBoughtBooks() {
  return referenceCoverHeight() + kZQRShelfCellStateTop + kZQRShelfCellTitleTop +
         2 * referHeightInSystemFontSize(kZQRShelfCellTitleSize);
}

// Calls the constraint hook on every dequeue, so an override also runs for reused cells. The
// result can be null.
ZQRBookShelfCurrentCell* ZQRBookShelfCurrentCell::zqrDequeueReusableCellForCollectionView(
    ui::CollectionView* collectionView, const ui::IndexPath& indexPath) {
  auto* cell = collectionView->dequeueReusableCell<ZQRBookShelfCurrentCell>(cellIdentifier(), indexPath);
  if (cell) cell->updateZQRCellConstraints();
  return cell;
}

ZQRBookShelfCurrentCell::ZQRBookShelfCurrentCell(const QString& reuseIdentifier, QObject* parent)
    : ZQRBaseCollectionViewCell(reuseIdentifier, parent) {
  // Must come before buildSubviews, which looks images up by name and takes the badge and mark
  // sizes from them.
  registerShelfArt();
  buildSubviews();
}

void ZQRBookShelfCurrentCell::buildSubviews() {
  ui::View* content = contentView();
  // Switches off the constraints derived from the autoresizing mask, which would conflict with the
  // explicit ones activated below.
  const auto pinned = [](ui::View* v) {
    v->setTranslatesAutoresizingMaskIntoConstraints(false);
    return v;
  };
  m_bookCoverIV = new ui::ImageView;
  content->addSubview(pinned(m_bookCoverIV));
  m_bookNameLB = new ui::Label;
  m_bookNameLB->setNumberOfLines(2);
  m_bookNameLB->setFont(ui::TextMetrics::shared().font(kZQRShelfCellTitleSize));
  m_bookNameLB->setTextColor(zqrColor1F1F1F());
  content->addSubview(pinned(m_bookNameLB));
  m_stateLabel = new ui::Label;
  m_stateLabel->setNumberOfLines(1);
  m_stateLabel->setFont(ui::TextMetrics::shared().font(kZQRShelfCellStateSize));
  m_stateLabel->setTextColor(zqrColor1F1F1F());
  content->addSubview(pinned(m_stateLabel));
  m_tryReadLogo = new ui::ImageView;
  m_tryReadLogo->setImage(ui::ImageStore::named(QStringLiteral("academic probation")));
  m_tryReadLogo->setHidden(true);
  content->addSubview(pinned(m_tryReadLogo));
  m_selectIcon = new ui::ImageView;
  m_selectIcon->setContentMode(ui::ContentMode::Center);
  m_selectIcon->setImage(ui::ImageStore::named(QStringLiteral("unselected")));
  m_selectIcon->setHidden(true);
  content->addSubview(pinned(m_selectIcon));
  // Added after the cover, badge and mark, so it draws above them; the download button follows and
  // stays above the mask.
  m_coverMaskView = new ui::View;
  m_coverMaskView->setBackgroundColor(style::kBlack);
  m_coverMaskView->setAlpha(0.5);
  m_coverMaskView->setHidden(true);
  content->addSubview(pinned(m_coverMaskView));
  m_downloadButton = new ZQRDownloadButton;
  content->addSubview(pinned(m_downloadButton));

  // The sizes are read once and become constants, so the later swap between the selected and
  // unselected pictures does not resize the mark.
  const QSizeF badge = m_tryReadLogo->image().size();
  const QSizeF mark = m_selectIcon->image().size();
  // The title has no fixed height and the state label hangs from its bottom edge, so a one-line
  // title pulls the state line up. The cover height is likewise a constant taken at build time and
  // does not follow a later change of the reference metrics.
  ui::LayoutConstraint::activate({
      m_bookCoverIV->leftAnchor().constraintEqualTo(content->leftAnchor()),
      m_bookCoverIV->topAnchor().constraintEqualTo(content->topAnchor()),
      m_bookCoverIV->rightAnchor().constraintEqualTo(content->rightAnchor()),
      m_bookCoverIV->heightAnchor().constraintEqualToConstant(referenceCoverHeight()),
      m_bookNameLB->topAnchor().constraintEqualTo(m_bookCoverIV->bottomAnchor(), kZQRShelfCellTitleTop),
      m_bookNameLB->leftAnchor().constraintEqualTo(m_bookCoverIV->leftAnchor()),
      m_bookNameLB->rightAnchor().constraintEqualTo(m_bookCoverIV->rightAnchor()),
      m_stateLabel->topAnchor().constraintEqualTo(m_bookNameLB->bottomAnchor(), kZQRShelfCellStateTop),
      m_stateLabel->leftAnchor().constraintEqualTo(m_bookNameLB->leftAnchor()),
      m_stateLabel->rightAnchor().constraintLessThanOrEqualTo(m_bookCoverIV->rightAnchor()),
      m_tryReadLogo->topAnchor().constraintEqualTo(content->topAnchor()),
      m_tryReadLogo->rightAnchor().constraintEqualTo(content->rightAnchor()),
      m_tryReadLogo->widthAnchor().constraintEqualToConstant(badge.width()),
      m_tryReadLogo->heightAnchor().constraintEqualToConstant(badge.height()),
      m_selectIcon->topAnchor().constraintEqualTo(content->topAnchor(), kZQRShelfCellMarkInset),
      m_selectIcon->rightAnchor().constraintEqualTo(content->rightAnchor(), -kZQRShelfCellMarkInset),
      m_selectIcon->widthAnchor().constraintEqualToConstant(mark.width()),
      m_selectIcon->heightAnchor().constraintEqualToConstant(mark.height()),
      m_coverMaskView->leftAnchor().constraintEqualTo(m_bookCoverIV->leftAnchor()),
      m_coverMaskView->topAnchor().constraintEqualTo(m_bookCoverIV->topAnchor()),
      m_coverMaskView->rightAnchor().constraintEqualTo(m_bookCoverIV->rightAnchor()),
      m_coverMaskView->bottomAnchor().constraintEqualTo(m_bookCoverIV->bottomAnchor()),
      m_downloadButton->leftAnchor().constraintEqualTo(m_bookCoverIV->leftAnchor()),
      m_downloadButton->bottomAnchor().constraintEqualTo(m_bookCoverIV->bottomAnchor()),
      m_downloadButton->widthAnchor().constraintEqualToConstant(kZQRShelfCellDownloadSide),
      m_downloadButton->heightAnchor().constraintEqualToConstant(kZQRShelfCellDownloadSide),
  });
  // The cover's shadow follows a rectangular path of the laid-out cover.
  setFrame(QRectF(0, 0, referenceWidth(), referenceHeightForAllBooks()));
  // Both passes are needed before the shadow is set: its path is taken from the cover's laid-out
  // rectangle, which has no size until the constraints are resolved.
  layoutIfNeeded();
  content->layoutIfNeeded();
  setupImageCoverShadowWithSetPath(m_bookCoverIV);

  m_downloadButton->setClickSignal([this](ZQRDownloadButton* button) {
    if (auto* d = m_delegate.get()) d->zqrBookShelfCurrentCellDidClickDownloadButton(this, button);
  });
  auto* press = new ui::LongPressGestureRecognizer(this);
  // A long press goes on to report further states while the finger moves and lifts; reacting to
  // Began alone gives the delegate one call per press.
  press->addTarget([this](ui::GestureRecognizer* recognizer) {
    if (recognizer->state() != ui::GestureState::Began) return;
    if (auto* d = m_delegate.get()) d->zqrBookShelfCurrentCellDidLongPress(this, recognizer);
  });
  addGestureRecognizer(press);
}

// The view model may already have been handed to another cell, which then is its delegate.
// Clearing it only when it still points here keeps that cell's updates running.
void ZQRBookShelfCurrentCell::detachCurrent() {
  if (auto old = m_currentCellVM.lock(); old && old->downloadDelegate() == this) old->setDownloadDelegate(nullptr);
  m_currentCellVM.reset();
}

// Edit mode is applied here, so after setEditMode the model has to be set again. In edit mode the
// selection mark takes the place of the download button. A null model hides the button and matches
// no branch in bindViewModel, so the cover and texts stay as they were.
void ZQRBookShelfCurrentCell::setCurrentCellVM(const ZQRBookShelfCurrentVMPtr& viewModel) {
  detachCurrent();
  m_currentCellVM = viewModel;
  m_boughtCellVM.reset();
  m_emptyCellVM.reset();
  m_coverMaskView->setHidden(true);
  m_selectIcon->setHidden(!m_editMode);
  m_downloadButton->setHidden(m_editMode || !viewModel || !viewModel->isShowDownloadButton());
  if (viewModel) {
    // Registers for later changes first, then copies the current values, because a reused button
    // still shows those of the previous book.
    viewModel->setDownloadDelegate(this, this);
    m_downloadButton->setDownloadProgress(viewModel->downloadProgress());
    m_downloadButton->setDownloadState(viewModel->downloadState());
  }
  bindViewModel();
}

// detachCurrent also empties the shelf model, which bindViewModel would otherwise prefer. A bought
// book has no selection mark in either mode; editing shows the dimming mask instead.
void ZQRBookShelfCurrentCell::setBoughtCellVM(const ZQRBookShelfBoughtVMPtr& viewModel) {
  detachCurrent();
  m_boughtCellVM = viewModel;
  m_emptyCellVM.reset();
  m_selectIcon->setHidden(true);
  m_coverMaskView->setHidden(!m_editMode);
  m_downloadButton->setHidden(true);
  bindViewModel();
}

// The add-book card looks the same in both modes: no mark, no mask and no download button.
void ZQRBookShelfCurrentCell::setEmptyCellVM(const std::shared_ptr<ZQRBookShelfEmptyVM>& viewModel) {
  detachCurrent();
  m_boughtCellVM.reset();
  m_emptyCellVM = viewModel;
  m_selectIcon->setHidden(true);
  m_coverMaskView->setHidden(true);
  m_downloadButton->setHidden(true);
  bindViewModel();
}

// Tries the shelf book, then the bought book, then the add-book card. Locking the weak pointer in
// each condition keeps the model alive while its record is read. Every branch sets the badge and
// the state label's visibility, since a reused cell carries them over from its last content.
void ZQRBookShelfCurrentCell::bindViewModel(const std::shared_ptr<ZQRItemViewModel>&) {
  const ui::Image placeholder = ui::ImageStore::named(QStringLiteral("loading_cover"));
  if (const auto shelf = m_currentCellVM.lock(); shelf && shelf->shelfBookInfo()) {
    const ZQRShelfBookInfo& book = *shelf->shelfBookInfo();
    m_stateLabel->setHidden(false);
    zq_setImageWithURL(m_bookCoverIV, book.cover, placeholder);
    m_bookNameLB->setText(book.name);
    // The update mark outranks the progress: a book with readInfo "12/340" shows its progress only
    // while updateState is 0.
    if (book.updateState != 0) {
      m_stateLabel->setText(QStringLiteral("●有更新"));
      m_stateLabel->setTextColor(zqrColorF39C11());
    } else {
      m_stateLabel->setTextColor(zqrColor878787());
      m_stateLabel->setText(book.readInfo.isNull() ? QStringLiteral("未读") : QStringLiteral("已读") + book.readInfo);
    }
    m_tryReadLogo->setHidden(!book.isContainFree);
  } else if (const auto bought = m_boughtCellVM.lock(); bought && bought->boughtBookInfo()) {
    m_tryReadLogo->setHidden(true);
    m_stateLabel->setHidden(true);
    zq_setImageWithURL(m_bookCoverIV, bought->boughtBookInfo()->cover, placeholder);
    m_bookNameLB->setText(bought->boughtBookInfo()->name);
  } else if (m_emptyCellVM.lock()) {
    m_tryReadLogo->setHidden(true);
    m_stateLabel->setHidden(true);
    // The empty address leaves only the placeholder argument to supply a picture, here the
    // add-book art.
    zq_setImageWithURL(m_bookCoverIV, QString(), ui::ImageStore::named(QStringLiteral("addbook")));
    m_bookNameLB->setText(QString());
  }
}

// The view-model setters do not touch the selection, so a reused cell keeps its last mark until
// this is called. Whether the mark is visible is decided by those setters, not here.
void ZQRBookShelfCurrentCell::setEditSelected(bool on) {
  m_editSelected = on;
  m_selectIcon->setImage(ui::ImageStore::named(on ? QStringLiteral("selected") : QStringLiteral("unselected")));
  if (on) startAnimation();
}

void ZQRBookShelfCurrentCell::startAnimation() {
  // The cell may be destroyed before the animation ends; the guarded pointer then turns null and
  // both callbacks do nothing.
  QPointer<ui::ImageView> mark(m_selectIcon);
  // Grows the mark to 1.1 times its size over 0.1 seconds. The completion ignores its flag and
  // restores the identity transform even after an interrupted run, so the mark is not left
  // enlarged.
  ui::Animator::animate(
      0.1, 0, {}, [mark] {
        if (mark) mark->setTransform(QTransform::fromScale(1.1, 1.1));
      },
      [mark](bool) {
        if (mark) mark->setTransform(QTransform());
      });
}

void ZQRBookShelfCurrentCell::ZQRBookShelfCurrentVMDidChangeDownloadStatus(ZQRBookShelfCurrentVM* viewModel, qint64 state) {
  // A reused cell never shows another book's download.
  if (viewModel != m_currentCellVM.lock().get()) return;
  m_downloadButton->setDownloadState(state);
}

void ZQRBookShelfCurrentCell::ZQRBookShelfCurrentVMDidChangeDownloadProgress(ZQRBookShelfCurrentVM* viewModel,
                                                                            double progress) {
  // After a switch from book A to book B, late progress from A is dropped and the button keeps B's
  // value.
  if (viewModel != m_currentCellVM.lock().get()) return;
  m_downloadButton->setDownloadProgress(progress);
}

}  // namespace zq
