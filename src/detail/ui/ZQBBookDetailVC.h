#pragma once
// The screen in which every audiobook opens: under the app's bar a two-item segment bar
// and a horizontal pager with the book's information and comments (page 0) and its
// chapter list (page 1). It loads the book through the book loader, hands the detail to
// both pages, asks for the first chapter page the list shows, and decides what shows
// while loading, when loading fails and when the book is gone from the service. Its bar
// carries the book name (a tap scrolls the list to the playing chapter), the now-playing
// item and a download item shown while chapters of the book still download.
#include "API/ZQError.h"
#include "account/CheckAccountLogin.h"
#include "platform/ui/ScrollView.h"
#include "screen/ui/ZQBaseVC.h"
#include "widgets/ui/segments/ZQSegement.h"
#include "widgets/ui/status/ZQErrorView.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace zq::ui {
class Label;
}

namespace zq {

class ZQBook;
class ZQBookDetail;
class ZQBookInfoAndCommentVC;
class ZQBookSectionListVC;
class ZQLoadingWaitingView;
class ZQNavigationBarPlayingButton;
class ZQScrollView;
class ZQSection;

class ZQBBookDetailVC : public ZQBaseVC,
                        public ZQDidPresentAware,
                        public ZQViewControllerEqualbeProtocol,
                        public ZQSegementDelegate,
                        public ui::ScrollViewDelegate {
  Q_OBJECT
 public:
  // The usage-track view ids of the two pages.
  static constexpr int kInfoPageTrack = 24;
  static constexpr int kSectionPageTrack = 25;

  // A detail, the list type the chapter list opens with (0 online, 1 downloaded) and
  // the chapter to play once the list has chapters.
  explicit ZQBBookDetailVC(std::shared_ptr<ZQBookDetail> detail, qint64 sectionListType = 0,
                           std::shared_ptr<ZQSection> playSection = nullptr, QObject* parent = nullptr);
  // A book known by its list fields; the screen loads the rest itself.
  explicit ZQBBookDetailVC(std::shared_ptr<ZQBook> book, QObject* parent = nullptr);
  ~ZQBBookDetailVC() override;

  // The book the screen was made with (the detail itself when made from a detail).
  std::shared_ptr<ZQBook> book() const { return m_book; }
  std::shared_ptr<ZQBookDetail> bookDetail() const { return m_detail; }
  // The chapter list's current list type.
  qint64 sectionListType() const;
  std::shared_ptr<ZQSection> playSection() const;

  // The page shown whenever the screen comes into view (0 unless the caller sets it).
  int viewIndex() const { return m_viewIndex; }
  void setViewIndex(int index) { m_viewIndex = index; }
  // Shows that page now (pager and segment bar).
  void scrollToVisibleAreaByIndex(int index);
  void scrollToVisibleAreaByIndex(int index, int changeType);
  // The page shown now.
  int selectedPageIndex() const;

  bool didPresentVC() const { return m_didPresent; }
  void setDidPresentVC(bool didPresent) override { m_didPresent = didPresent; }
  bool isSameVC(ui::ViewController* other) const override;

  // Re-evaluates the download item; any thread (the work runs on the main thread).
  void checkDownloadingEnterBarItemStatus(bool knownDownloading);

  // The missing-book view; reading it creates it (hidden) when it does not exist yet.
  ZQErrorView* noDataView();
  ZQLoadingWaitingView* loadingWaitingView() const { return m_loadingView; }
  ZQSegement* segement() const { return m_segement; }
  ZQScrollView* scrollView() const { return m_scrollView; }
  ZQBookInfoAndCommentVC* bookInfoAndCommentVC() const { return m_infoVC; }
  ZQBookSectionListVC* bookSectionListVC() const { return m_listVC; }
  ui::Label* titleLabel() const { return m_titleLabel; }
  ZQNavigationBarPlayingButton* downloadBarItem() const { return m_downloadBarItem; }

  // Usage tracks of the two pages go through here as well, for whoever watches them.
  using TrackObserver = std::function<void(int viewId, qint64 bookId)>;
  static void setUsageTrackObserver(TrackObserver observer);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  void segement(ZQSegement* segement, int index, bool animated) override;
  void scrollViewDidEndDecelerating(ui::ScrollView* scrollView) override;

 private:
  void createPages(qint64 listType);
  void buildNavigationBar();
  void buildContent();
  void loadBookData();
  void onDetailDelivered(const std::shared_ptr<ZQBookDetail>& detail);
  void onDetailFailed(const ZQErrorPtr& error);
  void onSectionsDelivered(const QList<std::shared_ptr<ZQSection>>& sections);
  void onSectionsFailed(const ZQErrorPtr& error);
  void processWithBookOffLine();
  void setupNavTitle();
  void refreshSegmentTitleWithSectionlistType(qint64 type);
  void setPagesAcceptTouches(bool on);
  void showLoading(bool show);
  void recordPageTrack(int index);
  void applyBannerRule(int index);
  void evaluateDownloadItem(bool knownDownloading);
  void layoutBarItems();
  qint64 bookId() const;

  std::shared_ptr<ZQBook> m_book;
  std::shared_ptr<ZQBookDetail> m_detail;
  QPointer<ZQErrorView> m_noDataView;  // the view tree may own it
  ZQLoadingWaitingView* m_loadingView = nullptr;
  ZQSegement* m_segement = nullptr;
  ZQScrollView* m_scrollView = nullptr;
  ZQBookInfoAndCommentVC* m_infoVC = nullptr;
  ZQBookSectionListVC* m_listVC = nullptr;
  ui::Label* m_titleLabel = nullptr;
  ZQNavigationBarPlayingButton* m_playingBarItem = nullptr;
  ZQNavigationBarPlayingButton* m_downloadBarItem = nullptr;
  bool m_didPresent = false;
  int m_viewIndex = 0;
};

}  // namespace zq
