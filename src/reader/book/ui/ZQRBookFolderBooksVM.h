#pragma once
// The books of one book list: "dataId" the list, "viewModelTitle" its name. Each list keeps
// its own cached first page.
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRBookFolderBooksVM : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookFolderBooksVM";
  // Reads "dataId" (0 without one) into bookFolderId.
  ZQRBookFolderBooksVM(Token token, ZQRViewModelServiceProtocol* services, const QVariantMap& params = {});
  QString className() const override { return QString::fromLatin1(kClassName); }

  qint64 bookFolderId() const { return m_bookFolderId; }
  // The cache's key of "ZQRBookFolderBooksVM_id<id>".
  QString cacheKey() const override;

 protected:
  // Pairs the class with ZQRBookFolderBooksVC in the reader's router.
  void initialize() override;

 private:
  qint64 m_bookFolderId = 0;
};

}  // namespace zq
