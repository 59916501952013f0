/*
 * Draws the strip of recently read covers and the shelf switch, and keeps both in step with the
 * history view model. Binding a view model observes its shelf type, delete order, item list and
 * edit mode; a new item list rebuilds the covers. Removal takes two steps: a delete mark records
 * its cover and tells the delegate, then a delete order of 1 starts the animation. When the
 * animation ends the entry is deleted through the view model, whose new list rebuilds the strip.
 * The covers belong to this header and are replaced on every reload, so longer-lived references to
 * them are QPointers.
 */
#include "reader/bookshelf/ui/ZQRBookShelfHistoryHeader.h"

#include <cmath>

#include "base/DeviceAddition.h"
#include "base/ImageWebCache.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Animation.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "reader/bookshelf/ui/ZQRShelfArt.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/ui/ZQReaderStyle.h"

namespace zq {

namespace {
constexpr double kZQRHistoryLargeWidth = 80;
constexpr double kZQRHistoryLargeHeight = 113;
constexpr double kZQRHistorySmallWidth = 68;
constexpr double kZQRHistorySmallHeight = 96;
// Both sizes end on the same base line, the bottom of the cover area: 52 + 113 = 165 and 69 + 96 =
// 165. A change to a height needs the matching change here.
constexpr double kZQRHistoryLargeY = 52;
constexpr double kZQRHistorySmallY = 69;
constexpr int kZQRHistoryShownCovers = 4;
constexpr double kZQRHistoryRemoveSeconds = 0.3;
constexpr double kZQRHistorySwitchWidth = 44;
constexpr double kZQRHistorySwitchHeight = 50;

double zqrHistoryScreenWidth() { return Device::profile().screenSize().width(); }
double zqrHistorySideInset() { return zqrHistoryScreenWidth() <= 375 ? 13 : 17; }
}  // namespace

// ---- the cover view ----------------------------------------------------------------------

ZQRBookShelfHistoryItemView::ZQRBookShelfHistoryItemView(QObject* parent) : ui::View(parent) {
  m_bookCoverIV = new ui::ImageView;
  // The tap recognizer is attached to the cover image itself, so the image has to accept touches.
  // The long press sits on the whole item view.
  m_bookCoverIV->setUserInteractionEnabled(true);
  m_bookCoverIV->layer().setShadowColor(style::reader::kCoverShadow);
  m_bookCoverIV->layer().setShadowRadius(2);
  m_bookCoverIV->layer().setShadowOffset(QSizeF(3, -1.5));
  m_bookCoverIV->layer().setShadowOpacity(1);
  addSubview(m_bookCoverIV);
  // Added after the cover so that it lies on top of it. The header decides whether it shows.
  m_deleteButton = new ui::Button(ui::Button::Type::Custom);
  m_deleteButton->setImage(ui::ImageStore::named(QStringLiteral("read_history_delete")), ui::StateNormal);
  m_deleteButton->setAccessibilityLabel(QStringLiteral("删除阅读记录"));
  addSubview(m_deleteButton);
  m_longPressGR = new ui::LongPressGestureRecognizer(this);
  addGestureRecognizer(m_longPressGR);
}

void ZQRBookShelfHistoryItemView::setItemViewModel(const ZQRBookShelfHistoryItemVMPtr& item) {
  m_itemViewModel = item;
  // A null item, or one without a history entry, gives an empty address, leaving the placeholder
  // as the only image named here.
  const QString cover = item && item->historyBookInfo() ? item->historyBookInfo()->cover : QString();
  zq_setImageWithURL(m_bookCoverIV, cover, ui::ImageStore::named(QStringLiteral("loading_cover")));
  // Created once and kept when the item changes: the handler reads m_itemViewModel at the time of
  // the tap, so it opens the current entry. Adding one per call would open the book several times.
  if (!m_tapGR) {
    m_tapGR = new ui::TapGestureRecognizer(this);
    m_tapGR->addTarget([this](ui::GestureRecognizer* recognizer) {
      if (recognizer->state() != ui::GestureState::Ended) return;
      // While the delete mark shows, a tap on the cover opens nothing.
      if (!m_deleteButton->isHidden() || !m_itemViewModel) return;
      m_itemViewModel->tapCommand()->execute();
    });
    m_bookCoverIV->addGestureRecognizer(m_tapGR);
  }
}

void ZQRBookShelfHistoryItemView::layoutSubviews() {
  ui::View::layoutSubviews();
  m_bookCoverIV->setFrame(bounds());
  const QSizeF mark = m_deleteButton->imageForState(ui::StateNormal).size();
  // The mark keeps 3 points from the top and right edges: on an 80-point cover a mark 20 wide
  // starts at x = 57.
  m_deleteButton->setFrame(QRectF(bounds().width() - 3 - mark.width(), 3, mark.width(), mark.height()));
}

// ---- the switch button -------------------------------------------------------------------

ZQRSectionHeaderSelectedButton::ZQRSectionHeaderSelectedButton(QObject* parent) : ui::Button(Type::Custom, parent) {
  m_bgView = new ui::View;
  m_bgView->setBackgroundColor(style::kPageBackground);
  m_bgView->setHidden(true);
  // The capsule lies inside the button and must leave touches to it.
  m_bgView->setUserInteractionEnabled(false);
  insertSubview(m_bgView, 0);
  setTitleColor(zqrColor1F1F1F(), ui::StateNormal);
}

void ZQRSectionHeaderSelectedButton::setSelected(bool on) {
  ui::Button::setSelected(on);
  m_bgView->setHidden(!on);
  // The colour goes to the label and to both states, so a lookup under either state gives the same
  // one.
  const QColor color = on ? zqrColorF39C11() : zqrColor1F1F1F();
  titleLabel()->setTextColor(color);
  setTitleColor(color, ui::StateNormal);
  setTitleColor(color, ui::StateSelected);
}

void ZQRSectionHeaderSelectedButton::layoutSubviews() {
  // The base layout comes first, because the capsule is placed from the title label's frame.
  ui::Button::layoutSubviews();
  const QRectF label = titleLabel()->frame();
  const QSizeF text = titleLabel()->intrinsicContentSize();
  // Sized from the text, not from the label's frame, with 8 points added at each side and 4 above
  // and below. A 28 by 18 text gives a 44 by 26 capsule with a corner radius of 13.
  const QRectF capsule(label.center().x() - text.width() / 2 - 8, label.center().y() - text.height() / 2 - 4,
                       text.width() + 16, text.height() + 8);
  m_bgView->setFrame(capsule);
  m_bgView->layer().setCornerRadius(capsule.height() / 2);
  sendSubviewToBack(m_bgView);
}

// ---- the header --------------------------------------------------------------------------

double ZQRBookShelfHistoryHeader::marginCrossCovers() {
  switch (currentScreenSizeClass()) {
    case ZQScreenSizeClass::Inch4_7: return 18;
    case ZQScreenSizeClass::Inch5_5: return 10;
    default: return 22;
  }
}

QRectF ZQRBookShelfHistoryHeader::frameForIndex(int index, int count) {
  const double m = marginCrossCovers();
  // A negative count is taken as 0, and the overlap count below is held at 0 or more, so an empty
  // row has width 0.
  const int n = std::max(count, 0);
  // Large and small covers alternate, starting with a large one, and each neighbouring pair shares
  // m points. Four covers with an overlap of 18 take 160 + 136 - 54 = 242 points; on a 375-point
  // screen the row starts at x = 66.5.
  const double rowWidth = kZQRHistoryLargeWidth * std::ceil(n / 2.0) + kZQRHistorySmallWidth * std::floor(n / 2.0) -
                          m * std::max(n - 1, 0);
  const double x0 = (zqrHistoryScreenWidth() - rowWidth) / 2;
  double offset = 0;
  // Each offset is the width of the covers before this one less one overlap per cover. With an
  // overlap of 18, index 3 is at 160 + 68 - 54 = 174. An index outside 1 to 4 gets offset 0.
  switch (index) {
    case 1: offset = kZQRHistoryLargeWidth - m; break;
    case 2: offset = kZQRHistoryLargeWidth + kZQRHistorySmallWidth - 2 * m; break;
    case 3: offset = 2 * kZQRHistoryLargeWidth + kZQRHistorySmallWidth - 3 * m; break;
    case 4: offset = 2 * kZQRHistoryLargeWidth + 2 * kZQRHistorySmallWidth - 4 * m; break;
    default: break;
  }
  // Even places hold large covers and odd places small ones, matching the sum in rowWidth.
  if (index % 2 == 0)
    return QRectF(x0 + offset, kZQRHistoryLargeY, kZQRHistoryLargeWidth, kZQRHistoryLargeHeight);
  return QRectF(x0 + offset, kZQRHistorySmallY, kZQRHistorySmallWidth, kZQRHistorySmallHeight);
}

ZQRBookShelfHistoryHeader* ZQRBookShelfHistoryHeader::zqrDequeueReusableHeaderForColletionView(
    ui::CollectionView* collectionView, const ui::IndexPath& indexPath) {
  // The cast gives null if the dequeued view is of another class.
  return qobject_cast<ZQRBookShelfHistoryHeader*>(collectionView->dequeueReusableSupplementaryView(
      QString::fromLatin1(ui::kCollectionElementKindSectionHeader), cellIdentifier(), indexPath));
}

ZQRBookShelfHistoryHeader::ZQRBookShelfHistoryHeader(const QString& reuseIdentifier, QObject* parent)
    : ZQRBaseCollectionReuseableView(reuseIdentifier, parent) {
  // Comes before buildSubviews, which looks up its images by name.
  registerShelfArt();
  setBackgroundColor(style::kClear);
  buildSubviews();
}

void ZQRBookShelfHistoryHeader::buildSubviews() {
  // Frames are worked out once from the screen's width, and later ones build on earlier ones, so
  // the order of the blocks below matters.
  const double width = zqrHistoryScreenWidth();
  const double inset = zqrHistorySideInset();
  m_backgroundIV = new ui::ImageView;
  // The covers are subviews of this image view, so it must accept touches for their taps, long
  // presses and delete marks to work.
  m_backgroundIV->setUserInteractionEnabled(true);
  m_backgroundIV->setFrame(QRectF(0, 0, width, kCoverAreaHeight));
  addSubview(m_backgroundIV);

  m_emptyCover = new ui::ImageView(ui::ImageStore::named(QStringLiteral("book")));
  m_emptyCover->setAlpha(0.4);
  const QSizeF book = m_emptyCover->image().size();
  m_emptyCover->setFrame(QRectF(width / 2 - book.width() / 2, kCoverAreaHeight / 2 - 15 - book.height() / 2, book.width(),
                                book.height()));
  m_backgroundIV->addSubview(m_emptyCover);
  m_emptyLabel = new ui::Label;
  m_emptyLabel->setText(QStringLiteral("最近阅读过的书会在这里"));
  m_emptyLabel->setTextColor(style::kWhite);
  m_emptyLabel->setAlpha(0.4);
  // The size must be fitted before the frame is set, since the centring reads the label's own
  // width and height.
  m_emptyLabel->sizeToFit();
  m_emptyLabel->setFrame(QRectF(m_emptyCover->frame().center().x() - m_emptyLabel->frame().width() / 2,
                                m_emptyCover->frame().bottom() + 15, m_emptyLabel->frame().width(),
                                m_emptyLabel->frame().height()));
  m_backgroundIV->addSubview(m_emptyLabel);

  m_myShelfMarkIcon = new ui::ImageView(ui::ImageStore::named(QStringLiteral("bookcase")));
  const QSizeF icon = m_myShelfMarkIcon->image().size();
  m_myShelfMarkIcon->setFrame(QRectF(inset, kCoverAreaHeight + 18, icon.width(), icon.height()));
  addSubview(m_myShelfMarkIcon);
  // The title and both switch buttons are centred on the icon's middle line.
  const double rowCenter = m_myShelfMarkIcon->frame().center().y();
  m_myShelfLabel = new ui::Label;
  m_myShelfLabel->setText(QStringLiteral("我的书架"));
  m_myShelfLabel->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
  m_myShelfLabel->setTextColor(zqrColor1F1F1F());
  m_myShelfLabel->sizeToFit();
  m_myShelfLabel->setFrame(QRectF(m_myShelfMarkIcon->frame().right() + 6, rowCenter - m_myShelfLabel->frame().height() / 2,
                                  m_myShelfLabel->frame().width(), m_myShelfLabel->frame().height()));
  addSubview(m_myShelfLabel);

  // Places a button by its right edge, so the row can be filled from the right.
  const auto makeSwitch = [&](const QString& title, double right) {
    auto* button = new ZQRSectionHeaderSelectedButton;
    button->setTitle(title, ui::StateNormal);
    button->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
    button->setFrame(QRectF(right - kZQRHistorySwitchWidth, rowCenter - kZQRHistorySwitchHeight / 2,
                            kZQRHistorySwitchWidth, kZQRHistorySwitchHeight));
    addSubview(button);
    return button;
  };
  // Placed first, because the other button is set 5 points to its left. On a 375-point screen with
  // an inset of 13 this one spans 318 to 362 and the other 269 to 313.
  m_purchasedBooksBtn = makeSwitch(QStringLiteral("已购"), m_backgroundIV->frame().right() - inset);
  m_allBooksBtn = makeSwitch(QStringLiteral("全部"), m_purchasedBooksBtn->frame().left() - 5);
  m_allBooksBtn->setSelected(true);
  m_purchasedBooksBtn->setSelected(false);
  // The buttons write only the view model's shelf type; the observer in bindViewModel then changes
  // the selection. A tap on the type already chosen writes nothing.
  m_allBooksBtn->addTarget(this, ui::TouchUpInside, [this](ui::Control*) {
    if (m_historyVM && m_historyVM->bookShelfType().get() != 0) m_historyVM->bookShelfType().set(0);
  });
  m_purchasedBooksBtn->addTarget(this, ui::TouchUpInside, [this](ui::Control*) {
    if (m_historyVM && m_historyVM->bookShelfType().get() != 1) m_historyVM->bookShelfType().set(1);
  });
}

void ZQRBookShelfHistoryHeader::setHistoryVM(const std::shared_ptr<ZQRBookShelfHistroyVM>& historyVM) {
  m_historyVM = historyVM;
  bindViewModel();
}

void ZQRBookShelfHistoryHeader::bindViewModel(const std::shared_ptr<ZQRViewModel>&) {
  // The old observations end first, or a former view model would go on driving this header. The
  // argument is unused: the view model comes from m_historyVM. With none set, the covers on screen
  // stay as they are.
  for (auto& o : m_observations) o.cancel();
  m_observations.clear();
  if (!m_historyVM) return;
  const auto vm = m_historyVM;
  m_observations << vm->bookShelfType().observe(
      this,
      [this](const quint64& type, const quint64&) {
        m_allBooksBtn->setSelected(type == 0);
        m_purchasedBooksBtn->setSelected(type != 0);
      },
      int(ObserveOption::Initial));
  m_observations << vm->deleteOrder().observe(
      this,
      [this](const quint64& order, const quint64&) {
        if (order != 1) return;
        deleteEditItemAnimated();
        // Put back to 0 so that the next order of 1 is a change again; the 0 itself is ignored by
        // the check above.
        m_historyVM->deleteOrder().set(0);
      },
      int(ObserveOption::Initial));
  // Calling itemVMs() also loads the history if that has not happened yet, so binding is enough to
  // fill the strip.
  m_observations << vm->itemVMs().observe(
      this,
      [this](const QList<ZQRBookShelfHistoryItemVMPtr>& items, const QList<ZQRBookShelfHistoryItemVMPtr>&) {
        m_emptyCover->setHidden(!items.isEmpty());
        m_emptyLabel->setHidden(!items.isEmpty());
        reloadCovers();
      },
      int(ObserveOption::Initial) | int(ObserveOption::EveryAssignment));
  // No initial call is asked for, since reloadCovers has already set the marks from the current
  // mode. The parked cover is not in this list and keeps its mark hidden.
  m_observations << vm->editMode().observe(this, [this](const bool& on, const bool&) {
    for (auto* view : m_bookItemViews) view->deleteButton()->setHidden(!on);
  });
}

void ZQRBookShelfHistoryHeader::reloadCovers() {
  // The views leave the screen at once but are destroyed later, in case the reload was set off
  // from one of their own handlers.
  for (auto* view : m_bookItemViews) {
    view->removeFromSuperview();
    view->deleteLater();
  }
  m_bookItemViews.clear();
  if (m_backupItemView) {
    m_backupItemView->removeFromSuperview();
    m_backupItemView->deleteLater();
    m_backupItemView = nullptr;
  }
  if (!m_historyVM) return;
  const auto items = m_historyVM->itemVMs().get();
  const int shown = std::min<int>(int(items.size()), kZQRHistoryShownCovers);
  ZQRBookShelfHistoryItemView* previous = nullptr;
  for (int i = 0; i < shown; ++i) {
    auto* view = new ZQRBookShelfHistoryItemView;
    view->setItemViewModel(items.at(i));
    // Each cover goes below the one before it, so the first, most recent one ends up on top.
    if (!previous)
      m_backgroundIV->addSubview(view);
    else
      m_backgroundIV->insertSubviewBelow(view, previous);
    previous = view;
    m_bookItemViews.append(view);
    setupSignalForHistoryItemView(view);
    view->deleteButton()->setHidden(!m_historyVM->isEditMode());
    QPointer<ZQRBookShelfHistoryItemView> weakView(view);
    view->deleteButton()->addTarget(this, ui::TouchUpInside, [this, weakView](ui::Control*) {
      if (!weakView) return;
      // Nothing is removed yet: the view is only remembered until a delete order of 1 arrives.
      m_editItemView = weakView;
      if (auto* d = m_delegate.get()) d->zqrBookShelfHistoryHeaderDidClickDeleteButtonWithItem(this, weakView->itemViewModel());
    });
  }
  for (int i = 0; i < shown; ++i) m_bookItemViews.at(i)->setFrame(frameForIndex(i, shown));
  // Index 4 is the fifth entry, which exists only when there are more than four.
  if (items.size() > kZQRHistoryShownCovers) setupBackupItemViewWithVM(items.at(kZQRHistoryShownCovers));
}

void ZQRBookShelfHistoryHeader::setupBackupItemViewWithVM(const ZQRBookShelfHistoryItemVMPtr& item) {
  auto* view = new ZQRBookShelfHistoryItemView;
  view->setItemViewModel(item);
  // Parked just past the right edge at the large size. If it moves up into place 3, the removal
  // animation also shrinks it from 80 by 113 to 68 by 96.
  view->setFrame(QRectF(zqrHistoryScreenWidth(), kZQRHistoryLargeY, kZQRHistoryLargeWidth, kZQRHistoryLargeHeight));
  view->deleteButton()->setHidden(true);
  if (!m_bookItemViews.isEmpty())
    m_backgroundIV->insertSubviewBelow(view, m_bookItemViews.last());
  else
    m_backgroundIV->addSubview(view);
  setupSignalForHistoryItemView(view);
  m_backupItemView = view;
}

void ZQRBookShelfHistoryHeader::setupSignalForHistoryItemView(ZQRBookShelfHistoryItemView* view) {
  view->longPressGR()->addTarget([this](ui::GestureRecognizer* recognizer) {
    // A recognizer passes through several states; acting on the first alone gives one delegate
    // call per press.
    if (recognizer->state() != ui::GestureState::Began) return;
    if (auto* d = m_delegate.get()) d->zqrBookShelfHistoryHeaderDidLongPressInSuperView(this, recognizer);
  });
}

void ZQRBookShelfHistoryHeader::deleteEditItemAnimated() {
  // If a reload has destroyed the remembered cover meanwhile, the QPointer is null and nothing is
  // removed.
  updateDisplayRemove(m_editItemView);
  m_editItemView = nullptr;
}

void ZQRBookShelfHistoryHeader::updateDisplayRemove(ZQRBookShelfHistoryItemView* view) {
  if (!view || !view->itemViewModel() || !view->itemViewModel()->historyBookInfo()) return;
  // The removal's own book: a second removal before this one ends deletes its own.
  const qint64 bookId = view->itemViewModel()->historyBookInfo()->bookId;
  // A view no longer in the strip skips this block, but its book is still deleted when the
  // animation ends.
  if (m_bookItemViews.contains(view)) {
    m_bookItemViews.removeAll(view);
    view->removeFromSuperview();
    view->deleteLater();
    if (m_backupItemView) {
      // The parked cover moves into the list and its pointer is cleared, so reloadCovers finds it
      // in one place only. Four covers plus a parked one stay four; three without one become two.
      m_bookItemViews.append(m_backupItemView);
      m_backupItemView = nullptr;
    }
  }
  // Held as QPointers because a reload may destroy the covers while the animation still refers to
  // them.
  const QList<QPointer<ZQRBookShelfHistoryItemView>> views(m_bookItemViews.begin(), m_bookItemViews.end());
  const int count = int(views.size());
  QPointer<ZQRBookShelfHistoryHeader> self(this);
  ui::Animator::animate(
      kZQRHistoryRemoveSeconds, 0, {},
      [views, count] {
        for (int i = 0; i < count; ++i)
          if (views.at(i)) views.at(i)->setFrame(frameForIndex(i, count));
      },
      [self, bookId](bool) {
        // Runs whether or not the animation finished. The entry is deleted only now because the
        // reload that follows replaces the very covers being moved.
        if (self && self->m_historyVM) self->m_historyVM->removeItemVMWithBookId(bookId);
      });
}

}  // namespace zq
