#pragma once
// A tile of a recommendation grid: a cover over a title of up to two lines. Type 1 shows a
// listen collection.
#include "platform/ui/View.h"

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQRecommendGroupItem : public ui::View {
  Q_OBJECT
 public:
  static constexpr double kTitleHeight = 47;
  ZQRecommendGroupItem(const QRectF& frame, qint64 type, QObject* parent = nullptr);

  qint64 type() const { return m_type; }
  ui::ImageView* coverImageView() const { return m_cover; }
  ui::Label* titleLabel() const { return m_title; }
  // Sizes the title to its text, within the tile's width and two lines.
  void sizeTitleToFit();

  void layoutSubviews() override;

 private:
  qint64 m_type = 0;
  ui::ImageView* m_cover = nullptr;
  ui::Label* m_title = nullptr;
};

}  // namespace zq
