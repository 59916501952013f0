/*
 * Fills an embedded book list page by page and keeps the first page in the cache. This view model
 * owns the list and lends it its commands, so pulling down or up on the list runs the fetches
 * here. Cached, first and further pages all pass through dataSourceWithBooks, which edits the tags
 * and sets the rows. The page helper holds the paging state that the fetches share.
 */
#include "reader/store/ui/ZQRBookStoreDiscountVM.h"

#include <QJsonDocument>
#include <QPointer>

#include "data/ZQSimpleDBCache.h"
#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/store/ZQRRecommendBookListApi.h"
#include "reader/store/ui/ZQRBookStoreDiscountVC.h"
#include "reader/store/ui/ZQRGeneralBookListVM.h"

namespace zq {

namespace {
const QString kZQRDiscountTypes = QStringLiteral("[18]");

// First and further pages start from the same request; the flag passed to the page helper tells
// them apart.
std::shared_ptr<ZQRRecommendBookListApi> zqrDiscountRequest() {
  return ZQRRecommendBookListApi::initWithTypes(kZQRDiscountTypes, std::nullopt, ZQRBookStoreDiscountVM::kPageSize);
}
}  // namespace

ZQRBookStoreDiscountVM::ZQRBookStoreDiscountVM(Token token, ZQRViewModelServiceProtocol* services,
                                               const QVariantMap& params)
    : ZQRViewModel(token, services, params) {
  m_bookListVM = ZQRViewModel::create<ZQRGeneralBookListVM>(services, params);
  // The list borrows this view model's remote command in initialize, so its own automatic requests
  // are off to keep the first page from being asked for twice.
  m_bookListVM->setShouldRequestRemoteDataOnViewDidLoad(false);
  m_bookListVM->setShouldRequestRemoteDataOnFirstViewWillAppear(false);
}

void ZQRBookStoreDiscountVM::initialize() {
  ZQRViewModel::initialize();
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRBookStoreDiscountVC, ZQRBookStoreDiscountVM>(className());
  setShouldRequestRemoteDataOnViewDidLoad(false);
  setShouldRequestRemoteDataOnFirstViewWillAppear(true);
  m_datas.clear();
  m_didSelectCommand = ZQRGeneralBookListVM::openBookDetailCommand(services());
  m_bookListVM->setShouldPullToRefresh(true);
  m_bookListVM->setRequestRemoteDataCommand(requestRemoteDataCommand());
  m_bookListVM->setDidSelectCommand(m_didSelectCommand);
  // A strong capture would make a cycle: this view model owns the list, the list its command, and
  // the command this view model.
  QPointer<ZQRBookStoreDiscountVM> self(this);
  m_bookListVM->setTableViewPullUpCommand(ZQRCommand::initWithConsumeHandler([self](const QVariant&, auto completion) {
    if (!self) return completion({}, {});
    self->loadMore(completion);
  }));
}

// The forms with a comma are tried first so that the separator goes with the tag: "玄幻,限免,完结"
// becomes "玄幻,完结", and "玄幻,限免" becomes "玄幻". The bare form is left for a tag that stands alone,
// which gives an empty text.
QString ZQRBookStoreDiscountVM::tagsWithoutLimitedFree(const QString& tags) {
  for (const QString& tag : {QStringLiteral("限免,"), QStringLiteral(",限免"), QStringLiteral("限免")}) {
    if (!tags.contains(tag)) continue;
    QString edited = tags;
    return edited.remove(tag);
  }
  return tags;
}

std::shared_ptr<ZQRGeneralBookListVM> ZQRBookStoreDiscountVM::dataSourceWithBooks(const ZQList<ZQRRecommendBook>& books) {
  for (const auto& book : books)
    if (book) book->adTags = tagsWithoutLimitedFree(book->adTags);
  if (books.isEmpty()) return m_bookListVM;
  // m_shown changes only together with the rows, so it is the base to which loadMore adds: 20
  // shown and 20 new books are set again as 40 rows.
  m_shown = books;
  ZQRStoreBooks rows;
  for (const auto& book : books) rows.append(std::static_pointer_cast<const ZQBaseModel>(book));
  m_bookListVM->setBooks(rows);
  return m_bookListVM;
}

void ZQRBookStoreDiscountVM::fetchLocalData(const QVariant& input, ZQRCommand::Completion completion) {
  ZQRViewModel::fetchLocalData(input, completion);
  const QString cached = ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey(cacheKey());
  ZQRDiscountListParser parser;
  if (!cached.isNull()) parser.parseWithJSONObject(QJsonDocument::fromJson(cached.toUtf8()).object());
  m_datas = parser.books();
  dataSourceWithBooks(m_datas);
  // With a fresh cache fetchRemoteData sends no request, so the helper has to learn the ids here
  // for loadMore to continue from the cached page.
  m_pageHelper.excludeCacheDataIdsWithTotalIds(parser.ids);
}

void ZQRBookStoreDiscountVM::fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) {
  ZQRViewModel::fetchRemoteData(input, completion);
  if (!forceGetRemoteData() && checkCacheValid()) {
    completion({}, {});
    return;
  }
  QPointer<ZQRBookStoreDiscountVM> self(this);
  const QString key = cacheKey();
  m_pageHelper.requestDataWithApi<ZQRRecommendBookListApi, ZQRDiscountListParser>(
      zqrDiscountRequest(), std::make_shared<ZQRDiscountListParser>(), true,
      [self, completion, key](bool noMore, const std::optional<ZQRError>& error,
                              const std::shared_ptr<ZQRRecommendBookListApi>& api,
                              const std::shared_ptr<ZQRDiscountListParser>& parser) {
        if (!self) return completion(error, {});
        // The first page sets the flag either way, so a refresh can reopen a list that had reached
        // its end; loadMore only ever raises it.
        self->m_bookListVM->setIsLoadAll(noMore);
        if (error || !parser) {
          self->fetchDataFailure();
          return completion(error ? ZQRCommandError(*error) : ZQRCommandError::status(api->responseStatusCode()), {});
        }
        self->m_datas = parser->books();
        self->dataSourceWithBooks(self->m_datas);
        // An empty first page is not stored, so the last non-empty one stays in the cache.
        if (!self->m_datas.isEmpty()) {
          const QJsonValue reply = api->responseJSONObject().value_or(QJsonValue());
          ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey(
              key, QString::fromUtf8(QJsonDocument(reply.toObject()).toJson(QJsonDocument::Compact)));
        }
        self->fetchDataSuccess();
        completion({}, QVariant());
      });
}

void ZQRBookStoreDiscountVM::loadMore(ZQRCommand::Completion completion) {
  // The view model stays until its page has answered.
  auto keep = std::static_pointer_cast<ZQRBookStoreDiscountVM>(shared_from_this());
  m_pageHelper.requestDataWithApi<ZQRRecommendBookListApi, ZQRDiscountListParser>(
      zqrDiscountRequest(), std::make_shared<ZQRDiscountListParser>(), false,
      [keep, completion](bool noMore, const std::optional<ZQRError>& error,
                         const std::shared_ptr<ZQRRecommendBookListApi>& api,
                         const std::shared_ptr<ZQRDiscountListParser>& parser) {
        if (noMore) keep->m_bookListVM->setIsLoadAll(true);
        if (error || !parser)
          return completion(error ? ZQRCommandError(*error) : ZQRCommandError::status(api->responseStatusCode()), {});
        // m_datas takes this page alone, while the rows get everything shown so far plus the page.
        // Nothing is cached here, as the cache holds the first page only.
        keep->m_datas = parser->books();
        keep->dataSourceWithBooks(keep->m_shown + keep->m_datas);
        completion({}, QVariant());
      });
}

}  // namespace zq
