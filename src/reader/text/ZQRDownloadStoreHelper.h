#pragma once
// Which chapters of a reader book have their text downloaded: ReadBookDownload, one row per
// (book, chapter), written only after the chapter's text file.
#include <QList>
#include <QtGlobal>

namespace zq {

class ZQRDownloadStoreHelper {
 public:
  ZQRDownloadStoreHelper() = delete;
  static qint64 downloadedCountWithBookId(qint64 bookId);
  static bool isDownloaded(qint64 bookId, qint64 chapterId);
  static bool addDownloadedChapter(qint64 bookId, qint64 chapterId);
  static QList<qint64> downloadedBookIds();
  static bool deleteBook(qint64 bookId);
  static bool deleteAll();
};

}  // namespace zq
