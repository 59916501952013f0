#pragma once
// The store's limited-free list ("限时免费"): the books of recommendation slot 18, 20 at a
// time through the id-list paging helper, shown by the embedded generic book list. The
// first page is cached for a day. The limited-free tag is taken out of each book's tags,
// so a row shows the book's next tag instead.
#include <memory>

#include "models/ZQRRecommendBook.h"
#include "reader/framework/network/ZQRCommonPageHelper.h"
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRGeneralBookListVM;

class ZQRBookStoreDiscountVM : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookStoreDiscountVM";
  static constexpr qint64 kPageSize = 20;
  ZQRBookStoreDiscountVM(Token token, ZQRViewModelServiceProtocol* services, const QVariantMap& params = {});
  QString className() const override { return QString::fromLatin1(kClassName); }

  const std::shared_ptr<ZQRGeneralBookListVM>& bookListVM() const { return m_bookListVM; }
  const std::shared_ptr<ZQRCommand>& didSelectCommand() const { return m_didSelectCommand; }
  // The records of the latest successful reply only (after a load-more, that page's).
  const ZQList<ZQRRecommendBook>& datas() const { return m_datas; }
  ZQRCommonPageHelper& pageHelper() { return m_pageHelper; }

  bool isDataEmpty() const override { return m_datas.isEmpty(); }
  // Takes the limited-free tag out of each record's tags (in the records themselves) and
  // makes a non-empty list the rows; an empty one leaves the rows as they are.
  std::shared_ptr<ZQRGeneralBookListVM> dataSourceWithBooks(const ZQList<ZQRRecommendBook>& books);
  // The tags text without the limited-free tag: the first of "限免,", ",限免" and "限免"
  // found goes, every occurrence of it.
  static QString tagsWithoutLimitedFree(const QString& tags);

  // The cached first page, whatever its age; the ids past its first 20 remain to be fetched.
  void fetchLocalData(const QVariant& input, ZQRCommand::Completion completion) override;
  // The first page, unless the cache is fresh and the fetch not forced (then it completes
  // at once with nothing).
  void fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) override;

 protected:
  void initialize() override;

 private:
  void loadMore(ZQRCommand::Completion completion);

  std::shared_ptr<ZQRGeneralBookListVM> m_bookListVM;
  std::shared_ptr<ZQRCommand> m_didSelectCommand;
  ZQList<ZQRRecommendBook> m_datas;
  ZQList<ZQRRecommendBook> m_shown;  // the records the list shows, in order
  ZQRCommonPageHelper m_pageHelper;
};

}  // namespace zq
