/*
 * Shows the parent's books as a pager of cards and drives what surrounds them from the scroll
 * offset. scrollViewDidScroll picks the centred page and from it the background cover and the
 * counter, while contentOffsetChanged watches the pull past the last card and moves the spinner.
 * Loads are asked of the parent, by that pull or when the last card is built, and come back as a
 * start note, a finish note and reloadWithData. m_isLoading locks the spinner from the release
 * until finishLoading has returned it. The card at rest is reported to the parent for the next
 * mode switch.
 */
#include "store/ui/boutique/ZQBoutiquePictureVC.h"

#include <QPointer>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "app/ZQTools.h"
#include "base/BlurCover.h"
#include "base/ImageWebCache.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "models/ZQBookDetail.h"
#include "models/ZQBoutiqueBook.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/LoadingView.h"
#include "store/ui/boutique/ZQAnimatedCollectionCell.h"
#include "store/ui/boutique/ZQAnimatedCollectionView.h"
#include "store/ui/boutique/ZQBoutiqueArt.h"
#include "store/ui/ZQStoreStyle.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/banners/ZQNewPageControl.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ErrorView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq {

namespace {
constexpr double kSpinnerSize = 22;
constexpr double kPageBarHeight = 21;
// With kLeastSpinMs at 1200, a turn of 0.6 s leaves time for two full turns.
constexpr double kSpinTurnSeconds = 0.6;
constexpr double kReturnSeconds = 0.5;
const QString kRotateKey = QStringLiteral("rotate");
const QString kAllLoaded = QStringLiteral("已全部加载完，没有更多了");

qint64 nowMs() { return Clock::current()->mediaTimeMs(); }
}  // namespace

ZQBoutiquePictureVC::ZQBoutiquePictureVC(QObject* parent) : ZQBaseVC(parent) { registerBoutiqueArt(); }

// The pager's offset observer is tied to this screen and goes with it.
ZQBoutiquePictureVC::~ZQBoutiquePictureVC() {
  if (isViewLoaded()) NotificationCenter::defaultCenter().removeObserver(this);
}

ZQBoutiqueViewController* ZQBoutiquePictureVC::boutique() const {
  return qobject_cast<ZQBoutiqueViewController*>(parentViewController());
}

bool ZQBoutiquePictureVC::fromMyParent(const Notification& note) const {
  const auto* load = qobject_cast<const ZQBoutiqueLoadNote*>(note.object);
  return load && load->screen && load->screen == boutique();
}

void ZQBoutiquePictureVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  ui::View* root = view();
  const QRectF bounds = root->bounds();
  const double screenWidth = Device::profile().width;
  root->setBackgroundColor(style::store::kPictureBackdrop);

  m_blur = new ui::ImageView;
  m_blur->setFrame(bounds);
  m_blur->setContentMode(ui::ContentMode::ScaleAspectFill);
  m_blur->setClipsToBounds(true);
  // Half a turn about the centre maps the full-size frame onto itself, so the screen stays
  // covered.
  m_blur->setTransform(QTransform().rotate(180));
  root->insertSubview(m_blur, 0);

  m_collection = new ZQAnimatedCollectionView(bounds);
  m_collection->registerCardClass(kBoutiqueCardCellId);
  m_collection->setDataSource(this, this);
  m_collection->setDelegate(this, this);
  m_collection->setShowsHorizontalScrollIndicator(false);
  // The dark backing belongs to systems below 8.0 only; the cards lie on the blur.
  m_collection->setBackgroundColor(style::kClear);
  root->addSubview(m_collection);
  m_collection->observeContentOffset(this, [this](const QPointF&, const QPointF& offset) {
    contentOffsetChanged(offset);
  });
  // A release is seen at once, at the offset where the finger let go.
  m_collection->observeDragging(this, [this](bool began) {
    if (!began) contentOffsetChanged(m_collection->contentOffset());
  });

  m_spinner = new ui::ImageView;
  m_spinner->setImage(ui::ImageStore::named(QStringLiteral("boutique_list_icon_loading")));
  // Parked 10 points beyond the right edge. On a screen 375 wide the centre is at x 396, and a
  // full pull of 52 brings it to 344, which leaves 20 points between the icon and the edge. The
  // centre is saved as the home position for contentOffsetChanged and finishLoading.
  m_spinner->setFrame(QRectF(screenWidth + 10, screenWidth + 22, kSpinnerSize, kSpinnerSize));
  m_originalCenter = m_spinner->center();
  root->addSubview(m_spinner);

  auto* bar = new ui::View;
  bar->setFrame(QRectF(0, bounds.height() - kPageBarHeight, bounds.width(), kPageBarHeight));
  bar->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleTopMargin);
  root->addSubview(bar);
  m_pageControl = new ZQNewPageControl(bar->bounds());
  // Ten is a placeholder; reloadWithData sets the real count and shows the control.
  m_pageControl->setNumberOfPages(10);
  m_pageControl->setCurrentPage(0);
  // Nothing to count before the first page: the loading and error states show no "1/10".
  m_pageControl->setHidden(true);
  bar->addSubview(m_pageControl);

  m_navBackground = new ui::ImageView;
  m_navBackground->setImage(ui::ImageStore::named(QStringLiteral("boutique_nev_bg")));
  m_navBackground->setFrame(QRectF(0, 0, bounds.width(), m_navBackground->image().size().height()));
  m_navBackground->setAutoresizingMask(ui::FlexibleWidth);
  m_navBackground->setUserInteractionEnabled(false);
  root->addSubview(m_navBackground);

  auto& center = NotificationCenter::defaultCenter();
  center.addObserver(this, kBoutiqueWillStartLoadMoreData, nullptr,
                     [this](const Notification& note) { handleWillStartToLoadMoreData(note); });
  center.addObserver(this, kBoutiqueDidFinishLoadModeData, nullptr,
                     [this](const Notification& note) { handleDidEndToLoadMoreData(note); });
}

void ZQBoutiquePictureVC::viewDidAppear(bool animated) {
  ZQBaseVC::viewDidAppear(animated);
  m_allowSubViewScroll = !view()->isHidden();
}

void ZQBoutiquePictureVC::viewWillLayoutSubviews() {
  ZQBaseVC::viewWillLayoutSubviews();
  // Views added later, such as the cover the parent flies in during a switch, would otherwise
  // cover the strip.
  if (m_navBackground) view()->bringSubviewToFront(m_navBackground);
}

QList<ui::View*> ZQBoutiquePictureVC::zqr_needHiddenViews() { return {m_spinner, m_blur}; }

void ZQBoutiquePictureVC::reloadWithData(const std::optional<ZQBoutiqueBookList>& books) {
  if (!books || books->isEmpty()) return;
  const bool shows = isViewLoaded() && !view()->isHidden();
  if (m_books.isEmpty()) {
    m_books = *books;
    if (shows) m_collection->reloadData();
  } else {
    // The paths are built from the old count, and the books join m_books before insertItems,
    // because the pager asks numberOfItemsInSection and must find the new total. With 20 held and
    // 20 new the paths run from row 20 to row 39. While hidden only the list grows;
    // switchToPictureVC reloads the pager.
    QList<ui::IndexPath> paths;
    const int n = int(m_books.size());
    for (int i = 0; i < books->size(); ++i) paths << ui::IndexPath{0, n + i};
    m_books.append(*books);
    if (shows) m_collection->insertItems(paths);
  }
  if (m_pageControl) {
    m_pageControl->setNumberOfPages(m_books.size());
    m_pageControl->setHidden(false);
  }
  setBlurCoverImageOnce();
}

// Callers set m_currentCoverUrl to the cover before they call, since the block drops a picture
// when the two differ.
void ZQBoutiquePictureVC::loadBackground(const QString& cover) {
  QPointer<ZQBoutiquePictureVC> self(this);
  // A slow load or blur of an earlier card must not cover the centred card's picture:
  // both steps check that their address is still the one wanted.
  m_blurImageBlock = [self, cover](const ui::Image& image) {
    if (!self || self->m_currentCoverUrl != cover || image.isNull()) return;
    boutique_setBlurImageWithTransition(self->m_blur, image,
                                        [self, cover] { return self && self->m_currentCoverUrl == cover; });
  };
  zq_setNotAutoSetImageWithURL(m_blur, ZQTools::getNewImageUrlWithTail(QStringLiteral("600x600"), cover), ui::Image(),
                               [self](const ui::Image& image, const std::optional<NetError>&, ImageCacheType, const QUrl&) {
                                 if (self && self->m_blurImageBlock) self->m_blurImageBlock(image);
                               });
}

// Runs its body once, for the first book. Without the flag each further page would put the first
// cover back behind whatever card is centred.
void ZQBoutiquePictureVC::setBlurCoverImageOnce() {
  if (m_books.isEmpty() || m_blurCoverOnce) return;
  m_blurCoverOnce = true;
  m_currentCoverUrl = m_books.first()->cover;
  loadBackground(m_currentCoverUrl);
}

void ZQBoutiquePictureVC::scrollViewDidScroll(ui::ScrollView*) {
  if (m_allowSubViewScroll) m_collection->updateImageDisplay();
  const double w = m_collection->frame().width();
  if (w <= 0) return;
  // The page changes when a card passes the middle. With w 375, an offset of 560 gives 747 / 375,
  // so page 1, and 563 gives 750 / 375, so page 2. Truncation towards zero keeps a small pull
  // before the first card, such as -100, on page 0; the range check covers larger ones and an
  // empty list.
  const double page = std::trunc(std::trunc(m_collection->contentOffset().x() + w / 2) / w);
  if (page < 0 || page >= m_books.size()) return;
  const int index = int(page);
  const QString cover = m_books.at(index)->cover;
  if (cover != m_currentCoverUrl) {
    m_currentCoverUrl = cover;
    loadBackground(cover);
  }
  if (m_pageControl->currentPage() != index) m_pageControl->setCurrentPage(index);
}

int ZQBoutiquePictureVC::numberOfItemsInSection(ui::CollectionView*, int) { return int(m_books.size()); }

ui::CollectionViewCell* ZQBoutiquePictureVC::cellForItemAtIndexPath(ui::CollectionView* collection,
                                                                   const ui::IndexPath& p) {
  auto* card = collection->dequeueReusableCell<ZQAnimatedCollectionCell>(kBoutiqueCardCellId, p);
  if (!card) return collection->dequeueReusableCell(kBoutiqueCardCellId, p);
  if (p.row >= 0 && p.row < m_books.size()) card->setDataSource(m_books.at(p.row));
  if (p.row + 1 == m_books.size()) {
    // The last card asks for the next page once the pager has placed it.
    QPointer<ZQBoutiquePictureVC> self(this);
    // With 20 books this happens at row 19. Building that card again may ask again, which the
    // parent ignores while a load runs or when all is loaded.
    dispatchMain([self] {
      if (self) self->loadMoreData();
    });
  }
  return card;
}

void ZQBoutiquePictureVC::loadMoreData() {
  if (!isViewLoaded() || view()->isHidden()) return;
  if (ZQBoutiqueViewController* parent = boutique()) parent->loadMoreData();
}

void ZQBoutiquePictureVC::contentOffsetChanged(const QPointF& offset) {
  const double x = offset.x();
  const double w = m_collection->frame().width();
  if (x <= w) return;
  // d is the distance pulled past the end: with 20 cards of 375 the content is 7500 wide, the last
  // card rests at 7125 with d 0, and 7177 gives 52. It is negative while cards remain to the
  // right.
  const double d = x + w - m_collection->contentSize().width();
  const bool dragging = m_collection->isDragging();
  // 1. The spinner follows the finger in from the right edge.
  if (d >= 0 && d <= kPullDistance && !m_isLoading) {
    m_spinner->setHidden(false);
    m_spinner->setCenter(QPointF(m_originalCenter.x() - d, m_originalCenter.y()));
  }
  // 2. Half a turn against the clock over the first 52 points.
  if (!m_spinner->isHidden() && dragging && !m_isLoading) {
    m_spinner->setTransform(QTransform().rotateRadians(-(d / kPullDistance) * M_PI));
  }
  // 3. Held 52 points in.
  if (d > kPullDistance && !m_isLoading) {
    m_spinner->setCenter(QPointF(m_originalCenter.x() - kPullDistance, m_originalCenter.y()));
  }
  // 4. Let go beyond the threshold: load, or only spin when everything is loaded.
  if (d > kPullDistance && !dragging && !m_isLoading) {
    // Set before the request, so the offset changes that follow cannot start a second one. When
    // all is loaded the parent would post no finish note, so finishLoading is called here to bring
    // the spinner home.
    m_isLoading = true;
    m_startLoadingMs = nowMs();
    if (m_isLoadedAllData) finishLoading(true);
    else loadMoreData();
  }
  // 5. Spin while loading once the finger is off.
  if (m_isLoading && !dragging && !m_spinner->layer().hasAnimations()) rotateLoading();
}

void ZQBoutiquePictureVC::rotateLoading() {
  m_spinner->layer().removeAllAnimations();
  auto spin = ui::LayerAnimation::basic(QStringLiteral("transform.rotation.z"));
  spin->fromValue = 0.0;
  spin->toValue = 2 * M_PI;
  spin->duration = kSpinTurnSeconds;
  spin->repeatCount = HUGE_VAL;
  m_spinner->layer().addAnimation(spin, kRotateKey);
}

void ZQBoutiquePictureVC::finishLoading(bool animated) {
  m_isLoading = true;
  // A load that ends 300 ms after the release waits 900 ms more, one that took 1500 ms waits 0.
  // Before the first release there is no start time, and elapsed counts as the full 1200, so
  // nothing waits.
  const qint64 elapsed = m_startLoadingMs ? nowMs() - *m_startLoadingMs : kLeastSpinMs;
  const qint64 wait = std::max<qint64>(0, kLeastSpinMs - elapsed);
  QPointer<ZQBoutiquePictureVC> self(this);
  dispatchAfter(wait, [self, animated] {
    if (!self) return;
    // Read when the delay is over, not at the call: handleDidEndToLoadMoreData sets the flag right
    // after calling finishLoading, so the tip also appears for the load that brought the last
    // page.
    if (self->m_isLoadedAllData) ZQTranslucenceView::showTipsWithTitle(kAllLoaded);
    ui::ImageView* spinner = self->m_spinner;
    if (animated) {
      const QPointF home = self->m_originalCenter;
      ui::Animator::animate(
          kReturnSeconds, [spinner, home] { spinner->setCenter(home); },
          [self](bool) {
            if (!self) return;
            self->m_spinner->layer().removeAllAnimations();
            // Cleared only when the spinner is home, so a new pull cannot move it during the
            // return.
            self->m_isLoading = false;
          });
    } else {
      spinner->setCenter(self->m_originalCenter);
      spinner->layer().removeAllAnimations();
      self->m_isLoading = false;
    }
  });
}

void ZQBoutiquePictureVC::handleWillStartToLoadMoreData(const Notification& note) {
  if (!fromMyParent(note) || !m_books.isEmpty()) return;
  zqr_hideErrorView(view());
  zqr_onlyShowLoadingView(this);
}

void ZQBoutiquePictureVC::handleDidEndToLoadMoreData(const Notification& note) {
  if (!fromMyParent(note)) return;
  const auto* load = qobject_cast<const ZQBoutiqueLoadNote*>(note.object);
  const ZQLoadPageResult result = load->result.value_or(ZQLoadPageResult{});
  zqr_hideLoadingView(this);
  finishLoading(!view()->isHidden());
  m_isLoadedAllData = result.isFinish;
  zqr_hideErrorView(view());
  // With books on screen the parent reports the error as a tip instead, so the cards stay in view.
  if (result.err && m_books.isEmpty()) {
    QPointer<ZQBoutiquePictureVC> self(this);
    zqr_showErrorViewWithRefreshBlock(view(), [self] {
      if (self) self->loadMoreData();
    });
  }
}

void ZQBoutiquePictureVC::reportRestingCard() {
  // At rest one card fills the pager; a neighbour that only touches its edge is not it.
  const QRectF shown = m_collection->bounds();
  ui::IndexPath resting = m_collection->indexPathForItemAtPoint(shown.center());
  if (!resting.isValid()) {
    const QList<ui::IndexPath> visible = m_collection->indexPathsForVisibleItems();
    if (visible.isEmpty()) return;
    resting = *std::min_element(visible.begin(), visible.end(), [](const auto& a, const auto& b) { return a.row < b.row; });
  }
  if (ZQBoutiqueViewController* parent = boutique()) parent->setCurrentIndexPath(resting);
}

void ZQBoutiquePictureVC::scrollViewDidEndDragging(ui::ScrollView*, bool decelerate) {
  // When the pager still glides, scrollViewDidEndDecelerating reports instead.
  if (!decelerate) reportRestingCard();
}

void ZQBoutiquePictureVC::scrollViewDidEndDecelerating(ui::ScrollView*) { reportRestingCard(); }

void ZQBoutiquePictureVC::didSelectItemAtIndexPath(ui::CollectionView*, const ui::IndexPath& p) {
  if (p.row < 0 || p.row >= m_books.size()) return;
  auto detail = std::make_shared<ZQBookDetail>();
  detail->bId = m_books.at(p.row)->bookId.value_or(0);
  if (ui::NavigationController* nav = navigationController())
    nav->pushViewController(new ZQBBookDetailVC(detail, 0, nullptr), true);
}

}  // namespace zq
