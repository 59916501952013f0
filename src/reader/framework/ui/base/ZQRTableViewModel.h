#pragma once
// The view model of a reader list screen: the table's content as sections of row view
// models, the paging values of the next request ("refreshId", "page" and
// "refreshOperation" of a dictionary input to the remote-data command set them), the
// section titles, the switches for pull-to-refresh and load-more (read once, when the
// screen's view loads), and the load-more and row-selection commands, which paging and
// tappable subclasses create.
#include <QList>
#include <QStringList>
#include <memory>

#include "platform/foundation/Observable.h"
#include "reader/framework/ui/base/ZQRItemViewModel.h"
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRRequest;

inline const QString kZQRRefreshIdKey = QStringLiteral("refreshId");
inline const QString kZQRPageKey = QStringLiteral("page");
inline const QString kZQRRefreshOperationKey = QStringLiteral("refreshOperation");

using ZQRTableSection = QList<std::shared_ptr<ZQRItemViewModel>>;
using ZQRTableDataSource = QList<ZQRTableSection>;

class ZQRTableViewModel : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRTableViewModel";
  using ZQRViewModel::ZQRViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

  const std::shared_ptr<ZQRRequest>& request() const { return m_request; }
  void setRequest(std::shared_ptr<ZQRRequest> request) { m_request = std::move(request); }

  // Observers hear every assignment; the screen reloads only for a different value.
  Observable<ZQRTableDataSource>& dataSource() { return m_dataSource; }
  const ZQRTableDataSource& dataSourceValue() const { return m_dataSource.get(); }
  void setDataSource(const ZQRTableDataSource& dataSource) { m_dataSource.set(dataSource); }

  const std::shared_ptr<ZQRCommand>& tableViewPullUpCommand() const { return m_tableViewPullUpCommand; }
  void setTableViewPullUpCommand(std::shared_ptr<ZQRCommand> command) { m_tableViewPullUpCommand = std::move(command); }
  const std::shared_ptr<ZQRCommand>& didSelectCommand() const { return m_didSelectCommand; }
  void setDidSelectCommand(std::shared_ptr<ZQRCommand> command) { m_didSelectCommand = std::move(command); }

  quint64 page() const { return m_page; }
  void setPage(quint64 page) { m_page = page; }
  quint64 size() const { return m_size; }
  void setSize(quint64 size) { m_size = size; }
  qint64 referId() const { return m_referId; }
  void setReferId(qint64 referId) { m_referId = referId; }
  qint64 operation() const { return m_operation; }
  void setOperation(qint64 operation) { m_operation = operation; }

  const QStringList& sectionTitles() const { return m_sectionTitles; }
  void setSectionTitles(const QStringList& titles) { m_sectionTitles = titles; }
  const QStringList& sectionIndexTitles() const { return m_sectionIndexTitles; }
  void setSectionIndexTitles(const QStringList& titles) { m_sectionIndexTitles = titles; }

  bool shouldPullToRefresh() const { return m_shouldPullToRefresh; }
  void setShouldPullToRefresh(bool on) { m_shouldPullToRefresh = on; }
  bool shouldInfiniteScrolling() const { return m_shouldInfiniteScrolling; }
  void setShouldInfiniteScrolling(bool on) { m_shouldInfiniteScrolling = on; }
  // Declared for subclasses; nothing in the framework acts on it.
  bool shouldDisplayEmptyDataSet() const { return m_shouldDisplayEmptyDataSet; }
  void setShouldDisplayEmptyDataSet(bool on) { m_shouldDisplayEmptyDataSet = on; }

  // The base's, then the paging keys; it does not complete (subclasses do).
  void fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) override;
  void fetchLocalData(const QVariant& input, ZQRCommand::Completion completion) override;
  // No sections.
  bool isDataEmpty() const override { return m_dataSource.get().isEmpty(); }
  // The load-more command's input: none in the base.
  virtual QVariant paramForInfiniteScroll() const { return QVariant(); }

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ZQRRequest> m_request;
  Observable<ZQRTableDataSource> m_dataSource;
  std::shared_ptr<ZQRCommand> m_tableViewPullUpCommand;
  quint64 m_page = 0;
  quint64 m_size = 0;
  qint64 m_referId = 0;
  qint64 m_operation = 0;
  QStringList m_sectionTitles;
  QStringList m_sectionIndexTitles;
  bool m_shouldPullToRefresh = false;
  bool m_shouldInfiniteScrolling = false;
  bool m_shouldDisplayEmptyDataSet = false;
  std::shared_ptr<ZQRCommand> m_didSelectCommand;
};

}  // namespace zq
