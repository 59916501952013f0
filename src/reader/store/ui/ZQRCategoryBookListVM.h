#pragma once
// The books of a reader category, a channel, an author or a book list ("viewModelType" the
// list kind, "dataId" the category or owner), filtered by state (0 all, 1 serialising,
// 2 finished) and order (1 hot, 2 newest). Its screen is the container the sub-category
// screen embeds below its filters; that screen re-targets the list through `categoryId`,
// `listType`, `state` and `sort`. A change of the category, the state or the order to a
// different value empties the list and loads it again for the new values (the cached first
// page at once, then the service unless that page is fresh); the list kind alone changes
// nothing, so it is set together with the category. Each combination caches its own first
// page for a day.
#include "reader/store/ui/ZQRCategoryBookHostVM.h"

namespace zq {

class ZQRCategoryBookListVM : public ZQRCategoryBookHostVM {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRCategoryBookListVM";
  ZQRCategoryBookListVM(Token token, ZQRViewModelServiceProtocol* services, const QVariantMap& params = {});
  QString className() const override { return QString::fromLatin1(kClassName); }

  Observable<qint64>& categoryId() { return m_categoryId; }
  void setCategoryId(qint64 id) { m_categoryId.set(id); }
  quint64 listType() const { return m_listType; }
  void setListType(quint64 type) { m_listType = type; }
  Observable<quint64>& state() { return m_state; }
  void setState(quint64 state) { m_state.set(state); }
  Observable<quint64>& sort() { return m_sort; }
  void setSort(quint64 sort) { m_sort.set(sort); }

  // The embedded list's view model; its screen reloads the list on every assignment.
  Observable<std::shared_ptr<ZQRGeneralBookListVM>>& generalListVM() { return bookListVMObservable(); }

  // The key of "ZQRCategoryBookListVM_<categoryId>_<sort>_<state>_<listType>".
  QString cacheKey() const override;

 protected:
  void initialize() override;
  Query bookQuery() const override;

 private:
  Observable<qint64> m_categoryId;
  quint64 m_listType = 0;
  Observable<quint64> m_state{0};
  Observable<quint64> m_sort{1};
};

}  // namespace zq
