#pragma once
// The books one user published (content type 0) or the programmes one user uploaded (1),
// twenty a page from the server. Pushed with a title from a personal centre's home page,
// or embedded without a bar in the user's own publish page. A row opens its detail on the
// selected tab's stack. Loading the active user's own list refreshes the user's stored
// book or programme count.
#include "models/ZQBaseModel.h"
#include "screen/ui/ZQBaseEntityListVC.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefreshTailView.h"

#include "API/ZQError.h"

#include <QPointer>
#include <functional>

namespace zq {

class ZQRefreshTailView;

class ZQPersonalCenterMyProgramVC : public ZQBaseEntityListVC, public ZQRefreshViewDelegate {
  Q_OBJECT
 public:
  static constexpr qint64 kPageSize = 20;
  enum ContentType { Books = 0, Programmes = 1 };
  using Success = std::function<void(const ZQList<ZQBaseModel>& items)>;
  using Failure = std::function<void(const ZQErrorPtr& error)>;

  explicit ZQPersonalCenterMyProgramVC(QObject* parent = nullptr);
  // For the user's own publish page, which hides the bar itself.
  ZQPersonalCenterMyProgramVC(qint64 userId, qint64 publishType, QObject* parent = nullptr);
  static ZQPersonalCenterMyProgramVC* initWithPublishUser(qint64 userId, qint64 publishType) {
    return new ZQPersonalCenterMyProgramVC(userId, publishType);
  }
  qint64 publishUser() const { return m_curId; }
  qint64 publishType() const { return m_contentType; }
  const ZQList<ZQBaseModel>& items() const { return m_programList; }

  qint64 curId() const { return m_curId; }
  void setCurId(qint64 id) { m_curId = id; }
  qint64 contentType() const { return m_contentType; }
  void setContentType(qint64 type) { m_contentType = type; }
  const ZQList<ZQBaseModel>& programList() const { return m_programList; }
  ZQRefreshTailView* refreshFooterView() const { return m_refreshFooterView; }
  // The announcer guide page the empty programme list offers.
  static QString announcerGuideUrl();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillLayoutSubviews() override;

  static void getMyBookListWithUserId(qint64 userId, qint64 pageSize, qint64 referId, const QString& openType,
                                      Success success, Failure failure);
  static void getMyProgrammeListWithUserId(qint64 userId, qint64 pageSize, qint64 referId, const QString& openType,
                                           Success success, Failure failure);
  void loadMyBooksData();
  void loadMyprogrammesData();
  void loadMoreBooksWithReferId(qint64 referId);
  void loadMoreProgrammesWithReferId(qint64 referId);
  void refreshDidBegining(QObject* sender) override;

  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_programList.size()); }
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

 private:
  void loadFirstPage();
  void loadPage(qint64 referId);
  void setupEmptyView();
  void setupErrorView();

  qint64 m_curId = 0;
  qint64 m_contentType = Books;
  ZQList<ZQBaseModel> m_programList;
  QPointer<ZQRefreshTailView> m_refreshFooterView;
};

}  // namespace zq
