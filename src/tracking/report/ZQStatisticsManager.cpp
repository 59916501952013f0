/*
 * Sorts numbered statistics into ad shows and clicks, named analytics events and the beta-install
 * count, and separately reports plays and downloads to the log host. A call with an ad record goes
 * to the ad statistics for ad types; for other types it continues in the text overload with the
 * ad's name. Counts travel by notice: downloadStatisticsWithId posts "id_type", and
 * ZQUserActionCount reads it back and sends the request. That observer exists only after the first
 * shareActionCount call, so a notice posted earlier is not reported by it.
 */
#include "tracking/report/ZQStatisticsManager.h"

#include <QLoggingCategory>

#include "ads/ZQLaunchAdsStatistics.h"
#include "models/ZQLaunchAd.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/outside/Analytics.h"
#include "tracking/report/ZQCountApis.h"

Q_LOGGING_CATEGORY(lcStatistics, "zq.tracking.statistics")

namespace zq {
namespace {

struct EventType {
  const char* event;
  const char* tip;  // null: no tip
};

// Dispatcher types that record a named event.
std::optional<EventType> eventOfType(qint64 type) {
  // Only types with a plain named event belong here. "%1" in a tip is the place for the argument
  // text.
  switch (type) {
    case 3: return EventType{"sum_ClickBanner", "Banner点击统计：%1"};
    case 4: return EventType{"sum_ClickAttach", "附加推荐点击统计：%1"};
    case 5: return EventType{"sum_ClickSeparate", "分割广告/专题点击统计：%1"};
    case 6: return EventType{"sum_SubjectShow", "专题详情页显示次数：%1"};
    case 8: return EventType{"sum_ClickPerRecommend", "每日推荐点击次数：%1"};
    case 9: return EventType{"sum_soloPlayShow", nullptr};
    case 10: return EventType{"sum_shortcut_menu", nullptr};
    default: return std::nullopt;
  }
}

// The show types, the click types, type 7 and the entries of eventOfType cover 1 to 15 without
// overlap. A type must stay in one group only, because the dispatcher tests the groups in turn and
// the first match wins.
bool isShowType(qint64 type) { return type == 1 || type == 11 || type == 13 || type == 15; }
bool isClickType(qint64 type) { return type == 2 || type == 12 || type == 14; }

// The id and the entity type of a count notice: "id_type"; a text without "_" serves as both.
std::optional<std::pair<qint64, qint64>> countOf(const Notification& notice) {
  if (!notice.userInfo) return std::nullopt;
  const QString text = notice.userInfo->value(QString::fromLatin1(kActionCountNoticeKey)).toString();
  // "34_2" gives id 34 and type 2, while "34" gives 34 for both. An empty text still splits into
  // one empty part, so first() and last() have an element to read, and text that is not a number
  // becomes 0.
  const QStringList parts = text.split(QLatin1Char('_'));
  return std::make_pair(parts.first().toLongLong(), parts.last().toLongLong());
}

void sendCount(const Notification& notice, qint64 op) {
  const auto count = countOf(notice);
  if (!count) return;
  // Only entity type 2 is sent as 1; every other value is sent as 0. The notice "34_2" with op 2
  // therefore becomes id 34, op 2, type 1.
  auto api = std::make_shared<ZQPlayAndDownloadCountApi>(QVariantMap{
      {QStringLiteral("id"), count->first},
      {QStringLiteral("op"), op},
      {QStringLiteral("type"), count->second == 2 ? 1 : 0},
  });
  // No callbacks are given, so the outcome of a count report is ignored here and a failed one is
  // not repeated.
  api->startWithProcessedCompletionBlockWithSuccess(nullptr, nullptr);
}

}  // namespace

void showUmengTipsWithTitle(const QString& title) { qCDebug(lcStatistics).noquote() << title; }

// --- Named events ----------------------------------------------------------------------

void ZQUMStatistics::umStatisticsWithEvent(const QString& event, const std::optional<QVariant>& args) {
  if (args) {
    Analytics::shared().event(event, QVariantMap{{event, *args}});
  } else {
    Analytics::shared().event(event);
  }
}

void ZQUMStatistics::downloadStatisticsWithId(qint64 downloadId, qint64 entityType) {
  // The order and the "_" must match what countOf splits: download 34 of type 2 travels as "34_2".
  const QString key = QStringLiteral("%1_%2").arg(downloadId).arg(entityType);
  // The key is captured by value because the block may run after this function has returned.
  dispatchMain([key] {
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kAddDownloadActionCountNotice), nullptr,
                                             QVariantMap{{QString::fromLatin1(kActionCountNoticeKey), key}});
  });
  Analytics::shared().event(QStringLiteral("sum_download"));
  showUmengTipsWithTitle(QStringLiteral("友盟下载统计：%1").arg(downloadId));
}

// --- Beta install --------------------------------------------------------------------------

void ZQBataTrialStatistics::countBataTrial() {
  if (UserDefaults::standard().boolForKey(QString::fromLatin1(kBataTrialStatisticsKey))) return;
  auto api = std::make_shared<ZQTrialStatisticsApi>(Bundle::info().shortVersion, 2);
  api->startWithProcessedCompletionBlockWithSuccess(
      [](ZQRequest&) {
        // The flag is set only once the request has succeeded. After a failure it stays unset, so
        // the next type 7 statistic tries again.
        UserDefaults::standard().setBool(true, QString::fromLatin1(kBataTrialStatisticsKey));
        UserDefaults::standard().synchronize();
        qCInfo(lcStatistics).noquote() << QStringLiteral("统计成功");
      },
      [](ZQRequest&) { qCInfo(lcStatistics).noquote() << QStringLiteral("统计失败"); });
}

// --- Dispatcher ----------------------------------------------------------------------------

ZQStatisticsManager& ZQStatisticsManager::shareManager() {
  static ZQStatisticsManager manager;
  return manager;
}

// Constructor and destructor are defined here because the header only forward-declares
// ZQLaunchAdsStatistics, and the unique_ptr member needs the complete type to delete it.
ZQStatisticsManager::ZQStatisticsManager() = default;
ZQStatisticsManager::~ZQStatisticsManager() = default;

ZQLaunchAdsStatistics& ZQStatisticsManager::launchAdsStatistics() {
  // Created on first use and kept for the life of the manager; the reference handed out stays
  // valid that long.
  if (!m_launchAdsStatistics) m_launchAdsStatistics = std::make_unique<ZQLaunchAdsStatistics>();
  return *m_launchAdsStatistics;
}

ZQUMStatistics& ZQStatisticsManager::umStatistics() { return m_umStatistics; }
ZQBataTrialStatistics& ZQStatisticsManager::bataTrialStatistics() { return m_bataTrialStatistics; }

// A null ad is passed on unchanged for the ad types. For the other types it becomes "no text", so
// type 3 without an ad records "sum_ClickBanner" with no attributes.
void ZQStatisticsManager::statisticsWithType(qint64 type, const std::shared_ptr<ZQLaunchAd>& ad) {
  if (isShowType(type)) {
    launchAdsStatistics().adsShowActionWithArgs(ad, type);
  } else if (isClickType(type)) {
    launchAdsStatistics().adsClickActionWithArgs(ad, type);
  } else {
    // Passing an optional text selects the other overload, so this call does not recurse.
    statisticsWithType(type, ad ? std::optional<QString>(ad->adName) : std::nullopt);
  }
}

void ZQStatisticsManager::statisticsWithType(qint64 type, const std::optional<QString>& args) {
  if (type < 1 || type > 15) return;
  // Type 7 carries no argument; a text given with it is ignored.
  if (type == 7) {
    bataTrialStatistics().countBataTrial();
    return;
  }
  if (isShowType(type) || isClickType(type)) {
    // The ad types need an ad record; a text or nothing gives nothing to report.
    return;
  }
  // Types 3 to 6 and 8 to 10 are what is left at this point.
  const auto event = eventOfType(type);
  if (!event) return;
  const QString name = QString::fromLatin1(event->event);
  umStatistics().umStatisticsWithEvent(name, args ? std::optional<QVariant>(*args) : std::nullopt);
  // Tips hold Chinese text and need UTF-8 decoding, unlike the ASCII event names. A missing
  // argument fills "%1" with an empty text.
  if (event->tip) showUmengTipsWithTitle(QString::fromUtf8(event->tip).arg(args.value_or(QString())));
}

// --- Counts --------------------------------------------------------------------------------

ZQUserActionCount& ZQUserActionCount::shareActionCount() {
  static ZQUserActionCount counter;
  return counter;
}

ZQUserActionCount::ZQUserActionCount() { regsiterNotice(); }
// The observers capture a bare this pointer, so they have to be removed before the object goes
// away.
ZQUserActionCount::~ZQUserActionCount() { unregisterNotice(); }

void ZQUserActionCount::regsiterNotice() {
  auto& center = NotificationCenter::defaultCenter();
  // The tokens are kept because unregisterNotice needs them to remove exactly these two observers.
  m_play = center.addObserver(QString::fromLatin1(kAddPlayActionCountNotice), nullptr,
                              [this](const Notification& n) { handlePlayActionNotice(n); });
  m_download = center.addObserver(QString::fromLatin1(kAddDownloadActionCountNotice), nullptr,
                                  [this](const Notification& n) { handleDownloadActionNotice(n); });
}

void ZQUserActionCount::unregisterNotice() {
  NotificationCenter::defaultCenter().removeObserver(m_play);
  NotificationCenter::defaultCenter().removeObserver(m_download);
}

void ZQUserActionCount::handlePlayActionNotice(const Notification& notice) { sendCount(notice, 1); }
void ZQUserActionCount::handleDownloadActionNotice(const Notification& notice) { sendCount(notice, 2); }

}  // namespace zq
