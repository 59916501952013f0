#pragma once
// Controllers that attach a refresh header or footer to a scroll view once both a scroll
// view and a delegate are known (whichever comes second) and report the start of a
// refresh to the delegate. They are never put in a view tree; a screen keeps one.
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

#include <QPointer>

namespace zq {

class ZQRefreshViewDelegate {
 public:
  virtual ~ZQRefreshViewDelegate() = default;
  // `sender` is the header or footer that started refreshing.
  virtual void refreshDidBegining(QObject* sender) = 0;
};

class ZQRefreshBaseView : public ui::View {
 public:
  using View::View;

  // Held weakly: with an `owner`, it reads as null once the owner is gone.
  ZQRefreshViewDelegate* delegate() const { return m_delegate.get(); }
  virtual void setDelegate(ZQRefreshViewDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  ui::ScrollView* scrollView() const { return m_scrollView; }
  virtual void setScrollView(ui::ScrollView* scrollView) { m_scrollView = scrollView; }
  bool more() const { return m_more; }
  virtual void setMore(bool more) { m_more = more; }
  bool enable() const { return m_enable; }
  virtual void setEnable(bool enable) { m_enable = enable; }

  virtual void beginRefreshing() {}
  virtual void endRefreshing() {}

 protected:
  ui::WeakDelegate<ZQRefreshViewDelegate> m_delegate;
  QPointer<ui::ScrollView> m_scrollView;
  bool m_more = false;
  bool m_enable = false;
};

}  // namespace zq
