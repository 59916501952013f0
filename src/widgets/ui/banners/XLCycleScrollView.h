#pragma once
// An endless pager of views. Only three page views live at a time (previous, current,
// next), asked of the data source by index and rebuilt at every page change; when the
// scroll area reaches the third slot the next page becomes current, at the first slot
// the previous one. An optional repeating timer advances one page at a time and keeps
// firing while other lists are dragged.
#include "platform/foundation/Observable.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WeakDelegate.h"

#include <QList>
#include <memory>

namespace zq {

class Timer;
class XLCycleScrollView;
class ZQPageControl;

class XLCycleScrollViewDatasource {
 public:
  virtual ~XLCycleScrollViewDatasource() = default;
  virtual qint64 numberOfPages() = 0;
  // A new view for the page, framed at the origin with the page's size.
  virtual ui::View* pageAtIndex(qint64 index) = 0;
};

class XLCycleScrollViewDelegate {
 public:
  virtual ~XLCycleScrollViewDelegate() = default;
  virtual void didClickPage(XLCycleScrollView* csView, qint64 index) {
    Q_UNUSED(csView);
    Q_UNUSED(index);
  }
  // While the pages move, the page that fills most of the carousel changed (the current
  // page changes only when a move has reached the next slot).
  virtual void didShowPage(XLCycleScrollView* csView, qint64 index) {
    Q_UNUSED(csView);
    Q_UNUSED(index);
  }
};

class XLCycleScrollView : public ui::View, public ui::ScrollViewDelegate {
  Q_OBJECT
 public:
  explicit XLCycleScrollView(const QRectF& frame, QObject* parent = nullptr);
  ~XLCycleScrollView() override;

  ui::ScrollView* scrollView() const { return m_scrollView; }
  ZQPageControl* pageControl() const { return m_pageControl; }
  qint64 totalPages() const { return m_totalPages; }
  const QList<ui::View*>& curViews() const { return m_curViews; }

  // The index shown in the middle slot; observers hear every change with new and old
  // values. Setting it does not rebuild the pages: the writer reloads afterwards.
  int currentPage() const { return m_currentPage.get(); }
  void setCurrentPage(int page) { m_currentPage.set(page); }
  Observable<int>& currentPageObservable() { return m_currentPage; }

  // Stores the data source (not owned; with an `owner`, forgotten once it is gone) and reloads.
  void setDataource(XLCycleScrollViewDatasource* datasource, QObject* owner = nullptr);
  XLCycleScrollViewDatasource* datasource() const { return m_datasource.get(); }
  void setDelegate(XLCycleScrollViewDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  XLCycleScrollViewDelegate* delegate() const { return m_delegate.get(); }

  void reloadData();
  // Replaces the current page's view (only when `index` is the current page).
  void setViewContent(ui::View* view, qint64 index);

  bool enableAutoScroll() const { return m_enableAutoScroll; }
  void setEnableAutoScroll(bool on) { m_enableAutoScroll = on; }
  double repeatInterval() const { return m_repeatInterval; }
  void setRepeatInterval(double seconds) { m_repeatInterval = seconds; }
  const std::shared_ptr<Timer>& timer() const { return m_timer; }
  // Starts (or restarts the countdown of) the one advance timer; only stops it while
  // automatic scrolling is off.
  void startTimer();
  void stopTimer();

  // -1 → the last page, the page count → 0, anything else unchanged.
  qint64 validPageValue(qint64 value) const;

  void scrollViewDidScroll(ui::ScrollView* scrollView) override;
  void scrollViewWillBeginDragging(ui::ScrollView* scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView* scrollView) override;
  void touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) override;
  void touchesEnded(const ui::TouchSet& touches, ui::TouchEvent* event) override;

 private:
  void loadData();
  void startAutoScroll();
  void handleTap();
  void makeTappable(ui::View* page);

  ui::ScrollView* m_scrollView = nullptr;
  ZQPageControl* m_pageControl = nullptr;
  qint64 m_totalPages = 0;
  Observable<int> m_currentPage{0};
  qint64 m_shownPage = 0;  // the page filling most of the view, as last told
  QList<ui::View*> m_curViews;
  bool m_enableAutoScroll = true;
  ui::WeakDelegate<XLCycleScrollViewDatasource> m_datasource;
  ui::WeakDelegate<XLCycleScrollViewDelegate> m_delegate;
  std::shared_ptr<Timer> m_timer;
  double m_repeatInterval = 3.0;
};

}  // namespace zq
