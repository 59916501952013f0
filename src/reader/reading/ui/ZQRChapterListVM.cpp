/*
 * Builds the catalogue's rows from the chapter store and decides when that store must be refilled
 * from the service. Fetched chapters are saved first and the rows are then read back by
 * `loadRows`, so local, fresh, fetched and failed runs all show rows made the same way. Remote
 * runs pass through `fetchRemoteData`, which may chain two requests: the book's detail, then the
 * list. Choosing a row ends in `readChapter`, which either hands the chapter to the screen that
 * opened the catalogue or starts a new reading screen.
 */
#include "reader/reading/ui/ZQRChapterListVM.h"

#include "models/ZQPayType.h"
#include "platform/foundation/Clock.h"
#include "reader/book/ui/ZQRBookDetailVM.h"
#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "reader/framework/ui/navigation/ZQRNavigationProtocol.h"
#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/payment/ZQRPriceListCache.h"
#include "reader/reading/ui/ZQRChapterListVC.h"
#include "reader/reading/ui/ZQRScrollPageContainerVM.h"
#include "reader/text/ZQRBookDetailApi.h"
#include "reader/text/ZQRChapterListApi.h"
#include "reader/text/ZQRChapterStore.h"

namespace zq {

namespace {
constexpr double kZQRChapterRowHeight = 48;
}  // namespace

void ZQRChapterListVM::initialize() {
  ZQRTableViewModel::initialize();
  setShouldRequestRemoteDataOnViewDidLoad(true);
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRChapterListVC, ZQRChapterListVM>(className());
  // The view model holds this command, so capturing a strong pointer in it would keep both alive
  // for good. The handler locks the weak pointer on each run and still completes when the model or
  // the row is missing.
  std::weak_ptr<ZQRViewModel> weak = weak_from_this();
  setDidSelectCommand(ZQRCommand::initWithConsumeHandler([weak](const QVariant& input, ZQRCommand::Completion done) {
    auto self = std::static_pointer_cast<ZQRChapterListVM>(weak.lock());
    const auto row = input.value<std::shared_ptr<ZQRItemViewModel>>();
    if (self && row) self->readChapter(row->data().value(QStringLiteral("chapter")).value<std::shared_ptr<ZQRChapter>>());
    done({}, QVariant());
  }));
}

qint64 ZQRChapterListVM::bookId() const { return params().value(kZQRDataIdKey).toLongLong(); }

// Rebuilds everything from the store, replacing the previous rows. Call it after any write to the
// chapters or the reading history that the list should show.
void ZQRChapterListVM::loadRows() {
  m_chapters = ZQRChapterStore::readChaptersFromDBOfBookId(bookId(), false);
  const auto history = ZQRBookHistoryInfo::getBookHistoryInfoForBookId(bookId());
  // Without a history the id is 0, which leaves rows with non-zero chapter ids unmarked.
  m_readingChapterId = history ? history->chapterId : 0;
  ZQRTableSection rows;
  rows.reserve(m_chapters.size());
  for (const auto& c : m_chapters) {
    // "locked" needs both conditions: a paid chapter with `bought` 0 is locked, while the same
    // chapter with `bought` 1, or a chapter of another pay type, is not.
    auto row = ZQRItemViewModel::initWithDict(
        {{QStringLiteral("chapter"), QVariant::fromValue(c)},
         {QStringLiteral("title"), c->title},
         {QStringLiteral("reading"), c->chapterId == m_readingChapterId},
         {QStringLiteral("locked"), c->payType == ZQRChapterPaid && c->bought == 0}});
    row->setCellHeight(kZQRChapterRowHeight);
    rows.append(row);
  }
  if (!rows.isEmpty()) rows.last()->setIsLastOne(true);
  // With no chapters the source has no section at all, rather than one empty section, and the
  // empty flag is set to match.
  setDataSource(rows.isEmpty() ? ZQRTableDataSource() : ZQRTableDataSource{rows});
  setDataEmpty(rows.isEmpty());
}

void ZQRChapterListVM::fetchLocalData(const QVariant&, ZQRCommand::Completion completion) {
  loadRows();
  if (completion) completion({}, QVariant());
}

void ZQRChapterListVM::fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) {
  ZQRTableViewModel::fetchRemoteData(input, completion);
  // Forcing holds for the run that asks for it only: inside a book's detail page an
  // unforced run follows every fetched list (through the details' refresh), so a force
  // that stayed would fetch the list again and again.
  const QVariantMap options = input.toMap();
  const bool force = options.value(kZQRForceGetRemoteDataKey).toBool();
  setForceGetRemoteData(force);
  // The count test keeps an empty catalogue from passing as fresh. The age limit is inclusive: a
  // list stored exactly `kCatalogueLifetime` seconds ago is still served, and an older one is
  // fetched.
  const bool fresh = ZQRChapterStore::readChapterCountFromDBWithBookId(bookId()) > 0 &&
                     Clock::current()->nowSeconds() - ZQRChapterStore::newestInsertTimeOfBookId(bookId()) <=
                         ZQRScrollPageContainerVM::kCatalogueLifetime;
  if (fresh && !force) {
    loadRows();
    completion({}, QVariant());
    return;
  }
  // A plain `toBool` on a missing key would give false, so absence is tested separately to make
  // true the default.
  const bool refreshDetail =
      !options.contains(kZQRNeedRefreshBookDetailKey) || options.value(kZQRNeedRefreshBookDetailKey).toBool();
  // A retry after an error fetches the book's detail first when none is stored.
  if (options.value(kZQRFetchRemoteDataByErrorKey).toBool() && !ZQRBookDetail::readBookDetailFromDBWithID(bookId())) {
    // The parser is shared with the success handler, which reads the detail out of it once the
    // reply has been parsed. The list request starts only from that handler, so a failed detail
    // request ends the run through the common failure path.
    auto parser = std::make_shared<ZQRBookDetailParser>();
    startFetch(std::make_shared<ZQRBookDetailApi>(bookId()), parser, completion,
               [parser, completion, refreshDetail](ZQRChapterListVM& self) {
                 if (const auto detail = parser->detail()) detail->saveBookDetailToDB();
                 self.fetchChapterList(completion, refreshDetail);
               });
    return;
  }
  fetchChapterList(completion, refreshDetail);
}

void ZQRChapterListVM::startFetch(const std::shared_ptr<ZQRRequest>& api, std::shared_ptr<ZQRParseProtocol> parser,
                                  const ZQRCommand::Completion& completion,
                                  std::function<void(ZQRChapterListVM&)> succeeded) {
  // The handlers hold the model weakly, so a request in flight does not keep a closed catalogue
  // alive.
  std::weak_ptr<ZQRViewModel> weak = weak_from_this();
  api->startWithParse(
      std::move(parser),
      [weak, succeeded](ZQRRequest&) {
        if (auto self = std::static_pointer_cast<ZQRChapterListVM>(weak.lock())) succeeded(*self);
      },
      [weak, completion](ZQRRequest& request) {
        auto self = std::static_pointer_cast<ZQRChapterListVM>(weak.lock());
        if (!self) return;
        // Stored rows are loaded before the error is published, so a failed refresh still leaves
        // the known chapters in the list.
        self->loadRows();
        self->setError(request.error());
        self->fetchDataFailure();
        completion(ZQRCommandError(request.error()), QVariant());
      });
}

void ZQRChapterListVM::fetchChapterList(const ZQRCommand::Completion& completion, bool refreshDetail) {
  auto parser = std::make_shared<ZQRChapterListParser>(bookId());
  startFetch(ZQRChapterListApi::initWithBookId(bookId()), parser, completion,
             [parser, completion, refreshDetail](ZQRChapterListVM& self) {
               // The order counts: `loadRows` reads the store, so the save must come first.
               // Dropping the price list keeps prices cached for the earlier catalogue from being
               // used with the new one.
               ZQRChapterStore::saveChaptersIntoDB(parser->chapters());
               ZQRPriceListCache::deletePriceListOfBook(self.bookId());
               self.loadRows();
               self.fetchDataSuccess();
               completion({}, QVariant());
               if (!refreshDetail) return;
               // Runs after completion, and does nothing when the parent is absent or of another
               // type. The refresh is unforced, which together with the per-run force flag keeps
               // list and detail from fetching each other in a loop.
               if (const auto page = std::dynamic_pointer_cast<ZQRBookDetailVM>(self.parentViewModel()))
                 page->refreshBookDetailByForce(false);
             });
}

void ZQRChapterListVM::readChapter(const std::shared_ptr<ZQRChapter>& chapter) {
  if (!chapter) return;
  // The receiver gets a two-element list, book id first and chapter second. No history is written
  // on this route.
  if (m_popToReadVCCommand) {
    m_popToReadVCCommand->execute(QVariantList{QVariant(bookId()), QVariant::fromValue(chapter)});
    return;
  }
  auto info = std::make_shared<ZQRBookHistoryInfo>();
  info->bookId = bookId();
  info->chapterId = chapter->chapterId;
  info->chapterSection = chapter->section;
  info->chapterPageOffset = 0;
  // Counts the chapters of the last `loadRows`, so the rows must have been loaded before this
  // runs.
  info->totalSection = m_chapters.size();
  // Name and cover are carried over because the new record is built from scratch and the chapter
  // holds neither. The name is also passed on as the reading screen's title.
  if (const auto old = ZQRBookHistoryInfo::getBookHistoryInfoForBookId(bookId())) {
    info->name = old->name;
    info->cover = old->cover;
  }
  // Saved before the push and regardless of it: with no services the position is still recorded,
  // though no screen opens.
  ZQRBookHistoryInfo::addBookHistoryInfo(info);
  if (auto* s = services()) {
    s->pushViewModel(ZQRViewModel::create<ZQRScrollPageContainerVM>(
                         s, QVariantMap{{QStringLiteral("bookId"), bookId()},
                                        {QStringLiteral("openChapterSection"), chapter->section},
                                        {QStringLiteral("openChapterPageOffset"), 0},
                                        {QStringLiteral("bookTitle"), info->name}}),
                     true);
  }
}

}  // namespace zq
