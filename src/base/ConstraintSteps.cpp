/*
 * Creates, adjusts and drops equality constraints. Both makeConstant and an update that finds no
 * match end in make, which activates what it creates, so that a later update can find it among the
 * active ones.
 */
#include "base/ConstraintSteps.h"

#include "platform/ui/View.h"

namespace zq::constraints {

std::shared_ptr<ui::LayoutConstraint> make(View* first, LayoutAttribute attr, View* second, LayoutAttribute attr2,
                                           double constant) {
  // Otherwise constraints derived from the view's frame would compete with this one.
  first->setTranslatesAutoresizingMaskIntoConstraints(false);
  auto c = ui::LayoutConstraint::create(first, attr, ui::LayoutRelation::Equal, second,
                                        second ? attr2 : LayoutAttribute::NotAnAttribute, 1, constant);
  c->setActive(true);
  return c;
}

std::shared_ptr<ui::LayoutConstraint> makeConstant(View* first, LayoutAttribute attr, double constant) {
  return make(first, attr, nullptr, LayoutAttribute::NotAnAttribute, constant);
}

std::shared_ptr<ui::LayoutConstraint> update(View* first, LayoutAttribute attr, View* second, LayoutAttribute attr2,
                                             double constant) {
  // Items and attributes must match in the same order as when made. With no second view, make
  // stores NotAnAttribute, so attr2 has to be that value for a match.
  for (const auto& c : first->involvedConstraints()) {
    if (c->isActive() && c->firstItem() == first && c->firstAttribute() == attr && c->secondItem() == second &&
        c->secondAttribute() == attr2 && c->relation() == ui::LayoutRelation::Equal) {
      c->setConstant(constant);
      return c;
    }
  }
  return make(first, attr, second, attr2, constant);
}

void clear(View* view) { view->removeAllConstraints(); }

}  // namespace zq::constraints
