#pragma once
// The taken-down book's page: the reader's prompt fills it ("已下架", "返回") with the
// related books under it. "返回" and the bar's back button take the reader back to its
// home screen; where the reader's first navigation controller holds none, they pop this
// page, so the user is never left on it.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/reading/ui/ZQRReaderPromptCell.h"
#include "reader/store/ui/ZQRBookUnavailableVM.h"

namespace zq {

class ZQRBookUnavailableVC : public ZQRViewController, public ZQRReaderPromptCellDelegate {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookUnavailableVC";
  static constexpr qint64 kPromptVisibleMode = 2;
  explicit ZQRBookUnavailableVC(std::shared_ptr<ZQRBookUnavailableVM> viewModel, QObject* parent = nullptr)
      : ZQRViewController(std::move(viewModel), parent) {}
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRBookUnavailableVM> model() const { return viewModelAs<ZQRBookUnavailableVM>(); }
  ZQRReaderPromptCell* cell() const { return m_cell; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  // The back button leaves as "返回" does.
  void createContentView() override;

  void clickReturnButtonInEndPage() override { popTopBookStoreVC(); }
  void clickShareButtonInEndPage() override {}
  void clickCommentButtonInEndPage() override {}
  void popTopBookStoreVC();

 private:
  ZQRReaderPromptCell* m_cell = nullptr;
};

}  // namespace zq
