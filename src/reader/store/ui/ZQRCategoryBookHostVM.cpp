/*
 * Feeds one book list with a category's books, page by page, and keeps the first page in the
 * cache. The local fetch shows a cached reply and notes its key, time and the cache's change
 * count; the remote fetch uses these to decide whether a request is needed. First and further
 * pages each have an in-flight slot, and an answer counts only while its request is still in that
 * slot. A new first-page fetch or a reload empties both slots, so late answers change nothing.
 */
#include "reader/store/ui/ZQRCategoryBookHostVM.h"

#include <QJsonDocument>

#include "data/ZQSimpleDBCache.h"
#include "reader/framework/network/ZQRApiError.h"
#include "reader/store/ZQRCategoryBookListApi.h"
#include "reader/store/ui/ZQRGeneralBookListVM.h"

namespace zq {

namespace {
// A failure with no error becomes the unknown error, and one without a description gets the list's
// standard text, so the completion has a text to pass on.
ZQRCommandError zqrCategoryBookHostFailure(const std::optional<ZQRError>& error) {
  ZQRError failure = error.value_or(ZQRApiError::errorUnknown());
  if (failure.description.isEmpty()) failure.description = kZQRBookListNoText;
  return ZQRCommandError(failure);
}

// Null entries are dropped here, so the rows and the stored lists hold real books only.
QList<ZQRBookOfCategoryPtr> zqrCategoryBookHostBooks(const ZQRCategoryBookListParser& parser) {
  QList<ZQRBookOfCategoryPtr> books;
  for (const auto& book : parser.books())
    if (book) books.append(book);
  return books;
}
}  // namespace

ZQRCategoryBookHostVM::ZQRCategoryBookHostVM(Token token, ZQRViewModelServiceProtocol* services,
                                             const QVariantMap& params)
    : ZQRViewModel(token, services, params) {
  auto list = ZQRViewModel::create<ZQRGeneralBookListVM>(services, params);
  // The list must not fetch on its own when it loads or appears; the host fetches for it and lends
  // it its commands in initialize.
  list->setShouldRequestRemoteDataOnViewDidLoad(false);
  list->setShouldRequestRemoteDataOnFirstViewWillAppear(false);
  m_bookListVM.setSilently(std::move(list));
}

ZQRCategoryBookHostVM::~ZQRCategoryBookHostVM() {
  // Pending requests are stopped without calling their completions.
  for (const InFlight* pending : {&m_firstPage, &m_nextPage})
    if (pending->request) pending->request->stop();
}

void ZQRCategoryBookHostVM::initialize() {
  ZQRViewModel::initialize();
  m_didSelectCommand = ZQRGeneralBookListVM::openBookDetailCommand(services());
  const auto& list = bookListVM();
  list->setShouldPullToRefresh(true);
  list->setRequestRemoteDataCommand(requestRemoteDataCommand());
  list->setDidSelectCommand(m_didSelectCommand);
  // The host owns the list and the list owns this command, so a strong pointer here would keep all
  // three alive for good.
  std::weak_ptr<ZQRViewModel> weak = weak_from_this();
  list->setTableViewPullUpCommand(ZQRCommand::initWithConsumeHandler([weak](const QVariant&, auto completion) {
    if (const auto self = std::static_pointer_cast<ZQRCategoryBookHostVM>(weak.lock()))
      self->requestNextPage(completion);
    else
      completion({}, QVariant());
  }));
}

ZQRCommonPageHelper& ZQRCategoryBookHostVM::pageHelper() {
  if (!m_pageHelper) m_pageHelper = std::make_unique<ZQRCommonPageHelper>();
  return *m_pageHelper;
}

// Swaps the rows inside the existing list view model and returns that same object; no new list is
// made.
std::shared_ptr<ZQRGeneralBookListVM> ZQRCategoryBookHostVM::dataSourceWithBooks(const QList<ZQRBookOfCategoryPtr>& books) {
  ZQRStoreBooks rows;
  rows.reserve(books.size());
  for (const auto& book : books) rows.append(std::static_pointer_cast<const ZQRModel>(book));
  bookListVM()->setBooks(rows);
  return bookListVM();
}

void ZQRCategoryBookHostVM::show(const QList<ZQRBookOfCategoryPtr>& books, bool assignList) {
  // m_datas holds the latest page and m_allBooks everything shown: after a first page of 3 books
  // and a further page of 2 they hold 2 and 5.
  m_datas = books;
  m_allBooks = books;
  dataSourceWithBooks(books);
  if (assignList) m_bookListVM.set(bookListVM());
}

void ZQRCategoryBookHostVM::fetchLocalData(const QVariant& input, ZQRCommand::Completion completion) {
  ZQRViewModel::fetchLocalData(input, completion);
  const QString key = cacheKey();
  // Cleared before reading, so a missing or unparsable entry leaves no key behind and the remote
  // fetch cannot take it for a page already shown.
  m_readableCacheKey.clear();
  ZQSimpleDBCache& cache = ZQSimpleDBCache::shareSimpleDBCache();
  // Taken before the row is read: a change made in between then shows as a differing count, and
  // the noted time is not relied on.
  const quint64 changes = cache.changeCount();
  double created = 0;
  const QString cached = cache.selectJsonValueWithKey(key, &created);
  if (cached.isNull()) return;
  const QJsonDocument reply = QJsonDocument::fromJson(cached.toUtf8());
  ZQRCategoryBookListParser parser;
  if (!reply.isObject() || !parser.parseWithJSONObject(reply.object())) return;
  m_readableCacheKey = key;
  m_readableCreated = created;
  m_readableChanges = changes;
  show(zqrCategoryBookHostBooks(parser), true);
  // This page came from the cache and not through the helper, so its ids are handed over here.
  pageHelper().excludeCacheDataIdsWithTotalIds(parser.ids);
}

// Each call makes a new object from the current query; the callbacks compare that pointer to tell
// their own request from a later one.
std::shared_ptr<ZQRCategoryBookListApi> ZQRCategoryBookHostVM::makeRequest() const {
  const Query query = bookQuery();
  auto api = std::make_shared<ZQRCategoryBookListApi>();
  api->tId = query.tId;
  api->listType = query.listType;
  api->state = query.state;
  api->sort = query.sort;
  api->size = kPageSize;
  return api;
}

void ZQRCategoryBookHostVM::supersede() {
  if (m_firstPage.request) m_firstPage.request->stop();
  m_firstPage = {};
  // The slot is emptied before stop and the completion run, so code they call finds no further
  // page pending. The completion ends the pull-up with neither error nor result.
  InFlight next = std::exchange(m_nextPage, {});
  if (next.request) next.request->stop();
  if (next.completion) next.completion({}, QVariant());
}

void ZQRCategoryBookHostVM::fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) {
  ZQRViewModel::fetchRemoteData(input, completion);
  supersede();
  const QString key = cacheKey();
  // A fresh entry that could not be read is no page to keep.
  if (!forceGetRemoteData() && m_readableCacheKey == key && readableCacheIsFresh()) {
    completion({}, QVariant());
    return;
  }
  auto api = makeRequest();
  // The slot is filled before the request starts, because the callback drops an answer whose
  // request is not in it.
  m_firstPage = {api, completion};
  std::weak_ptr<ZQRViewModel> weak = weak_from_this();
  pageHelper().requestDataWithApi<ZQRCategoryBookListApi, ZQRCategoryBookListParser>(
      api, std::make_shared<ZQRCategoryBookListParser>(), true,
      [weak, key](bool noMore, const std::optional<ZQRError>& error, const std::shared_ptr<ZQRCategoryBookListApi>& request,
                  const std::shared_ptr<ZQRCategoryBookListParser>& parser) {
        const auto self = std::static_pointer_cast<ZQRCategoryBookHostVM>(weak.lock());
        if (!self || self->m_firstPage.request != request) return;
        // Empties the slot before anything else runs, so the completion may start a new fetch
        // without this one being in its way.
        const ZQRCommand::Completion done = std::exchange(self->m_firstPage, {}).completion;
        // The first page sets the flag either way, which also clears a true left from an earlier
        // run.
        self->bookListVM()->setIsLoadAll(noMore);
        if (error) {
          self->fetchDataFailure();
          done(zqrCategoryBookHostFailure(error), QVariant());
          return;
        }
        const QList<ZQRBookOfCategoryPtr> books = zqrCategoryBookHostBooks(*parser);
        self->show(books, true);
        // An empty reply is shown but not cached, so it does not overwrite an earlier entry. The
        // key is the one captured at the start, so the reply is stored under the query it answers.
        if (!books.isEmpty()) {
          const QJsonValue reply = request->responseJSONObject().value_or(QJsonValue());
          ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey(
              key, QString::fromUtf8(QJsonDocument(reply.toObject()).toJson(QJsonDocument::Compact)));
          self->m_readableCacheKey = key;
          // The time noted by the local fetch belongs to the replaced row; without a count,
          // freshness is left to checkCacheValid.
          self->m_readableChanges.reset();
        }
        self->fetchDataSuccess();
        done({}, QVariant::fromValue(request));
      });
}

// With a count of 7 at reading and 7 now, the noted time is tested against cacheTime(); with 8
// now, checkCacheValid decides.
bool ZQRCategoryBookHostVM::readableCacheIsFresh() const {
  // The row's time the local fetch read holds while nothing has changed the cache since.
  if (m_readableChanges && *m_readableChanges == ZQSimpleDBCache::shareSimpleDBCache().changeCount())
    return !ZQSimpleDBCache::isExpiredCreatedSeconds(m_readableCreated, cacheTime());
  return checkCacheValid();
}

void ZQRCategoryBookHostVM::requestNextPage(ZQRCommand::Completion completion) {
  // A pull-up while a further page is on its way ends at once: that page is the one it asks.
  if (m_nextPage.request) {
    completion({}, QVariant());
    return;
  }
  auto api = makeRequest();
  m_nextPage = {api, completion};
  std::weak_ptr<ZQRViewModel> weak = weak_from_this();
  pageHelper().requestDataWithApi<ZQRCategoryBookListApi, ZQRCategoryBookListParser>(
      api, std::make_shared<ZQRCategoryBookListParser>(), false,
      [weak](bool noMore, const std::optional<ZQRError>& error, const std::shared_ptr<ZQRCategoryBookListApi>& request,
             const std::shared_ptr<ZQRCategoryBookListParser>& parser) {
        const auto self = std::static_pointer_cast<ZQRCategoryBookHostVM>(weak.lock());
        if (!self || self->m_nextPage.request != request) return;
        const ZQRCommand::Completion done = std::exchange(self->m_nextPage, {}).completion;
        // Only true is written: a further page can end the list but never reopen it. An error
        // below leaves the books shown as they were.
        if (noMore) self->bookListVM()->setIsLoadAll(true);
        if (error) {
          done(zqrCategoryBookHostFailure(error), QVariant());
          return;
        }
        const QList<ZQRBookOfCategoryPtr> page = zqrCategoryBookHostBooks(*parser);
        self->m_datas = page;
        // Further pages are added to what is shown and are not cached.
        self->m_allBooks += page;
        self->dataSourceWithBooks(self->m_allBooks);
        done({}, QVariant::fromValue(request));
      });
}

// Starts over for the current query. Old requests go first, so their answers cannot land in the
// emptied list. The local command runs before the remote one, whose unforced check relies on the
// key the local fetch noted.
void ZQRCategoryBookHostVM::reloadFromStart() {
  supersede();
  show({}, true);
  bookListVM()->setIsLoadAll(false);
  if (const auto& local = requestLocalDataCommand()) local->execute();
  if (const auto& remote = requestRemoteDataCommand()) remote->execute(QVariantMap{{kZQRForceGetRemoteDataKey, false}});
}

}  // namespace zq
