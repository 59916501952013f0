#pragma once
// The reader's bookshelf screen. Its add-book delegate (the reader home) is asked to show
// the store. Until the shelf's own page is built it shows the not-built-yet page.
#include "platform/ui/WeakDelegate.h"
#include "reader/bookshelf/ui/ZQRBookShelfViewModel.h"
#include "reader/framework/ui/base/ZQRViewController.h"

namespace zq {

class ZQRBookShelfViewController;

class ZQRBookShelfViewControllerAddBookDelegate {
 public:
  virtual ~ZQRBookShelfViewControllerAddBookDelegate() = default;
  virtual void zqrBookShelfViewControllerDidClickdeAddBook(ZQRBookShelfViewController* shelf) = 0;
};

class ZQRBookShelfViewController : public ZQRViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookShelfViewController";
  explicit ZQRBookShelfViewController(std::shared_ptr<ZQRBookShelfViewModel> viewModel, QObject* parent = nullptr)
      : ZQRViewController(std::move(viewModel), parent) {
    markNotBuiltYet(QStringLiteral("书架"));
  }
  QString className() const override { return QString::fromLatin1(kClassName); }

  ZQRBookShelfViewControllerAddBookDelegate* addBookDelegate() const { return m_addBookDelegate.get(); }
  void setAddBookDelegate(ZQRBookShelfViewControllerAddBookDelegate* delegate, QObject* owner = nullptr) {
    m_addBookDelegate.set(delegate, owner);
  }

 private:
  ui::WeakDelegate<ZQRBookShelfViewControllerAddBookDelegate> m_addBookDelegate;
};

}  // namespace zq
