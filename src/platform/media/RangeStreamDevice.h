#pragma once
// A random-access device over an HTTP resource of known length, fetched with Range
// requests through the net layer (so the URL interceptor applies). It keeps a window of
// the stream in memory: reads consume it, a seek outside it restarts the fetch at the
// new offset, and the fetch pauses while more than the read-ahead limit is buffered.
// Main thread (the media player reads it there).
#include <QIODevice>
#include <QPointer>
#include <QUrl>

#include "platform/net/HttpRequest.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace zq {

class RangeStreamDevice final : public QIODevice {
  Q_OBJECT
 public:
  RangeStreamDevice(const QUrl& url, qint64 totalLength, qint64 maxReadAhead, QObject* parent = nullptr);
  ~RangeStreamDevice() override;

  bool open(OpenMode mode) override;
  void close() override;
  bool isSequential() const override { return false; }
  qint64 size() const override { return m_total; }
  bool seek(qint64 pos) override;
  bool atEnd() const override { return pos() >= m_total; }
  qint64 bytesAvailable() const override;

  // Where the current fetch started, and the bytes buffered ahead of the read position.
  qint64 readStartOffset() const { return m_fetchStart; }
  qint64 bufferedAhead() const;
  // Fetches started so far (one per open and per far seek).
  int fetchCount() const { return m_fetches; }

 Q_SIGNALS:
  // The fetch failed: a transport error, or a reply other than 200/206.
  void failed(const QString& description);

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  void fetchFrom(qint64 offset);
  void pull();
  void schedulePull();
  void dropReply();

  QUrl m_url;
  qint64 m_total;
  qint64 m_maxReadAhead;
  QNetworkAccessManager* m_manager;
  QPointer<QNetworkReply> m_reply;
  QByteArray m_buffer;       // bytes [m_bufferStart, m_bufferStart + size)
  qint64 m_bufferStart = 0;
  qint64 m_fetchStart = 0;
  int m_fetches = 0;
  bool m_skipToStart = false;  // a 200 reply to a Range request: skip to the asked offset
  qint64 m_skipRemaining = 0;
  bool m_pullScheduled = false;
};

}  // namespace zq
