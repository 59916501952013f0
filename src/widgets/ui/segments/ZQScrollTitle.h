#pragma once
// A one-line marquee: a text wider than the view scrolls left in an endless loop, waiting
// 3 s before each pass, with a second copy following at `labelSpace`. A text that fits
// stands still. The passes are layer animations on the labels (the model never moves), so
// removing them ends the loop and the labels are back in place at once.
#include "platform/ui/View.h"

#include <QFont>

namespace zq::ui {
class Label;
}

namespace zq {

class ZQScrollTitle : public ui::View {
 public:
  static constexpr double kPauseSeconds = 3;

  explicit ZQScrollTitle(const QRectF& frame = QRectF(), QObject* parent = nullptr);
  ~ZQScrollTitle() override;

  // Stops, puts the text into both copies and sizes them, then starts again.
  void setText(const QString& text);
  QString text() const;
  // Set the font before the text: it does not re-measure.
  void setFont(const QFont& font);
  QFont font() const;
  void setTextColor(const QColor& color);
  QColor textColor() const;

  float labelSpace() const { return m_labelSpace; }
  // Takes effect at the next layout and pass.
  void setLabelSpace(float space) { m_labelSpace = space; }
  float scrollSpeed() const { return m_scrollSpeed; }
  // Points per second; a speed that is not positive is refused (it divides the width).
  void setScrollSpeed(float speed);
  float animationDuration() const { return m_animationDuration; }

  void startAnimation() { runScrollAnimation(); }
  void stopAnimation();

  ui::Label* firstLabel() const { return m_firstLabel; }
  ui::Label* secondLabel() const { return m_secondLabel; }
  bool couldScrollable() const;

  void layoutSubviews() override;

 private:
  void calculateAnimationDuration();
  void runScrollAnimation();
  void resetLabelPostion();
  void animationDidStop(bool finished);

  float m_labelSpace = 20;
  float m_scrollSpeed = 10;
  float m_animationDuration = 0;
  ui::Label* m_firstLabel = nullptr;
  ui::Label* m_secondLabel = nullptr;
};

}  // namespace zq
