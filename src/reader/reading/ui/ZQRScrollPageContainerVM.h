#pragma once
// The reading screen's view model: the open book, its catalogue and the three chapter
// windows around the chapter on screen, the position (chapter and page), turning pages
// across chapters, jumps, text size, skin and night changes, and the reading history.
//
// Of its parameters it reads "bookId", "bookTitle", "openChapterSection",
// "openChapterPageOffset" and "updateState" (1 asks for a fresh catalogue); the others the
// shelf and the router pass ("openChapterId", "bookMaxSection", "chapterTotal",
// "chapterSort") are not read.
#include <QSizeF>
#include <memory>

#include "reader/framework/ui/base/ZQRViewModel.h"
#include "reader/reading/ZQRChapterWindows.h"
#include "reader/text/ZQRBookDetail.h"

namespace zq {

class SerialQueue;
class ZQRPopPayViewModel;

class ZQRScrollPageContainerVM : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRScrollPageContainerVM";
  ZQRScrollPageContainerVM(Token token, ZQRViewModelServiceProtocol* services, const QVariantMap& params = {});
  ~ZQRScrollPageContainerVM() override;
  QString className() const override { return QString::fromLatin1(kClassName); }

  qint64 bookId() const { return m_bookId; }
  QString bookTitle() const;
  const std::shared_ptr<ZQRBookDetail>& bookDetail() const { return m_bookDetail; }
  ZQRChapterWindows* windows() const { return m_windows; }

  // The page frame the text is laid out in (the page's size less its margins).
  void setPageSize(const QSizeF& pageSize);
  QSizeF frameSize() const { return m_frame; }

  // ---- position ----
  qsizetype chapterIndex() const { return m_windows->currentIndex(); }
  qsizetype pageIndex() const { return m_page; }
  std::shared_ptr<ZQRChapterDataHolder> currentHolder() const { return m_windows->holderAt(chapterIndex()); }
  // The page of a chapter of the windows: `page` -1 is its last page.
  std::shared_ptr<ZQRPageDataHolder> pageData(qsizetype chapterIndex, qsizetype page) const;
  std::shared_ptr<ZQRPageDataHolder> currentPage() const { return pageData(chapterIndex(), m_page); }
  // False at the book's first (last) page.
  bool turnToPreviousPage();
  bool turnToNextPage();
  // Shows the chapter of `section` from its start and records `page` in the history;
  // a section below 1 is ignored.
  void jumpToSpecialChapterWithSection(qint64 section, qint64 page);
  // Prepares the chapter on screen again (a tap on its error page).
  void prepareCurrentAgain();

  // ---- looks ----
  qint64 textSize() const;
  bool canDecreaseTextSize() const;
  bool canIncreaseTextSize() const;
  // Lays the text out again, keeping the page that holds the first character shown.
  void changeTextSize(qint64 delta);
  void setSkin(qint64 index);
  void toggleNight();

  // ---- purchases ----
  // The purchase sheet's model of the book ("dataId" the book), kept while it is open.
  const std::shared_ptr<ZQRPopPayViewModel>& popPayViewModel() const { return m_popPayViewModel; }
  // What is left to buy of the book, from the tables (0 no detail … 4 bought whole).
  qint32 tradeState() const { return m_tradeState; }
  void judgeTradeState();
  void saveAutoBuyPerference(bool autoBuy);
  bool autoBuy() const { return m_bookDetail && m_bookDetail->autoBuy; }
  // An empty method: the unavailable page is not pushed from here.
  void pushBookUnavailableVM() {}

  // The history entry of the position, written on the background queue.
  void saveHistory();
  // Waits for the history writes so far (tests).
  void waitForHistory();

  // The catalogue loaded (from the tables or the service): the first chapter is open.
  Observable<bool>& catalogueReady() { return m_catalogueReady; }
  // Something on screen changed: the chapter on screen or a neighbour was prepared, the
  // position moved or the look changed.
  Observable<int>& displayRevision() { return m_displayRevision; }

  void fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) override;
  // The chapter windows read again from the tables (after a purchase).
  void fetchLocalData(const QVariant& input, ZQRCommand::Completion completion) override;
  bool isDataEmpty() const override { return m_windows->chapterCount() == 0; }

  // The catalogue stored from the service counts as fresh for this long (seconds).
  static constexpr double kCatalogueLifetime = 86400;

 protected:
  void initialize() override;

 private:
  void openCatalogue();
  // The book's detail from the service unless a fresh one is stored.
  void requestDetail();
  void bump();
  void applyStyles();
  void chapterPrepared(qsizetype index);

  qint64 m_bookId = 0;
  QString m_title;
  qint64 m_openSection = 1;
  qint64 m_openPage = 0;
  bool m_forceCatalogue = false;
  std::shared_ptr<ZQRBookDetail> m_bookDetail;
  std::shared_ptr<ZQRPopPayViewModel> m_popPayViewModel;
  qint32 m_tradeState = 0;
  std::shared_ptr<ZQRReadDataPrepareQueue> m_queue;
  ZQRChapterWindows* m_windows = nullptr;
  std::unique_ptr<SerialQueue> m_historyQueue;
  QSizeF m_frame{345, 587};
  qsizetype m_page = 0;
  // The page to show when the chapter on screen has its pages: -1 its last, or the page
  // holding `m_keepOffset` when that is set.
  qsizetype m_pendingPage = -2;
  qsizetype m_keepOffset = -1;
  bool m_opened = false;
  Observable<bool> m_catalogueReady{false};
  Observable<int> m_displayRevision{0};
};

}  // namespace zq
