#pragma once
// The related books of a book ("dataId"): up to eight reader books the service puts beside
// it, as a cover-and-name grid (`subViewModel`, none while there are none). The books are
// asked for once: with a grid already there the fetch asks nothing. A tap on a book opens
// its detail page.
#include <memory>

#include "platform/foundation/Observable.h"
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRBookCollectionVM;
class ZQRRequest;

class ZQRReadRecommendGridVM : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRReadRecommendGridVM";
  static constexpr qint64 kRelatedType = 19;  // a reader book
  static constexpr qint64 kRelatedSize = 8;
  ZQRReadRecommendGridVM(Token token, ZQRViewModelServiceProtocol* services, const QVariantMap& params = {});
  QString className() const override { return QString::fromLatin1(kClassName); }

  qint64 bookId() const { return m_bookId; }
  Observable<std::shared_ptr<ZQRBookCollectionVM>>& subViewModel() { return m_subViewModel; }
  // Asks for the related books while there is no grid: completes with no error once they
  // came (the grid is set, or none when none came), with the request's error on failure;
  // with a grid already there it asks nothing and does not complete. Cancel stops the request.
  const std::shared_ptr<ZQRCommand>& fetchReommendBookCommand() const { return m_fetchReommendBookCommand; }
  // Input: the tapped grid item's view model; opens that book's detail.
  const std::shared_ptr<ZQRCommand>& didClickedRecommendBookCommand() const { return m_didClickedRecommendBookCommand; }

 protected:
  void initialize() override;

 private:
  void fetch(ZQRCommand::Completion completion);

  qint64 m_bookId = 0;
  Observable<std::shared_ptr<ZQRBookCollectionVM>> m_subViewModel;
  std::shared_ptr<ZQRCommand> m_fetchReommendBookCommand;
  std::shared_ptr<ZQRCommand> m_didClickedRecommendBookCommand;
  std::weak_ptr<ZQRRequest> m_request;
};

}  // namespace zq
