#pragma once
// The base of the four pages of a personal centre: the page keeps its centre weakly (set
// after the page's view has loaded, so no page reads it while loading) and hands the
// scrolling back to the centre when the user pulls down at its top. The list pages share
// their state views (loading, error with a reload button, not logged in, no data), the
// spacer row and the paging of their load-more footer.
#include "screen/ui/ZQSegmentBaseVC.h"

#include "API/ZQError.h"

#include <QPointer>
#include <functional>

namespace zq {

class ZQErrorView;
class ZQLoadingWaitingView;
class ZQPersonalCenterVC;
class ZQRequest;

class ZQPersonalCenterChildVC : public ZQSegmentBaseVC {
  Q_OBJECT
 public:
  enum Content { ContentList = 0, ContentLoading = 1, ContentError = 2, ContentNoLogin = 3, ContentNoData = 4 };
  using ZQSegmentBaseVC::ZQSegmentBaseVC;

  ZQPersonalCenterVC* superVC() const;
  void setSuperVC(ZQPersonalCenterVC* centre);
  void setMyTableViewEnable(bool enable) override;
  // The load-more footer, which asks for the next page while one may exist.
  void setMyTableViewRefreshTailView() override;

  // The id of the person whose page this is (the anonymous id without a centre).
  qint64 personId() const;
  void showContentWithType(int type);
  int contentType() const { return m_content; }
  ZQLoadingWaitingView* loadingWaitingView() const { return m_loadingWaitingView; }
  ZQErrorView* errorView() const { return m_errorView; }
  ZQErrorView* noLoginView() const { return m_noLoginView; }
  ZQErrorView* noDataView() const { return m_noDataView; }

 protected:
  // Adds the four state views, hidden; the error view's button runs `reload`.
  void addStateViews(const QString& noLogin, const QString& noLoginDetail, const QString& noData,
                     const QString& noDataDetail, std::function<void()> reload);
  ui::TableViewCell* gapCell(ui::TableView* table);
  // After a page of `count` arrived (`pageSize` asked): the content state, and the footer
  // ends its loading and offers more only after a full page.
  void finishPage(qsizetype count, qsizetype pageSize);
  // After a failed page: a tip behind shown rows, else the error state.
  void failPage(ZQRequest& request);

 private:
  QPointer<QObject> m_superVC;  // the centre
  ZQLoadingWaitingView* m_loadingWaitingView = nullptr;
  ZQErrorView* m_errorView = nullptr;
  ZQErrorView* m_noLoginView = nullptr;
  ZQErrorView* m_noDataView = nullptr;
  int m_content = -1;
};

}  // namespace zq
