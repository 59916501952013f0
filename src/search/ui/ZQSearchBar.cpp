#include "search/ui/ZQSearchBar.h"

namespace zq {

const QColor& ZQSearchBar::placeholderColour() {
  static const QColor colour(167, 147, 139);
  return colour;
}

ZQSearchBar::ZQSearchBar(QObject* parent) : ui::SearchBar(parent) { setPlaceholderColor(placeholderColour()); }

void ZQSearchBar::layoutSubviews() {
  setPlaceholderColor(placeholderColour());
  ui::SearchBar::layoutSubviews();
}

}  // namespace zq
