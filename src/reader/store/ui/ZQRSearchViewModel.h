#pragma once
// The reader's book search. A search runs only when asked (the search key or a retry),
// 20 books a page; a keyword starts again from page 1, no keyword asks the next page of
// the current search. Its initialize pairs it with its screen in the router, so it can be
// pushed through the services.
//
// A search started with a keyword stops a request still in flight (its late answer is
// dropped); a next-page load while a request runs is ignored.
#include <QList>
#include <memory>
#include <optional>

#include "reader/framework/ui/base/ZQRViewModel.h"
#include "reader/store/ui/ZQRSearchResultItemVM.h"

namespace zq {

class ZQRReaderSearchApi;

class ZQRSearchViewModel : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRSearchViewModel";
  using ZQRViewModel::ZQRViewModel;
  ~ZQRSearchViewModel() override;
  QString className() const override { return QString::fromLatin1(kClassName); }

  const QString& keyWords() const { return m_keyWords; }
  qint64 latestPage() const { return m_latestPage; }
  // All rows loaded so far; none (not an empty list) when there is none.
  const std::optional<QList<ZQRSearchResultItemVMPtr>>& searchItemVMs() const { return m_searchItemVMs; }
  void setSearchItemVMs(const std::optional<QList<ZQRSearchResultItemVMPtr>>& rows) { m_searchItemVMs = rows; }
  int rowCount() const { return m_searchItemVMs ? int(m_searchItemVMs->size()) : 0; }
  // Set after every page that arrives (each set is heard, equal or not): true when the page
  // brought fewer than 20 books.
  Observable<bool>& isLoadAll() { return m_isLoadAll; }

  // Leaves the screen.
  const std::shared_ptr<ZQRCommand>& popSelfCommand();
  // Input: a keyword text, or nothing for the next page. Completes with the reader error
  // (or none) and no content on failure, with the row count on success.
  const std::shared_ptr<ZQRCommand>& searchCommand();
  // Input: the row number; opens that book's detail.
  const std::shared_ptr<ZQRCommand>& pushIntoBookDetailCommand();

  // Appends one row per book; only the list's last row is marked last.
  void addSearchItemVMsWithBooks(const std::optional<QList<ZQRSearchResultBookPtr>>& books);
  void resetSearchPage() { m_latestPage = 1; }

 protected:
  void initialize() override;

 private:
  void search(const QVariant& input, ZQRCommand::Completion completion);

  QString m_keyWords;
  qint64 m_latestPage = 1;
  std::optional<QList<ZQRSearchResultItemVMPtr>> m_searchItemVMs;
  Observable<bool> m_isLoadAll{false};
  std::shared_ptr<ZQRCommand> m_popSelfCommand;
  std::shared_ptr<ZQRCommand> m_searchCommand;
  std::shared_ptr<ZQRCommand> m_pushIntoBookDetailCommand;
  std::shared_ptr<ZQRReaderSearchApi> m_request;
  ZQRCommand::Completion m_pending;
};

}  // namespace zq
