#pragma once
// The app's own usage log: page records and API records collected in two buffers, moved
// into the active user's track files and uploaded to the log host under the server's upload
// policy; and the request serial number "q" that every signed API request carries.
//
// Buffers and files trade records: a record lives in exactly one place (buffer, file, or a
// running upload) and is dropped only after the log host accepted it.
#include "account/ZQUserManager.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace zq {

class SerialQueue;
class Timer;

// Posted each time the login screen is shown.
inline constexpr const char* kWillLoginNotice = "willLogin";
// Posted by the hidden manual-upload gesture.
inline constexpr const char* kWillManuallyUploadNotice = "willManuallyUpload";

// Sends one upload to the log host: the path with its query (relative to the log host),
// the body, and whether the body is gzip-compressed. Exactly one of the callbacks runs,
// on the main thread, once the host gave its verdict or the upload failed.
using TrackPoster = std::function<void(const QString& pathAndQuery, const QByteArray& body, bool gzip,
                                       std::function<void()> success, std::function<void()> failure)>;

class ZQUserTrackManager {
 public:
  static ZQUserTrackManager& shareUserTrackManager();

  ZQUserTrackManager();
  ~ZQUserTrackManager();
  ZQUserTrackManager(const ZQUserTrackManager&) = delete;
  ZQUserTrackManager& operator=(const ZQUserTrackManager&) = delete;

  // --- Request serial ----------------------------------------------------------------
  // The last serial handed out.
  qint64 serialParam() const { return m_serial.load(); }
  void setSerialParam(qint64 serial);
  // Hands out the next serial: one more than the last; two threads never take one number
  // twice. A launch starts 100 above the number saved in the serial file, so every serial
  // handed out must stay within 100 of what is on disk: halfway through each hundred the
  // next multiple of 100 plus 100 is saved, on a serial queue of its own, so the caller
  // does not wait for the disk; a serial the disk does not cover yet waits for that save,
  // so a crash never brings back a serial that was handed out.
  qint64 nextSerialParam();

  bool isContainFilteredAPISinUrlString(const QString& url) const;
  const QStringList& filterAPIs() const { return m_filterAPIs; }

  // The saved serial of the current user's folder: the integer at the start of the file's
  // text, 0 when the file is missing or empty.
  static qint64 getSerialParam();
  // Writes the number as the whole content of the serial file (atomically), after any save
  // still queued; failures are logged.
  static void saveSerialParam(qint64 serial);

  // --- Recording ---------------------------------------------------------------------
  // Appends a page record "mark|t|params" (params: the list's elements joined by ",";
  // anything that is not a list gives no parameters), unless the upload strategy reads 0.
  static void updateUserTrackWithViewMark(const QVariant& mark, const QVariant& param = QVariant());
  // Records nothing.
  static void updateUserTrackWithViewId(const QVariant& viewId, const QVariant& param = QVariant());
  // Appends one API record "code|q||t|interval|http|status" to the API buffer, unless the
  // upload strategy reads 0. `complete` is accepted and never called.
  static void updateAPITracksWithUrlString(const QString& url, qint64 requestInterval, qint64 httpStatus,
                                           qint64 duneCastStatus, const std::function<void()>& complete = {});

  // Path code of a URL: its UTF-16 length, "4", then a 31-based hash of it modulo 1024.
  static QString getPathCodeWithUrl(const QString& url);
  // Seconds since 2016-08-01 00:00 UTC+8, the time field of every record.
  static qint64 trackTime();

  // The marks of the page table and the segment-page table (resources
  // "viewcontroller-number.plist" and "viewcontroller-number-extra.plist"); none for an unknown class.
  std::optional<QString> getNormalViewMarkOfUserTrackWithClassName(const QString& className);
  std::optional<QString> getSegmentViewMarkOfUserTrackWithClassName(const QString& className);

  // The buffers, records joined by ";".
  QString originalTrackString() const;
  QString originalAPITracks() const;
  void cleanTrack();
  void cleanApiTracks();

  // --- Server strategies ---------------------------------------------------------------
  // "logWriteUpload" (-11 when none): 0 records nothing; 2 uploads on Wi-Fi, 3 on Wi-Fi and
  // mobile data; anything else records but uploads only on the manual gesture.
  qint64 uploadStrategy();
  // "mobieUploadInterval" / "wifiUploadInterval" in seconds (600 when missing or below 1).
  qint64 modileUploadInterval();
  qint64 wifiUploadInterval();
  // "uploadSizeLimit": one chunk of filed records holds this × 200 records (0 when none).
  qint64 maxOnceUoloadSize();
  // The strategy store lives in a later layer, which registers its reader at start-up: the
  // `incDecValue` of the first strategy of a mark, or none.
  static void setStrategySource(std::function<std::optional<qint64>(const QString& mark)> source);

  // --- Files ---------------------------------------------------------------------------
  // The folder of the track files of `curUserId`, created when missing.
  QString getUserTrackFilePath() const;
  qint64 curUserId() const { return m_curUserId.load(); }
  void setCurUserId(qint64 userId) { m_curUserId = userId; }
  // Adds records to a track file ("review_track", "api_track"), after a ";" when it has
  // content. An empty text adds nothing.
  void saveUserTrackWithFileName(const QString& baseName, const QString& tracks);
  void clearFileContentWithFile(const QString& baseName);
  static void appendContentInFile(const QString& path, const QString& text);
  std::optional<QString> getOldTrackWithFile(const QString& baseName) const;
  static qint64 getTracksCountOfTrack(const QString& tracks);
  // Takes up to five chunks of `maxCount` records out of the file, oldest first; the newer
  // records stay in the file. None for an empty file or a count below 1.
  std::optional<QStringList> getArrayWithTracksFile(const QString& baseName, qint64 maxCount);
  static QString getMaxTracksWithTotalTracks(const QString& tracks, qint64 maxCount);
  static std::optional<QString> getRemainTracksInTracks(const QString& tracks, qint64 maxCount);

  // --- Upload ---------------------------------------------------------------------------
  // Installed at start-up by the log-host client.
  static void setTrackPoster(TrackPoster poster);
  // The upload decision (resign active, login screen shown).
  void handleAppWillResignActive();
  // The forced upload: both kinds whatever the mode (files only without network).
  void handlWillManuallyUpload();
  void handleEnterApp();
  void handleAppWillTerminal();
  void handleChangeUser();
  void startApiUploadTimer();
  void stopApiUpload();
  bool isApiUploadTimerRunning() const;
  void runApiUpload();
  void uploadCurrentBehaviour();
  void uploadCurrentAPITracks();
  void uploadTracksArray(const QStringList& tracks, const QString& type);
  // One upload; an empty text sends nothing and calls no callback.
  void uploadSingleTrack(const QString& tracks, const QString& type, std::function<void()> success,
                         std::function<void()> failure);

 private:
  enum class Kind { Page, Api };
  struct Buffer {
    QString text;
    quint64 generation = 0;  // bumped whenever the buffer is dropped
    bool uploading = false;  // one upload of the buffer at a time
  };
  Buffer& buffer(Kind kind) { return kind == Kind::Page ? m_trackBuffer : m_apiBuffer; }
  static QString fileOf(Kind kind);
  static QString typeOf(Kind kind);
  void appendRecord(Kind kind, const QString& record);
  void dropBuffer(Kind kind);
  void moveBuffersToFiles();
  void uploadRound(Kind kind);
  void uploadBuffer(Kind kind);
  qint64 strategy(const QString& mark, qint64 fallback);
  std::optional<QString> markOf(std::optional<QVariantMap>& table, const char* file, const QString& className);
  void observe();

  std::atomic<qint64> m_serial{0};
  std::mutex m_serialLock;
  // Saves of the serial file, in order. Never released: its thread could not be stopped
  // once the application object is gone at exit; nothing depends on a save still queued
  // then (every serial handed out is already covered on disk).
  SerialQueue* m_serialWrites = nullptr;
  qint64 m_serialRequested = 0;                 // the last value queued, under m_serialLock
  std::atomic<qint64> m_serialOnDisk{0};         // the value the file is known to hold
  mutable std::mutex m_bufferLock;
  Buffer m_trackBuffer;
  Buffer m_apiBuffer;
  std::recursive_mutex m_fileLock;
  QStringList m_filterAPIs;
  std::atomic<qint64> m_curUserId;
  qint64 m_uploadStrategy = -11;
  std::shared_ptr<Timer> m_apiUploadTimer;
  std::optional<QVariantMap> m_userNormalTrackDict;
  std::optional<QVariantMap> m_userSpecialTrackDict;
  std::mutex m_tableLock;
};

}  // namespace zq
