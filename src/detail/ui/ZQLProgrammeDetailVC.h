#pragma once
// The screen in which every programme opens: under the app's bar (title, back, now-playing
// item and a download entry while audios of the programme still download) a two-title
// segment bar over a horizontal pager with the detail-and-comment page (page 0) and the
// audio list page (page 1). It loads the programme's detail through page 0's model and
// shows the loading view until both the detail and the list have ended, an error view
// with a retry when the detail fails, and the missing-resource view when the service says
// the programme is gone. List settings given by callers pass through to the list page.
#include "API/ZQError.h"
#include "account/CheckAccountLogin.h"
#include "platform/ui/ScrollView.h"
#include "screen/ui/ZQBaseVC.h"
#include "screen/ui/ZQScreenHooks.h"
#include "widgets/ui/segments/ZQSegement.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace zq::ui {
class Label;
}

namespace zq {

class ZQErrorView;
class ZQLProgrammeContentListVC;
class ZQLProgrammeDetailAndCommentVC;
class ZQNavigationBarPlayingButton;
class ZQProgramme;
class ZQProgrammeAudio;
class ZQScrollView;

class ZQLProgrammeDetailVC : public ZQBaseVC,
                             public ZQDidPresentAware,
                             public ZQViewControllerEqualbeProtocol,
                             public ZQNeedHiddenViews,
                             public ZQSegementDelegate,
                             public ui::ScrollViewDelegate {
  Q_OBJECT
 public:
  // The usage-track view ids of the two pages.
  static constexpr int kDetailPageTrack = 35;
  static constexpr int kListPageTrack = 36;

  explicit ZQLProgrammeDetailVC(std::shared_ptr<ZQProgramme> programme, QObject* parent = nullptr);
  ~ZQLProgrammeDetailVC() override;

  std::shared_ptr<ZQProgramme> programme() const { return m_programme; }
  // Page 0 is gone once the missing-resource view has shown.
  ZQLProgrammeDetailAndCommentVC* detailAndCommentVC() const;
  ZQLProgrammeContentListVC* contentListVC() const;

  // The page shown each time the screen comes into view (0 unless the caller sets it).
  int viewIndex() const { return m_viewIndex; }
  void setViewIndex(int index) { m_viewIndex = index; }
  bool didPresentVC() const { return m_didPresent; }
  void setDidPresentVC(bool didPresent) override { m_didPresent = didPresent; }
  bool isLoadDataSuccess() const { return m_isLoadDataSuccess; }

  // Pass-through to the list page's model.
  std::shared_ptr<ZQProgrammeAudio> autoPlayingAudio() const;
  void setAutoPlayingAudio(std::shared_ptr<ZQProgrammeAudio> audio);
  bool playHistoryOrFirst() const;
  void setPlayHistoryOrFirst(bool on);
  qint64 contentDisplayListType() const;
  void setContentDisplayListType(qint64 type);
  qint64 contentActuallyListType() const;
  void setContentActuallyListType(qint64 type);

  bool isSameVC(ui::ViewController* other) const override;

  // Shows that page now; with `changeType`, a downloaded list goes back to the online one.
  void scrollToVisibleAreaByIndex(int index);
  void scrollToVisibleAreaByIndex(int index, bool changeType);
  void handleAdsViewWithSegmentIndex(int index);
  void loadContentListData();
  void refreshContentListTable();

  void loadProgrammeData();
  void showNoDataView();
  // The missing-resource view; reading it creates it (hidden) when it does not exist yet.
  ZQErrorView* noDataView();
  QList<ui::View*> zqr_needHiddenViews() override;

  // The download entry: with `knownDownloading` shown and animated; otherwise shown while
  // the programme has unfinished downloads. Decided on the next turn of the main queue.
  void checkDownloadingEnterBarItemStatus(bool knownDownloading);
  bool isDownloadingEntryShown() const;
  // Asks the audio list to reload and scroll to the playing audio.
  void onTitleTouch();
  // Leaves the screen (pops it from its navigation stack).
  void onBackButtonClicked();

  void playerStateDidChanged();
  void playerDidFinishPlayOneTrack() {}
  // Whether the playing audio (0), the next (1) or the previous one (2) in the list is
  // downloaded; NO for any other selector and when the player holds another programme.
  bool checkPlayItemIsLocal(quint64 selector) const;

  ZQSegement* segement() const { return m_segement; }
  ZQScrollView* scrollView() const { return m_scrollView; }
  ui::Label* navTitleLabel() const { return m_navTitleLabel; }
  ZQNavigationBarPlayingButton* downloadBarItem() const;

  // Page reports to the usage tracker go through here as well, for whoever watches them.
  using TrackObserver = std::function<void(int viewId, qint64 programmeId)>;
  static void setUsageTrackObserver(TrackObserver observer);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  void segement(ZQSegement* segement, int index, bool animated) override;
  void scrollViewDidEndDecelerating(ui::ScrollView* scrollView) override;

 private:
  void initNavigationBar();
  void createContentViews();
  void registerNotificatoinEvent();
  void onDetailLoaded();
  void onDetailFailed(const ZQErrorPtr& error);
  void setPagesAcceptTouches(bool on);
  void recordPageTrack(int index);
  void evaluateDownloadEntry(bool knownDownloading);
  void releasePage(ui::ViewController* page);
  qint64 programmeId() const;

  std::shared_ptr<ZQProgramme> m_programme;
  QPointer<ZQLProgrammeDetailAndCommentVC> m_detailAndCommentVC;
  QPointer<ZQLProgrammeContentListVC> m_contentListVC;
  ZQSegement* m_segement = nullptr;
  ZQScrollView* m_scrollView = nullptr;
  ui::Label* m_navTitleLabel = nullptr;
  QPointer<ZQNavigationBarPlayingButton> m_downloadBarItem;
  QPointer<ZQErrorView> m_noDataView;
  int m_viewIndex = 0;
  bool m_didPresent = false;
  bool m_isLoadDataSuccess = false;
  bool m_downloadEntryShown = false;
};

}  // namespace zq
