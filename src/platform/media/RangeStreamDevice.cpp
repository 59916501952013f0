#include "platform/media/RangeStreamDevice.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>

#include "platform/net/HttpTransport.h"
#include "platform/net/UrlInterceptor.h"

namespace zq {
namespace {
// Bytes kept behind the read position (players re-read a little after a frame sync).
constexpr qint64 kBackWindow = 64 * 1024;
// A forward seek within this distance of the buffered end waits for the running fetch.
constexpr qint64 kNearSeek = 256 * 1024;
}  // namespace

RangeStreamDevice::RangeStreamDevice(const QUrl& url, qint64 totalLength, qint64 maxReadAhead, QObject* parent)
    : QIODevice(parent),
      m_url(url),
      m_total(totalLength),
      m_maxReadAhead(std::max<qint64>(maxReadAhead, 64 * 1024)),
      m_manager(new QNetworkAccessManager(this)) {}

RangeStreamDevice::~RangeStreamDevice() { dropReply(); }

bool RangeStreamDevice::open(OpenMode mode) {
  if (mode != ReadOnly || m_total <= 0) return false;
  QIODevice::open(mode);
  fetchFrom(0);
  return true;
}

void RangeStreamDevice::close() {
  dropReply();
  m_buffer.clear();
  QIODevice::close();
}

void RangeStreamDevice::dropReply() {
  if (!m_reply) return;
  m_reply->disconnect(this);
  m_reply->abort();
  m_reply->deleteLater();
  m_reply = nullptr;
}

void RangeStreamDevice::fetchFrom(qint64 offset) {
  dropReply();
  m_buffer.clear();
  m_bufferStart = offset;
  m_fetchStart = offset;
  m_skipToStart = false;
  m_skipRemaining = 0;
  ++m_fetches;
  if (offset >= m_total) return;
  WireRequest wire;
  wire.url = m_url;
  wire.headers.append(qMakePair(QByteArray("Range"), "bytes=" + QByteArray::number(offset) + "-"));
  wire.ignoreCache = true;
  wire = UrlInterceptors::rewrite(wire);
  QNetworkRequest request(wire.url);
  for (const auto& h : wire.headers) request.setRawHeader(h.first, h.second);
  // Audio is never compressed; asking for identity keeps byte offsets exact.
  request.setRawHeader("Accept-Encoding", "identity");
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(60000);
  QNetworkReply* reply = m_manager->get(request);
  // Qt stops reading the socket while this much is waiting: the read-ahead limit.
  reply->setReadBufferSize(std::min<qint64>(m_maxReadAhead, 4 * 1024 * 1024));
  m_reply = reply;
  connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply, offset] {
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 200 && offset > 0) {
      // The server ignored the range: the body starts at 0.
      m_skipToStart = true;
      m_skipRemaining = offset;
    } else if (status != 206 && status != 200 && !(status >= 300 && status < 400)) {
      const QString text = QStringLiteral("HTTP status %1").arg(status);
      dropReply();
      Q_EMIT failed(text);
    }
  });
  connect(reply, &QNetworkReply::readyRead, this, [this] { pull(); });
  connect(reply, &QNetworkReply::finished, this, [this, reply] {
    if (reply != m_reply) return;
    pull();
    const bool ok = reply->error() == QNetworkReply::NoError;
    const QString text = reply->errorString();
    // A finished reply with all of its bytes consumed is released; its data stays.
    if (!ok) {
      dropReply();
      Q_EMIT failed(text);
    } else if (reply->bytesAvailable() == 0) {
      m_reply->deleteLater();
      m_reply = nullptr;
    }
  });
}

void RangeStreamDevice::pull() {
  if (!m_reply) return;
  const qint64 position = pos();
  while (m_reply && m_reply->bytesAvailable() > 0) {
    const qint64 ahead = m_bufferStart + m_buffer.size() - position;
    if (ahead >= m_maxReadAhead) break;  // read on when the player has consumed some
    QByteArray chunk = m_reply->read(std::min<qint64>(256 * 1024, m_maxReadAhead - ahead));
    if (chunk.isEmpty()) break;
    if (m_skipToStart) {
      const qint64 skip = std::min<qint64>(m_skipRemaining, chunk.size());
      chunk.remove(0, skip);
      m_skipRemaining -= skip;
      if (m_skipRemaining == 0) m_skipToStart = false;
      if (chunk.isEmpty()) continue;
    }
    m_buffer += chunk;
  }
  if (bytesAvailable() > 0) Q_EMIT readyRead();
}

qint64 RangeStreamDevice::bufferedAhead() const {
  return std::max<qint64>(0, m_bufferStart + m_buffer.size() - pos());
}

qint64 RangeStreamDevice::bytesAvailable() const { return bufferedAhead() + QIODevice::bytesAvailable(); }

bool RangeStreamDevice::seek(qint64 position) {
  if (position < 0 || position > m_total) return false;
  QIODevice::seek(position);
  const qint64 end = m_bufferStart + m_buffer.size();
  const bool fetching = m_reply != nullptr;
  if (position < m_bufferStart || position > end + (fetching ? kNearSeek : 0)) fetchFrom(position);
  return true;
}

qint64 RangeStreamDevice::readData(char* data, qint64 maxSize) {
  const qint64 position = pos();
  const qint64 offset = position - m_bufferStart;
  if (offset < 0 || offset >= m_buffer.size()) {
    // Nothing buffered here yet: 0 bytes now, readyRead when the fetch brings more.
    return 0;
  }
  const qint64 n = std::min<qint64>(maxSize, m_buffer.size() - offset);
  std::memcpy(data, m_buffer.constData() + offset, size_t(n));
  // Keep a short window behind the new position; drop the rest.
  const qint64 drop = offset + n - kBackWindow;
  if (drop > 0) {
    m_buffer.remove(0, drop);
    m_bufferStart += drop;
  }
  schedulePull();  // room for more: read on after this call returns
  return n;
}

void RangeStreamDevice::schedulePull() {
  if (m_pullScheduled) return;
  m_pullScheduled = true;
  QMetaObject::invokeMethod(this, [this] {
    m_pullScheduled = false;
    pull();
  }, Qt::QueuedConnection);
}

}  // namespace zq
