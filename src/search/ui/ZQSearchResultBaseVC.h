#pragma once
// The base of every page of search results: one table with a loading, an error and an
// empty view in its place, the progress the result container reads, one page of results
// requested through the search requests, and paging with a load-more footer. Subclasses
// say which search they run, how the delivered list becomes items, and the rows.
//
// Each request gets a generation; a reply that is not for the latest request of the page
// (an earlier keyword, an earlier pull) changes nothing.
#include <QJsonArray>
#include <QPointer>
#include <memory>

#include "models/ZQBaseModel.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

namespace zq {

class ZQErrorView;
class ZQNewSearchViewController;
class ZQLoadingWaitingView;
class ZQRefreshFooter;

// A group of records of one kind (a section of the all-results and instant pages).
class ZQSearchResultGroup : public ZQBaseModel {
 public:
  explicit ZQSearchResultGroup(ZQList<ZQBaseModel> records) : records(std::move(records)) {}
  ZQList<ZQBaseModel> records;
};

class ZQSearchResultBaseVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  enum DisplayOption { kLoading = 0, kResult = 1, kEmpty = 2, kError = 3 };
  enum SearchState : unsigned { kNotSearched = 0, kSearching = 1, kShown = 2, kNothingFound = 3, kFailed = 4 };

  explicit ZQSearchResultBaseVC(QObject* parent = nullptr);
  ~ZQSearchResultBaseVC() override;

  void viewDidLoad() override;

  void requestDataWithSearchKey(const QString& keyWord, qint64 pageNum, qint64 pageSize);
  // Codes other than 0 to 3 change nothing.
  void showSubViewBaseOnDisplayOption(int option);
  void initTailRefreshView();

  ui::TableView* resultTableView();
  // Made on first use; a page may answer none.
  virtual ZQLoadingWaitingView* loadingWaitingView();
  ZQErrorView* errorView();
  ZQErrorView* emptySearchView();
  ZQRefreshFooter* footer() const;

  const ZQList<ZQBaseModel>& resultArray() const { return m_resultArray; }
  QString keyWord() const { return m_keyWord; }
  qint64 curPageNum() const { return m_curPageNum; }
  unsigned searchState() const { return m_searchState; }
  void setSearchState(unsigned state) { m_searchState = state; }
  bool isInstantSearch() const { return m_isInstantSearch; }
  void setIsInstantSearch(bool instant) { m_isInstantSearch = instant; }

  // ---- what subclasses say ----
  virtual qint64 getSearchResultType() { return 0; }
  virtual ZQList<ZQBaseModel> transationDataSource(const std::optional<QJsonArray>& list) {
    Q_UNUSED(list);
    return {};
  }

  // ---- table ----
  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_resultArray.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView*, int) override { return 0.01; }
  double heightForFooterInSection(ui::TableView*, int) override { return 0.01; }

 protected:
  // The search screen (or the announcer search screen) this page reports to: its parent,
  // or the parent's parent inside the result container.
  ZQNewSearchViewController* searchScreen() const;
  // Asks the search screen to take the keyboard away.
  void resignSearchKeyboard() const;
  // The record at a row of the single section; none outside.
  std::shared_ptr<ZQBaseModel> recordAt(int row) const;
  static void hideMainTabBar();

 private:
  void handleReply(quint64 generation, qint64 page, const std::optional<QJsonArray>& list);
  void handleFailure(quint64 generation, qint64 page);

  QPointer<ui::TableView> m_table;
  QPointer<ZQLoadingWaitingView> m_loading;
  bool m_loadingMade = false;
  QPointer<ZQErrorView> m_errorView;
  QPointer<ZQErrorView> m_emptyView;
  ZQList<ZQBaseModel> m_resultArray;
  QString m_keyWord;
  qint64 m_curPageNum = 1;
  unsigned m_searchState = kNotSearched;
  bool m_isInstantSearch = false;
  quint64 m_generation = 0;
};

}  // namespace zq
