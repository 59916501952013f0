#pragma once
// The app's own usage log: for now the part that the request layers use — the request
// serial number "q", the list of API paths that take no serial and leave no record, and
// the API timing records waiting in memory for upload.
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <mutex>

namespace zq {

class ZQUserTrackManager {
 public:
  static ZQUserTrackManager& shareUserTrackManager();

  ZQUserTrackManager();

  // The last serial handed out.
  qint64 serialParam() const { return m_serial.load(); }
  void setSerialParam(qint64 serial);
  // Hands out the next serial: one more than the last. On every positive multiple of 100
  // the number + 100 is saved to the serial file, under the same lock as the increment, so
  // two threads never take one number twice nor save out of order.
  qint64 nextSerialParam();

  bool isContainFilteredAPISinUrlString(const QString& url) const;
  const QStringList& filterAPIs() const { return m_filterAPIs; }

  // The saved serial of the current user's folder: the integer at the start of the file's
  // text, 0 when the file is missing or empty.
  static qint64 getSerialParam();
  // Writes the number as the whole content of the serial file (atomically); failures ignored.
  static void saveSerialParam(qint64 serial);

  // Appends one API record "code|q||t|interval|http|status" to the API buffer, unless the
  // upload strategy reads 0. `complete` is accepted and never called.
  static void updateAPITracksWithUrlString(const QString& url, qint64 requestInterval, qint64 httpStatus,
                                           qint64 duneCastStatus, const std::function<void()>& complete = {});

  // Path code of a URL: its UTF-16 length, "4", then a 31-based hash of it modulo 1024.
  static QString getPathCodeWithUrl(const QString& url);

  // The API records waiting for upload, joined by ";".
  QString originalAPITracks() const;
  void cleanApiTracks();

  // The server strategy "logWriteUpload" (-11 when none). The strategy store lives in a
  // later layer, which registers its reader at start-up.
  qint64 uploadStrategy();
  static void setUploadStrategySource(std::function<qint64()> source);

  // The folder of the track files of `curUserId`, created when missing.
  QString getUserTrackFilePath() const;
  qint64 curUserId() const { return m_curUserId.load(); }
  void setCurUserId(qint64 userId) { m_curUserId = userId; }

 private:
  std::atomic<qint64> m_serial{0};
  std::mutex m_serialLock;
  mutable std::mutex m_bufferLock;
  QString m_apiTracks;
  QStringList m_filterAPIs;
  std::atomic<qint64> m_curUserId;
};

}  // namespace zq
