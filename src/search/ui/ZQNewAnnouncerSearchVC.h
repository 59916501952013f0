#pragma once
// Searching announcers only: the search screen's bar, look and keyboard handling over a
// single announcer result page. No hot keywords, history, instant results or result
// container; the keyboard comes up at once, and searches are never stored.
#include "search/ui/ZQNewSearchViewController.h"

namespace zq {

class ZQAnnouncerSearchResultVC;

class ZQNewAnnouncerSearchVC : public ZQNewSearchViewController {
  Q_OBJECT
 public:
  explicit ZQNewAnnouncerSearchVC(QObject* parent = nullptr);

  ZQAnnouncerSearchResultVC* searchResultVC() const { return m_searchResultVC; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void addContentTableView() override {}
  void addSearchResultView() override;
  void loadKeyWordList() override {}
  void loadSearchHistoryList() override {}
  void addSearchHistory(const QString&) override {}
  // An empty text starts nothing: the results stay as they were.
  void searchBarSearchButtonClicked(ui::SearchBar* bar) override;

 private:
  QPointer<ZQAnnouncerSearchResultVC> m_searchResultVC;
};

}  // namespace zq
