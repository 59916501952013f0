#pragma once
// A row of whole stars, 11 × 10 pt each, 11 pt apart from x 0: `starCount` highlighted
// ones followed by plain ones up to `starTotalCount`. The view is as wide as the maximum;
// a count above it draws past the right edge.
#include "platform/ui/View.h"

namespace zq {

class ZQStarsView : public ui::View {
 public:
  static constexpr double kStarWidth = 11, kStarHeight = 10;

  // "star_level_red" highlighted, "star_level_gray" plain, maximum 5.
  ZQStarsView(const QRectF& frame, qint64 value, QObject* parent = nullptr);
  ZQStarsView(const QRectF& frame, const QString& normalImage, const QString& hightlightImage, qint64 value,
              qint64 max, QObject* parent = nullptr);

  // Rebuilds the row; a count below 0 counts as 0.
  void setNormalImage(const QString& normalImage, const QString& hightlightImage, qint64 value, qint64 max);

  qint64 starCount() const { return m_starCount; }
  void setStarCount(qint64 count) { m_starCount = count; }
  qint64 starTotalCount() const { return m_starTotalCount; }
  void setStarTotalCount(qint64 count) { m_starTotalCount = count; }

 private:
  qint64 m_starCount = 0;
  qint64 m_starTotalCount = 0;
};

}  // namespace zq
