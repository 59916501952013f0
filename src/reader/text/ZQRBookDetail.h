#pragma once
// A book of the reader: its detail as the service gives it, stored in ReadBookDetail with
// its own automatic-purchase flag in ReadAutoBuy.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>

#include "models/ZQBaseModel.h"
#include "models/ZQRChapter.h"

namespace zq {

class ZQRBookDetail : public ZQBaseModel {
 public:
  qint64 bookId = 0;
  QString name;
  QString author;
  QString cover;
  QString type;  // category name
  QString desc;
  QString orgName;
  QString orgUrl;
  qint64 updateState = 0;  // 0 or 1 serialising, 2 finished, 3 no longer updated
  qint64 wordCount = 0;
  qint64 chapterCount = 0;
  qint64 commentCount = 0;
  qint64 readerCount = 0;
  qint64 totalPrice = 0;  // fen; not 0 when the book is sold only as a whole
  qint64 wordPrice = 0;   // fen per thousand words; not 0 when sold by chapter
  qint64 payType = 0;
  qint64 buyState = 0;  // not 0 when the whole book is bought
  bool autoBuy = false;
  bool descend = false;
  qint64 refId = 0;
  double freeEndTime = 0;  // ms since 1970
  QString freeSections;
  double insertDBTime = 0;  // seconds since 1970 of the stored row
  std::shared_ptr<ZQRChapter> historyChpater;
  std::shared_ptr<ZQRChapter> firstChapter;
  std::shared_ptr<ZQRChapter> lastChapter;
  // The reply's chapters ("resList"), by section.
  ZQList<ZQRChapter> chapters;

  // Reads the "data" object of the detail reply; keys that are absent leave fields as they are.
  void setPropertyValueFromDict(const QJsonObject& dict);

  // True once the present time (ms) reaches freeEndTime.
  bool isOverEndTime() const;
  // True while the stored row is younger than one day.
  bool dataValid() const;

  static std::shared_ptr<ZQRBookDetail> readBookDetailFromDBWithID(qint64 bookId);
  // Inserts or replaces the row, stamped with the present time.
  bool saveBookDetailToDB();
  bool saveAutoBuyToDB(bool autoBuy);
  static bool upadteBookdetailBuyState(qint64 bookId, qint64 buyState);
  // Sets buyState 0 on every stored book (an account switch).
  static bool clearAllBuyState();
  static QList<qint64> queryAllReadBookIds();
};

}  // namespace zq
