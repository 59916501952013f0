#pragma once
// An author's books ("dataId" the author, "viewModelTitle" the screen's title), in the
// service's order, 20 at a time by the server's id list; the first page is cached per
// author for a day. The rows never show the author: the records themselves lose it.
#include "reader/store/ui/ZQRCategoryBookHostVM.h"

namespace zq {

class ZQRAuthorBooksVM : public ZQRCategoryBookHostVM {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRAuthorBooksVM";
  static constexpr quint64 kListType = 38;
  // Reads "dataId" (0 without one) into authorID.
  ZQRAuthorBooksVM(Token token, ZQRViewModelServiceProtocol* services, const QVariantMap& params = {});
  QString className() const override { return QString::fromLatin1(kClassName); }

  qint64 authorID() const { return m_authorID; }
  // The key of "ZQRAuthorBooksVM_id<authorID>".
  QString cacheKey() const override;
  // Clears the books' author, then they become the rows.
  std::shared_ptr<ZQRGeneralBookListVM> dataSourceWithBooks(const QList<ZQRBookOfCategoryPtr>& books) override;

 protected:
  // Pairs the class with ZQRAuthorBooksVC in the reader's router (the first page loads
  // when the screen first appears, the base's way).
  void initialize() override;
  Query bookQuery() const override { return {m_authorID, kListType, 0, 1}; }

 private:
  qint64 m_authorID = 0;
};

}  // namespace zq
