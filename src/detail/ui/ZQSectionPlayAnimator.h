#pragma once
// The animation that follows a tap on a chapter: a small play icon flies on a curve from
// the tapped point to the now-playing item at the right of the navigation bar, where a
// white ring widens and fades. A new flight replaces one still under way; an interrupted
// flight runs neither the ring nor the finish block.
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>

namespace zq::ui {
class ImageView;
class View;
}  // namespace zq::ui

namespace zq {

class ZQSectionPlayAnimator : public QObject {
 public:
  static constexpr const char* kFlightKey = "flight";
  static constexpr const char* kWaveKey = "wave";

  explicit ZQSectionPlayAnimator(QObject* parent = nullptr);

  ui::View* animatorContainer() const { return m_container; }
  void setAnimatorContainer(ui::View* view) { m_container = view; }
  std::function<void()> finishAnimationBlock() const { return m_finish; }
  void setFinishAnimationBlock(std::function<void()> block) { m_finish = std::move(block); }
  QPointF endPoint() const { return m_endPoint; }
  void setEndPoint(const QPointF& point) { m_endPoint = point; }
  ui::ImageView* playIcon() const { return m_playIcon; }
  ui::View* circle() const { return m_circle; }

  // Starts a flight from `start`, in the container's coordinates.
  void animateFromCGPoint(const QPointF& start);
  // (|S − C| + |C − E|) / 500 seconds, in single precision, at least 0.65.
  static double durationWithStartPoint(const QPointF& start, const QPointF& control, const QPointF& end);
  // The ring at the end point.
  void animateWave();

 private:
  void flightDidStop(bool finished);
  void waveDidStop(bool finished);

  QPointer<ui::View> m_container;
  std::function<void()> m_finish;
  QPointer<ui::ImageView> m_playIcon;
  QPointer<ui::View> m_circle;
  QPointF m_endPoint;
};

}  // namespace zq
