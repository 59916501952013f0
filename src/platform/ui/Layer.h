#pragma once
// The drawing attributes of a view that live on its layer (corners, border, shadow,
// mask, sublayers, layer timing and layer animations), and the sublayer kinds.
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QTransform>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace zq::ui {

class View;
class LayerAnimation;

class Layer {
 public:
  Layer() = default;
  virtual ~Layer();
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  // Frame in the owner's coordinates; a view's own layer takes the view's bounds.
  QRectF frame;
  QColor backgroundColor = Qt::transparent;
  bool hidden = false;
  bool masksToBounds = false;  // a view's layer mirrors View::clipsToBounds

  // The look of the layer: setting a different value marks it for redraw.
  double opacity() const { return m_opacity; }
  void setOpacity(double opacity);
  double cornerRadius() const { return m_cornerRadius; }
  void setCornerRadius(double radius);
  double borderWidth() const { return m_borderWidth; }
  void setBorderWidth(double width);
  QColor borderColor() const { return m_borderColor; }
  void setBorderColor(const QColor& color);
  QColor shadowColor() const { return m_shadowColor; }
  void setShadowColor(const QColor& color);
  QSizeF shadowOffset() const { return m_shadowOffset; }
  void setShadowOffset(const QSizeF& offset);
  double shadowOpacity() const { return m_shadowOpacity; }
  void setShadowOpacity(double opacity);
  double shadowRadius() const { return m_shadowRadius; }
  void setShadowRadius(double radius);
  // The shadow's outline (the rounded bounds when unset).
  const std::optional<QPainterPath>& shadowPath() const { return m_shadowPath; }
  void setShadowPath(std::optional<QPainterPath> path);

  // Marks the layer for redraw and asks the host for a frame; the renderer clears the
  // mark when it draws the layer.
  void setNeedsDisplay();
  bool needsDisplay() const { return m_needsDisplay; }
  void markDisplayed() const { m_needsDisplay = false; }

  // The mask: a path (filled, antialiased) or another layer whose alpha is used.
  std::optional<QPainterPath> maskPath;
  std::shared_ptr<Layer> maskLayer;

  // Image content, drawn into the frame.
  QImage contents;

  // Sublayers are drawn after the owner's content and before its subviews.
  void addSublayer(std::shared_ptr<Layer> layer);
  void insertSublayer(std::shared_ptr<Layer> layer, int index);
  void removeFromSuperlayer();
  const std::vector<std::shared_ptr<Layer>>& sublayers() const { return m_sublayers; }
  Layer* superlayer() const { return m_superlayer; }

  // Transform about the frame's centre (sublayers).
  QTransform transform;

  // Layer timing: local time = (parent time - beginTime) × speed + timeOffset (seconds).
  // Setting them re-times the running animations (pause with speed 0, resume after).
  double speed() const { return m_speed; }
  void setSpeed(double speed);
  double timeOffset() const { return m_timeOffset; }
  void setTimeOffset(double offset);
  double beginTime() const { return m_beginTime; }
  void setBeginTime(double time);
  // This layer's local time now.
  double localTime() const;
  // Converts `t` from `from`'s local time (media time when null) to this layer's.
  double convertTime(double t, const Layer* from) const;
  // The media time of the process clock, in seconds.
  static double mediaTime();

  // Animations under keys. Adding under a used key stops the old one (finished = false).
  void addAnimation(std::shared_ptr<LayerAnimation> animation, const QString& key);
  void removeAnimation(const QString& key);
  void removeAllAnimations();
  QStringList animationKeys() const;
  std::shared_ptr<LayerAnimation> animationForKey(const QString& key) const;
  // The value the screen shows for `keyPath` ("transform.rotation.z", "transform.scale",
  // "transform.translation.x", "position", "opacity", "backgroundColor", "locations"),
  // with running animations applied to `model`; "transform.*" and "position.x"/"position.y"
  // animations act on their part of "transform" and "position".
  QVariant presentationValue(const QString& keyPath, const QVariant& model) const;
  bool hasAnimations() const { return !m_animations.empty(); }
  // Whether an animation of this layer still runs and its time moves: not finished, and
  // neither this layer nor one it takes its time from is paused (speed 0). Only such a
  // layer shows something new in the next frame.
  bool hasAdvancingAnimations() const;
  // Whether one of those changes where the layer lies (its position, bounds, translation
  // or scale), which may bring a layer drawn nowhere on the screen into it.
  bool hasAdvancingMotion() const;
  // The one axis along which all of those move the layer while changing nothing else (each
  // animates "position.x" alone, or each "position.y"); none for any other animation.
  std::optional<Qt::Orientation> advancingAxis() const;
  // The rate, in radians a second of media time, at which those turn the layer about its
  // anchor while changing nothing else (each turns it at a steady rate: a basic
  // "transform.rotation.z" or "transform.rotation" animation with linear timing); none for
  // any other animation, or when nothing advances.
  std::optional<double> advancingTurnRate() const;
  // The rate, in points a second of media time, at which those move the layer along
  // advancingAxis() (each a basic animation with linear timing, from one value to another);
  // none for any other animation, or when nothing advances.
  std::optional<double> advancingSlideRate() const;

  // Draws the layer's own content in its frame (the painter is in the frame's coordinates).
  virtual void drawContent(QPainter& painter, const QRectF& rect) const;

  // The view this is the layer of (null for sublayers).
  View* ownerView() const { return m_ownerView; }

 private:
  friend class View;
  friend class LayerAnimation;
  void finishAnimation(LayerAnimation* animation, bool finished);
  void scheduleEnds();
  void scheduleEnd(LayerAnimation& animation);
  const Layer* parentLayer() const;
  double parentTime() const;
  bool timeMoves() const;  // neither this layer nor one it takes its time from is paused
  // The summed rate of the running animations, each a basic one of steady timing whose key
  // path `animates` takes, in their values' units a second of media time; `modelAtEnds`
  // stands for an end the animation leaves to the model (none: such an animation has no
  // rate).
  std::optional<double> steadyRate(bool (*animates)(const QString& keyPath), std::optional<double> modelAtEnds) const;
  double m_opacity = 1;
  double m_cornerRadius = 0;
  double m_borderWidth = 0;
  QColor m_borderColor = Qt::black;
  QColor m_shadowColor = Qt::black;
  QSizeF m_shadowOffset{0, -3};
  double m_shadowOpacity = 0;
  double m_shadowRadius = 3;
  std::optional<QPainterPath> m_shadowPath;
  mutable bool m_needsDisplay = true;
  double m_speed = 1;
  double m_timeOffset = 0;
  double m_beginTime = 0;
  Layer* m_superlayer = nullptr;
  View* m_ownerView = nullptr;
  std::vector<std::shared_ptr<Layer>> m_sublayers;
  std::vector<std::pair<QString, std::shared_ptr<LayerAnimation>>> m_animations;
};

class ShapeLayer : public Layer {
 public:
  QPainterPath path;
  QColor fillColor = Qt::black;
  QColor strokeColor = Qt::transparent;
  double lineWidth = 1;
  QList<double> lineDashPattern;  // in points
  Qt::PenCapStyle lineCap = Qt::FlatCap;
  // Fraction of the path that is stroked.
  double strokeStart = 0;
  double strokeEnd = 1;
  void drawContent(QPainter& painter, const QRectF& rect) const override;
};

class GradientLayer : public Layer {
 public:
  QList<QColor> colors;
  QList<double> locations;  // empty: evenly spread
  QPointF startPoint{0.5, 0};  // unit coordinates of the frame
  QPointF endPoint{0.5, 1};
  void drawContent(QPainter& painter, const QRectF& rect) const override;
};

// A layer animation: basic (from/to/by), keyframe (values, key times, path) or a group.
class LayerAnimation : public std::enable_shared_from_this<LayerAnimation> {
 public:
  enum class Kind { Basic, Keyframe, Group };
  enum class Timing { Linear, EaseIn, EaseOut, EaseInEaseOut, Default };
  enum class FillMode { Removed, Forwards, Backwards, Both };

  static std::shared_ptr<LayerAnimation> basic(const QString& keyPath);
  static std::shared_ptr<LayerAnimation> keyframe(const QString& keyPath);
  static std::shared_ptr<LayerAnimation> group(std::vector<std::shared_ptr<LayerAnimation>> animations);

  Kind kind = Kind::Basic;
  QString keyPath;
  QVariant fromValue, toValue, byValue;
  QVariantList values;
  QList<double> keyTimes;
  std::optional<QPainterPath> path;  // keyframe along a path ("position")
  std::vector<std::shared_ptr<LayerAnimation>> animations;  // group members

  double duration = 0.25;  // seconds; 0 means 0.25
  double repeatCount = 0;  // HUGE_VAL repeats forever
  double repeatDuration = 0;
  bool autoreverses = false;
  bool cumulative = false;
  double beginTime = 0;  // in the layer's time; 0 = when added
  Timing timing = Timing::Default;
  FillMode fillMode = FillMode::Removed;
  bool removedOnCompletion = true;

  std::function<void()> didStart;
  std::function<void(bool finished)> didStop;

  // The animated value at local time `t` (seconds since the animation's begin), given
  // the model value; std::nullopt when the animation does not apply (before begin
  // without a backwards fill, or after the end without a forwards fill).
  std::optional<QVariant> valueAt(double t, const QString& keyPath, const QVariant& model) const;
  // Total active time (duration × repeats, autoreverse doubles), HUGE_VAL for forever.
  double activeDuration() const;

 private:
  friend class Layer;
  double m_addedAt = 0;  // layer local time when added
  quint64 m_timerId = 0;
  bool m_stopped = false;
};

// Interpolation shared by view and layer animations (doubles, points, sizes, rects,
// colours, transforms; other types jump at the end).
QVariant interpolateValue(const QVariant& from, const QVariant& to, double t);
QVariant addValues(const QVariant& a, const QVariant& b);
QVariant subtractValues(const QVariant& a, const QVariant& b);
// Layer animations running in the process (the host redraws while there are any).
int activeLayerAnimationCount();

}  // namespace zq::ui
