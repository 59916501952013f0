#pragma once
// The members' free-read e-books ("会员限免读"): reader books of recommendation type 20,
// paged by id list, first page cached under the hashed key of "ZQVipDiscountBookVM". The
// "限免" tag is dropped from each record's tags once per reply, since every book here is
// free for members; the first page already tells whether more pages follow.
#include "API/ZQRRecommendVipBookListApi.h"
#include "models/ZQRRecommendBook.h"
#include "pay/ui/ZQVipListVM.h"
#include "pay/ui/ZQVipPagedList.h"

namespace zq {

class ZQVipDiscountBookVM : public ZQVipListVM {
  Q_OBJECT
 public:
  explicit ZQVipDiscountBookVM(QObject* parent = nullptr);

  const ZQList<ZQRRecommendBook>& vipBookList() const { return m_list.vipBookList; }
  ZQRCommonPageHelper& pageHelper() { return m_list.pageHelper(); }

  bool isFirstPage() const override { return m_list.isFirstPage; }
  void setIsFirstPage(bool first) override { m_list.isFirstPage = first; }
  bool hasMoreData() const override { return m_list.hasMoreData; }
  void setHasMoreData(bool more) override { m_list.hasMoreData = more; }
  qsizetype rowCount() const override { return m_list.vipBookList.size(); }

  void requestDataWithSuccessBlock(Success success, Failure failure) override;
  void requestMoreBookListWithSuccessBlock(Success success, Failure failure) override;
  std::optional<QJsonValue> getObjectFromCache() override;
  QString cacheKey() const override;

  // The same records, each one's "限免" tag removed from its tags in place.
  static ZQList<ZQRRecommendBook> dataSourceWithBooks(ZQList<ZQRRecommendBook> books);

 private:
  ZQVipPagedList<ZQRRecommendVipBookListApi, ZQRRecommendBook> m_list;
};

}  // namespace zq
