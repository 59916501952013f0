#pragma once
// The account tab's first screen: the header (avatar and name or a login prompt, the
// daily sign-in button, the dynamics, follows, fans and messages counters) above the list
// of entries (membership, wallet, tickets, points, free data, received tips, the
// try-new-version page, help, the review page, about, settings). It keeps the subtitles,
// marks and badges current, refreshes the profile, runs the daily sign-in, opens the
// screen behind every entry and counter, and lays the first-use guide over the window
// until it has been touched once.
#include <QPointer>
#include <QStringList>

#include "mine/ui/ZQAccountHeaderView.h"
#include "mine/ui/ZQAccountIndicateView.h"
#include "pay/ui/ZQDailySignVC.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"

namespace zq {

struct Notification;
class ZQMineItemCell;
class ZQRecommendAnnVC;
class ZQRectButton;

inline constexpr const char* kAccountViewIndicateViewDidShow = "kAccountViewIndicateViewDidShow";
inline constexpr const char* kHideFreeFlowNewFlagKey = "kHideFreeFlowNewFlagKey";

class ZQAccountVC : public ZQBaseVC,
                    public ui::TableViewDataSource,
                    public ui::TableViewDelegate,
                    public ZQDailySignVCDelegate {
  Q_OBJECT
 public:
  enum RowKind {
    kGapRow = 0,
    kVipRow = 1,
    kWalletRow = 2,
    kTicketRow = 3,
    kPointsRow = 4,
    kFreeFlowRow = 5,
    kRewardRow = 6,
    kTryVersionRow = 7,
    kHelpRow = 8,
    kReviewRow = 9,
    kAboutRow = 10,
    kSettingsRow = 11,
  };
  static constexpr double kGapHeight = 10;
  static constexpr double kItemHeight = 53;
  static constexpr qint64 kSignTaskId = 6;
  static constexpr quint64 kFreeFlowChannel = 10001;

  explicit ZQAccountVC(QObject* parent = nullptr);
  ~ZQAccountVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  ui::TableView* tableView();
  ZQAccountHeaderView* headerView();
  ZQAccountIndicateView* indicatePageView() const { return m_indicatePageView; }
  const QStringList& cellTitles() const { return m_cellTitles; }
  const QStringList& cellImags() const { return m_cellImags; }
  const QList<qint64>& cellTypes() const { return m_cellTypes; }
  // "开通" for nobody and for non-members, "续费" for a fee type above 2.
  QString vipStateString() const;
  // The points row reads the same whatever the extra information says.
  QString integralString() const { return QStringLiteral("做任务，赚积分，兑换会员"); }
  // The points text the extra information chose; kept, not shown.
  QString keptIntegralString() const { return m_integralString; }
  QString readingTicket() const { return m_readingTicket; }
  quint64 unreadHelpMsgCount() const { return m_unreadHelpMsgCount; }
  qint64 unreadCommentCount() const { return m_unreadCommentCount; }
  qint64 unreadNotificationCount() const { return m_unreadNotificationCount; }
  qint64 unreadLetterCount() const { return m_unreadLetterCount; }
  void setUnreadCommentCount(qint64 count) { m_unreadCommentCount = count; }
  void setUnreadNotificationCount(qint64 count) { m_unreadNotificationCount = count; }
  void setUnreadLetterCount(qint64 count) { m_unreadLetterCount = count; }
  bool isNeedUpdateUserInfo() const { return m_needUpdateUserInfo; }
  bool isLogin() const;
  // The recommended-announcers chooser laid over the window after a login that asks for
  // it, while it shows.
  ZQRecommendAnnVC* recommendAnnVC() const;

  void setupData();
  void updateUserInfo();
  void updateExtralInfo();
  void doDailySignTask();
  // The messages screen's segment to open: 0 letters, 1 notices, 2 comments.
  qint64 messageSegmentToOpen() const;
  // The try-new-version page: the mobile web site's "/exp?…" with every value escaped.
  QString tryNewVersionUrl() const;
  // Whether the row needs the online parameter, the system version and the e-mail.
  static bool systemVersionAtLeast(const QString& version, const QString& minimum);

  void clickHeader();
  void clickTabButton(ZQRectButton* sender);
  void onSignButtonTap();
  void missionButtonDidTap(ui::Button* button) override;
  void pushToPersonCenterWithTag(qint64 tag);
  void pushToMessageCenterWihtButton(ZQRectButton* sender);
  void didSelectTryNewVersion();
  void presentLoginVC();

  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_cellTitles.size()); }
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  // Fills an item cell for `row`, first putting back what an earlier row changed.
  void configureItemCell(ZQMineItemCell* cell, int row);
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

 private:
  void initNavigationBar();
  void registerNotification();
  void checkUnreadMessageOrFans();
  void setupIndicatePage();
  void handleForLoginNotification();
  void handleMessageCountChange();
  void handleFeedbackCheck(const Notification& notification);
  void push(ui::ViewController* vc);
  // A screen that another part of the app builds, not there yet: the base screen's page.
  void showAnnouncerGuideIfNeeded();
  void removeAnnouncerGuide();

  qint64 m_unreadCommentCount = 0;
  qint64 m_unreadNotificationCount = 0;
  qint64 m_unreadLetterCount = 0;
  bool m_needUpdateUserInfo = false;
  QPointer<ui::TableView> m_tableView;
  QPointer<ZQAccountHeaderView> m_headerView;
  QStringList m_cellTitles;
  QStringList m_cellImags;
  QList<qint64> m_cellTypes;
  QString m_integralString;
  QString m_readingTicket;
  quint64 m_unreadHelpMsgCount = 0;
  QPointer<ZQNavigationBarPlayingButton> m_searchBarItem;
  QPointer<ZQAccountIndicateView> m_indicatePageView;
  QPointer<ZQRecommendAnnVC> m_recommendAnnVC;
};

}  // namespace zq
