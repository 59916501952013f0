/*
 * Owns the paging and hosts the two display modes as child screens, showing one of them at a time.
 * Each load runs through loadMoreData: start note, request, finish note, then the same books to
 * both children, so a row number means the same book in either list. The switch button calls the
 * two switch methods, which line up the target view with the row or card on screen, fly a copy of
 * its cover across and store the mode. Touches on both children are off during a flight, so each
 * way out must turn them on again.
 */
#include "store/ui/boutique/ZQBoutiqueViewController.h"

#include <QPointer>
#include <algorithm>

#include "base/DeviceAddition.h"
#include "models/ZQBoutiqueBook.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "screen/ui/ZQShell.h"
#include "store/ZQBoutiqueBookApiPageHelper.h"
#include "store/ui/ZQStoreStyle.h"
#include "store/ui/boutique/ZQAnimatedCollectionCell.h"
#include "store/ui/boutique/ZQAnimatedCollectionView.h"
#include "store/ui/boutique/ZQBigCoverTableViewCell.h"
#include "store/ui/boutique/ZQBoutiqueArt.h"
#include "store/ui/boutique/ZQBoutiqueIndicateView.h"
#include "store/ui/boutique/ZQBoutiqueIntroduceView.h"
#include "store/ui/boutique/ZQBoutiqueNormalVC.h"
#include "store/ui/boutique/ZQBoutiquePictureVC.h"
#include "tracking/ZQUserTrackManager.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq {

namespace {
constexpr qint64 kPageSize = 20;
constexpr double kSwitchW = 44, kSwitchH = 40;
constexpr double kPlayingW = 50, kPlayingH = 40;
constexpr double kRightSpacer = -18;
// A top row whose content starts above this lies partly under the bar.
constexpr double kBarBottom = 63;
constexpr double kToPictureSeconds = 0.125;
constexpr double kToListSeconds = 0.15;
// Shorter than the 150 ms flight, so the row's own cover is back 40 ms before the fading copy is
// gone.
constexpr qint64 kRowCoverHiddenMs = 110;
const QString kMarkPicture = QStringLiteral("e3");
const QString kMarkList = QStringLiteral("e4");

ui::Image clearImage() {
  QImage pixels(1, 1, QImage::Format_ARGB32_Premultiplied);
  pixels.fill(style::kClear);
  return ui::Image(pixels);
}

void storeFlag(const QString& key) {
  UserDefaults::standard().setBool(true, key);
  UserDefaults::standard().synchronize();
}
}  // namespace

ZQBoutiqueViewController::ZQBoutiqueViewController(QObject* parent) : ZQBaseEntityListVC(parent) {
  registerBoutiqueArt();
  setTitle(QStringLiteral("精品优选"));
}

ZQBoutiqueViewController::~ZQBoutiqueViewController() = default;

ZQBoutiqueIntroduceView* ZQBoutiqueViewController::introducePageView() const { return m_introduce; }

ZQBoutiqueIndicateView* ZQBoutiqueViewController::indicatePageView() const { return m_indicate; }

std::shared_ptr<ZQBoutiqueBookApiPageHelper> ZQBoutiqueViewController::boutiqueBookApiPageHelper() {
  if (!m_pager) m_pager = ZQBoutiqueBookApiPageHelper::initWithPageSize(kPageSize);
  return m_pager;
}

void ZQBoutiqueViewController::viewDidLoad() {
  ZQBaseEntityListVC::viewDidLoad();
  addCustomNavigationBar(this);

  setVCTitle(this, QStringLiteral("精品优选"));
  addLeftBackBarItem(this);
  initPlayingBarItemForFrame(this, QRectF(0, 0, kPlayingW, kPlayingH));
  // Its one action is set with the bar's style.
  m_switch = new ui::Button(ui::Button::Type::Custom);
  m_switch->setFrame(QRectF(0, 0, kSwitchW, kSwitchH));
  m_switch->setExclusiveTouch(true);
  setRightNaviBarItems(this, {rightPlayingItem(this), m_switch}, kRightSpacer);
  detectPlayManagerPlayState(this);

  m_normal = new ZQBoutiqueNormalVC;
  m_picture = new ZQBoutiquePictureVC;
  // The parent link comes before the first use of child->view(), so a child's viewDidLoad can
  // already find this screen. Both children must be in place before the loadMoreData below, or
  // they would miss its notes. The picture view goes in last and lies above the list.
  for (ui::ViewController* child : {static_cast<ui::ViewController*>(m_normal), static_cast<ui::ViewController*>(m_picture)}) {
    addChildViewController(child);
    child->view()->setFrame(view()->bounds());
    view()->addSubview(child->view());
    child->didMoveToParentViewController(this);
  }

  UserDefaults& defaults = UserDefaults::standard();
  // Only the presence of a key counts, and it is written when the guide is dismissed, so an
  // untouched one comes back on the next visit. The introduction is added second and lies on top.
  if (!defaults.contains(kBoutiqueViewIndicateViewDidShow)) addIndicateView();
  if (!defaults.contains(kBoutiqueViewIntroduceViewDidShow)) addIntroduceView();

  // Any value but 1 means pictures; the switch methods store 0 and 1. The mode is set before the
  // first load because the children draw and ask for pages only while visible.
  const bool picture = defaults.integerForKey(kBoutiqueViewDisplayMode) != 1;
  showMode(picture);
  setCustomNavigationBarForPicture(picture);

  m_books.clear();
  loadMoreData();
  ZQUserTrackManager::updateUserTrackWithViewMark(picture ? kMarkPicture : kMarkList);
}

void ZQBoutiqueViewController::addIndicateView() {
  m_indicate = new ZQBoutiqueIndicateView(view()->bounds());
  ZQNavigationBarPlayingButton* playing = rightPlayingItem(this);
  // Moves further left, by 40 instead of 6, when the playing button takes up room beside the
  // switch. The button is looked at only here, when the view is built.
  m_indicate->updateConstraintsRgihtOffset(playing && !playing->isHidden() ? -40 : -6);
  m_indicate->setDidTouchBlock([] { storeFlag(kBoutiqueViewIndicateViewDidShow); });
  view()->addSubview(m_indicate);
}

void ZQBoutiqueViewController::addIntroduceView() {
  m_introduce = new ZQBoutiqueIntroduceView(view()->bounds());
  m_introduce->setPopVC(this);
  m_introduce->setDidSwipeAwayBlock([] { storeFlag(kBoutiqueViewIntroduceViewDidShow); });
  view()->addSubview(m_introduce);
}

void ZQBoutiqueViewController::viewWillAppear(bool animated) {
  ZQBaseEntityListVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
  detectPlayManagerPlayState(this);
}

void ZQBoutiqueViewController::viewWillDisappear(bool animated) {
  ZQBaseEntityListVC::viewWillDisappear(animated);
  if (ZQNavigationBarPlayingButton* playing = rightPlayingItem(this)) playing->runAnimation(false);
}

void ZQBoutiqueViewController::viewWillLayoutSubviews() {
  ZQBaseEntityListVC::viewWillLayoutSubviews();
  // Later calls end up higher: the introduction covers the hint, and the hint covers the bar.
  bringNavigationBarToFront(this);
  if (m_indicate) view()->bringSubviewToFront(m_indicate);
  if (m_introduce) view()->bringSubviewToFront(m_introduce);
}

void ZQBoutiqueViewController::showMode(bool picture) {
  m_picture->view()->setHidden(!picture);
  m_normal->view()->setHidden(picture);
}

void ZQBoutiqueViewController::setChildrenTouchable(bool on) {
  m_picture->view()->setUserInteractionEnabled(on);
  m_normal->view()->setUserInteractionEnabled(on);
}

void ZQBoutiqueViewController::setCustomNavigationBarForPicture(bool picture) {
  ui::NavigationBar* bar = customNavigationBar(this);
  if (picture) {
    bar->setBackgroundColor(style::kClear);
    bar->setBarTintColor(style::kClear);
    bar->setTintColor(style::kClear);
    bar->setBackgroundImage(clearImage());
    bar->setShadowImage(clearImage());
    bar->setTranslucent(true);
  } else {
    bar->setTranslucent(false);
    bar->setBackgroundImage(ui::Image());
    bar->setBackgroundColor(mainThemeColor());
    bar->setBarTintColor(mainThemeColor());
    bar->setTintColor(mainThemeColor());
  }
  if (!m_switch) return;
  const ui::Image icon = ui::ImageStore::named(picture ? QStringLiteral("nev_icon_list_card")
                                                       : QStringLiteral("nev_icon_list_cover"));
  m_switch->setImage(icon, ui::StateNormal);
  m_switch->setImage(icon, ui::StateHighlighted);
  m_switch->setAccessibilityLabel(picture ? QStringLiteral("列表模式") : QStringLiteral("图片模式"));
  // The action captures the mode, so it is replaced with each change. If the old one stayed, a
  // single tap would run both switches.
  if (m_switchTarget) m_switch->removeTarget(m_switchTarget);
  QPointer<ZQBoutiqueViewController> self(this);
  m_switchTarget = m_switch->addTarget(this, ui::TouchUpInside, [self, picture](ui::Control*) {
    if (!self) return;
    if (picture) self->switchToNormalVC();
    else self->switchToPictureVC();
  });
}

ui::Image ZQBoutiqueViewController::imageFromView(ui::View* view, const QSizeF& size) {
  if (!view) return {};
  const double scale = Device::profile().scale;
  return ui::Image(ui::snapshot(view, size, scale, false), scale);
}

// A jump of one point and back, both without animation, ends a running fling and leaves the offset
// as it was. The switch needs the rows at rest, since it measures them next. It acts on the list's
// table only.
void ZQBoutiqueViewController::stopTabelViewAndCollectionViewScrolling() {
  ui::TableView* table = m_normal->tableView();
  const QPointF offset = table->contentOffset();
  table->setContentOffset(offset - QPointF(1, 1), false);
  table->setContentOffset(offset, false);
}

void ZQBoutiqueViewController::loadMoreData() {
  const auto pager = boutiqueBookApiPageHelper();
  // Returns before the start note, so the children never show a loading state that no finish note
  // would end. It also absorbs repeated requests from either mode.
  if (pager->isLoading || pager->isFinished) return;
  // Lives on the stack and is passed by address, so an observer may use it only during the post.
  ZQBoutiqueLoadNote starting;
  starting.screen = this;
  starting.pager = pager;
  NotificationCenter::defaultCenter().post(kBoutiqueWillStartLoadMoreData, &starting);

  QPointer<ZQBoutiqueViewController> self(this);
  pager->requsetListForResult([self](bool finished, const ZQErrorPtr& error, ZQBoutiqueBookApi& api) {
    if (!self) return;
    ZQLoadPageResult result;
    result.err = error;
    result.isFinish = finished;
    if (error && !self->m_books.isEmpty()) ZQTranslucenceView::showTipsWithTitle(error->errorMessage());
    const std::optional<ZQBoutiqueBookList> books = api.boutiqueBooks;
    if (books) self->m_books.append(*books);
    ZQBoutiqueLoadNote ended;
    ended.screen = self.data();
    ended.result = result;
    // Posted before the books are handed over, so the children judge by the list as it was and
    // take down the loading view before the first rows come.
    NotificationCenter::defaultCenter().post(kBoutiqueDidFinishLoadModeData, &ended);
    // Both get the page, though the hidden one only stores it. This keeps the lists aligned, which
    // the switches rely on when they carry a row number from one to the other.
    self->m_picture->reloadWithData(books);
    self->m_normal->reloadWithData(books);
  });
}

void ZQBoutiqueViewController::switchToPictureVC() {
  setCustomNavigationBarForPicture(true);
  if (m_books.isEmpty()) {
    showMode(true);
    return;
  }
  setChildrenTouchable(false);
  stopTabelViewAndCollectionViewScrolling();

  ui::TableView* table = m_normal->tableView();
  table->layoutIfNeeded();
  QList<ui::IndexPath> rows = table->indexPathsForVisibleRows();
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.row < b.row; });
  auto* row = rows.isEmpty() ? nullptr : qobject_cast<ZQBigCoverTableViewCell*>(table->cellForRowAtIndexPath(rows.first()));
  ui::IndexPath target = rows.isEmpty() ? ui::IndexPath() : rows.first();
  if (row && rows.size() > 1) {
    const QRectF content = row->contentView()->convertRectTo(row->contentView()->bounds(), view());
    // The table starts at 64, so a row resting at its top is kept as the source. One scrolled up
    // by 24 has its top at 40 and gives way to the next, unless that one has no cell of the
    // expected type.
    if (content.top() < kBarBottom) {
      if (auto* next = qobject_cast<ZQBigCoverTableViewCell*>(table->cellForRowAtIndexPath(rows.at(1)))) {
        row = next;
        target = rows.at(1);
      }
    }
  }
  if (!row) {
    // Nothing to hand over: only the mode changes.
    showMode(true);
    setChildrenTouchable(true);
    return;
  }

  showMode(true);
  ZQAnimatedCollectionView* cards = m_picture->collectionView();
  // Brings in books that arrived while the pager was hidden; without it the target row might not
  // exist yet.
  cards->reloadData();
  // A card remembered from the last visit wins over the visible row. Dragging the list clears it,
  // so then the row decides.
  if (m_currentIndexPath) target = *m_currentIndexPath;
  // Stops scrollViewDidScroll from shifting the card images while the pager jumps to the target;
  // both ends of the completion turn it on again.
  m_picture->setIsAllowSubViewScroll(false);
  cards->scrollToItemAtIndexPath(target, ui::CollectionViewScrollPosition::CenteredHorizontally, false);
  cards->layoutIfNeeded();

  ui::ImageView* cover = row->coverImageView();
  const double w = cover->bounds().width();
  // The copy and its start frame are squares of the cover's width, so the picture is not distorted
  // when the flight begins.
  const ui::Image snapshot = imageFromView(cover, QSizeF(w, w));
  QRectF start = row->contentView()->convertRectTo(cover->frame(), view());
  start.setHeight(w);

  auto* flying = new ui::ImageView;
  flying->setFrame(start);
  flying->setImage(snapshot);
  m_picture->view()->addSubview(flying);
  auto* shade = new ui::View;
  shade->setFrame(flying->bounds());
  shade->setBackgroundColor(style::kClear);
  flying->addSubview(shade);
  flying->setOpaque(true);
  cards->setHidden(true);

  const double width = view()->bounds().width();
  // The end frame is square, except on the 3.5-inch screen, where 320 points of width give a
  // height of 300.
  const double factor = is3Dot5InchScreen() ? 0.9375 : 1.0;
  QPointer<ZQBoutiqueViewController> self(this);
  QPointer<ui::ImageView> flyingGuard(flying);
  ui::Animator::animate(
      kToPictureSeconds,
      [flying, shade, width, factor] {
        flying->setFrame(QRectF(0, 0, width, width * factor));
        shade->setFrame(flying->bounds());
        shade->setBackgroundColor(style::store::kShade);
      },
      [self, flyingGuard, target](bool) {
        if (flyingGuard) {
          flyingGuard->removeFromSuperview();
          flyingGuard->deleteLater();
        }
        if (!self) return;
        ZQAnimatedCollectionView* cards = self->m_picture->collectionView();
        cards->setHidden(false);
        auto* card = qobject_cast<ZQAnimatedCollectionCell*>(cards->cellForItemAtIndexPath(target));
        // The pager may have no cell for the target; then the closing card animation is skipped,
        // and touches and image shifting come back here.
        if (!card) {
          self->m_picture->setIsAllowSubViewScroll(true);
          self->setChildrenTouchable(true);
          return;
        }
        card->setImageOffSet(0);
        cards->executeAnimationForIndexPath(target, [self] {
          if (!self) return;
          self->m_picture->setIsAllowSubViewScroll(true);
          self->setChildrenTouchable(true);
        });
      });

  // Stored while the flight runs, so the choice holds even if the screen closes before the end.
  UserDefaults::standard().setInteger(0, kBoutiqueViewDisplayMode);
  UserDefaults::standard().synchronize();
  ZQUserTrackManager::updateUserTrackWithViewMark(kMarkPicture);
}

void ZQBoutiqueViewController::switchToNormalVC() {
  setCustomNavigationBarForPicture(false);
  if (m_books.isEmpty()) {
    showMode(false);
    return;
  }
  setChildrenTouchable(false);
  ui::TableView* table = m_normal->tableView();
  table->reloadData();

  ZQAnimatedCollectionView* cards = m_picture->collectionView();
  QList<ui::IndexPath> visible = cards->indexPathsForVisibleItems();
  std::sort(visible.begin(), visible.end(), [](const auto& a, const auto& b) { return a.row < b.row; });
  auto* card = visible.isEmpty() ? nullptr : qobject_cast<ZQAnimatedCollectionCell*>(cards->cellForItemAtIndexPath(visible.first()));
  ZQBigCoverTableViewCell* row = nullptr;
  if (card) {
    table->scrollToRowAtIndexPath(visible.first(), ui::TableViewScrollPosition::Top, false);
    // Forces the layout, since a row that has just been scrolled to may have no cell before it.
    table->layoutIfNeeded();
    row = qobject_cast<ZQBigCoverTableViewCell*>(table->cellForRowAtIndexPath(visible.first()));
  }

  if (!card || !row) {
    // Nothing to hand over: only the mode changes.
    showMode(false);
    setChildrenTouchable(true);
    return;
  }
  UserDefaults::standard().setInteger(1, kBoutiqueViewDisplayMode);
  UserDefaults::standard().synchronize();
  ZQUserTrackManager::updateUserTrackWithViewMark(kMarkList);

  QPointer<ZQBoutiqueViewController> self(this);
  QPointer<ZQAnimatedCollectionCell> cardGuard(card);
  QPointer<ZQBigCoverTableViewCell> rowGuard(row);
  // One turn later, once the list has laid out the row it scrolled to.
  dispatchMain([self, cardGuard, rowGuard] {
    if (!self) return;
    // Either cell may be gone after the turn; then only the mode changes and touches return.
    if (!cardGuard || !rowGuard) {
      self->showMode(false);
      self->setChildrenTouchable(true);
      return;
    }
    ui::View* root = self->view();
    auto* flying = new ui::ImageView;
    // Measured before showMode hides the pager, and placed just above the picture view, so the
    // copy covers both modes but stays under the bar.
    flying->setFrame(cardGuard->contentView()->convertRectTo(cardGuard->coverImageView()->frame(), root));
    flying->setBackgroundColor(style::store::kIndicatorVeil);
    flying->setImage(cardGuard->coverImageView()->image());
    root->insertSubviewAbove(flying, self->m_picture->view());

    self->showMode(false);
    ui::ImageView* rowCover = rowGuard->coverImageView();
    // The row's cover stays invisible while the copy approaches. Its return is on a timer of its
    // own, guarded because the cell may be deleted first.
    rowCover->setAlpha(0);
    QPointer<ui::ImageView> coverGuard(rowCover);
    dispatchAfter(kRowCoverHiddenMs, [coverGuard] {
      if (coverGuard) coverGuard->setAlpha(1);
    });
    QRectF end = rowGuard->contentView()->convertRectTo(rowCover->frame(), root);
    end.setHeight(end.width());
    QPointer<ui::ImageView> flyingGuard(flying);
    ui::Animator::animate(
        kToListSeconds,
        [flying, end] {
          flying->setFrame(end);
          flying->setAlpha(0);
        },
        [self, flyingGuard](bool) {
          if (flyingGuard) {
            flyingGuard->setHidden(true);
            flyingGuard->removeFromSuperview();
            flyingGuard->deleteLater();
          }
          if (self) self->setChildrenTouchable(true);
        });
  });
}

}  // namespace zq
