#pragma once
// The books of one ranking for one period as a list of book rows, with its own loading
// and error states. Each ranking asked for gets a new view model; asking again for the
// ranking already shown (with books) does nothing. The table follows the view's size.
#include "models/ZQBaseModel.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"
#include "store/ui/rankings/ZQRankingSigleViewModel.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

#include <QPointer>
#include <memory>

namespace zq {

class ZQBook;
class ZQRanking;
class ZQRankingSingleView;

class ZQRankingSingleViewDelegate {
 public:
  virtual ~ZQRankingSingleViewDelegate() = default;
  virtual void didChooseOneRowInRankingView(const std::shared_ptr<ZQBaseModel>& record) = 0;
};

class ZQRankingSingleView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  enum Option { kList = 0, kError = 1, kLoading = 2 };

  ZQRankingSingleView(const QRectF& frame, qint64 rankRangeType, QObject* parent = nullptr);

  qint64 rankRangeType() const { return m_rankRangeType; }
  ui::TableView* tableView() const { return m_tableView; }
  ZQLoadingWaitingView* loadingView() const { return m_loadingView; }
  ZQErrorView* errorView() const { return m_errorView; }
  ZQRankingSigleViewModel* viewModel() const { return m_viewModel; }
  const std::shared_ptr<ZQRanking>& curRanking() const { return m_curRanking; }
  ZQRankingSingleViewDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQRankingSingleViewDelegate* delegate, QObject* owner) { m_delegate.set(delegate, owner); }

  void loadRankingBookWithRankinginfo(const std::shared_ptr<ZQRanking>& ranking);
  void showRankingSingleViewWithOption(int option);
  int shownOption() const { return m_option; }

  // The book of a row, or none for the ad row.
  std::shared_ptr<ZQBaseModel> bookAtRow(int row) const;
  qint64 adRowPosition() const;

  int numberOfRowsInSection(ui::TableView*, int) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override;
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

 protected:
  void boundsSizeChanged(const QSizeF& oldSize) override;

 private:
  const ZQList<ZQBook>& books() const;

  qint64 m_rankRangeType = 0;
  QPointer<ui::TableView> m_tableView;
  QPointer<ZQLoadingWaitingView> m_loadingView;
  QPointer<ZQErrorView> m_errorView;
  QPointer<ZQRankingSigleViewModel> m_viewModel;
  std::shared_ptr<ZQRanking> m_curRanking;
  ui::WeakDelegate<ZQRankingSingleViewDelegate> m_delegate;
  int m_option = kList;
};

}  // namespace zq
