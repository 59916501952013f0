#pragma once
// The page of a reader book that has been taken down ("dataId" the book): the reader's
// prompt in its taken-down form, with the books related to it. Leaving it goes back to the
// reader home, where the store is.
#include <memory>

#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRReadRecommendGridVM;

class ZQRBookUnavailableVM : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookUnavailableVM";
  ZQRBookUnavailableVM(Token token, ZQRViewModelServiceProtocol* services, const QVariantMap& params = {});
  QString className() const override { return QString::fromLatin1(kClassName); }

  qint64 bookId() const { return m_bookId; }
  void setBookId(qint64 bookId) { m_bookId = bookId; }
  const std::shared_ptr<ZQRReadRecommendGridVM>& endPageRecommendVM() const { return m_endPageRecommendVM; }
  void setEndPageRecommendVM(std::shared_ptr<ZQRReadRecommendGridVM> grid) { m_endPageRecommendVM = std::move(grid); }

  // Asks for the related books (once they came, nothing more). The run never completes:
  // the page shows its prompt whatever the answer, without loading or error views.
  void fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) override;

 protected:
  void initialize() override;

 private:
  qint64 m_bookId = 0;
  std::shared_ptr<ZQRReadRecommendGridVM> m_endPageRecommendVM;
};

}  // namespace zq
