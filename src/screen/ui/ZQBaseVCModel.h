#pragma once
// The base of the screens' view models: the load and load-more operations screens call
// and the cache questions they ask. The base loads nothing and calls no callback; each
// subclass overrides what it supports and ends a load with exactly one callback.
#include <QObject>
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

 private:
  bool m_hasNextPage = false;
};

}  // namespace zq
