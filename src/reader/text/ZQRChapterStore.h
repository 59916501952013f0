#pragma once
// The chapter operations of the reader over ReadChapterList: filling a chapter from a reply
// dictionary, and the table's reads and writes. Statements run on the database's queues
// with bound values; a list is written in one transaction.
#include <QJsonObject>
#include <QList>
#include <memory>

#include "models/ZQBaseModel.h"
#include "models/ZQRChapter.h"

namespace zq {

class ZQRChapterStore {
 public:
  ZQRChapterStore() = delete;

  // "resId" (or "id") → chapterId, "section" → serverSection and section, "name" or
  // "resName" → title, "updateTime" (ms, when positive) → seconds, "price", "payType",
  // "isBuy" → bought, "words" → wordCount. Absent keys leave fields as they are.
  static void setPropertyValueFromDict(ZQRChapter& chapter, const QJsonObject& dict);

  static qint64 readChapterCountFromDBWithBookId(qint64 bookId);
  // Ordered by the local section.
  static ZQList<ZQRChapter> readChaptersFromDBOfBookId(qint64 bookId, bool descend);
  static std::shared_ptr<ZQRChapter> readChapterFromDBOfChapterId(qint64 chapterId);
  static std::shared_ptr<ZQRChapter> readChapterFromDBOfBookId(qint64 bookId, qint64 section);
  static std::shared_ptr<ZQRChapter> queryFirstReadChapterWithBookId(qint64 bookId);
  static std::shared_ptr<ZQRChapter> queryLastReadChapterWithBookId(qint64 bookId);
  // Paid (pay type 1), not bought, at or after `fromSection`, in catalogue order.
  static ZQList<ZQRChapter> readAllNeedPayChapterFromDBOfBookId(qint64 bookId, qint64 fromSection);
  static qint64 purchasedChapterCountOfBookId(qint64 bookId);
  // The insertion time of the book's newest stored chapter row (seconds), 0 without one.
  static double newestInsertTimeOfBookId(qint64 bookId);

  // Replaces the book's stored chapters with `chapters` (all of one book) in one
  // transaction; a list that breaks a key (a repeated id or section) leaves the stored one.
  static bool saveChaptersIntoDB(const ZQList<ZQRChapter>& chapters);
  static bool updateChapterBuyState(qint64 buyState, qint64 bookId, const QList<qint64>& serverSections);
  static bool updateAllChapterBuyState(qint64 buyState, qint64 bookId);
  // The chapter's text address and preview as a source-path reply gave them.
  static bool updateChapterSourcePath(qint64 chapterId, const QString& url, const QString& attach, double time);
  // Account switches.
  static bool clearAllChapterBuyState();
  static bool deleteAllChapters();
};

}  // namespace zq
