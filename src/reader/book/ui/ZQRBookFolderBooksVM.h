#pragma once
// The books of one book list ("dataId" the list, "viewModelTitle" its name), 20 at a time
// by the server's id list. Each list keeps its own cached first page for a day.
#include "reader/store/ui/ZQRCategoryBookHostVM.h"

namespace zq {

class ZQRBookFolderBooksVM : public ZQRCategoryBookHostVM {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookFolderBooksVM";
  static constexpr quint64 kListType = 37;
  // Reads "dataId" (0 without one) into bookFolderId.
  ZQRBookFolderBooksVM(Token token, ZQRViewModelServiceProtocol* services, const QVariantMap& params = {});
  QString className() const override { return QString::fromLatin1(kClassName); }

  qint64 bookFolderId() const { return m_bookFolderId; }
  // The cache's key of "ZQRBookFolderBooksVM_id<id>".
  QString cacheKey() const override;

 protected:
  // Pairs the class with ZQRBookFolderBooksVC in the reader's router (the first page loads
  // when the screen first appears, the base's way).
  void initialize() override;
  // A book list's books are asked with state 1 ("cs") and the hot order, as the service
  // expects for book lists.
  Query bookQuery() const override { return {m_bookFolderId, kListType, 1, 1}; }

 private:
  qint64 m_bookFolderId = 0;
};

}  // namespace zq
