#pragma once
// The flow layout: items in lines (vertical scrolling) or columns (horizontal), with
// minimum spacings and section insets. The spare length of a line is spread evenly
// between its items; a line of one item is centred (unless short lines keep the columns
// of the full ones). Headers and footers take their
// reference size across the scrolling direction's width.
#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"

#include <QRectF>
#include <QSizeF>
#include <functional>
#include <vector>

namespace zq::ui {

inline constexpr const char* kCollectionElementKindSectionHeader = "header";
inline constexpr const char* kCollectionElementKindSectionFooter = "footer";

class CollectionViewFlowLayout {
 public:
  enum class ScrollDirection { Vertical, Horizontal };
  ScrollDirection scrollDirection = ScrollDirection::Vertical;
  QSizeF itemSize{50, 50};
  // Not empty: items the delegate gives no size for are sized by their cells (their
  // fitting size, measured as they come into view) and stand at this size until then.
  QSizeF estimatedItemSize{0, 0};
  double minimumLineSpacing = 10;
  double minimumInteritemSpacing = 10;
  EdgeInsets sectionInset;
  QSizeF headerReferenceSize{0, 0};
  QSizeF footerReferenceSize{0, 0};
  // Set: a line that is not full (a grid's last row) keeps the columns of a full line of
  // its first item's size, from the leading edge, instead of being spread or centred.
  bool shortLinesKeepColumns = false;

  // Per-section and per-item values the delegate may give (unset: the fields above).
  struct Source {
    std::function<int()> sections;
    std::function<int(int)> items;
    std::function<QSizeF(const IndexPath&)> itemSize;
    std::function<EdgeInsets(int)> inset;
    std::function<double(int)> lineSpacing;
    std::function<double(int)> interitemSpacing;
    std::function<QSizeF(int)> headerSize;
    std::function<QSizeF(int)> footerSize;
  };

  struct Section {
    QRectF header, footer;
    std::vector<QRectF> items;
  };
  struct Result {
    std::vector<Section> sections;
    QSizeF contentSize;
  };
  // Frames for a collection view of `viewSize`.
  Result layout(const QSizeF& viewSize, const Source& source) const;
};

}  // namespace zq::ui
