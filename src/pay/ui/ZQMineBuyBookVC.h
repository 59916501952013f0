/*
 * Declares a table screen that supplies its own rows and is also the delegate of its tail view.
 * loadMyBuyBookData starts the list at page one and refreshDidBegining moves on to the next page,
 * with both sharing the static request helper.
 */
#pragma once
// The books the user bought, twenty a page; a row opens the book's detail screen.
#include "models/ZQBuyBook.h"
#include "screen/ui/ZQBaseEntityListVC.h"
#include "widgets/ui/status/ZQRefreshBaseView.h"

#include "API/ZQError.h"

#include <QPointer>
#include <functional>

namespace zq {

class ZQRefreshTailView;

class ZQMineBuyBookVC : public ZQBaseEntityListVC, public ZQRefreshViewDelegate {
  Q_OBJECT
 public:
  // Serves as the requested size and as the test for the last page: a reply with fewer books ends
  // paging.
  static constexpr qint64 kPageSize = 20;
  static constexpr qint64 kBookType = 1;
  explicit ZQMineBuyBookVC(QObject* parent = nullptr);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillLayoutSubviews() override;

  // Success gets the page's books (none for a reply that is not an object).
  static void getMyBookListWithPage(qint64 page, qint64 pageSize, qint64 bookType,
                                    std::function<void(ZQOptionalList<ZQBuyBook>)> success,
                                    std::function<void(ZQErrorPtr)> failure);
  void loadMyBuyBookData();
  void loadMoreBuyBookWithPage(qint64 page);
  void refreshDidBegining(QObject* sender) override;

  qint64 pageNum() const { return m_pageNum; }
  const ZQList<ZQBuyBook>& buyBookList() const { return m_buyBookList; }
  ZQRefreshTailView* refreshFooterView() const { return m_refreshFooterView; }

  int numberOfSectionsInTableView(ui::TableView*) override { return 1; }
  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_buyBookList.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

 private:
  // Picks the error to show, preferring a "no network" message when the device is offline.
  static ZQErrorPtr withNetworkMessage(const ZQErrorPtr& error);

  // The last page asked for, counted from 1; a failed further page takes it back by one.
  qint64 m_pageNum = 1;
  ZQList<ZQBuyBook> m_buyBookList;
  // Turns null by itself if the view is destroyed, so the reply handlers test it before use.
  QPointer<ZQRefreshTailView> m_refreshFooterView;
};

}  // namespace zq
