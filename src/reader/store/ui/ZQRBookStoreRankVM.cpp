/*
 * Loads the rankings from the cache or the network into one observable list, which the screen
 * watches. Both paths use the same parser, because what is cached is the whole reply object. The
 * cache key ties them together: fetchRemoteData writes under the key that fetchLocalData reads.
 */
#include "reader/store/ui/ZQRBookStoreRankVM.h"

#include <QJsonDocument>
#include <QPointer>

#include "data/ZQSimpleDBCache.h"
#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/store/ZQRRankListApi.h"
#include "reader/store/ui/ZQRBookStoreRankVC.h"

namespace zq {

namespace {
const QString kZQRBookStoreRankTypes = QStringLiteral("2,3");
constexpr qint64 kZQRBookStoreRankEntries = 3;

// A variant holding another type converts to a null pointer and is dropped, so the published list
// has no null rankings.
QList<ZQRRankPtr> zqrRankListOf(const QVariantList& datas) {
  QList<ZQRRankPtr> ranks;
  for (const QVariant& v : datas)
    if (auto rank = v.value<ZQRRankPtr>()) ranks.append(rank);
  return ranks;
}
}  // namespace

void ZQRBookStoreRankVM::initialize() {
  ZQRTableViewModel::initialize();
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRBookStoreRankVC, ZQRBookStoreRankVM>(className());
  setShouldPullToRefresh(true);
}

void ZQRBookStoreRankVM::fetchLocalData(const QVariant& input, ZQRCommand::Completion completion) {
  ZQRTableViewModel::fetchLocalData(input, completion);
  // A null string means nothing is stored. In that case, or when the parser rejects the text, the
  // current list stays as it is.
  const QString cached = ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey(cacheKey());
  if (cached.isNull()) return;
  ZQRRankListParser parser;
  if (parser.parseWithJSONObject(QJsonDocument::fromJson(cached.toUtf8()).object()))
    m_rankings.set(zqrRankListOf(parser.datas()));
}

void ZQRBookStoreRankVM::fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) {
  ZQRTableViewModel::fetchRemoteData(input, completion);
  // A fresh cache asks nothing, and the run ends there: the screen shows what the cache gave.
  if (!forceGetRemoteData() && checkCacheValid()) {
    completion({}, {});
    return;
  }
  // Shared with the success callback, so the parser outlives this call and still holds the
  // rankings when the reply arrives.
  auto parser = std::make_shared<ZQRRankListParser>();
  QPointer<ZQRBookStoreRankVM> self(this);
  // Taken now because the view model may be gone when the reply comes; the reply is cached even
  // then.
  const QString key = cacheKey();
  ZQRRankListApi::initWithRankType(kZQRBookStoreRankTypes, kZQRBookStoreRankEntries)
      ->startWithParse(
          parser,
          [self, parser, completion, key](ZQRRequest& request) {
            const QList<ZQRRankPtr> ranks = zqrRankListOf(parser->datas());
            if (self) {
              // Set before success is reported, so isDataEmpty already answers for the new list.
              self->m_rankings.set(ranks);
              self->fetchDataSuccess();
            }
            // An empty reply clears the list on screen but does not overwrite the stored one.
            if (!ranks.isEmpty()) {
              const QJsonValue reply = request.responseJSONObject().value_or(QJsonValue());
              ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey(
                  key, QString::fromUtf8(QJsonDocument(reply.toObject()).toJson(QJsonDocument::Compact)));
            }
            completion({}, QVariant());
          },
          [self, completion](ZQRRequest& request) {
            if (self) self->fetchDataFailure();
            completion(ZQRCommandError::status(request.responseStatusCode()), QVariant());
          });
}

}  // namespace zq
