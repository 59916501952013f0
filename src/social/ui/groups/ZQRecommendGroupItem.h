#pragma once
// A tile of a recommendation grid: a square cover with a title of up to two lines under
// it and a hairline along its bottom. Type 0 (a group) stretches the cover to the square;
// any other type (1, a listen collection) draws it at its own size, centred at the top.
#include "platform/ui/View.h"

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQRecommendGroupItem : public ui::View {
 public:
  // The part of the tile under the square cover.
  static constexpr double kTitleHeight = 47;
  ZQRecommendGroupItem(const QRectF& frame, qint64 type, QObject* parent = nullptr);

  qint64 type() const { return m_type; }
  void setType(qint64 type);
  ui::View* coverView() const { return m_coverView; }
  ui::ImageView* coverImageView() const { return m_cover; }
  ui::Label* titleLabel() const { return m_title; }
  ui::View* bottomLine() const { return m_bottomLine; }
  // Sizes the title to its text: 6 points under the cover, 5 in from the sides, two lines.
  void sizeTitleToFit();

  void layoutSubviews() override;

 private:
  qint64 m_type = 0;
  ui::View* m_coverView = nullptr;
  ui::ImageView* m_cover = nullptr;
  ui::Label* m_title = nullptr;
  ui::View* m_bottomLine = nullptr;
};

}  // namespace zq
