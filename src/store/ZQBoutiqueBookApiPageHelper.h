#pragma once
// Pages through the premium picks. The service answers a page number without ids with the
// first books of that page and the ids of the whole page; the pager keeps the remaining
// ids in a queue and asks for them by id, `pageSize` at a time, before moving on to the
// next page. The first page's reply is kept for three hours and serves the first load of
// a later visit without a request.
#include "API/ZQBoutiqueBookApi.h"
#include "data/Cache.h"

#include <functional>
#include <memory>
#include <optional>

namespace zq {

class ZQBoutiqueBookApiPageHelper : public ObjectCache,
                                    public std::enable_shared_from_this<ZQBoutiqueBookApiPageHelper> {
 public:
  // The finished flag, the error (none on success or when served from the cache) and the
  // request, whose boutiqueBooks are the new books.
  using Result = std::function<void(bool isFinished, const ZQErrorPtr& error, ZQBoutiqueBookApi& api)>;

  static std::shared_ptr<ZQBoutiqueBookApiPageHelper> initWithPageSize(qint64 pageSize);

  // One load; `result` runs exactly once (synchronously on a cache hit, before isLoading
  // clears). Callers start no load while isLoading or after isFinished.
  void requsetListForResult(Result result);
  // The first min(queue length, pageSize) ids of the queue.
  QList<qint64> requestIds() const;
  // Records the ids of a stored first page and primes the queue from them.
  void setCachedIds(const QList<qint64>& ids);
  void reset();

  QString cacheKey() const override;
  double cacheTime() const override { return 10800; }

  bool isLoading = false;
  bool isFinished = false;
  bool isFirstRequest = true;
  bool isPageFirst = true;
  std::optional<QList<qint64>> cachedIds;
  std::shared_ptr<ZQBoutiqueBookApi> boutiqueBookApi;
  qint64 pageNum = 1;
  qint64 pageSize = 0;
  std::optional<QList<qint64>> allIds;  // the id queue

  // The ids of a reply's "ids" (numbers or decimal texts; other elements are skipped).
  static QList<qint64> idsOfValue(const QJsonValue& value);

  explicit ZQBoutiqueBookApiPageHelper(qint64 pageSize);

 private:
  void dropRequestedIds();
  void onSuccess(const Result& result);
  void onFailure(const Result& result);
  // Parses the stored first page into the request; false when there is none.
  bool applyStoredFirstPage();
};

}  // namespace zq
