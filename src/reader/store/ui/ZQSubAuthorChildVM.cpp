/*
 * Loads the authors of one category page by page. loadDataWithSuccessBlock lets one load in, then
 * takes the first page through the cache helper or sends for a further one; both kinds of request
 * end in requestPage, which updates the list, tells the caller if the page is active and lowers
 * the running flag. Nothing here changes m_isFirstPage after a load, so the caller has to set it
 * before asking for the next page.
 */
#include "reader/store/ui/ZQSubAuthorChildVM.h"

#include <QPointer>

#include "API/ZQError.h"
#include "models/ZQCategory.h"
#include "reader/book/ZQRAuthorListApi.h"
#include "reader/store/ui/ZQRHomeAuthorChildVC.h"

namespace zq {

namespace {
// Entries of another type and null pointers are dropped, so authorList holds no null and
// requestPage may read its last author directly.
QList<ZQRAuthorPtr> zqrAuthorsOf(const QVariantList& datas) {
  QList<ZQRAuthorPtr> authors;
  for (const QVariant& v : datas)
    if (auto author = v.value<ZQRAuthorPtr>()) authors.append(author);
  return authors;
}

// The reader error's text as the page's error; a failure that says nothing still reads
// as one.
ZQErrorPtr zqrAuthorPageError(const ZQRRequest& request) {
  QString text = request.error() ? request.error()->description : QString();
  if (text.isEmpty()) text = QStringLiteral("获取数据失败");
  return ZQError::errorWithMessage(text);
}
}  // namespace

ZQSubAuthorChildVM::ZQSubAuthorChildVM(std::shared_ptr<ZQBaseCategory> category, QObject* parent)
    : ZQSegBarBaseChildVM(parent), m_category(std::move(category)) {}

qint64 ZQSubAuthorChildVM::categoryId() const { return m_category ? m_category->url.toLongLong() : 0; }

QString ZQSubAuthorChildVM::segmentName() const { return m_category ? m_category->cName : QString(); }

ZQSegBarPageScreenClass ZQSubAuthorChildVM::viewControllerClass() const {
  return {QStringLiteral("ZQRHomeAuthorChildVC"), [] { return new ZQRHomeAuthorChildVC; }};
}

QString ZQSubAuthorChildVM::cacheKey() const {
  return QStringLiteral("%1_id%2").arg(QString::fromLatin1(kClassName), m_category ? m_category->url : QString());
}

std::optional<QJsonValue> ZQSubAuthorChildVM::getObjectFromCache() {
  const auto stored = getObjectFromCacheWithKey(cacheKey());
  if (!stored) return std::nullopt;
  ZQRAuthorParser parser;
  // A stored reply that does not parse leaves authorList as it was, yet is still returned.
  if (parser.parseWithJSONObject(*stored)) m_authorList = zqrAuthorsOf(parser.datas());
  return stored;
}

void ZQSubAuthorChildVM::loadDataWithSuccessBlock(Success success, Failure failure, bool ignoreCache) {
  if (m_isDoingRequest) return;
  m_isDoingRequest = true;
  m_hasMoreData = true;
  // The cache is for the first page only; a further page always goes to the server, whatever
  // `ignoreCache` says.
  if (!m_isFirstPage) {
    requestMoreBookListWithSuccessBlock(std::move(success), std::move(failure));
    return;
  }
  CachedLoad load = cachedLoadOf(this);
  load.answersNow = [this] { return isActive(); };
  // The refresh of a stale cache does not hold back another load.
  if (loadWithCache(load, std::move(success), std::move(failure), ignoreCache) != CachedAnswer::None)
    m_isDoingRequest = false;
}

void ZQSubAuthorChildVM::requestDataWithSuccessBlock(Success success, Failure failure) {
  requestPage(true, std::move(success), std::move(failure));
}

void ZQSubAuthorChildVM::requestMoreBookListWithSuccessBlock(Success success, Failure failure) {
  requestPage(false, std::move(success), std::move(failure));
}

void ZQSubAuthorChildVM::requestPage(bool first, Success success, Failure failure) {
  std::shared_ptr<ZQRAuthorListApi> api;
  if (first) {
    api = std::make_shared<ZQRAuthorListApi>();
    api->type = categoryId();
  } else {
    // With a last author whose showOdrder is 40, the next 20 are asked for with 40 as reference;
    // an empty list asks with 0.
    const qint64 referId = m_authorList.isEmpty() ? 0 : m_authorList.last()->showOdrder;
    api = ZQRAuthorListApi::initWithType(categoryId(), kPageSize, referId);
  }
  // Shared with the success callback, which reads the parsed authors from it after this method has
  // returned.
  auto parser = std::make_shared<ZQRAuthorParser>();
  const QPointer<ZQSubAuthorChildVM> self(this);
  api->startWithParse(
      parser,
      [self, parser, first, success](ZQRRequest& request) {
        if (!self) return;
        const QList<ZQRAuthorPtr> page = zqrAuthorsOf(parser->datas());
        // Only the first page is stored: a further one would replace it under the same key.
        if (first) {
          if (const auto reply = request.responseJSONObject()) self->cacheDataWithJsonObject(*reply);
        }
        // Only an empty page ends the list. A page of 7 still counts as having more, and the
        // request after it finds out.
        self->m_hasMoreData = !page.isEmpty();
        self->m_authorList = first ? page : self->m_authorList + page;
        if (success && self->isActive()) success(QVariant::fromValue(static_cast<QObject*>(self.data())));
        // The callback may have destroyed this object, hence the second test. The flag falls only
        // after it, so a load started inside the callback while the flag is up is dropped.
        if (self) self->m_isDoingRequest = false;
      },
      [self, failure](ZQRRequest& request) {
        if (!self) return;
        if (failure && self->isActive()) failure(zqrAuthorPageError(request));
        if (self) self->m_isDoingRequest = false;
      });
}

}  // namespace zq
