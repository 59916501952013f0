#include "tracking/ZQUserTrackManager.h"

#include <QDir>
#include <cstdlib>
#include <limits>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Paths.h"
#include "account/ZQUserManager.h"

namespace zq {
namespace {

// 2016-08-01 00:00 at UTC+8: the epoch of the record times.
constexpr double kTrackEpoch = 1469980800.0;
std::mutex g_strategyMutex;
std::function<qint64()> g_strategySource;

}  // namespace

ZQUserTrackManager& ZQUserTrackManager::shareUserTrackManager() {
  static ZQUserTrackManager manager;
  return manager;
}

ZQUserTrackManager::ZQUserTrackManager()
    : m_filterAPIs{QStringLiteral("/zzharu/bookclient/ClientAddConllection.action"),
                   QStringLiteral("/zzharu/bookclient/ClientGetConllectionBooks.action"),
                   QStringLiteral("/zzharu/bookclient/ClientAddRecentListen.action"),
                   QStringLiteral("/zzharu/bookclient/ClientGetRecentListenBooks.action"),
                   QStringLiteral("/zzharu/notify/getUnreadMsg.action"),
                   QStringLiteral("/zzharu/notify/GetValidNotify.action"),
                   QStringLiteral("/zzharu/userclient/ClientGetStrategy.action"),
                   QStringLiteral("/zzharu/userclient/ClientGetAllStrategy.action"),
                   QStringLiteral("/upload/roadmap")},
      m_curUserId(ZQUserManager::shareUserManager().activeUserId()) {}

void ZQUserTrackManager::setSerialParam(qint64 serial) {
  std::lock_guard lock(m_serialLock);
  m_serial = serial;
}

qint64 ZQUserTrackManager::nextSerialParam() {
  std::lock_guard lock(m_serialLock);
  const qint64 next = m_serial.load() + 1;
  m_serial = next;
  if (next > 0 && next % 100 == 0) saveSerialParam(next + 100);
  return next;
}

bool ZQUserTrackManager::isContainFilteredAPISinUrlString(const QString& url) const {
  for (const QString& path : m_filterAPIs) {
    if (url.contains(path)) return true;
  }
  return false;
}

QString ZQUserTrackManager::getUserTrackFilePath() const {
  const QString dir = Paths::documents() + QStringLiteral("/user_track_%1").arg(m_curUserId.load());
  QDir().mkpath(dir);
  return dir;
}

static QString serialFilePath() {
  return ZQUserTrackManager::shareUserTrackManager().getUserTrackFilePath() + QStringLiteral("/serial_param_ref.rtf");
}

qint64 ZQUserTrackManager::getSerialParam() {
  const auto data = files::readAll(serialFilePath());
  if (!data) return 0;
  // The integer at the start of the text, as a scanner reads it.
  const QByteArray text = data->trimmed();
  qsizetype end = 0;
  if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  bool ok = false;
  const qint64 value = text.left(end).toLongLong(&ok);
  return ok ? value : 0;
}

void ZQUserTrackManager::saveSerialParam(qint64 serial) {
  files::atomicWrite(serialFilePath(), QByteArray::number(serial));
}

QString ZQUserTrackManager::getPathCodeWithUrl(const QString& url) {
  quint64 h = 0;
  for (const QChar c : url) h = h * 31u + c.unicode();
  const qint32 w = qint32(quint32(h & 0xffffffffu));
  const qint64 a = w == std::numeric_limits<qint32>::min() ? qint64(w) : std::abs(qint64(w));
  const qint64 m = a % 1024;
  return QString::number(url.size()) + QLatin1Char('4') + QString::number(m < 0 ? 0 : m);
}

qint64 ZQUserTrackManager::uploadStrategy() {
  std::function<qint64()> source;
  {
    std::lock_guard lock(g_strategyMutex);
    source = g_strategySource;
  }
  return source ? source() : -11;
}

void ZQUserTrackManager::setUploadStrategySource(std::function<qint64()> source) {
  std::lock_guard lock(g_strategyMutex);
  g_strategySource = std::move(source);
}

void ZQUserTrackManager::updateAPITracksWithUrlString(const QString& url, qint64 requestInterval, qint64 httpStatus,
                                                      qint64 duneCastStatus, const std::function<void()>&) {
  auto& self = shareUserTrackManager();
  if (self.uploadStrategy() == 0) return;
  const qint64 t = qint64(Clock::current()->nowSeconds() - kTrackEpoch);
  const QString record = QStringLiteral("%1|%2||%3|%4|%5|%6")
                             .arg(getPathCodeWithUrl(url))
                             .arg(self.serialParam())
                             .arg(t)
                             .arg(requestInterval)
                             .arg(httpStatus)
                             .arg(duneCastStatus);
  std::lock_guard lock(self.m_bufferLock);
  if (!self.m_apiTracks.isEmpty()) self.m_apiTracks += QLatin1Char(';');
  self.m_apiTracks += record;
}

QString ZQUserTrackManager::originalAPITracks() const {
  std::lock_guard lock(m_bufferLock);
  return m_apiTracks;
}

void ZQUserTrackManager::cleanApiTracks() {
  std::lock_guard lock(m_bufferLock);
  m_apiTracks.clear();
}

}  // namespace zq
