#pragma once
// The chapters the reading screen holds: the one on screen and its two neighbours (three
// windows: previous, current, next). Moving to another chapter slides the windows; a
// chapter that leaves them is dropped (its preparation too, when it has not run yet) and
// one that enters them is prepared, neighbours first and the chapter on screen last, so
// that the preparation (newest first) starts with the one on screen. Main thread only.
#include <QHash>
#include <QObject>
#include <QSizeF>
#include <memory>

#include "models/ZQBaseModel.h"
#include "models/ZQRChapter.h"
#include "reader/reading/ZQRChapterDataHolder.h"
#include "reader/reading/ZQRReadDataPrepareHandler.h"

namespace zq {

class ZQRChapterWindows : public QObject {
  Q_OBJECT
 public:
  ZQRChapterWindows(qint64 bookId, std::shared_ptr<ZQRReadDataPrepareQueue> queue, QObject* parent = nullptr);
  ~ZQRChapterWindows() override;

  qint64 bookId() const { return m_bookId; }
  // The catalogue as the chapter table holds it.
  void loadCatalogueFromTables();
  const ZQList<ZQRChapter>& catalogue() const { return m_catalogue; }
  qsizetype chapterCount() const { return m_catalogue.size(); }
  // The index of the chapter of `section`, or of the nearest one when there is none.
  qsizetype indexOfSection(qint64 section) const;

  void setLayout(const ZQRParagraphStyle& title, const ZQRParagraphStyle& body, const QSizeF& frame);
  void setPurchaseContext(bool autoBuy, qint64 userId);

  qsizetype currentIndex() const { return m_current; }
  // Slides the windows to `index` (clamped into the catalogue).
  void moveTo(qsizetype index);
  // The holder of a chapter in the windows, or null.
  std::shared_ptr<ZQRChapterDataHolder> holderAt(qsizetype index) const;
  // Prepares a chapter of the windows again (a tap on its error page).
  void prepareAgain(qsizetype index);
  // The catalogue read again from the tables (after a purchase); the chapters of the
  // windows prepared again.
  void reloadFromTables();
  // Every chapter of the windows laid out again (a text size change).
  void relayout();

 Q_SIGNALS:
  // A chapter of the windows has its outcome.
  void chapterPrepared(qsizetype index);

 private:
  void prepare(qsizetype index);
  void drop(qint64 chapterId);
  QList<qsizetype> windowIndexes() const;

  qint64 m_bookId;
  std::shared_ptr<ZQRReadDataPrepareQueue> m_queue;
  ZQList<ZQRChapter> m_catalogue;
  QHash<qint64, std::shared_ptr<ZQRChapterDataHolder>> m_holders;  // by chapter id
  QHash<qint64, std::shared_ptr<std::atomic<bool>>> m_jobs;        // by chapter id
  qsizetype m_current = -1;
  ZQRParagraphStyle m_title;
  ZQRParagraphStyle m_body;
  QSizeF m_frame{345, 587};
  bool m_autoBuy = false;
  qint64 m_userId = -10000;
};

}  // namespace zq
