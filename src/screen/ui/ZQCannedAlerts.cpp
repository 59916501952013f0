/*
 * Builds the app's canned alerts and decides whether each may appear. showAlertViewWithType asks
 * the builder of the type for a view, and only when it gets one records the type and puts the view
 * in an overlay. The tap completion later reports the button, writes the user-defaults mark if
 * there is one, and sets the type back to none. That type is the state shared by the builders: a
 * completion that left it set would block later alerts until the app restarts. The data-file alert
 * stays outside this scheme and guards itself with its own pointer.
 */
#include "screen/ui/ZQCannedAlerts.h"

#include <QLoggingCategory>
#include <cmath>

#include "API/ZQFreeFlowManager.h"
#include "API/ZQNetManager.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "app/ZQOnlineParams.h"
#include "mine/ZQSettingManager.h"
#include "models/ZQPlayItem.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimeZone>
#include <algorithm>

namespace zq {

namespace {

constexpr double kFreshSeconds = 86400;
constexpr int kLastOfferDay = 5;

// Hands out a reference, so that builders read the type and completions write it through the same
// call. It lives in memory only and starts as none at each launch.
unsigned& showType() {
  static unsigned type = ZQAlertShowTypeNone;  // main thread only
  return type;
}

QString key(const char* name) { return QString::fromLatin1(name); }
UserDefaults& defaults() { return UserDefaults::standard(); }
QDateTime now() { return Clock::current()->now(); }

// The date in the device's own time zone (the day of the month, month and year).
QDate localDate(const QDateTime& utc) {
  // The zone matters for the day limits: 17:00 UTC on 31 May is 1 June at UTC+8, so the month's
  // offer is already due there. An unknown zone name falls back to the system's local time.
  const QTimeZone zone(Device::profile().timeZone.toUtf8());
  return (zone.isValid() ? utc.toTimeZone(zone) : utc.toLocalTime()).date();
}

// The service is off when the user closed it, when the online parameter is absent, or when it
// reads as 0. Text that is not a number also converts to 0, so "abc" means off and " 1 " means on.
bool freeDataOff() {
  if (defaults().boolForKey(key(kCloseFreeFlowKey))) return true;
  const std::optional<QString> condition = ZQOnlineParams::value(QStringLiteral("FreeFlowCondition"));
  return !condition || condition->trimmed().toLongLong() == 0;
}

bool isUnicom() { return ZQNetManager::shareManager().currentCarrierType() == ZQCarrierChinaUnicom; }
bool offerAllowed() { return isUnicom() && !freeDataOff(); }
bool mobileNetwork() {
  const int status = ZQNetManager::getNetworkStatus();
  // Whatever is neither "none" nor WiFi counts as mobile, including status values added later.
  return status != ZQNetworkNone && status != ZQNetworkWiFi;
}
bool ordered() { return ZQFreeFlowManager::shareManager().localOrder() != nullptr; }

// A date mark within a day of now, either way.
bool isFresh(const char* name) {
  const std::optional<QVariant> value = defaults().objectForKey(key(name));
  if (!value) return false;
  const QDateTime date = defaults().dateForKey(key(name));
  if (!date.isValid()) return false;
  // The absolute value keeps a mark from silencing an alert for long after the clock is set back:
  // a mark two days in the future is 172800 seconds away and no longer fresh. Exactly 86400
  // seconds still is.
  return std::abs(double(date.secsTo(now()))) <= kFreshSeconds;
}

void markNow(const char* name) { defaults().setDate(now(), key(name)); }

void report(const ZQCannedAlerts::TapAction& action, qint64 index, qint64 variant) {
  // An empty action is skipped, so a completion can go on to its mark and its type reset without a
  // check of its own.
  if (action) action(index, variant);
}

ZQAlertView* alert(const QString& title, const QString& message, const QStringList& buttons,
                   ZQAlertView::Completion completion) {
  return new ZQAlertView(title, message, buttons, std::move(completion));
}

const QString kFlowTitle = QStringLiteral("流量消耗提醒");

}  // namespace

unsigned ZQCannedAlerts::currentShowType() { return showType(); }

bool ZQCannedAlerts::showAlertViewWithType(unsigned type, TapAction tapAction) {
  // Only the offers and prompts about the free-data service itself wait for it to be on;
  // the long-listening prompt must show even then, or a long run stops without a word.
  const bool aboutFreeData = type == ZQAlertShowTypeMonthBeginning || type == ZQAlertShowTypeNewVersion ||
                             type == ZQAlertShowTypeChangeCard || type == ZQAlertShowTypeErrorPhoneNumber;
  if (aboutFreeData && freeDataOff()) return false;
  ZQAlertView* view = nullptr;
  switch (type) {
    case ZQAlertShowTypeMonthBeginning: view = showMonthBeginningAlertViewWithTapAction(std::move(tapAction)); break;
    case ZQAlertShowTypeNewVersion: view = showNewVersionAlertViewWithTapAction(std::move(tapAction)); break;
    case ZQAlertShowTypeOnlineDownload: view = showOnlineDownloadAlertViewWithTapAction(std::move(tapAction)); break;
    case ZQAlertShowTypeOnlineListening: view = showOnlineListeningAlertViewWithTapAction(std::move(tapAction)); break;
    case ZQAlertShowTypeChangeCard: view = showChangeCardAlertViewWithTapAction(std::move(tapAction)); break;
    case ZQAlertShowTypeChangeNetwork: view = showChangeNetworkAlertViewWithTapAction(std::move(tapAction)); break;
    case ZQAlertShowTypeErrorPhoneNumber:
      view = showErrorPhoneNumberAlertViewWithTapAction(std::move(tapAction));
      break;
    case ZQAlertShowTypeLongTimeListening:
      view = showLongTimeListeningAlertViewWithTapAction(std::move(tapAction));
      break;
    // None and Update end here and show nothing; the update prompt has its own entry point because
    // it needs the two version strings.
    default: break;
  }
  if (!view) return false;
  // Set only after the builder has answered, since most builders refuse unless the type is still
  // none. Set earlier, it would make them turn down their own alert.
  showType() = type;
  const DeviceProfile& p = Device::profile();
  auto* overlay = new ZQTranslucenceView(QRectF(0, 0, p.width, p.height));
  overlay->showView(view, 0);
  return true;
}

void ZQCannedAlerts::showUpdateAlertViewWithOlder(const QString& older, const QString& newVersion, TapAction tapAction) {
  // While the prompt is up, the builders that require the type to be none answer null, so no offer
  // or data warning joins it.
  showType() = ZQAlertShowTypeUpdate;
  const DeviceProfile& p = Device::profile();
  auto* overlay = new ZQTranslucenceView(QRectF(0, 0, p.width, p.height));
  // Both versions go in through one arg call, so a "%" sequence inside the first cannot be taken
  // for the place of the second.
  const QString message = QStringLiteral("您当前安装的版本是v%1，墨鲸听书已发布最新v%2版本，是否现在升级？").arg(older, newVersion);
  auto* view = alert(QStringLiteral("发现新版本"), message, {QStringLiteral("暂不升级"), QStringLiteral("立即升级")},
                     [tapAction](qint64 index) {
                       report(tapAction, index, 0);
                       showType() = ZQAlertShowTypeNone;
                     });
  overlay->showView(view, 0);
}

// Gives one line per trouble, in the order received, and an empty string for an empty list. A
// set-aside entry spans two lines, because the kept file's name follows a line break.
QString ZQCannedAlerts::dataFileTroublesMessage(const QList<DataFileTrouble>& troubles) {
  QStringList lines;
  for (const DataFileTrouble& trouble : troubles) {
    switch (trouble.kind) {
      case DataFileTrouble::Kind::SetAside:
        // Only the last part of the path is shown: "/data/x/a.db.old" appears as "a.db.old".
        lines << QStringLiteral("%1的文件已损坏，其中的内容已丢失，已换成新的空文件。原文件没有删除，保留为：\n%2")
                     .arg(trouble.what, QFileInfo(trouble.aside).fileName());
        break;
      case DataFileTrouble::Kind::CannotOpen:
        lines << QStringLiteral("无法打开%1的文件（没有读取权限或被占用），本次运行不能读取和保存这些数据；"
                                "文件保持原样，没有改动。")
                     .arg(trouble.what);
        break;
      case DataFileTrouble::Kind::SignedOut:
        lines << QStringLiteral("登录信息随损坏的文件一起丢失，请重新登录。");
        break;
    }
  }
  return lines.join(QLatin1Char('\n'));
}

bool ZQCannedAlerts::showDataFileTroublesAlertWithTapAction(TapAction tapAction) {
  // The pointer clears itself when the alert is destroyed, so no completion has to reset it.
  static QPointer<ZQAlertView> shown;  // main thread only
  if (shown) return false;
  // Taking the reports uses them up, so this must stay below the check for an alert already on
  // screen; otherwise they would be taken and never shown.
  const QList<DataFileTrouble> troubles = DataFileTroubles::takePending();
  if (troubles.isEmpty()) return false;
  const bool signedOut = std::any_of(troubles.begin(), troubles.end(), [](const DataFileTrouble& trouble) {
    return trouble.kind == DataFileTrouble::Kind::SignedOut;
  });
  // A sign-out counts as a loss too. The milder title appears only when all the reports are files
  // that could not be opened; one damaged file among them is enough for the "damaged" title.
  const bool lost = std::any_of(troubles.begin(), troubles.end(), [](const DataFileTrouble& trouble) {
    return trouble.kind != DataFileTrouble::Kind::CannotOpen;
  });
  // Without a lost sign-in the single button is index 0, so index 1 can only mean signing in
  // again.
  const QStringList buttons =
      signedOut ? QStringList{QStringLiteral("稍后"), QStringLiteral("重新登录")} : QStringList{QStringLiteral("知道了")};
  auto* view = alert(lost ? QStringLiteral("数据文件已损坏") : QStringLiteral("无法打开数据"),
                     dataFileTroublesMessage(troubles), buttons,
                     [tapAction](qint64 index) { report(tapAction, index, 0); });
  shown = view;
  const DeviceProfile& p = Device::profile();
  auto* overlay = new ZQTranslucenceView(QRectF(0, 0, p.width, p.height));
  overlay->showView(view, 0);
  return true;
}

ZQAlertView* ZQCannedAlerts::showMonthBeginningAlertViewWithTapAction(TapAction tapAction) {
  if (!isUnicom() || ordered()) return nullptr;
  const QDate today = localDate(now());
  if (today.day() > kLastOfferDay) return nullptr;
  // With no mark yet, the offer may appear on any network. After that it needs a mobile network
  // and a new month: a mark from 3 May allows it on 2 June, but not on 4 May. The year is compared
  // as well, so that May of one year does not block May of the next.
  if (defaults().objectForKey(key(kMonthBeginningAlertKey))) {
    const int status = ZQNetManager::getNetworkStatus();
    const QDate last = localDate(defaults().dateForKey(key(kMonthBeginningAlertKey)));
    const bool sameMonth = last.month() == today.month() && last.year() == today.year();
    if (status == ZQNetworkNone || status == ZQNetworkWiFi || sameMonth) return nullptr;
  }
  if (showType() != ZQAlertShowTypeNone) return nullptr;
  // The completion gets a yes or no instead of an index. It is turned into index 1 for ordering
  // and 0 for declining, to fit TapAction. The mark is written for either answer, so declining
  // also ends the offer for this month.
  return ZQAlertView::initFreeFlowAlertViewWithTouchCompletion([tapAction](bool order) {
    report(tapAction, order ? 1 : 0, 2);
    showType() = ZQAlertShowTypeNone;
    markNow(kMonthBeginningAlertKey);
  });
}

ZQAlertView* ZQCannedAlerts::showNewVersionAlertViewWithTapAction(TapAction tapAction) {
  if (!isUnicom() || ordered()) return nullptr;
  // Nothing here clears this mark, so once the offer has been answered it does not come back while
  // the stored value stays.
  if (defaults().boolForKey(key(kNewVersionAlertKey))) return nullptr;
  if (showType() != ZQAlertShowTypeNone) return nullptr;
  return ZQAlertView::initFreeFlowAlertViewWithTouchCompletion([tapAction](bool order) {
    report(tapAction, order ? 1 : 0, 2);
    showType() = ZQAlertShowTypeNone;
    defaults().setBool(true, key(kNewVersionAlertKey));
    // Marks the monthly offer as well; otherwise the same offer could follow within the first days
    // of this month.
    markNow(kMonthBeginningAlertKey);
  });
}

ZQAlertView* ZQCannedAlerts::showOnlineDownloadAlertViewWithTapAction(TapAction tapAction) {
  // An existing order silences this warning altogether, whether or not the offer is allowed at the
  // moment.
  if (!mobileNetwork() || showType() != ZQAlertShowTypeNone || isFresh(kOnlineDownloadAlertKey) || ordered())
    return nullptr;
  const bool offer = offerAllowed();
  const QString settingsTitle = QStringLiteral("下载提示");
  if (ZQSettingManager::sharedSettingManager().isDownloadWithWifiOnly()) {
    // The variant tells the caller how to read the index, since the offer adds a button in the
    // middle: index 1 is the free download in variant 0 but "not now" in variant 1.
    const qint64 variant = offer ? 0 : 1;
    const QString message = offer ? QStringLiteral("当前非wifi网络，您已设置仅使用WIFI下载，如需继续下载，请修改您的下载设置或开通免流下载后流量费全包。")
                                  : QStringLiteral("当前非wifi网络，您已设置仅使用WIFI下载，如需继续下载，请修改您的下载设置。");
    const QStringList buttons = offer ? QStringList{QStringLiteral("修改设置"), QStringLiteral("免流量下载"),
                                                    QStringLiteral("暂不修改")}
                                      : QStringList{QStringLiteral("修改设置"), QStringLiteral("暂不修改")};
    // Neither answer writes a mark here, so the hint returns at the next download over mobile data
    // for as long as the WiFi-only setting is on.
    return alert(settingsTitle, message, buttons, [tapAction, variant](qint64 index) {
      report(tapAction, index, variant);
      showType() = ZQAlertShowTypeNone;
    });
  }
  if (offer) {
    return alert(kFlowTitle, QStringLiteral("当前非wifi网络，继续下载将会消耗手机流量，开通免流下载后流量费全包。"),
                 {QStringLiteral("继续下载"), QStringLiteral("免流量下载"), QStringLiteral("暂不下载")},
                 [tapAction](qint64 index) {
                   report(tapAction, index, 2);
                   // Only agreeing to use mobile data silences the warning for a day. After the
                   // other two buttons it asks again next time.
                   if (index == 0) markNow(kOnlineDownloadAlertKey);
                   showType() = ZQAlertShowTypeNone;
                 });
  }
  return alert(kFlowTitle, QStringLiteral("当前非wifi网络，继续下载将会消耗手机流量。"),
               {QStringLiteral("暂不下载"), QStringLiteral("继续下载")}, [tapAction](qint64 index) {
                 report(tapAction, index, 3);
                 // Without the offer the buttons are in the other order, so "continue" is index 1
                 // here, against 0 above. The test has to change along with the button list.
                 if (index == 1) markNow(kOnlineDownloadAlertKey);
                 showType() = ZQAlertShowTypeNone;
               });
}

ZQAlertView* ZQCannedAlerts::showOnlineListeningAlertViewWithTapAction(TapAction tapAction) {
  if (!mobileNetwork() || showType() != ZQAlertShowTypeNone || isFresh(kOnlineListeningAlertKey)) return nullptr;
  const bool offer = offerAllowed();
  // Unlike the download warning, an order counts only while the offer is allowed. A user who
  // ordered but now has another carrier's card, or has the service switched off, is still warned.
  if (offer && ordered()) return nullptr;
  if (offer) {
    return alert(kFlowTitle, QStringLiteral("当前非wifi网络，继续在线听书将会消耗手机流量，开通免流收听后流量费全包。"),
                 {QStringLiteral("继续收听"), QStringLiteral("免流量收听"), QStringLiteral("暂不收听")},
                 [tapAction](qint64 index) {
                   report(tapAction, index, 0);
                   if (index == 0) markNow(kOnlineListeningAlertKey);
                   showType() = ZQAlertShowTypeNone;
                 });
  }
  return alert(kFlowTitle, QStringLiteral("当前非wifi网络，继续在线听书将会消耗手机流量。"),
               {QStringLiteral("暂不收听"), QStringLiteral("继续收听")}, [tapAction](qint64 index) {
                 report(tapAction, index, 1);
                 if (index == 1) markNow(kOnlineListeningAlertKey);
                 showType() = ZQAlertShowTypeNone;
               });
}

ZQAlertView* ZQCannedAlerts::showChangeCardAlertViewWithTapAction(TapAction tapAction) {
  // No date mark and no order is checked, so how often this prompt appears is up to the caller.
  if (!isUnicom() || showType() != ZQAlertShowTypeNone) return nullptr;
  return alert(QStringLiteral("激活提示"),
               QStringLiteral("系统检测到您的手机号码已变更，重新激活后才能使用免流量服务，不激活将消耗您的手机流量。"),
               {QStringLiteral("暂不激活"), QStringLiteral("我要激活")}, [tapAction](qint64 index) {
                 report(tapAction, index, 2);
                 showType() = ZQAlertShowTypeNone;
               });
}

ZQAlertView* ZQCannedAlerts::showChangeNetworkAlertViewWithTapAction(TapAction tapAction) {
  ZQAudioPlayManager& manager = screensPlayManager();
  // The checks run from playback to network: with nothing about to play, or with a local file,
  // mobile data is not at stake. A missing item does not end the check and goes on to the ones
  // below.
  if (!manager.isAboutPlay()) return nullptr;
  const std::shared_ptr<ZQPlayItem> item = manager.apm_curPlayItem();
  if (item && item->audioURL().isLocalFile()) return nullptr;
  if (showType() != ZQAlertShowTypeNone || !mobileNetwork() || isFresh(kChangeNetworkAlertKey)) return nullptr;
  const bool offer = offerAllowed();
  if (offer && ordered()) return nullptr;
  const QString title = QStringLiteral("网络连接提醒");
  if (!offer) {
    return alert(title, QStringLiteral("当前非wifi网络，继续在线收听将会消耗手机流量。"),
                 {QStringLiteral("暂不收听"), QStringLiteral("继续收听")}, [tapAction](qint64 index) {
                   report(tapAction, index, 2);
                   if (index == 1) {
                     // Playback resumes here, not in the caller's action, which has already run by
                     // then. An action that starts playback for this button too would repeat the
                     // call.
                     screensPlayManager().apm_play();
                     markNow(kChangeNetworkAlertKey);
                   }
                   showType() = ZQAlertShowTypeNone;
                 });
  }
  // The round play button stops showing "playing" while the user decides.
  ZQShell::shared().setTabBarPlaying(false);
  return alert(title, QStringLiteral("当前非wifi网络，继续在线收听将会消耗手机流量，开通免流收听后流量费全包。"),
               {QStringLiteral("继续收听"), QStringLiteral("免流量收听"), QStringLiteral("暂不收听")},
               [tapAction](qint64 index) {
                 report(tapAction, index, 3);
                 if (index == 0) {
                   screensPlayManager().apm_play();
                   markNow(kChangeNetworkAlertKey);
                 }
                 showType() = ZQAlertShowTypeNone;
               });
}

// Checks neither the carrier nor a mark. It reports variant 2 like the changed-card prompt, so the
// variant alone does not tell the two apart.
ZQAlertView* ZQCannedAlerts::showErrorPhoneNumberAlertViewWithTapAction(TapAction tapAction) {
  if (showType() != ZQAlertShowTypeNone) return nullptr;
  return alert(QStringLiteral("激活提示"),
               QStringLiteral("系统检测到您的本机号码与已开通号码不一致，继续使用会消耗您的手机流量，请激活本机号码。"),
               {QStringLiteral("暂不激活"), QStringLiteral("我要激活")}, [tapAction](qint64 index) {
                 report(tapAction, index, 2);
                 showType() = ZQAlertShowTypeNone;
               });
}

ZQAlertView* ZQCannedAlerts::showLongTimeListeningAlertViewWithTapAction(TapAction tapAction) {
  // The pause belongs to building the alert and has no condition, so playback stops as soon as
  // this is called. Only index 0 starts it again; index 1 leaves it paused.
  screensPlayManager().apm_pause();
  return alert(QStringLiteral("温馨提示"), QStringLiteral("您已连续听书较长时间，让耳朵休息有助于保护听力哦~是否休息一下？"),
               {QStringLiteral("继续播放"), QStringLiteral("休息一下")}, [tapAction](qint64 index) {
                 if (index == 0) screensPlayManager().apm_play();
                 // The type is cleared before the report, the reverse of the other builders, so
                 // the action may ask for another canned alert straight away. In the others such a
                 // request meets a type that is still set, and a builder that checks it refuses.
                 showType() = ZQAlertShowTypeNone;
                 report(tapAction, index, 0);
               });
}

}  // namespace zq
