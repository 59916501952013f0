/*
 * Loads one ranking's books in pages and hands them to an embedded list that runs this view
 * model's commands. The cached page and the service's pages meet in show(), which keeps the books
 * held and the rows in step. requestPage serves both the first page and further ones, and only the
 * first touches the cache. The next page's position comes from the last book held, so the order of
 * the books must be kept.
 */
#include "reader/store/ui/ZQRBookStoreRankBooksVM.h"

#include <QJsonDocument>
#include <QPointer>

#include "data/ZQSimpleDBCache.h"
#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/store/ZQRRankListApi.h"
#include "reader/store/ui/ZQRBookStoreRankBooksVC.h"
#include "reader/store/ui/ZQRGeneralBookListVM.h"

namespace zq {

namespace {
// Entries that do not hold a ranking book, or hold a null one, are dropped, so callers can use
// each pointer unchecked.
QList<ZQRRankingBookPtr> zqrRankBooksOf(const QVariantList& datas) {
  QList<ZQRRankingBookPtr> books;
  for (const QVariant& v : datas)
    if (auto book = v.value<ZQRRankingBookPtr>()) books.append(book);
  return books;
}

// The service's refusal, else the request's own error, else the HTTP status.
ZQRCommandError zqrRankBooksFailure(const ZQRParseProtocol& parser, const ZQRRequest& request) {
  if (parser.error()) return ZQRCommandError(*parser.error());
  if (request.error()) return ZQRCommandError(*request.error());
  return ZQRCommandError::status(request.responseStatusCode());
}
}  // namespace

// The ranking's id is read once from the parameters and is 0 when they lack it; both the requests
// and the cache key use it.
ZQRBookStoreRankBooksVM::ZQRBookStoreRankBooksVM(Token token, ZQRViewModelServiceProtocol* services,
                                                 const QVariantMap& params)
    : ZQRViewModel(token, services, params), m_rankId(params.value(kZQRDataIdKey).toLongLong()) {
  m_bookListVM = ZQRViewModel::create<ZQRGeneralBookListVM>(services, params);
  // The list shares this view model's remote command, so its own automatic requests would repeat
  // the first page.
  m_bookListVM->setShouldRequestRemoteDataOnViewDidLoad(false);
  m_bookListVM->setShouldRequestRemoteDataOnFirstViewWillAppear(false);
}

void ZQRBookStoreRankBooksVM::initialize() {
  ZQRViewModel::initialize();
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRBookStoreRankBooksVC, ZQRBookStoreRankBooksVM>(className());
  setShouldRequestRemoteDataOnViewDidLoad(false);
  setShouldRequestRemoteDataOnFirstViewWillAppear(true);
  m_didSelectCommand = ZQRGeneralBookListVM::openBookDetailCommand(services());
  m_bookListVM->setShouldPullToRefresh(true);
  m_bookListVM->setRequestRemoteDataCommand(requestRemoteDataCommand());
  m_bookListVM->setDidSelectCommand(m_didSelectCommand);
  QPointer<ZQRBookStoreRankBooksVM> self(this);
  m_bookListVM->setTableViewPullUpCommand(ZQRCommand::initWithConsumeHandler([self](const QVariant&, auto completion) {
    if (!self) return completion({}, {});
    // If the last book held has show order 20, the next page is asked for from 20. With no books
    // held it starts from 0, and the result is still appended, not cached.
    const qint64 referId = self->m_datas.isEmpty() ? 0 : self->m_datas.last()->showOdrder;
    self->requestPage(referId, false, completion);
  }));
}

// The id in the seed keeps one ranking's page from overwriting another's.
QString ZQRBookStoreRankBooksVM::cacheKey() const {
  return ZQSimpleDBCache::buildCacheKeyWithSeed(QStringLiteral("%1_%2").arg(className()).arg(m_rankId));
}

std::shared_ptr<ZQRGeneralBookListVM> ZQRBookStoreRankBooksVM::dataSourceWithBooks(const QList<ZQRRankingBookPtr>& books) {
  ZQRStoreBooks rows;
  for (const auto& book : books) rows.append(std::static_pointer_cast<const ZQRModel>(book));
  m_bookListVM->setBooks(rows);
  return m_bookListVM;
}

void ZQRBookStoreRankBooksVM::show(const QList<ZQRRankingBookPtr>& books) {
  m_datas = books;
  dataSourceWithBooks(m_datas);
}

void ZQRBookStoreRankBooksVM::fetchLocalData(const QVariant& input, ZQRCommand::Completion completion) {
  ZQRViewModel::fetchLocalData(input, completion);
  const QString cached = ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey(cacheKey());
  ZQRRankBookListParser parser;
  qint64 count = 0;
  if (!cached.isNull() && parser.parseWithJSONObject(QJsonDocument::fromJson(cached.toUtf8()).object())) {
    show(zqrRankBooksOf(parser.datas()));
    count = m_datas.size();
  }
  // A full cached page of 20 leaves further loading open, while 12 books close it. Without a
  // readable cache the count is 0, so loading more stays closed until a first page arrives and
  // sets the flag again.
  m_bookListVM->setIsLoadAll(count < kPageSize);
}

void ZQRBookStoreRankBooksVM::fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) {
  ZQRViewModel::fetchRemoteData(input, completion);
  if (!forceGetRemoteData() && checkCacheValid()) {
    completion({}, {});
    return;
  }
  requestPage(0, true, completion);
}

void ZQRBookStoreRankBooksVM::requestPage(qint64 referId, bool first, ZQRCommand::Completion completion) {
  auto api = ZQRRankBookListApi::initWithRankId(m_rankId, referId, kPageSize);
  auto parser = std::make_shared<ZQRRankBookListParser>();
  QPointer<ZQRBookStoreRankBooksVM> self(this);
  // The key is taken now because the success handler writes the cache even if the view model has
  // gone by then.
  const QString key = cacheKey();
  api->startWithParse(
      parser,
      [self, parser, completion, first, key](ZQRRequest& request) {
        const QList<ZQRRankingBookPtr> page = zqrRankBooksOf(parser->datas());
        if (self) {
          // A further page is added to the books already held, and the whole list becomes the rows
          // again.
          self->show(first ? page : self->m_datas + page);
          // A short page marks the end: 7 books close the list, 20 leave it open. A ranking of
          // exactly 40 therefore takes a third request, which returns nothing and closes it.
          self->m_bookListVM->setIsLoadAll(page.size() < kPageSize);
          if (first) self->fetchDataSuccess();
        }
        if (first) {
          const QJsonValue reply = request.responseJSONObject().value_or(QJsonValue());
          ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey(
              key, QString::fromUtf8(QJsonDocument(reply.toObject()).toJson(QJsonDocument::Compact)));
        }
        completion({}, QVariant());
      },
      [self, parser, completion, first](ZQRRequest& request) {
        // A failed further page leaves the books and the load-all flag as they were, so the same
        // page can be asked for again.
        if (self && first) self->fetchDataFailure();
        // A further page reports the HTTP status: the list's base tips its network text.
        completion(first ? zqrRankBooksFailure(*parser, request) : ZQRCommandError::status(request.responseStatusCode()),
                   QVariant());
      });
}

}  // namespace zq
