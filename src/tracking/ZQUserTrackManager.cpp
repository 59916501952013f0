/*
 * Collects page and request records as text in two memory buffers and moves them to the server or
 * to files in a per-user directory. Records are joined by ';' and their fields by '|'. Activation
 * starts a timer for the request buffer; leaving the foreground, if the strategy allows, or a
 * manual upload sends both buffers and then part of the filed backlog. Failed sends and offline
 * moments put records into the files for a later round. The request serial lives in the same
 * directory and is reserved on disk ahead of use.
 */
#include "tracking/ZQUserTrackManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "account/ZQUserManager.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/ValueText.h"
#include "platform/net/NetworkInfo.h"
#include "platform/net/Inflate.h"

namespace zq {
namespace {

// 2016-08-01 00:00 at UTC+8: the epoch of the record times.
constexpr double kTrackEpoch = 1469980800.0;
// Base names of the record files; ".rtf" is added where a path is built, though the content is
// plain text.
constexpr const char* kReviewTrack = "review_track";
constexpr const char* kApiTrack = "api_track";
// Multiplies the "uploadSizeLimit" strategy into records per chunk: a limit of 2 gives chunks of
// 400.
constexpr qint64 kChunkRecordsPerUnit = 200;
constexpr int kMaxChunksPerRound = 5;
// Texts with fewer records than this are sent uncompressed.
constexpr qint64 kGzipRecordCount = 100;

// Guards both hooks below. They are copied out under the lock and called after its release, so a
// hook may install another one without deadlocking.
std::mutex g_hookMutex;
std::function<std::optional<qint64>(const QString&)> g_strategySource;
TrackPoster g_poster;

TrackPoster poster() {
  std::lock_guard lock(g_hookMutex);
  return g_poster;
}

// The text form of a record field: texts as they are, numbers in decimal. Texts and whole
// numbers, what screens pass, take the short way.
QString textForm(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QString: return value.toString();
    case QMetaType::Int:
    case QMetaType::LongLong: return QString::number(value.toLongLong());
    default: return canonicalValueText(value);
  }
}

}  // namespace

// The first call constructs the manager and registers its observers, so notifications posted
// before that call do not reach it.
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
      m_curUserId(ZQUserManager::shareUserManager().activeUserId()) {
  // Created before observe(), because the activation handler reads and saves the serial through
  // this queue.
  m_serialWrites = new SerialQueue(QStringLiteral("zq.track.serial"));
  observe();
}

ZQUserTrackManager::~ZQUserTrackManager() = default;

void ZQUserTrackManager::observe() {
  auto& center = NotificationCenter::defaultCenter();
  center.addObserver(QString::fromLatin1(kApplicationDidBecomeActiveNotification), nullptr,
                     [this](const Notification&) { handleEnterApp(); });
  center.addObserver(QString::fromLatin1(kApplicationWillResignActiveNotification), nullptr,
                     [this](const Notification&) { handleAppWillResignActive(); });
  // A coming login is treated like leaving the foreground: the timer stops and pending records are
  // uploaded or filed as the network and strategy allow.
  center.addObserver(QString::fromLatin1(kWillLoginNotice), nullptr,
                     [this](const Notification&) { handleAppWillResignActive(); });
  center.addObserver(QString::fromLatin1(kWillManuallyUploadNotice), nullptr,
                     [this](const Notification&) { handlWillManuallyUpload(); });
  center.addObserver(QString::fromLatin1(kApplicationWillTerminateNotification), nullptr,
                     [this](const Notification&) { handleAppWillTerminal(); });
  center.addObserver(QString::fromLatin1(kLoginUserChangeNotice), nullptr,
                     [this](const Notification&) { handleChangeUser(); });
}

// --- Serial --------------------------------------------------------------------------

static QString serialFilePath() {
  // Follows the current user id, so the path changes when the user does. It goes through the
  // shared instance and therefore must not be called from the manager's constructor.
  return ZQUserTrackManager::shareUserTrackManager().getUserTrackFilePath() + QStringLiteral("/serial_param_ref.rtf");
}


// Changes the number in memory alone; saveSerialParam is the counterpart that writes it to disk.
void ZQUserTrackManager::setSerialParam(qint64 serial) {
  std::lock_guard lock(m_serialLock);
  m_serial = serial;
}

qint64 ZQUserTrackManager::nextSerialParam() {
  // Held through the whole step, including a possible wait for the disk, so two requests cannot
  // get the same number. The queued save does not take this lock, so waiting for it here cannot
  // deadlock.
  std::lock_guard lock(m_serialLock);
  const qint64 next = m_serial.load() + 1;
  m_serial = next;
  // Serial 50 saves 200 and serial 150 saves 300. If the app ends at 149 with 200 on disk, the
  // next launch starts at 300, above the numbers already used.
  if (next > 0 && next % 100 == 50) {
    // Halfway through a hundred, the next multiple of 100 plus 100 is saved: the block
    // after this one is reserved on disk well before it is used.
    const qint64 value = next + 150;
    m_serialRequested = value;
    // The path is worked out now, not when the save runs, so a user change in between cannot send
    // this number to another user's file.
    m_serialWrites->async([this, path = serialFilePath(), value] {
      if (files::atomicWrite(path, QByteArray::number(value))) {
        // The maximum keeps the field from going backwards if a higher number is already known to
        // be saved. After a failed write it stays unchanged.
        m_serialOnDisk = std::max(m_serialOnDisk.load(), value);
      } else {
        qCWarning(lcFoundation) << "the request serial could not be saved";
      }
    });
  }
  // A launch starts 100 above the saved number, so a serial more than 100 above it waits
  // for the save that reserves it (only when the disk is slower than the requests).
  if (next - 100 > m_serialOnDisk.load() && m_serialRequested > m_serialOnDisk.load()) m_serialWrites->waitIdle();
  return next;
}

// Matches by substring, so host and query string may surround the listed path.
bool ZQUserTrackManager::isContainFilteredAPISinUrlString(const QString& url) const {
  for (const QString& path : m_filterAPIs) {
    if (url.contains(path)) return true;
  }
  return false;
}

// Creates the directory when needed, so callers can write straight away. All record and serial
// paths come through here, which is what keeps users' files apart.
QString ZQUserTrackManager::getUserTrackFilePath() const {
  const QString dir = Paths::documents() + QStringLiteral("/user_track_%1").arg(m_curUserId.load());
  QDir().mkpath(dir);
  return dir;
}

qint64 ZQUserTrackManager::getSerialParam() {
  shareUserTrackManager().m_serialWrites->waitIdle();  // a save still queued comes first
  const auto data = files::readAll(serialFilePath());
  // A missing file counts as 0, like a text without a leading number or one too large for 64 bits.
  if (!data) return 0;
  // The integer at the start of the text, as a scanner reads it.
  const QByteArray text = data->trimmed();
  // Takes an optional sign and the digits after it: "120abc" gives 120, a lone "-" gives 0.
  qsizetype end = 0;
  if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  bool ok = false;
  const qint64 value = text.left(end).toLongLong(&ok);
  return ok ? value : 0;
}

void ZQUserTrackManager::saveSerialParam(qint64 serial) {
  auto& self = shareUserTrackManager();
  // Runs on the same queue as the background saves, after those already queued, and returns once
  // the write is done. Capturing `self` by reference and reading m_serialOnDisk afterwards rely on
  // that.
  self.m_serialWrites->sync([&self, path = serialFilePath(), serial] {
    if (files::atomicWrite(path, QByteArray::number(serial))) {
      // Assigned rather than raised to a maximum, since this write may put a lower number in the
      // file.
      self.m_serialOnDisk = serial;
    } else {
      qCWarning(lcFoundation) << "the request serial could not be saved";
    }
  });
}

// --- Recording -----------------------------------------------------------------------

QString ZQUserTrackManager::getPathCodeWithUrl(const QString& url) {
  // Joins the length, the digit 4 and a hash reduced to 0..1023. For "/a" the hash is 47 * 31 + 97
  // = 1554, the remainder 530, and the code "24530".
  quint64 h = 0;
  for (const QChar c : url) h = h * 31u + c.unicode();
  const qint32 w = qint32(quint32(h & 0xffffffffu));
  // The absolute value is taken in 64 bits, where the smallest 32-bit value poses no overflow.
  const qint64 a = w == std::numeric_limits<qint32>::min() ? qint64(w) : std::abs(qint64(w));
  const qint64 m = a % 1024;
  return QString::number(url.size()) + QLatin1Char('4') + QString::number(m < 0 ? 0 : m);
}

// Whole seconds since the epoch above; the fraction is cut off.
qint64 ZQUserTrackManager::trackTime() { return qint64(Clock::current()->nowSeconds() - kTrackEpoch); }

void ZQUserTrackManager::appendRecord(Kind kind, const QString& record) {
  std::lock_guard lock(m_bufferLock);
  Buffer& b = buffer(kind);
  // The separator goes before a record, not after it, so a buffer never ends in ';'. Counting
  // records and cutting off sent ones depend on this, and a record must not contain ';' itself.
  if (!b.text.isEmpty()) b.text += QLatin1Char(';');
  b.text += record;
}

void ZQUserTrackManager::updateUserTrackWithViewMark(const QVariant& mark, const QVariant& param) {
  auto& self = shareUserTrackManager();
  // Strategy 0 turns recording off altogether; other values affect uploading but still let records
  // in.
  if (self.uploadStrategy() == 0) return;
  QString record = textForm(mark) + QLatin1Char('|') + QString::number(trackTime()) + QLatin1Char('|');
  // Mark "12" at second 100 with parameters 3 and 4 becomes "12|100|3,4". Anything that is not a
  // list leaves the last field empty, as in "12|100|".
  if (param.typeId() == QMetaType::QVariantList || param.typeId() == QMetaType::QStringList) {
    const QVariantList list = param.toList();
    for (qsizetype i = 0; i < list.size(); ++i) {
      if (i > 0) record += QLatin1Char(',');
      record += textForm(list.at(i));
    }
  }
  self.appendRecord(Kind::Page, record);
}

void ZQUserTrackManager::updateUserTrackWithViewId(const QVariant&, const QVariant&) {}

void ZQUserTrackManager::updateAPITracksWithUrlString(const QString& url, qint64 requestInterval, qint64 httpStatus,
                                                      qint64 duneCastStatus, const std::function<void()>&) {
  auto& self = shareUserTrackManager();
  if (self.uploadStrategy() == 0) return;
  // "code|q||t|interval|http|status", built by concatenation: this runs for every request.
  const QLatin1Char bar('|');
  // The two bars in a row leave the third field empty; readers of the record count on its
  // position.
  const QString record = getPathCodeWithUrl(url) + bar + QString::number(self.serialParam()) + bar + bar +
                         QString::number(trackTime()) + bar + QString::number(requestInterval) + bar +
                         QString::number(httpStatus) + bar + QString::number(duneCastStatus);
  self.appendRecord(Kind::Api, record);
}

std::optional<QString> ZQUserTrackManager::markOf(std::optional<QVariantMap>& table, const char* file,
                                                   const QString& className) {
  // Covers the loading as well, so concurrent first lookups read the file once.
  std::lock_guard lock(m_tableLock);
  if (!table) {
    const auto root = plist::readFile(Paths::resource(QString::fromLatin1(file)));
    // A file that cannot be read leaves an empty table, so it is not tried again and its lookups
    // find no mark.
    table = root ? root->toMap() : QVariantMap();
  }
  // An unknown class gives an empty map here and ends as "no mark" below.
  const QVariantMap entry = table->value(className).toMap();
  const auto it = entry.constFind(QStringLiteral("identifier"));
  if (it == entry.constEnd()) return std::nullopt;
  return textForm(*it);
}

std::optional<QString> ZQUserTrackManager::getNormalViewMarkOfUserTrackWithClassName(const QString& className) {
  return markOf(m_userNormalTrackDict, "viewcontroller-number.plist", className);
}

std::optional<QString> ZQUserTrackManager::getSegmentViewMarkOfUserTrackWithClassName(const QString& className) {
  return markOf(m_userSpecialTrackDict, "viewcontroller-number-extra.plist", className);
}

QString ZQUserTrackManager::originalTrackString() const {
  std::lock_guard lock(m_bufferLock);
  return m_trackBuffer.text;
}

QString ZQUserTrackManager::originalAPITracks() const {
  std::lock_guard lock(m_bufferLock);
  return m_apiBuffer.text;
}

void ZQUserTrackManager::dropBuffer(Kind kind) {
  std::lock_guard lock(m_bufferLock);
  Buffer& b = buffer(kind);
  b.text.clear();
  // Tells an upload still in flight that its text is gone: its completion sees another generation
  // and leaves the new buffer alone.
  ++b.generation;
  // Lets the fresh buffer be uploaded without waiting for the old upload to end.
  b.uploading = false;
}

void ZQUserTrackManager::cleanTrack() { dropBuffer(Kind::Page); }
void ZQUserTrackManager::cleanApiTracks() { dropBuffer(Kind::Api); }

// --- Strategies ------------------------------------------------------------------------

void ZQUserTrackManager::setStrategySource(std::function<std::optional<qint64>(const QString&)> source) {
  std::lock_guard lock(g_hookMutex);
  g_strategySource = std::move(source);
}

qint64 ZQUserTrackManager::strategy(const QString& mark, qint64 fallback) {
  std::function<std::optional<qint64>(const QString&)> source;
  {
    std::lock_guard lock(g_hookMutex);
    source = g_strategySource;
  }
  if (!source) return fallback;
  // The fallback serves both when no source is installed and when the source has no value for the
  // mark.
  return source(mark).value_or(fallback);
}

qint64 ZQUserTrackManager::uploadStrategy() {
  // The default -11 is neither 0, 2 nor 3: records are kept, but automatic uploads stay off until
  // a strategy arrives.
  m_uploadStrategy = strategy(QStringLiteral("logWriteUpload"), -11);
  return m_uploadStrategy;
}

qint64 ZQUserTrackManager::modileUploadInterval() {
  const qint64 value = strategy(QStringLiteral("mobieUploadInterval"), 600);
  // Zero and negative intervals become 600 seconds, so a bad setting cannot stop the timer or make
  // it spin.
  return value < 1 ? 600 : value;
}

qint64 ZQUserTrackManager::wifiUploadInterval() {
  const qint64 value = strategy(QStringLiteral("wifiUploadInterval"), 600);
  return value < 1 ? 600 : value;
}

// With the default 0 the chunk size is 0 too, and the filed records are not taken for upload.
qint64 ZQUserTrackManager::maxOnceUoloadSize() { return strategy(QStringLiteral("uploadSizeLimit"), 0); }

// --- Files -----------------------------------------------------------------------------

QString ZQUserTrackManager::fileOf(Kind kind) {
  return QString::fromLatin1(kind == Kind::Page ? kReviewTrack : kApiTrack);
}

QString ZQUserTrackManager::typeOf(Kind kind) {
  return kind == Kind::Page ? QStringLiteral("path") : QStringLiteral("api");
}

void ZQUserTrackManager::saveUserTrackWithFileName(const QString& baseName, const QString& tracks) {
  // An empty text would leave an empty record (a lone ";") in the file.
  if (tracks.isEmpty()) return;
  std::lock_guard lock(m_fileLock);
  const QString path = getUserTrackFilePath() + QStringLiteral("/%1.rtf").arg(baseName);
  // Only whether the file holds records matters here; its text is not read.
  const QFileInfo existing(path);
  // The first write creates the file without a separator; later ones put ';' in front. Saving
  // "a;b" and then "c" leaves "a;b;c".
  if (!existing.isFile() || existing.size() == 0) {
    files::atomicWrite(path, tracks.toUtf8());
  } else {
    appendContentInFile(path, QLatin1Char(';') + tracks);
  }
}

void ZQUserTrackManager::clearFileContentWithFile(const QString& baseName) {
  std::lock_guard lock(m_fileLock);
  QFile::remove(getUserTrackFilePath() + QStringLiteral("/%1.rtf").arg(baseName));
}

void ZQUserTrackManager::appendContentInFile(const QString& path, const QString& text) {
  QFile file(path);
  // The existence check matters because opening for ReadWrite would otherwise create the file.
  // This mode does not truncate, so the old records survive.
  if (!file.exists() || !file.open(QIODevice::ReadWrite)) return;
  file.seek(file.size());
  file.write(text.toUtf8());
}

// No value means the file could not be read, while an empty text means it holds no records. It
// takes no lock itself; getArrayWithTracksFile calls it with m_fileLock held.
std::optional<QString> ZQUserTrackManager::getOldTrackWithFile(const QString& baseName) const {
  const auto data = files::readAll(getUserTrackFilePath() + QStringLiteral("/%1.rtf").arg(baseName));
  if (!data) return std::nullopt;
  return QString::fromUtf8(*data);
}

qint64 ZQUserTrackManager::getTracksCountOfTrack(const QString& tracks) {
  if (tracks.isEmpty()) return 0;
  // Separators stand between records, so "a;b;c" has two of them and three records.
  return tracks.count(QLatin1Char(';')) + 1;
}

QString ZQUserTrackManager::getMaxTracksWithTotalTracks(const QString& tracks, qint64 maxCount) {
  const QStringList pieces = tracks.split(QLatin1Char(';'));
  // The front half of a split whose back half is getRemainTracksInTracks: "a;b;c" with 2 gives
  // "a;b" here and "c" there. Both must use the same bounds, or records would be lost or doubled.
  if (maxCount < 0 || maxCount >= pieces.size()) return tracks;
  return pieces.mid(0, maxCount).join(QLatin1Char(';'));
}

std::optional<QString> ZQUserTrackManager::getRemainTracksInTracks(const QString& tracks, qint64 maxCount) {
  const QStringList pieces = tracks.split(QLatin1Char(';'));
  // No value means nothing remains, which ends the chunk loop in getArrayWithTracksFile.
  if (maxCount < 0 || maxCount >= pieces.size()) return std::nullopt;
  return pieces.mid(maxCount).join(QLatin1Char(';'));
}

std::optional<QStringList> ZQUserTrackManager::getArrayWithTracksFile(const QString& baseName, qint64 maxCount) {
  std::lock_guard lock(m_fileLock);  // nothing is appended between the read and the rewrite
  const auto text = getOldTrackWithFile(baseName);
  if (!text || text->isEmpty()) return std::nullopt;
  // Without a usable chunk size nothing is taken; the records wait in the file.
  if (maxCount < 1) return std::nullopt;
  const qint64 count = getTracksCountOfTrack(*text);
  // Rounds up, then caps. 1300 records in chunks of 200 would need 7, so 5 chunks with 1000
  // records are taken and 300 stay in the file.
  const qint64 chunks = std::min<qint64>((count + maxCount - 1) / maxCount, kMaxChunksPerRound);
  QStringList result;
  std::optional<QString> rest = *text;
  for (qint64 i = 0; i < chunks && rest; ++i) {
    result << getMaxTracksWithTotalTracks(*rest, maxCount);
    rest = getRemainTracksInTracks(*rest, maxCount);
  }
  // The records left replace the file in one step: a crash leaves the old file or the
  // new one, never a file without the records that were not taken.
  if (rest && !rest->isEmpty()) {
    files::atomicWrite(getUserTrackFilePath() + QStringLiteral("/%1.rtf").arg(baseName), rest->toUtf8());
  } else {
    clearFileContentWithFile(baseName);
  }
  // The records returned are no longer in the file, so the caller must write back those it fails
  // to send.
  return result;
}

// --- Upload ----------------------------------------------------------------------------

void ZQUserTrackManager::setTrackPoster(TrackPoster poster) {
  std::lock_guard lock(g_hookMutex);
  g_poster = std::move(poster);
}

void ZQUserTrackManager::moveBuffersToFiles() {
  for (Kind kind : {Kind::Page, Kind::Api}) {
    QString text;
    {
      std::lock_guard lock(m_bufferLock);
      text = buffer(kind).text;
    }
    saveUserTrackWithFileName(fileOf(kind), text);
    // Also changes the generation, so an upload begun earlier will not file the same text again if
    // it fails.
    dropBuffer(kind);
  }
}

void ZQUserTrackManager::handleAppWillResignActive() {
  // Stopped first, so no timed upload starts while the app is inactive; the next activation starts
  // a new timer.
  stopApiUpload();
  const qint64 mode = uploadStrategy();
  const int status = int(NetworkInfo::shared().status());
  if (status == NetworkInfo::NotReachable) {
    moveBuffersToFiles();
    return;
  }
  // Mode 2 uploads over Wi-Fi, mode 3 over Wi-Fi and mobile data. In other modes the records stay
  // in memory.
  const bool allowed = (status == NetworkInfo::ReachableViaWiFi && (mode == 2 || mode == 3)) ||
                       (status == NetworkInfo::ReachableViaWWAN && mode == 3);
  if (!allowed) return;
  uploadCurrentBehaviour();
  uploadCurrentAPITracks();
}

// Unlike leaving the foreground, a manual upload looks at neither the strategy nor the connection
// type, just at whether there is a network.
void ZQUserTrackManager::handlWillManuallyUpload() {
  stopApiUpload();
  if (NetworkInfo::shared().status() == NetworkInfo::NotReachable) {
    moveBuffersToFiles();
    return;
  }
  uploadCurrentBehaviour();
  uploadCurrentAPITracks();
}

void ZQUserTrackManager::handleEnterApp() {
  // A saved 200 gives 300, so the next request gets 301. The new start is saved at once, so
  // another launch soon after begins at 400 instead of reusing these numbers.
  const qint64 serial = getSerialParam() + 100;
  setSerialParam(serial);
  saveSerialParam(serial);
  startApiUploadTimer();
}

void ZQUserTrackManager::handleAppWillTerminal() {
  // Files the records instead of uploading them, as a reply might not arrive before the process
  // ends.
  moveBuffersToFiles();
  stopApiUpload();
}

void ZQUserTrackManager::handleChangeUser() {
  const qint64 userId = ZQUserManager::shareUserManager().activeUserId();
  // A notice that leaves the id unchanged must not discard pending records.
  if (userId == m_curUserId.load()) return;
  // These calls must come before the new id is stored, because the file paths are built from the
  // old one.
  clearFileContentWithFile(fileOf(Kind::Page));
  clearFileContentWithFile(fileOf(Kind::Api));
  // The buffers are emptied too, or the old user's records would later be sent or filed as the new
  // user's.
  cleanTrack();
  cleanApiTracks();
  m_curUserId = userId;
  // The count restarts in memory; the next activation loads the number saved in the new user's
  // directory.
  setSerialParam(0);
}

void ZQUserTrackManager::startApiUploadTimer() {
  // Ends a timer from an earlier activation, so two never run side by side.
  stopApiUpload();
  const qint64 mode = uploadStrategy();
  const int status = int(NetworkInfo::shared().status());
  qint64 seconds = 0;
  if (status == NetworkInfo::ReachableViaWiFi && (mode == 2 || mode == 3)) {
    seconds = wifiUploadInterval();
  } else if (status == NetworkInfo::ReachableViaWWAN && mode == 3) {
    seconds = modileUploadInterval();
  }
  // Still 0 when the network or strategy rules timed uploads out. Both are read here once, so a
  // later change takes effect when the timer is next started.
  if (seconds <= 0) return;
  m_apiUploadTimer = Timer::scheduled(seconds * 1000, true, [this](Timer&) { runApiUpload(); });
}

void ZQUserTrackManager::stopApiUpload() {
  if (m_apiUploadTimer) m_apiUploadTimer->invalidate();
  m_apiUploadTimer.reset();
}

bool ZQUserTrackManager::isApiUploadTimerRunning() const { return m_apiUploadTimer && m_apiUploadTimer->isValid(); }

// Timed uploads send the request buffer alone; page records and filed records wait for a full
// round.
void ZQUserTrackManager::runApiUpload() { uploadBuffer(Kind::Api); }

void ZQUserTrackManager::uploadCurrentBehaviour() { uploadRound(Kind::Page); }
void ZQUserTrackManager::uploadCurrentAPITracks() { uploadRound(Kind::Api); }

void ZQUserTrackManager::uploadRound(Kind kind) {
  // The buffer goes first. If it fails at once, its records are already in the file when the
  // chunks are taken below.
  uploadBuffer(kind);
  const auto chunks = getArrayWithTracksFile(fileOf(kind), maxOnceUoloadSize() * kChunkRecordsPerUnit);
  if (chunks) uploadTracksArray(*chunks, typeOf(kind));
}

// Sends the buffer as it stands. On success exactly the records sent leave it (records
// added meanwhile stay for the next upload); on failure the whole buffer moves to its file.
void ZQUserTrackManager::uploadBuffer(Kind kind) {
  QString sent;
  quint64 generation = 0;
  {
    std::lock_guard lock(m_bufferLock);
    Buffer& b = buffer(kind);
    // One upload per kind at a time: a second would send the same text again, and its completion
    // would cut records that were never sent.
    if (b.text.isEmpty() || b.uploading) return;
    b.uploading = true;
    sent = b.text;
    generation = b.generation;
  }
  const auto finished = [this, kind, generation, sent](bool ok) {
    QString toFile;
    {
      std::lock_guard lock(m_bufferLock);
      Buffer& b = buffer(kind);
      // A buffer dropped meanwhile already went to its file (or was discarded on purpose).
      if (b.generation != generation) return;
      b.uploading = false;
      if (ok) {
        // If "a;b" was sent and the buffer is now "a;b;c", the cut at 3 + 1 also removes the
        // separator and leaves "c". An equal length means nothing was added.
        b.text = b.text.size() > sent.size() ? b.text.mid(sent.size() + 1) : QString();
        return;
      }
      toFile = b.text;
      b.text.clear();
      ++b.generation;
    }
    // Done after m_bufferLock is released, so threads adding records do not wait for the disk.
    saveUserTrackWithFileName(fileOf(kind), toFile);
  };
  // The failure callback can run before this call returns, as it does without a poster, so
  // m_bufferLock must already be free here.
  uploadSingleTrack(sent, typeOf(kind), [finished] { finished(true); }, [finished] { finished(false); });
}

void ZQUserTrackManager::uploadTracksArray(const QStringList& tracks, const QString& type) {
  const QString file = type == typeOf(Kind::Page) ? fileOf(Kind::Page) : fileOf(Kind::Api);
  for (const QString& chunk : tracks) {
    // Success needs no action because the chunk has already left the file. On failure it is
    // appended again, behind records filed in the meantime.
    uploadSingleTrack(chunk, type, [] {}, [this, file, chunk] { saveUserTrackWithFileName(file, chunk); });
  }
}

void ZQUserTrackManager::uploadSingleTrack(const QString& tracks, const QString& type, std::function<void()> success,
                                           std::function<void()> failure) {
  // Neither callback runs for an empty text, so a caller waiting for one must check first, as
  // uploadBuffer does.
  if (tracks.isEmpty()) return;
  const qint64 count = tracks.count(QLatin1Char(';')) + 1;
  QByteArray body = tracks.toUtf8();
  bool gzip = false;
  if (count >= kGzipRecordCount) {
    if (auto packed = gzipCompress(body)) {
      body = *packed;
      // Set only after packing succeeded, so the isGzip value in the path always matches the body;
      // if packing fails, the plain text is sent.
      gzip = true;
    }
  }
  const QString path = QStringLiteral("/upload/roadmap?type=%1&isGzip=%2").arg(type, gzip ? "1" : "0");
  const TrackPoster post = poster();
  if (!post) {
    // No client installed: the records stay with the caller's failure path.
    if (failure) failure();
    return;
  }
  post(path, body, gzip, std::move(success), std::move(failure));
}

}  // namespace zq
