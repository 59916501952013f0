#pragma once
// The store's author column ("作者专栏"): one page per author category, the children of
// the first category of the publish-type-36 tree. The tree reply is cached whole under a
// hashed key; a cached tree shows at once, a stale one is asked again, and a failed request
// falls back to the cached tree.
#include <QJsonValue>
#include <memory>
#include <optional>

#include "data/Cache.h"
#include "models/ZQBaseModel.h"
#include "screen/ui/ZQSegBarBaseVM.h"

namespace zq {

class ZQBaseCategory;

class ZQRHomeAuthorVM : public ZQSegBarBaseVM, public ObjectCache {
  Q_OBJECT
 public:
  // The seed of the tree's cache key and the reuse identifier of every page.
  static constexpr const char* kCacheSeed = "ZQRHomeAuthorVM";
  static constexpr const char* kChildReuseId = "homeAuthorChildVCReuseId";
  static constexpr qint64 kPublishType = 36;
  static constexpr qint64 kOpen = 2;

  explicit ZQRHomeAuthorVM(std::shared_ptr<ZQBaseCategory> category, QObject* parent = nullptr);

  static std::shared_ptr<ZQRHomeAuthorVM> initWithCategory(std::shared_ptr<ZQBaseCategory> category);

  const std::shared_ptr<ZQBaseCategory>& category() const { return m_category; }
  const ZQList<ZQBaseCategory>& categories() const { return m_categories; }

  QString titleName() const override { return QStringLiteral("作者专栏"); }
  QString reuseIdForIndex(qint64 index) const override;
  QStringList allReuseId() const override;

  // The cached tree when it is there (its pages built), else the tree request; a stale
  // cache keeps its pages until the reply comes.
  void loadDataWithSuccessBlock(Success success, Failure failure) override;
  using ZQBaseVCModel::loadDataWithSuccessBlock;
  void requestDataWithSuccessBlock(Success success, Failure failure);
  // One page per category, in order; the earlier pages go.
  void createSubViewModel();
  // The cached reply when it holds at least one category (whose children become the pages).
  std::optional<QJsonValue> getObjectFromCache();
  QString cacheKey() const override;

 private:
  // The children of the first category of a parsed tree; none when the tree is empty.
  bool takeTree(const QJsonValue& reply);

  std::shared_ptr<ZQBaseCategory> m_category;
  ZQList<ZQBaseCategory> m_categories;
};

}  // namespace zq
