#pragma once
// The reader's book search screen: a green bar of its own with the search field and a
// cancel button, and under it the found books in cover rows, 20 a page, the next page
// loading at the end of the list. While the first page loads the list gives way to the
// loading view; a search that found nothing shows the empty view, a failed one the error
// view with its retry.
#include <memory>

#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/store/ui/ZQRSearchViewModel.h"

namespace zq {

namespace ui {
class Button;
}
class ZQErrorView;
class ZQLoadingWaitingView;
class ZQRefreshFooter;

class ZQRSearchViewController : public ZQRViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public ui::SearchBarDelegate {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRSearchViewController";
  explicit ZQRSearchViewController(std::shared_ptr<ZQRSearchViewModel> viewModel, QObject* parent = nullptr);
  ~ZQRSearchViewController() override;
  QString className() const override { return QString::fromLatin1(kClassName); }

  std::shared_ptr<ZQRSearchViewModel> model() const { return viewModelAs<ZQRSearchViewModel>(); }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // The search key: the rows go, the field's text is searched from page 1, the keyboard
  // goes away. The error view's retry does the same.
  void searchBarSearchButtonClicked(ui::SearchBar* searchBar) override;

  int numberOfRowsInSection(ui::TableView* table, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;

  ui::View* background() const { return m_background; }
  ui::Button* cancelButton() const { return m_cancelButton; }
  ui::SearchBar* searchBar() const { return m_searchBar; }
  ui::TableView* searchResultTable() const { return m_searchResultTable; }
  ZQRefreshFooter* footer() const { return m_footer; }
  ZQLoadingWaitingView* loadingWaitingView() const { return m_loadingWaitingView; }
  ZQErrorView* emptySearchView() const { return m_emptySearchView; }
  ZQErrorView* errorView() const { return m_errorView; }

 private:
  void searchAgain();
  void executingChanged(bool executing);
  void resultArrived(const ZQRCommand::Result& result);
  void loadAllChanged(bool loadAll);

  ui::View* m_background = nullptr;
  ui::Button* m_cancelButton = nullptr;
  ui::SearchBar* m_searchBar = nullptr;
  ui::TableView* m_searchResultTable = nullptr;
  ZQRefreshFooter* m_footer = nullptr;
  ZQLoadingWaitingView* m_loadingWaitingView = nullptr;
  ZQErrorView* m_emptySearchView = nullptr;
  ZQErrorView* m_errorView = nullptr;
};

}  // namespace zq
