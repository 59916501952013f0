#pragma once
// The search screen: a search bar and "取消" in its own bar, and below it one of three
// contents: hot keywords with the stored history, the instant results while typing (on
// Wi-Fi or 4G), or the result container after a search. The keyboard leaves only when
// the screen itself asks (scrolls, drags, a search, leaving, the background).
#include <QPointer>
#include <QJsonArray>
#include <QStringList>
#include <optional>

#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

namespace zq {

namespace ui {
class Button;
}
class ZQErrorView;
class ZQLoadingWaitingView;
class ZQSearchBar;
class ZQMainSearchResultVC;
class ZQInstantSearchResultVC;
class ZQSearchHistoryListCell;

class ZQNewSearchViewController : public ZQBaseVC,
                                  public ui::SearchBarDelegate,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
  Q_OBJECT
 public:
  // Display states: 0 keywords loading, 1 home content, 2 results, 4 error.
  enum DisplayOption { kLoading = 0, kHome = 1, kResults = 2, kError = 4 };
  static constexpr double kKeywordPanelHeight = 132;

  explicit ZQNewSearchViewController(QObject* parent = nullptr);
  ~ZQNewSearchViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // The first appearance gives the search bar the keyboard, so that typing can start at
  // once (the field can take it only once it is in a window).
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // ---- building steps, in the order viewDidLoad runs them ----
  virtual void addNavigationBar();
  void addSearchBar();
  virtual void addErrorView();
  virtual void addContentTableView();
  virtual void addLoadingView();
  virtual void addSearchResultView();
  virtual void loadKeyWordList();
  virtual void loadSearchHistoryList();

  void showSubViewBaseOnDisplayOption(int option);
  void setKeywords(const QJsonArray& keywords);
  void setEmptyHotWords();
  virtual void addSearchHistory(const QString& text);
  void reloadResultTableViewData();
  void keywordBtnTouchUpInSide(ui::Button* button);
  void deleteHistoryItem(ui::Button* button);
  void cancelSearch();
  void instanctSearch();
  void resignKeyboard();

  ZQSearchBar* searchBar() const { return m_searchBar; }
  ui::Button* cancelButton() const { return m_cancelButton; }
  ZQLoadingWaitingView* loadingWaitingView() const { return m_loading; }
  ZQErrorView* errorView() const { return m_errorView; }
  ui::View* keywordView() const { return m_keywordView; }
  ui::TableView* resultTableView() const { return m_resultTableView; }
  ZQMainSearchResultVC* mainSearchResultVC() const;
  ZQInstantSearchResultVC* instantResultVC() const;
  const std::optional<QStringList>& searchHistoryList() const { return m_searchHistoryList; }
  int curDisplayOption() const { return m_curDisplayOption; }
  bool canResignKeyboard() const { return m_canResignKeyboard; }

  // ---- search bar ----
  void searchBarTextDidChange(ui::SearchBar* bar, const QString& text) override;
  void searchBarSearchButtonClicked(ui::SearchBar* bar) override;
  bool searchBarShouldEndEditing(ui::SearchBar*) override { return m_canResignKeyboard; }

  // ---- history table ----
  int numberOfSectionsInTableView(ui::TableView*) override { return 1; }
  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView*) override { resignKeyboard(); }

 protected:
  // The height of the screen's own bar (the content starts below it).
  double navigationBarHeight();
  int historyCount() const { return m_searchHistoryList ? int(m_searchHistoryList->size()) : 0; }
  // The screen's content frame below its bar.
  QRectF contentFrame();

 private:
  ZQSearchBar* m_searchBar = nullptr;
  // Views of the screens own view, which lives as long as the screen.
  ui::Button* m_cancelButton = nullptr;
  ZQLoadingWaitingView* m_loading = nullptr;
  ZQErrorView* m_errorView = nullptr;
  QPointer<ui::View> m_keywordView;
  QPointer<ui::TableView> m_resultTableView;
  QPointer<ZQMainSearchResultVC> m_mainSearchResultVC;
  QPointer<ZQInstantSearchResultVC> m_instantResultVC;
  std::optional<QStringList> m_searchHistoryList;
  int m_curDisplayOption = -1;
  bool m_canResignKeyboard = false;
  bool m_keyboardGiven = false;
};

}  // namespace zq
