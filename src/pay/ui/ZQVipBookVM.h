#pragma once
// A VIP audiobook list of the VIP zone: "会员抢先听" (list type 1, server type 3) or
// "会员限免听" (list type 0, server type 2), paged by id list, first page cached.
#include "API/ZQVIPRecommandBookApi.h"
#include "models/ZQVipBook.h"
#include "pay/ui/ZQVipListVM.h"
#include "pay/ui/ZQVipPagedList.h"

#include <memory>

namespace zq {

class ZQCustomCategory;

class ZQVipBookVM : public ZQVipListVM {
 public:
  explicit ZQVipBookVM(qint64 vipBookType, QObject* parent = nullptr);

  qint64 subCatoryID() const { return m_subCatoryID; }
  const std::shared_ptr<ZQCustomCategory>& VCInfo() const { return m_VCInfo; }
  void setVCInfo(std::shared_ptr<ZQCustomCategory> info) { m_VCInfo = std::move(info); }
  const ZQList<ZQVipBook>& vipBookList() const { return m_list.vipBookList; }
  ZQRCommonPageHelper& pageHelper() { return m_list.pageHelper(); }

  bool isFirstPage() const override { return m_list.isFirstPage; }
  void setIsFirstPage(bool first) override { m_list.isFirstPage = first; }
  bool hasMoreData() const override { return m_list.hasMoreData; }
  void setHasMoreData(bool more) override { m_list.hasMoreData = more; }
  qsizetype rowCount() const override { return m_list.vipBookList.size(); }

  void requestDataWithSuccessBlock(Success success, Failure failure) override;
  void requestMoreBookListWithSuccessBlock(Success success, Failure failure) override;
  std::optional<QJsonValue> getObjectFromCache() override;
  // "ZQVipBookVM_id<server type>", used as it is.
  QString cacheKey() const override;

 private:
  qint64 m_subCatoryID = 2;
  std::shared_ptr<ZQCustomCategory> m_VCInfo;
  ZQVipPagedList<ZQVIPRecommandBookApi, ZQVipBook> m_list;
};

}  // namespace zq
