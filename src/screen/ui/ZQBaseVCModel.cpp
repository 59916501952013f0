/*
 * Decides whether a stored copy, a request or both answer a load. loadWithCache runs the steps
 * handed to it in a fixed order (read, check age, answer, request), and fallingBackToCache wraps a
 * failure block so that a copy is tried before the error is passed on.
 */
#include "screen/ui/ZQBaseVCModel.h"

#include <QPointer>

namespace zq {

void ZQBaseVCModel::loadDataWithSuccessBlock(Success, Failure) {}
void ZQBaseVCModel::loadDataWithSuccessBlock(Success, Failure, bool) {}
void ZQBaseVCModel::loadDataWithSuccessListBlock(Success, Failure) {}
void ZQBaseVCModel::loadDataWithSuccessListBlock(Success, Failure, bool) {}
void ZQBaseVCModel::loadMoreDataWithSuccessListBlock(Success, Failure) {}

ZQBaseVCModel::CachedAnswer ZQBaseVCModel::loadWithCache(const CachedLoad& load, Success success, Failure failure,
                                                         bool ignoreCache) {
  const auto answer = [this, &load, &success] {
    if (success && (!load.answersNow || load.answersNow())) success(QVariant::fromValue(static_cast<QObject*>(this)));
  };
  const bool read = !ignoreCache && load.readCache && load.readCache();
  // Age is asked only after a successful read; without a cacheIsValid the copy counts as stale.
  if (read && load.cacheIsValid && load.cacheIsValid()) {
    answer();
    return CachedAnswer::Fresh;
  }
  const bool answered = read && load.answerStaleCopy;
  if (answered) {
    const QPointer<ZQBaseVCModel> self(this);
    // Has to come before the request, which moves `success` away.
    answer();
    // The block may have closed the screen and its model.
    if (!self) return CachedAnswer::Stale;
  }
  if (load.request) load.request(std::move(success), std::move(failure));
  return answered ? CachedAnswer::Stale : CachedAnswer::None;
}

// `copy` runs when the request fails, not here. Once it answers true the error is dropped, even if
// `success` is empty.
ZQBaseVCModel::Failure ZQBaseVCModel::fallingBackToCache(std::function<bool()> copy, Success success,
                                                         Failure failure) {
  const QPointer<ZQBaseVCModel> self(this);
  return [self, copy = std::move(copy), success = std::move(success),
          failure = std::move(failure)](const std::shared_ptr<const ZQError>& error) {
    if (!self) return;
    if (copy && copy()) {
      if (success) success(QVariant::fromValue(static_cast<QObject*>(self.data())));
    } else if (failure) {
      failure(error);
    }
  };
}

}  // namespace zq
