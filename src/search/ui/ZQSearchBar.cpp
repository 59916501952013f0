/*
 * Sets the placeholder colour at construction and again before each layout, so another colour
 * lasts only until the next layout.
 */
#include "search/ui/ZQSearchBar.h"
#include "search/ui/ZQSearchStyle.h"

namespace zq {

const QColor& ZQSearchBar::placeholderColour() {
  return style::search::kPlaceholder;
}

ZQSearchBar::ZQSearchBar(QObject* parent) : ui::SearchBar(parent) { setPlaceholderColor(placeholderColour()); }

void ZQSearchBar::layoutSubviews() {
  setPlaceholderColor(placeholderColour());
  ui::SearchBar::layoutSubviews();
}

}  // namespace zq
