#pragma once
// The picture mode of the premium-picks screen: a full-screen pager of big cards over a
// blurred, upside-down copy of the centred card's cover, a page counter at the bottom, a
// strip behind the bar, and a spinner that slides in from the right edge when the cards
// are dragged past the last one to ask the parent for the next page.
#include <QPointF>
#include <functional>
#include <optional>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "screen/ui/ZQBaseVC.h"
#include "screen/ui/ZQScreenHooks.h"
#include "store/ui/boutique/ZQBoutiqueViewController.h"

namespace zq::ui {
class ImageView;
}

namespace zq {

class ZQAnimatedCollectionView;
class ZQNewPageControl;

inline const QString kBoutiqueCardCellId = QStringLiteral("boutiqueCollectionViewReuseID");

class ZQBoutiquePictureVC : public ZQBaseVC,
                            public ui::CollectionViewDataSource,
                            public ui::CollectionViewDelegate,
                            public ZQNeedHiddenViews {
  Q_OBJECT
 public:
  // How far past the last card a drag must go to load; the spinner's least display time.
  static constexpr double kPullDistance = 52;
  static constexpr qint64 kLeastSpinMs = 1200;

  explicit ZQBoutiquePictureVC(QObject* parent = nullptr);
  ~ZQBoutiquePictureVC() override;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillLayoutSubviews() override;
  QList<ui::View*> zqr_needHiddenViews() override;

  // Appends one page: the new items are inserted (the first page reloads), only while
  // this mode shows.
  void reloadWithData(const std::optional<ZQBoutiqueBookList>& books);
  // Asks the parent for the next page, only while this mode shows.
  void loadMoreData();
  void handleWillStartToLoadMoreData(const Notification& note);
  void handleDidEndToLoadMoreData(const Notification& note);
  // Keeps the spinner in view until kLeastSpinMs after the release, then returns it.
  void finishLoading(bool animated);
  void rotateLoading();
  void setBlurCoverImageOnce();

  ZQAnimatedCollectionView* collectionView() const { return m_collection; }
  bool isAllowSubViewScroll() const { return m_allowSubViewScroll; }
  void setIsAllowSubViewScroll(bool on) { m_allowSubViewScroll = on; }
  const ZQBoutiqueBookList& dataSource() const { return m_books; }
  ui::ImageView* blurImageView() const { return m_blur; }
  ui::ImageView* loadingImageView() const { return m_spinner; }
  ui::ImageView* navBackgroundView() const { return m_navBackground; }
  ZQNewPageControl* pageControl() const { return m_pageControl; }
  bool isLoading() const { return m_isLoading; }
  bool isLoadedAllData() const { return m_isLoadedAllData; }
  QPointF originalCenter() const { return m_originalCenter; }
  QString currentCoverUrl() const { return m_currentCoverUrl; }

  // Collection data source and delegate.
  int numberOfItemsInSection(ui::CollectionView*, int) override;
  ui::CollectionViewCell* cellForItemAtIndexPath(ui::CollectionView* collection, const ui::IndexPath& p) override;
  void didSelectItemAtIndexPath(ui::CollectionView*, const ui::IndexPath& p) override;
  void scrollViewDidScroll(ui::ScrollView*) override;
  void scrollViewDidEndDragging(ui::ScrollView*, bool decelerate) override;
  void scrollViewDidEndDecelerating(ui::ScrollView*) override;

 private:
  ZQBoutiqueViewController* boutique() const;
  bool fromMyParent(const Notification& note) const;
  void contentOffsetChanged(const QPointF& offset);
  // Loads the big variant of `cover` for the background; the result goes in only while
  // `cover` is still the centred card's.
  void loadBackground(const QString& cover);
  void reportRestingCard();

  ui::ImageView* m_navBackground = nullptr;
  ZQAnimatedCollectionView* m_collection = nullptr;
  bool m_allowSubViewScroll = false;
  ZQBoutiqueBookList m_books;
  ui::ImageView* m_blur = nullptr;
  ui::ImageView* m_spinner = nullptr;
  bool m_isLoading = false;
  bool m_isLoadedAllData = false;
  QPointF m_originalCenter;
  QString m_currentCoverUrl;
  ZQNewPageControl* m_pageControl = nullptr;
  std::optional<qint64> m_startLoadingMs;
  std::function<void(const ui::Image&)> m_blurImageBlock;
  bool m_blurCoverOnce = false;
};

}  // namespace zq
