#pragma once
// The load-more footer of a list: 44 high, under the content of its scroll view (which
// keeps 44 points of bottom inset for it while it shows). Idle, a tap on its text
// ("点击加载更多") starts loading, and so does scrolling it fully into view when the
// content is taller than the list; loading shows "正在加载" beside the frames and runs the
// refreshing action once, at the next turn of the main loop. In the no-more-data state
// ("没有更多了") it loads nothing until reset. Over a list that holds no item (a table
// without rows: nothing loaded yet, a failed first page, an empty result) neither text
// shows and nothing loads: there is nothing to load more of, and "no more" would stand
// over the empty state; loading itself still shows.
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <functional>
#include <map>

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQRefreshFooter : public ui::View {
 public:
  enum class State { Idle, Refreshing, NoMoreData };
  static constexpr double kHeight = 44;

  explicit ZQRefreshFooter(std::function<void()> refreshingAction, QObject* parent = nullptr);
  ~ZQRefreshFooter() override;

  void attachTo(ui::ScrollView* scrollView);
  void detach();
  ui::ScrollView* scrollView() const { return m_scrollView; }

  State state() const { return m_state; }
  bool isRefreshing() const { return m_state == State::Refreshing; }
  void beginRefreshing();
  void endRefreshing();
  // Into the no-more-data state, and back to idle.
  void endRefreshingWithNoMoreData();
  void resetNoMoreData();

  // Hides or shows the footer together with the bottom inset it keeps. Call it on this
  // class: the view layer's own setHidden does not reach it.
  void setHidden(bool hidden);
  // Off: neither a tap nor scrolling starts loading.
  bool isRefreshEnabled() const { return m_enabled; }
  void setRefreshEnabled(bool enabled) { m_enabled = enabled; }

  void setTitle(const QString& title, State state);
  QString titleForState(State state) const;
  void setRefreshingTitleHidden(bool hidden);
  // The frames shown while loading, `duration` seconds a cycle.
  void setImages(const QList<ui::Image>& frames, double duration);

  ui::Label* stateLabel() const { return m_stateLabel; }
  ui::ImageView* gifView() const { return m_gif; }

  void layoutSubviews() override;

 private:
  void setState(State state);
  bool overEmptyList() const;
  void updateTitleShown();
  void offsetChanged(const QPointF& offset);
  void placeUnderContent();
  void holdInset(bool hold);

  std::function<void()> m_action;
  QPointer<ui::ScrollView> m_scrollView;
  State m_state = State::Idle;
  bool m_enabled = true;
  bool m_insetHeld = false;
  bool m_refreshingTitleHidden = false;
  std::map<State, QString> m_titles;
  ui::Label* m_stateLabel = nullptr;
  ui::ImageView* m_gif = nullptr;
};

}  // namespace zq
