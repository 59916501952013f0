/*
 * Lists the missions by group and carries out the one the user picks. A tap on a row's button, or
 * on the row itself for missions allowed without login, leads to performMission, which checks
 * login and network and then claims the points or opens the matching screen. Rewards are requested
 * through doTaskWithTaskID, which reloads the list after success. The timed web page spans two
 * visits to this screen: opening it starts a tick count for m_executingMission, and viewWillAppear
 * later stops the count and claims the reward if it is high enough.
 */
#include "pay/ui/ZQMissionListVC.h"

#include <QPointer>
#include <QUrl>
#include <cmath>

#include "API/ZQClientInfo.h"
#include "API/ZQError.h"
#include "API/ZQMissionListApi.h"
#include "API/ZQNetManager.h"
#include "API/ZQUserFinishTaskApi.h"
#include "account/ZQUDIDTools.h"
#include "account/ZQUserManager.h"
#include "account/ui/login/ZQLoginViewController.h"
#include "account/ui/profile/ZQPersonalInfoVC.h"
#include "account/ui/security/ZQAccountSecurityVC.h"
#include "account/ui/security/ZQSocialBindingVC.h"
#include "models/ZQLaunchAd.h"
#include "pay/ui/ZQDailySignVC.h"
#include "pay/ui/ZQMissionRightAccessoryDetailCell.h"
#include "pay/ui/ZQMissionSectionHeaderView.h"
#include "pay/ui/ZQMissionsArt.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "reader/framework/ui/navigation/ZQRBookStoreNavigationControllerStacks.h"
#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"
#include "reader/payment/ui/ZQRRechargeVC.h"
#include "reader/payment/ui/ZQRRechargeVM.h"
#include "screen/ui/ZQShell.h"
#include "tracking/report/ZQStatisticsManager.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
const QString kMissionButtonCellId = QStringLiteral("ZQMissionRightAccessoryButtonCell");
const QString kMissionDetailCellId = QStringLiteral("ZQMissionRightAccessoryDetailCell");
const QString kMissionHeaderId = QStringLiteral("ZQMissionSectionHeaderView");
constexpr qint64 kMissionTypeAnonymous = 3;  // may be done logged out; pings its statistic
constexpr qint64 kMissionStateClaim = 1;
constexpr qint64 kMissionStateFinished = 2;
// A mission with this publishType gets a button only while its reward can be claimed.
constexpr qint64 kMissionNothingToDo = -1;
constexpr qint64 kMissionAdType = 11;
constexpr qint64 kMissionAdStatistics = 15;

// Decides in performMission what a mission opens. Both ad types open a web page, but only the
// timed one starts the tick count, and only the user one adds the user and client details to the
// address.
enum MissionPublishType : qint64 {
  kPublishPersonalInfo = 39,
  kPublishAccountSecurity = 40,
  kPublishSocialBinding = 41,
  kPublishRecharge = 42,
  kPublishTimedAd = 43,
  kPublishDailySign = 47,
  kPublishUserAd = 48,
};

// Percent-encoding yields plain ASCII, so the Latin-1 conversion loses nothing; separators such as
// "&" and ":" inside a value are encoded and cannot split the query.
QString missionListEncode(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// Appends `pairs` to `url` as query text: "?" when it has no query, "&" when its query
// does not already end in a separator.
QString missionListAppendQuery(const QString& url, const QString& pairs) {
  // Adding "k=1" turns "page" into "page?k=1", "page?" into "page?k=1" and "page?x=2" into
  // "page?x=2&k=1".
  if (!url.contains(QLatin1Char('?'))) return url + QLatin1Char('?') + pairs;
  if (url.endsWith(QLatin1Char('?')) || url.endsWith(QLatin1Char('&'))) return url + pairs;
  return url + QLatin1Char('&') + pairs;
}

// The device identifier as the partner reads it: "<name>:<identifier>", "idfa" without a
// name of its own.
QString missionListDeviceParam(const QString& name) {
  const QString key = name.isEmpty() ? QStringLiteral("idfa") : missionListEncode(name);
  // The colon is added after encoding, so it stays literal while one inside the name would become
  // "%3A".
  return key + QLatin1Char(':') + missionListEncode(ZQUDIDTools::UDID());
}

QString missionListPointsText(const QString& name, qint64 points) {
  return QStringLiteral("%1\n积分+%2").arg(name).arg(points);
}
}  // namespace

ZQMissionListVC::ZQMissionListVC(QObject* parent) : ZQPointsChildVC(parent) { registerMissionsArt(); }

// The timer's callback uses a plain this pointer, so it must not tick after the object is gone.
ZQMissionListVC::~ZQMissionListVC() { stopAdTimer(); }

void ZQMissionListVC::setupTableView(ui::TableView* table) {
  table->setSeparatorColor(style::kSeparator);
  // Registered under the identifiers used when cells and headers are dequeued; the two have to
  // stay in step.
  table->registerCellClass<ZQMissionRightAccessoryButtonCell>(kMissionButtonCellId);
  table->registerCellClass<ZQMissionRightAccessoryDetailCell>(kMissionDetailCellId);
  table->registerHeaderFooterClass<ZQMissionSectionHeaderView>(kMissionHeaderId);
}

// ---- loading ----

void ZQMissionListVC::loadData() {
  // The parent hears of a start only when missions are already listed; the finish or error is
  // reported for a first load as well.
  if (!m_dataSource.isEmpty()) callParentVCMethodLoadStart();
  auto api = std::make_shared<ZQMissionListApi>();
  QPointer<ZQMissionListVC> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self](ZQRequest& request) {
        if (!self) return;
        self->showGroups(static_cast<ZQMissionListApi&>(request).groups);
        // The balance is fetched again with the list, so the stored figure replaces the points
        // that changeDisplayedPoints added on screen.
        if (ZQPointsBalanceHolder* holder = self->balanceHolder()) holder->loadUserExtralInfo();
        self->callParentVCMethodLoadFinish();
      },
      [self](ZQRequest&) {
        if (self) self->callParentVCMethodLoadErrorOccur();
      });
}

void ZQMissionListVC::showGroups(ZQList<ZQMissionGroup> groups) {
  m_dataSource = std::move(groups);
  tableView()->reloadData();
  // Comes after reloadData because the content size depends on the new rows.
  syncParentContentSize();
}

// ---- table ----

std::shared_ptr<ZQMissionSingle> ZQMissionListVC::missionAtIndexPath(const ui::IndexPath& path) const {
  // Gives null for a section or row outside the current list and for a null group. Callers need
  // this because a cell keeps the path it was bound with, while the list may since have been
  // replaced by a shorter one.
  if (path.section < 0 || path.section >= m_dataSource.size() || !m_dataSource.at(path.section)) return nullptr;
  const ZQList<ZQMissionSingle>& missions = m_dataSource.at(path.section)->missions;
  if (path.row < 0 || path.row >= missions.size()) return nullptr;
  return missions.at(path.row);
}

int ZQMissionListVC::numberOfRowsInSection(ui::TableView*, int section) {
  if (section < 0 || section >= m_dataSource.size() || !m_dataSource.at(section)) return 0;
  return int(m_dataSource.at(section)->missions.size());
}

ui::TableViewCell* ZQMissionListVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  const std::shared_ptr<ZQMissionSingle> mission = missionAtIndexPath(path);
  // State 1 gives a button whatever the publishType, and state 2 gives plain text. Any other state
  // depends on the publishType: state 0 with 39 gives a button, state 0 with -1 gives text.
  const bool acting = mission && (mission->state == kMissionStateClaim || mission->publishType != kMissionNothingToDo) &&
                      mission->state != kMissionStateFinished;
  ZQMissionCell* cell = nullptr;
  if (acting) cell = table->dequeueReusableCell<ZQMissionRightAccessoryButtonCell>(kMissionButtonCellId, path);
  else cell = table->dequeueReusableCell<ZQMissionRightAccessoryDetailCell>(kMissionDetailCellId, path);
  if (!cell) return table->dequeueReusableCell(kMissionDetailCellId, path);
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  if (mission) bindDataToCell(*mission, cell, path);
  return cell;
}

void ZQMissionListVC::bindDataToCell(const ZQMissionSingle& mission, ZQMissionCell* cell, const ui::IndexPath& path) {
  cell->title()->setText(mission.name);
  cell->desc()->setText(mission.desc);
  cell->reward()->setText(QStringLiteral("积分+%1").arg(mission.integral));
  cell->setIndexPath(path);
  if (auto* button = qobject_cast<ZQMissionRightAccessoryButtonCell*>(cell)) {
    // The button's taps come back through doActionButtonDidTap, which finds the mission by the
    // path stored just above.
    button->setDelegate(this, this);
    button->doActionButton()->setTitle(mission.showText, ui::StateNormal);
    // Set on every binding, since a reused cell may bring a button that was disabled for its
    // earlier row.
    button->doActionButton()->setEnabled(true);
  } else if (auto* detail = qobject_cast<ZQMissionRightAccessoryDetailCell*>(cell)) {
    detail->stateText()->setText(mission.showText);
    detail->stateText()->setTextColor(mission.state == 0 ? style::kOrange : style::kTextLightGrey);
  }
  // The widths of the name and reward are measured from their texts, so new texts need a new
  // layout.
  cell->setNeedsLayout();
}

double ZQMissionListVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) { return ZQMissionCell::kHeight; }

double ZQMissionListVC::heightForHeaderInSection(ui::TableView*, int) { return ZQMissionSectionHeaderView::kHeight; }

// The smallest positive normal double, not a negative value: practically no footer, yet not
// exactly zero.
double ZQMissionListVC::heightForFooterInSection(ui::TableView*, int) { return std::numeric_limits<double>::min(); }

ui::View* ZQMissionListVC::viewForHeaderInSection(ui::TableView* table, int section) {
  auto* header = table->dequeueReusableHeaderFooterView<ZQMissionSectionHeaderView>(kMissionHeaderId);
  if (header && section >= 0 && section < m_dataSource.size() && m_dataSource.at(section)) {
    header->title()->setText(m_dataSource.at(section)->groupName);
  }
  return header;
}

void ZQMissionListVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, true);
  const std::shared_ptr<ZQMissionSingle> mission = missionAtIndexPath(path);
  if (!mission) return;
  // Missions that need no login start from a tap anywhere on the row; for the others the row opens
  // the description page and only the button starts them.
  if (mission->type == kMissionTypeAnonymous) {
    performMission(mission);
    return;
  }
  auto* help = ZQShell::shared().webScreen(mission->detailUrl, false);
  push(help);
}

// ---- carrying a mission out ----

void ZQMissionListVC::doActionButtonDidTap(ZQMissionRightAccessoryButtonCell* cell) {
  if (!cell) return;
  if (const std::shared_ptr<ZQMissionSingle> mission = missionAtIndexPath(cell->indexPath())) performMission(mission);
}

void ZQMissionListVC::performMission(const std::shared_ptr<ZQMissionSingle>& mission) {
  // Login is checked before the network, so a logged-out user gets the login screen even when
  // offline. Neither early return touches m_executingMission.
  if (!ZQUserManager::shareUserManager().clientIsLogin() && mission->type != kMissionTypeAnonymous) {
    presentLogin();
    return;
  }
  if (!ZQNetManager::networkIsAvailable()) {
    ZQTranslucenceView::showNetErrorTips();
    return;
  }
  // Remembered beyond this call: the timed page's reward is claimed from it when this screen
  // appears again.
  m_executingMission = mission;
  if (mission->state == kMissionStateClaim) {
    QPointer<ZQMissionListVC> self(this);
    // Copied so that the message can be shown even if the screen or the mission has gone by the
    // time of the reply.
    const QString name = mission->name;
    doTaskWithTaskID(
        mission->missionId,
        [self, name](const std::shared_ptr<ZQDoTaskResult>& result) {
          const qint64 points = result ? result->point : 0;
          ui::ProgressHud::showSuccess(missionListPointsText(name, points));
          if (self) self->changeDisplayedPoints(points);
        },
        [](const ZQError*) { ui::ProgressHud::showError(QStringLiteral("领取失败")); });
    // A claim ends here, so it opens no screen and pings no statistic.
    return;
  }
  switch (mission->publishType) {
    case kPublishPersonalInfo: push(new ZQPersonalInfoVC); break;
    case kPublishAccountSecurity: push(new ZQAccountSecurityVC); break;
    case kPublishSocialBinding: push(new ZQSocialBindingVC); break;
    case kPublishRecharge: {
      ZQShell& shell = ZQShell::shared();
      // The navigation controller is put on the reader's stacks before the reader's recharge
      // screen is pushed onto it.
      if (shell.readerNavigationStacks() && navigationController()) {
        shell.readerNavigationStacks()->pushNavigationController(navigationController());
      }
      auto model = ZQRViewModel::create<ZQRRechargeVM>(shell.readerServices());
      push(new ZQRRechargeVC(model));
      break;
    }
    case kPublishTimedAd:
    case kPublishUserAd: pushAdWebVCWithMiss(mission); break;
    case kPublishDailySign: doDailySignTaskMission(mission); break;
    default: break;
  }
  // Runs after the switch, so a mission with an unlisted publishType opens nothing but can still
  // be counted. Only missions of the anonymous type that have a statistics address are pinged.
  if (m_executingMission && m_executingMission->type == kMissionTypeAnonymous && !m_executingMission->statUrl.isEmpty()) {
    pingStatistic(*m_executingMission);
  }
}

void ZQMissionListVC::doTaskWithTaskID(qint64 taskId, TaskSuccess success, TaskFailure failure) {
  auto api = std::make_shared<ZQUserFinishTaskApi>();
  api->taskId = taskId;
  // Milliseconds in scale but whole seconds in precision: 1700000000.9 becomes 1700000000000.
  api->reqId = qint64(std::floor(Clock::current()->nowSeconds())) * 1000;
  QPointer<ZQMissionListVC> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, success](ZQRequest& request) {
        // The caller's callback comes first, so the points appear before the list is reloaded. It
        // runs even if the screen is gone; only the reload needs it.
        if (success) success(static_cast<ZQUserFinishTaskApi&>(request).taskResult);
        if (self) self->loadData();
      },
      [failure](ZQRequest& request) {
        // A borrowed pointer, possibly null and not to be kept after the callback returns.
        if (failure) failure(request.error().get());
      });
}

void ZQMissionListVC::doDailySignTaskMission(const std::shared_ptr<ZQMissionSingle>& mission) {
  ui::ProgressHud::show(QStringLiteral("正在签到"));
  QPointer<ZQMissionListVC> self(this);
  doTaskWithTaskID(
      mission->missionId,
      [self](const std::shared_ptr<ZQDoTaskResult>& result) {
        ZQDailySignVC* popup = ZQDailySignVC::dailySignVC();
        // A missing result still shows the pop-up, with an empty dictionary, and adds 0 points
        // below.
        popup->setupData(result ? result->attchDict : QMap<QString, QString>());
        // The container hears the pop-up close; without one it shows on its own.
        ui::ViewController* container = self ? self->parentVC() : nullptr;
        auto* delegate = dynamic_cast<ZQDailySignVCDelegate*>(container);
        // Delegate and container are passed together or not at all: if the parent does not
        // implement the delegate interface, both are null.
        popup->showInDelegateVC(delegate, delegate ? container : nullptr);
        ui::ProgressHud::dismiss();
        if (self) self->changeDisplayedPoints(result ? result->point : 0);
      },
      [](const ZQError*) { ui::ProgressHud::dismiss(); });
}

void ZQMissionListVC::pushAdWebVCWithMiss(const std::shared_ptr<ZQMissionSingle>& mission) {
  push(ZQShell::shared().webScreen(constructorAdContentUrlWithMission(mission.get())));
  // Only this type is paid for by time. The statistics event below is sent for both ad types, with
  // the mission's id and name carried in a ZQLaunchAd.
  if (mission->publishType == kPublishTimedAd) startAdTimer();
  auto ad = std::make_shared<ZQLaunchAd>();
  ad->adId = QString::number(mission->missionId);
  ad->adType = kMissionAdType;
  ad->adName = mission->name;
  ZQStatisticsManager::shareManager().statisticsWithType(kMissionAdStatistics, ad);
}

void ZQMissionListVC::pingStatistic(const ZQMissionSingle& mission) {
  const QUrl url(constructorAdStatisticUrlWithMission(&mission), QUrl::TolerantMode);
  // Only a web address is asked; the answer is of no interest and nothing is retried.
  if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) return;
  HttpRequest request;
  request.path = url.toString(QUrl::FullyEncoded);
  request.jsonMode = JsonMode::None;
  request.useCookies = false;
  // Bypasses the cache so that a repeated ping goes out again and is not answered locally.
  request.cachePolicy = CachePolicy::ReloadIgnoringCache;
  HttpClient::shared().start(request, nullptr, nullptr);
}

QString ZQMissionListVC::constructorAdContentUrlWithMission(const ZQMissionSingle* mission) {
  if (!mission) return QString();
  QString url = mission->openUrl;
  // An empty address stays empty here instead of becoming a bare query. With openParam set and no
  // openName, "page?x=1" becomes "page?x=1&idfa:<identifier>".
  if (mission->openParam && !url.isEmpty()) url = missionListAppendQuery(url, missionListDeviceParam(mission->openName));
  if (mission->publishType == kPublishUserAd) {
    // Both values go into one two-argument arg call, which replaces the markers in a single pass.
    // Chained calls could mistake the "%2" of an encoded "%20" in the first value for the second
    // marker.
    const QString uid = QString::number(ZQUserManager::shareUserManager().activeUserId());
    url = missionListAppendQuery(url, QStringLiteral("tovu_uid=%1&tovu_ua=userAgent%2")
                                          .arg(missionListEncode(uid), missionListEncode(getZZClientInfo())));
  }
  return url;
}

QString ZQMissionListVC::constructorAdStatisticUrlWithMission(const ZQMissionSingle* mission) {
  if (!mission) return QString();
  QString url = mission->statUrl;
  // Unlike the content address, an empty one is not tested here; performMission pings only when
  // statUrl has text.
  if (mission->statParam) url = missionListAppendQuery(url, missionListDeviceParam(mission->statName));
  return url;
}

// ---- the timed web page ----

void ZQMissionListVC::startAdTimer() {
  // Ends an earlier count first, so two timers cannot raise m_tickCount together.
  stopAdTimer();
  // The timer keeps the page while it runs; it is stopped at the next appearance.
  m_adTmer = Timer::scheduled(
      1000, true, [this](Timer&) { ++m_tickCount; }, TimerMode::Common);
  // Seconds counted for an earlier page must not go towards this one.
  m_tickCount = 0;
}

void ZQMissionListVC::stopAdTimer() {
  // Invalidated as well as released, so it stops ticking even if something else still holds it.
  // m_tickCount is left alone because viewWillAppear reads it afterwards.
  if (m_adTmer && m_adTmer->isValid()) m_adTmer->invalidate();
  m_adTmer.reset();
}

void ZQMissionListVC::viewWillAppear(bool animated) {
  ZQPointsChildVC::viewWillAppear(animated);
  // Stopped before the check, so the count is final when it is compared and time spent on this
  // screen does not add to it.
  stopAdTimer();
  checkTickCountIsMeetRequirement();
}

void ZQMissionListVC::checkTickCountIsMeetRequirement() {
  // Too short a stay claims nothing and shows no message; the count stays until the next timed
  // page sets it to zero.
  if (m_tickCount < kTimedAdSeconds || !m_executingMission) return;
  // Cleared before the request goes out, so that appearing again while it is pending does not
  // claim the reward a second time.
  m_tickCount = 0;
  ui::ProgressHud::show();
  QPointer<ZQMissionListVC> self(this);
  const QString name = m_executingMission->name;
  doTaskWithTaskID(
      m_executingMission->missionId,
      [self, name](const std::shared_ptr<ZQDoTaskResult>& result) {
        const qint64 points = result ? result->point : 0;
        ui::ProgressHud::showSuccess(missionListPointsText(name, points));
        if (!self) return;
        self->m_executingMission.reset();
        self->changeDisplayedPoints(points);
      },
      [self](const ZQError*) {
        ui::ProgressHud::dismiss();
        // A failure forgets the mission too, so the page has to be opened again to earn the
        // reward.
        if (self) self->m_executingMission.reset();
      });
}

// ---- screens ----

void ZQMissionListVC::push(ui::ViewController* screen) {
  // Takes ownership of the screen: without a navigation controller it is deleted, so callers can
  // pass a new one without checking.
  if (ui::NavigationController* nav = navigationController()) nav->pushViewController(screen, true);
  else delete screen;
}

void ZQMissionListVC::presentLogin() {
  // Presented from the containing screen when there is one, since this list may be only a child
  // inside it.
  ui::ViewController* from = parentViewController() ? parentViewController() : this;
  from->presentViewController(new ui::NavigationController(new ZQLoginViewController()), true);
}

}  // namespace zq
