#pragma once
// The make, update and remake steps of the layout helpers over the view layer's
// constraints. A constrained view stops translating its frame into constraints.
#include <memory>

#include "platform/ui/LayoutConstraint.h"

namespace zq::constraints {

using ui::LayoutAttribute;
using ui::View;

// first.attr = second.attr2 + constant (second may be null: first.attr = constant).
std::shared_ptr<ui::LayoutConstraint> make(View* first, LayoutAttribute attr, View* second, LayoutAttribute attr2,
                                           double constant = 0);
inline std::shared_ptr<ui::LayoutConstraint> make(View* first, LayoutAttribute attr, View* second, double constant = 0) {
  return make(first, attr, second, attr, constant);
}
std::shared_ptr<ui::LayoutConstraint> makeConstant(View* first, LayoutAttribute attr, double constant);
// Changes the constant of the active equality between the same items and attributes, or
// makes it when there is none.
std::shared_ptr<ui::LayoutConstraint> update(View* first, LayoutAttribute attr, View* second, LayoutAttribute attr2,
                                             double constant = 0);
// Deactivates every constraint whose first item is `view` (before making new ones).
void clear(View* view);

}  // namespace zq::constraints
