#pragma once
// A balance header: a title, a large figure and a description, whose texts the caller
// sets, over a hairline at the bottom edge; white, clipping what it holds (the points
// page shrinks it while its list scrolls up).
#include "platform/ui/View.h"

namespace zq::ui {
class Label;
}

namespace zq {

class ZQMyStandingTopView : public ui::View {
 public:
  explicit ZQMyStandingTopView(const QRectF& frame, QObject* parent = nullptr);

  ui::View* line() const { return m_line; }
  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::Label* pointsLabel() const { return m_pointsLabel; }
  ui::Label* descLabel() const { return m_descLabel; }

  void layoutSubviews() override;

 private:
  ui::View* m_line = nullptr;
  ui::Label* m_titleLabel = nullptr;
  ui::Label* m_pointsLabel = nullptr;
  ui::Label* m_descLabel = nullptr;
};

}  // namespace zq
