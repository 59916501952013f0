#pragma once
// The pull-down header of a list: above the content of its scroll view, 54 high. Pulled
// more than 54 points past the top while dragging it arms ("释放刷新", the arrow turns up);
// released armed (or started from code) it refreshes: the frames run, the list stays
// open by 54 points (a top inset) and the refreshing action runs once, at the next turn
// of the main loop. Ending stores the time as the last update of every list of the app.
// It follows the scroll view through the view layer's observers, never its delegate.
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <functional>

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQRefreshHeader : public ui::View {
 public:
  enum class State { Idle, Pulling, Refreshing };
  static constexpr double kHeight = 54;
  // The user-defaults key of the last refresh's time (seconds since 1970), one for all.
  static const QString kLastUpdatedTimeKey;

  explicit ZQRefreshHeader(std::function<void()> refreshingAction, QObject* parent = nullptr);
  ~ZQRefreshHeader() override;

  // Puts the header into `scrollView` (above its content) and starts following it.
  void attachTo(ui::ScrollView* scrollView);
  // Stops following, gives back the inset it holds, leaves the scroll view.
  void detach();
  ui::ScrollView* scrollView() const { return m_scrollView; }

  State state() const { return m_state; }
  bool isRefreshing() const { return m_state == State::Refreshing; }
  void beginRefreshing();
  void endRefreshing();

  ui::Label* stateLabel() const { return m_stateLabel; }
  ui::Label* lastUpdatedTimeLabel() const { return m_timeLabel; }
  ui::ImageView* arrowView() const { return m_arrow; }
  ui::ImageView* gifView() const { return m_gif; }
  void setLastUpdatedTimeHidden(bool hidden);
  void setStateHidden(bool hidden);
  // Added to the centre of the arrow and of the frames.
  void setImageOffset(const QPointF& offset);
  QString titleForState(State state) const;

  // "最后更新：" with the stored time ("今天 HH:mm", "MM-dd HH:mm", "yyyy-MM-dd HH:mm"),
  // or "最后更新：无记录" when no list has finished a refresh.
  static QString lastUpdatedTimeText();

  void layoutSubviews() override;

 private:
  void setState(State state, bool fromRelease = false);
  void offsetChanged(const QPointF& offset);
  void dragChanged(bool began);
  void updateTexts();
  double pulled(const QPointF& offset) const;

  std::function<void()> m_action;
  QPointer<ui::ScrollView> m_scrollView;
  State m_state = State::Idle;
  double m_insetHeld = 0;
  bool m_visible = false;  // pulled into view at the last offset change
  bool m_timeHidden = false;
  bool m_stateHidden = false;
  QPointF m_imageOffset;
  ui::Label* m_stateLabel = nullptr;
  ui::Label* m_timeLabel = nullptr;
  ui::ImageView* m_arrow = nullptr;
  ui::ImageView* m_gif = nullptr;
};

}  // namespace zq
