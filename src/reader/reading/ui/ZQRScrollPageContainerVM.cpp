/*
 * Keeps the reading position of one book, a chapter and a page inside it, and moves it as pages
 * turn, the text is laid out again or the catalogue changes. A catalogue from the tables or the
 * service goes through openCatalogue(), which moves the chapter windows; chapterPrepared() later
 * settles the page, once the chapter has been divided into pages. Until then m_pendingPage (a page
 * index, -1 for the last page, -2 for none) or m_keepOffset (a text offset, negative for none)
 * holds the wanted place, and saveHistory() writes nothing. Position and style changes end in
 * bump(), whose counter tells observers to draw again.
 */
#include "reader/reading/ui/ZQRScrollPageContainerVM.h"

#include <algorithm>

#include "account/ZQUserManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/SerialQueue.h"
#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "reader/bookshelf/ZQRBookShelfStoreHelper.h"
#include "reader/framework/appearance/ZQRPreferanceManager.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"
#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/payment/BuyHelper.h"
#include "reader/payment/ZQRPriceListCache.h"
#include "reader/payment/ui/ZQRPopPayViewModel.h"
#include "reader/reading/ZQRReadingConstants.h"
#include "reader/reading/ui/ZQRReadDisplayCell.h"
#include "reader/reading/ui/ZQRScrollPageContainerVC.h"
#include "reader/text/ZQRBookDetailApi.h"
#include "reader/text/ZQRChapterListApi.h"
#include "reader/text/ZQRChapterStore.h"

namespace zq {

namespace {
// Falls back both when the key is absent and when its value does not convert: "12" gives 12, "abc"
// gives the fallback.
qint64 zqrReadingNumber(const QVariantMap& params, const char* key, qint64 fallback) {
  bool ok = false;
  const qint64 value = params.value(QLatin1String(key)).toLongLong(&ok);
  return ok ? value : fallback;
}
}  // namespace

ZQRScrollPageContainerVM::ZQRScrollPageContainerVM(Token token, ZQRViewModelServiceProtocol* services,
                                                   const QVariantMap& params)
    : ZQRViewModel(token, services, params),
      m_queue(ZQRReadDataPrepareQueue::shared()),
      m_historyQueue(std::make_unique<SerialQueue>(QStringLiteral("ZQRReadingHistory"))) {
  m_bookId = zqrReadingNumber(params, "bookId", 0);
  const QVariant title = params.value(QStringLiteral("bookTitle"));
  // Only a real string counts, because toString() would also turn a number into a title. With no
  // title here, the name of the stored detail is used below.
  if (title.typeId() == QMetaType::QString) m_title = title.toString();
  m_openSection = zqrReadingNumber(params, "openChapterSection", 1);
  // Negative pages are raised to 0, so that a parameter of -1 cannot reach m_pendingPage, where it
  // means the last page.
  m_openPage = std::max<qint64>(0, zqrReadingNumber(params, "openChapterPageOffset", 0));
  // Makes the first fetch ask the service even when the stored catalogue is recent. The flag is
  // cleared only after a successful answer, so a failed request leaves it set for the next fetch.
  m_forceCatalogue = zqrReadingNumber(params, "updateState", 0) == 1;
  m_windows = new ZQRChapterWindows(m_bookId, m_queue, this);
  connect(m_windows, &ZQRChapterWindows::chapterPrepared, this, [this](qsizetype index) { chapterPrepared(index); });
  m_bookDetail = ZQRBookDetail::readBookDetailFromDBWithID(m_bookId);
  if (m_title.isEmpty() && m_bookDetail) m_title = m_bookDetail->name;
}

// Waits for the history writes still queued, so the last position is stored before the queue goes
// away with this object.
ZQRScrollPageContainerVM::~ZQRScrollPageContainerVM() { m_historyQueue->waitIdle(); }

void ZQRScrollPageContainerVM::initialize() {
  ZQRViewModel::initialize();
  setShouldRequestRemoteDataOnViewDidLoad(true);
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRScrollPageContainerVC, ZQRScrollPageContainerVM>(className());
  m_popPayViewModel = ZQRViewModel::create<ZQRPopPayViewModel>(services(), QVariantMap{{kZQRDataIdKey, m_bookId}});
  applyStyles();
}

QString ZQRScrollPageContainerVM::bookTitle() const { return m_title; }

// Compares the text frame rather than the page size, so repeated layout passes with the same
// result cost nothing and an empty frame is never laid out.
void ZQRScrollPageContainerVM::setPageSize(const QSizeF& pageSize) {
  const QSizeF frame = ZQRReadDisplayCell::textFrame(pageSize).size();
  if (frame == m_frame || frame.width() <= 0 || frame.height() <= 0) return;
  m_frame = frame;
  applyStyles();
  if (m_opened) {
    if (const auto holder = currentHolder(); holder && holder->hasText()) {
      // Page numbers mean nothing after a new layout, but the text offset does. If page 3 starts
      // at offset 1200, chapterPrepared() looks up the page for offset 1200 in the new division.
      // It must be read before relayout().
      m_keepOffset = holder->pages.value(m_page).start;
    }
    m_windows->relayout();
  }
}

// Hands the current attributes and frame to the windows. Callers that already show a chapter
// follow it with relayout().
void ZQRScrollPageContainerVM::applyStyles() {
  const ZQRUIAppearance& look = ZQRUIAppearance::defaultAppearance();
  m_windows->setLayout(ZQRParagraphStyle::fromAttributes(look.readerTitleAttribute()),
                       ZQRParagraphStyle::fromAttributes(look.readerParagraphAttribute()), m_frame);
}

// The number itself carries no meaning; adding one makes each call a change, even when chapter and
// page stayed the same.
void ZQRScrollPageContainerVM::bump() { m_displayRevision.set(m_displayRevision.get() + 1); }

// Before the catalogue has been opened there is nothing to reload, and the command just completes.
void ZQRScrollPageContainerVM::fetchLocalData(const QVariant&, ZQRCommand::Completion completion) {
  if (m_opened) {
    // Bought chapters (or a book turned free): the catalogue and the windows again.
    if (const auto stored = ZQRBookDetail::readBookDetailFromDBWithID(m_bookId)) m_bookDetail = stored;
    m_windows->setPurchaseContext(autoBuy(), ZQUserManager::shareUserManager().activeUserId());
    m_windows->reloadFromTables();
    bump();
  }
  if (completion) completion({}, QVariant());
}

void ZQRScrollPageContainerVM::judgeTradeState() { m_tradeState = judgeTradeStateWithBookId(m_bookId); }

void ZQRScrollPageContainerVM::requestDetail() {
  // Valid stored details spare the request. A failed request is ignored, since the text can be
  // read without them.
  if (m_bookDetail && m_bookDetail->dataValid()) return;
  auto api = std::make_shared<ZQRBookDetailApi>(m_bookId);
  auto parser = std::make_shared<ZQRBookDetailParser>();
  std::weak_ptr<ZQRViewModel> weak = weak_from_this();
  api->startWithParse(
      parser,
      [weak, parser](ZQRRequest&) {
        // The request can outlive the screen, so it holds only a weak pointer; casting an expired
        // one gives null, which the check below catches.
        auto self = std::static_pointer_cast<ZQRScrollPageContainerVM>(weak.lock());
        const auto detail = parser->detail();
        if (!self || !detail || detail->bookId != self->m_bookId) return;
        detail->saveBookDetailToDB();
        // The book's own automatic-purchase flag lives in its own table.
        self->m_bookDetail = ZQRBookDetail::readBookDetailFromDBWithID(self->m_bookId);
        // If the detail cannot be read back from the table, the parsed one serves for this
        // session.
        if (!self->m_bookDetail) self->m_bookDetail = detail;
        if (self->m_title.isEmpty()) self->m_title = detail->name;
        ZQRBookHistoryInfo::updateBookHistoryCover(detail->cover, self->m_bookId);
        self->bump();
      },
      [](ZQRRequest&) {});
}

void ZQRScrollPageContainerVM::fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) {
  ZQRViewModel::fetchRemoteData(input, completion);
  requestDetail();
  // The stored catalogue is fresh while its newest row is at most kCatalogueLifetime seconds old,
  // the limit itself included. The count is checked first because a book without rows has no
  // insert time to judge.
  const qint64 stored = ZQRChapterStore::readChapterCountFromDBWithBookId(m_bookId);
  const bool fresh = stored > 0 && Clock::current()->nowSeconds() -
                                           ZQRChapterStore::newestInsertTimeOfBookId(m_bookId) <= kCatalogueLifetime;
  if (fresh && !m_forceCatalogue && !forceGetRemoteData()) {
    openCatalogue();
    completion({}, QVariant());
    return;
  }
  auto api = ZQRChapterListApi::initWithBookId(m_bookId);
  auto parser = std::make_shared<ZQRChapterListParser>(m_bookId);
  std::weak_ptr<ZQRViewModel> weak = weak_from_this();
  api->startWithParse(
      parser,
      [weak, parser, completion](ZQRRequest&) {
        auto self = std::static_pointer_cast<ZQRScrollPageContainerVM>(weak.lock());
        if (!self) return;
        // A fresh catalogue: the purchase sheet's price list of the book is stale.
        ZQRChapterStore::saveChaptersIntoDB(parser->chapters());
        ZQRPriceListCache::deletePriceListOfBook(self->m_bookId);
        self->m_forceCatalogue = false;
        self->openCatalogue();
        self->setError(std::nullopt);
        self->fetchDataSuccess();
        completion({}, QVariant());
      },
      [weak, completion](ZQRRequest& request) {
        auto self = std::static_pointer_cast<ZQRScrollPageContainerVM>(weak.lock());
        if (!self) return;
        // Without the service, a stored catalogue still reads.
        if (ZQRChapterStore::readChapterCountFromDBWithBookId(self->m_bookId) > 0) {
          self->openCatalogue();
          completion({}, QVariant());
          return;
        }
        // Reached only when no chapter is stored, so the error has no readable book to cover.
        self->setError(request.error());
        self->fetchDataFailure();
        self->bump();
        completion(ZQRCommandError(request.error()), QVariant());
      });
}

// The first call opens at the section and page asked for; later calls look up the current chapter
// by its section, as its index may differ in a new catalogue. An empty catalogue returns before
// m_opened is set, so a later fetch still counts as the first opening.
void ZQRScrollPageContainerVM::openCatalogue() {
  m_windows->loadCatalogueFromTables();
  m_windows->setPurchaseContext(autoBuy(), ZQUserManager::shareUserManager().activeUserId());
  if (m_windows->chapterCount() == 0) {
    setDataEmpty(true);
    return;
  }
  const qsizetype index = m_windows->indexOfSection(m_opened ? m_windows->catalogue().value(chapterIndex())->section
                                                             : m_openSection);
  if (!m_opened) {
    // Set before moveTo() and saveHistory(): the move may find the chapter's pages ready, and
    // while a page is pending the save is skipped, so the stored position is not overwritten with
    // page 0.
    m_pendingPage = m_openPage;
    // Opened: the shelf's news mark of the book is seen.
    ZQRBookShelfStoreHelper::resetUpdateStateWithBookId(m_bookId);
  }
  m_opened = true;
  m_page = 0;
  m_windows->moveTo(index);
  m_catalogueReady.set(true);
  saveHistory();
  bump();
}

// Settles the page of the current chapter; for other chapters it only bumps. A kept offset wins
// over a pending page, and with neither the page stays where it was.
void ZQRScrollPageContainerVM::chapterPrepared(qsizetype index) {
  if (index == chapterIndex()) {
    const auto holder = currentHolder();
    if (holder && holder->hasText()) {
      const qsizetype last = holder->pages.size() - 1;
      const bool waited = m_keepOffset >= 0 || m_pendingPage != -2;
      if (m_keepOffset >= 0) {
        m_page = ZQRTextPaginator::pageIndexOfOffset(holder->pages, m_keepOffset);
      } else if (m_pendingPage == -1) {
        m_page = last;
      } else if (m_pendingPage >= 0) {
        // A saved page can lie beyond the end under the present layout: page 7 of a chapter that
        // now has 5 pages becomes index 4.
        m_page = std::min<qsizetype>(m_pendingPage, last);
      }
      // Covers a chapter prepared again with fewer pages while nothing was waiting.
      m_page = std::clamp<qsizetype>(m_page, 0, last);
      m_keepOffset = -1;
      m_pendingPage = -2;
      // The page that waited for the chapter's pages (the page opened at, the last one
      // when paged back into, the page of the text kept over a new layout) is known only
      // now: it is the position to come back to.
      if (waited) saveHistory();
    } else {
      // A buy view, an error or a prompt: the page asked for waits for the text (a
      // purchase or a retry brings it), and the position saved stays.
      m_page = 0;
    }
  }
  bump();
}

std::shared_ptr<ZQRPageDataHolder> ZQRScrollPageContainerVM::pageData(qsizetype chapter, qsizetype page) const {
  const auto holder = m_windows->holderAt(chapter);
  if (!holder) return nullptr;
  // A negative page asks for the last one: with 4 pages, -1 gives 3, and so does 9 through the
  // clamp below.
  if (page < 0) page = holder->pageCount() - 1;
  return std::make_shared<ZQRPageDataHolder>(holder, std::clamp<qsizetype>(page, 0, holder->pageCount() - 1));
}

bool ZQRScrollPageContainerVM::turnToNextPage() {
  const auto holder = currentHolder();
  if (!holder) return false;
  // A chapter without text, such as a buy view or an error, counts as a single page, so the turn
  // goes straight to the next chapter.
  if (holder->hasText() && m_page + 1 < holder->pages.size()) {
    ++m_page;
  } else if (chapterIndex() + 1 < m_windows->chapterCount()) {
    m_windows->moveTo(chapterIndex() + 1);
    m_page = 0;
    // Drops a page still awaited for the chapter just left, which would otherwise be applied to
    // the new one.
    m_pendingPage = -2;
  } else {
    return false;  // the book's last page turns no further
  }
  saveHistory();
  bump();
  return true;
}

bool ZQRScrollPageContainerVM::turnToPreviousPage() {
  const auto holder = currentHolder();
  if (!holder) return false;
  if (holder->hasText() && m_page > 0) {
    --m_page;
  } else if (chapterIndex() > 0) {
    m_windows->moveTo(chapterIndex() - 1);
    const auto previous = currentHolder();
    if (previous && previous->hasText()) {
      // The pages are already there, so paging back lands on the last one directly: index 4 of 5.
      m_page = previous->pages.size() - 1;
      m_pendingPage = -2;
    } else {
      m_page = 0;
      m_pendingPage = -1;  // its last page once it has its pages
    }
  } else {
    return false;
  }
  // With -1 pending this writes nothing; chapterPrepared() saves the position once the last page
  // is known.
  saveHistory();
  bump();
  return true;
}

void ZQRScrollPageContainerVM::jumpToSpecialChapterWithSection(qint64 section, qint64 page) {
  if (section < 1 || m_windows->chapterCount() == 0) return;
  m_windows->moveTo(m_windows->indexOfSection(section));
  m_page = 0;
  m_pendingPage = -2;
  m_keepOffset = -1;
  const auto chapter = m_windows->catalogue().value(chapterIndex());
  // Built here instead of through saveHistory(), which would write m_page, now 0. A jump to
  // section 12 with page 3 shows the chapter's first page but records offset 3.
  auto info = std::make_shared<ZQRBookHistoryInfo>();
  info->bookId = m_bookId;
  info->name = m_title;
  info->cover = m_bookDetail ? m_bookDetail->cover : QString();
  info->chapterId = chapter->chapterId;
  info->chapterSection = chapter->section;
  info->chapterPageOffset = std::max<qint64>(0, page);
  info->totalSection = m_windows->chapterCount();
  // The task captures only the record, not this object, and the serial queue keeps the writes in
  // the order they were made.
  m_historyQueue->async([info] { ZQRBookHistoryInfo::addBookHistoryInfo(info); });
  bump();
}

void ZQRScrollPageContainerVM::prepareCurrentAgain() {
  // The index is negative while no chapter is current.
  if (chapterIndex() < 0) return;
  m_windows->prepareAgain(chapterIndex());
  bump();
}

qint64 ZQRScrollPageContainerVM::textSize() const {
  const qint64 size = ZQRPreferanceManager::readerDisplayTextSize();
  // A stored size of 0 means that none has been chosen.
  return size == 0 ? kZQRDefaultTextSize : size;
}

bool ZQRScrollPageContainerVM::canDecreaseTextSize() const { return textSize() > kZQRMinTextSize; }
bool ZQRScrollPageContainerVM::canIncreaseTextSize() const { return textSize() < kZQRMaxTextSize; }

void ZQRScrollPageContainerVM::changeTextSize(qint64 delta) {
  const qint64 size = std::clamp<qint64>(textSize() + delta, kZQRMinTextSize, kZQRMaxTextSize);
  // At a limit the clamp gives back the same size, and the costly new layout is skipped.
  if (size == textSize()) return;
  if (const auto holder = currentHolder(); holder && holder->hasText()) m_keepOffset = holder->pages.value(m_page).start;
  // Stored before applyStyles(), which reads the text attributes afresh.
  ZQRPreferanceManager::setReaderDisplayTextSize(size);
  applyStyles();
  m_windows->relayout();
  bump();
}

void ZQRScrollPageContainerVM::setSkin(qint64 index) {
  ZQRUIAppearance& look = ZQRUIAppearance::defaultAppearance();
  // Choosing a skin leaves night mode. The index is held to 0 to 4, so 9 selects 4. Colours do not
  // move page breaks, hence no relayout.
  look.setVisibleMode(0);
  look.setStyleIndex(std::clamp<qint64>(index, 0, 4));
  bump();
}

void ZQRScrollPageContainerVM::toggleNight() {
  ZQRUIAppearance& look = ZQRUIAppearance::defaultAppearance();
  look.setVisibleMode(look.visibleMode() == 0 ? 1 : 0);
  bump();
}

void ZQRScrollPageContainerVM::saveAutoBuyPerference(bool value) {
  // Without a detail, a minimal one with the book's id and title is made, so the flag can be saved
  // under the right book.
  if (!m_bookDetail) {
    m_bookDetail = std::make_shared<ZQRBookDetail>();
    m_bookDetail->bookId = m_bookId;
    m_bookDetail->name = m_title;
  }
  m_bookDetail->saveAutoBuyToDB(value);
  m_windows->setPurchaseContext(value, ZQUserManager::shareUserManager().activeUserId());
}

void ZQRScrollPageContainerVM::saveHistory() {
  // While the chapter has no pages yet, the page it will show is not known; it is saved
  // when the chapter has them.
  if (m_pendingPage != -2 || m_keepOffset >= 0) return;
  const auto chapter = m_windows->catalogue().value(chapterIndex());
  // value() returns a null pointer for an index outside the catalogue, for instance before a
  // chapter is current.
  if (!chapter) return;
  auto info = std::make_shared<ZQRBookHistoryInfo>();
  info->bookId = m_bookId;
  info->name = m_title;
  info->cover = m_bookDetail ? m_bookDetail->cover : QString();
  info->chapterId = chapter->chapterId;
  info->chapterSection = chapter->section;
  info->chapterPageOffset = m_page;
  info->totalSection = m_windows->chapterCount();
  m_historyQueue->async([info] { ZQRBookHistoryInfo::addBookHistoryInfo(info); });
}

// Blocks the caller until the queued positions are written, for code that reads the history
// straight afterwards.
void ZQRScrollPageContainerVM::waitForHistory() { m_historyQueue->waitIdle(); }

}  // namespace zq
