#pragma once
// The base of the screens' view models: the load and load-more operations screens call
// and the cache questions they ask. The base loads nothing and calls no callback; each
// subclass overrides what it supports and ends a load with exactly one callback (a load
// that answers from a cached copy first and then from the server ends with two).
//
// loadWithCache is the load of a model that keeps its last reply: the stored copy first,
// then the request when there is none or it is stale; fallingBackToCache lets a failed
// request answer with the stored copy instead.
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>

namespace zq {

class ZQError;

class ZQBaseVCModel : public QObject {
 public:
  using Success = std::function<void(const QVariant& data)>;
  using Failure = std::function<void(const std::shared_ptr<const ZQError>& error)>;

  explicit ZQBaseVCModel(QObject* parent = nullptr) : QObject(parent) {}

  virtual void loadDataWithSuccessBlock(Success success, Failure failure);
  virtual void loadDataWithSuccessBlock(Success success, Failure failure, bool ignoreCache);
  virtual void loadDataWithSuccessListBlock(Success success, Failure failure);
  virtual void loadDataWithSuccessListBlock(Success success, Failure failure, bool ignoreCache);
  virtual void loadMoreDataWithSuccessListBlock(Success success, Failure failure);
  virtual bool isCacheValid() const { return false; }
  virtual bool cachedData() { return false; }
  bool hasNextPage() const { return m_hasNextPage; }

 protected:
  void setHasNextPage(bool hasNext) { m_hasNextPage = hasNext; }

  struct CachedLoad {
    // Applies the stored copy to the model: false when nothing is stored or it is unusable.
    std::function<bool()> readCache{};
    // Whether the copy just read is young enough to stand without a request.
    std::function<bool()> cacheIsValid{};
    // Sends the request, which applies (and stores) its reply and ends in one of the blocks.
    std::function<void(Success, Failure)> request{};
    // A stale copy is answered at once and the reply follows; otherwise a stale copy is
    // only applied and the load answers when the request ends.
    bool answerStaleCopy = true;
    // Whether a copy read at the start goes to the success block (a page off screen takes
    // it silently); none: always.
    std::function<bool()> answersNow{};
  };
  // The usual parts of a CachedLoad: the model's getObjectFromCache (a stored copy when it
  // answers one), its cache's checkCacheValid and its requestDataWithSuccessBlock.
  template <class Model>
  static CachedLoad cachedLoadOf(Model* model) {
    return {.readCache = [model] { return bool(model->getObjectFromCache()); },
            .cacheIsValid = [model] { return model->checkCacheValid(); },
            .request = [model](Success s, Failure f) { model->requestDataWithSuccessBlock(std::move(s), std::move(f)); }};
  }
  // The same for a model whose requestDataWithSuccessBlock takes, as its third argument, the
  // copy this load read (none when it read none) to fall back on.
  template <class Model>
  static CachedLoad cachedLoadPassingCopyOf(Model* model) {
    auto copy = std::make_shared<decltype(model->getObjectFromCache())>();
    return {.readCache = [model, copy] { return bool(*copy = model->getObjectFromCache()); },
            .cacheIsValid = [model] { return model->checkCacheValid(); },
            .request = [model, copy](Success s, Failure f) {
              model->requestDataWithSuccessBlock(std::move(s), std::move(f), *copy);
            }};
  }
  // The same for a page whose stored reply was handed to `batch` before the load (`parsed`
  // says whether the batch took it): refreshDataSource composes the page from it and
  // requestServerDataWithApi sends the batch.
  template <class Model, class Batch>
  static CachedLoad cachedBatchLoadOf(Model* model, bool parsed, std::shared_ptr<Batch> batch) {
    return {.readCache =
                [model, parsed] {
                  if (parsed) model->refreshDataSource();
                  return parsed;
                },
            .cacheIsValid = [model] { return model->checkCacheValid(); },
            .request = [model, batch](Success s, Failure f) {
              model->requestServerDataWithApi(batch, std::move(s), std::move(f));
            }};
  }
  // A load that reads only a copy young enough to stand (readCache applies it), and else
  // sends `request`, which answers the model's own blocks rather than the base's.
  static CachedLoad freshCopyOr(std::function<bool()> readCache, std::function<void()> request) {
    return {.readCache = std::move(readCache),
            .cacheIsValid = [] { return true; },
            .request = [request = std::move(request)](const Success&, const Failure&) { request(); }};
  }
  // What loadWithCache answered before returning.
  enum class CachedAnswer {
    None,   // nothing yet: the request answers
    Fresh,  // the stored copy, and no request was sent
    Stale,  // the stored copy, and the request is on its way
  };
  // A copy from the cache is answered with the model itself. `ignoreCache` skips the read.
  CachedAnswer loadWithCache(const CachedLoad& load, Success success, Failure failure, bool ignoreCache = false);
  // The stale-cache fallback, for the request of a model that has one: a failure block that,
  // when `copy` answers YES (it applies a stored copy of any age, or says the load applied
  // one), gives the success block the model instead of the error. Nothing once the model
  // is gone.
  Failure fallingBackToCache(std::function<bool()> copy, Success success, Failure failure);
  // The base's blocks made from a model's own, which take the model as its own type (and
  // the error): `answering` hands on the model the success block is given, `failingWith`
  // this model, and nothing once it is gone. A missing block stays missing.
  template <class Model>
  static Success answering(std::function<void(Model*)> block) {
    if (!block) return nullptr;
    return [block = std::move(block)](const QVariant& data) {
      if (QObject* model = data.value<QObject*>()) block(static_cast<Model*>(model));
    };
  }
  template <class Model>
  Failure failingWith(std::function<void(const std::shared_ptr<const ZQError>&, Model*)> block) {
    if (!block) return nullptr;
    return [self = QPointer<QObject>(this), block = std::move(block)](const std::shared_ptr<const ZQError>& error) {
      if (self) block(error, static_cast<Model*>(self.data()));
    };
  }

 private:
  bool m_hasNextPage = false;
};

}  // namespace zq
