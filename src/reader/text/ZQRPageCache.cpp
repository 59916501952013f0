/*
 * Saves a chapter's page ranges to a small binary file and reads them back while they still fit
 * the layout. pagesOf ties the steps together: it makes the key, tries load, and on a miss
 * paginates and saves. The key is stored inside the file, so a change of text, look or frame shows
 * as a mismatch and the file is overwritten.
 */
#include "reader/text/ZQRPageCache.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zq {

namespace {
constexpr quint32 kZQRPageFileMagic = 0x5a515250;  // "ZQRP"
constexpr qint64 kZQRMaxPageFileBytes = 16LL * 1024 * 1024;
}  // namespace

// The page size is written out with 12 significant digits, so 375 by 667 adds "|375x667|v" and the
// layout version. Raise kLayoutVersion when the paginator's breaks change, or files with the old
// breaks keep matching.
QByteArray ZQRPageCache::keyOf(const ZQRStyledText& text, const QSizeF& size) {
  QCryptographicHash hash(QCryptographicHash::Md5);
  hash.addData(text.layoutKey());
  hash.addData(QByteArray("|" + QByteArray::number(size.width(), 'g', 12) + "x" +
                          QByteArray::number(size.height(), 'g', 12) + "|v" +
                          QByteArray::number(ZQRTextPaginator::kLayoutVersion)));
  return hash.result().toHex();
}

std::optional<QList<ZQRPageRange>> ZQRPageCache::load(const QString& path, const QByteArray& key,
                                                      qsizetype textLength) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kZQRMaxPageFileBytes) return std::nullopt;
  QDataStream in(&file);
  // save sets the same stream version; the two must change together, or stored files no longer
  // read back.
  in.setVersion(QDataStream::Qt_6_0);
  quint32 magic = 0;
  QByteArray storedKey;
  qint64 count = 0;
  in >> magic >> storedKey >> count;
  // The count is bounded before it sizes the list below. The extra one admits an empty text, which
  // paginates to the single page {0, 0}.
  if (in.status() != QDataStream::Ok || magic != kZQRPageFileMagic || storedKey != key || count <= 0 ||
      count > textLength + 1) {
    return std::nullopt;
  }
  QList<ZQRPageRange> pages;
  pages.reserve(count);
  qsizetype next = -1;
  for (qint64 i = 0; i < count; ++i) {
    qint64 start = 0, length = 0;
    in >> start >> length;
    // Pages may leave gaps but not overlap, because the "\n" between paragraphs belongs to no
    // line. For "ab\ncd" on two pages, {0, 2} is followed by {3, 2}; a second start of 1 would be
    // refused.
    if (in.status() != QDataStream::Ok || start < 0 || length < 0 || start + length > textLength || start < next) {
      return std::nullopt;
    }
    next = start + length;
    pages.append({start, length});
  }
  if (!in.atEnd()) return std::nullopt;
  return pages;
}

bool ZQRPageCache::save(const QString& path, const QByteArray& key, const QList<ZQRPageRange>& pages) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QDataStream out(&file);
  out.setVersion(QDataStream::Qt_6_0);
  out << kZQRPageFileMagic << key << qint64(pages.size());
  for (const ZQRPageRange& p : pages) out << qint64(p.start) << qint64(p.length);
  if (out.status() != QDataStream::Ok) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

QList<ZQRPageRange> ZQRPageCache::pagesOf(const ZQRStyledText& text, const QSizeF& size, const QString& path) {
  const QByteArray key = keyOf(text, size);
  if (!path.isEmpty()) {
    if (auto stored = load(path, key, text.text.size())) return *stored;
  }
  QList<ZQRPageRange> pages = ZQRTextPaginator::paginate(text, size);
  // The result is ignored on purpose: the pages are already in hand, and a failed write only means
  // another layout next time.
  if (!path.isEmpty()) save(path, key, pages);
  return pages;
}

}  // namespace zq
