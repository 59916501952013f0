#include "platform/ui/LayoutConstraint.h"

#include "platform/foundation/Log.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace zq::ui {

// ---------------------------------------------------------------- the constraint

std::shared_ptr<LayoutConstraint> LayoutConstraint::create(View* first, LayoutAttribute a, LayoutRelation r, View* second,
                                                           LayoutAttribute b, double multiplier, double constant) {
  auto c = std::shared_ptr<LayoutConstraint>(new LayoutConstraint());
  c->m_first = first;
  c->m_firstAttr = a;
  c->m_relation = r;
  c->m_second = second;
  c->m_secondAttr = second ? b : LayoutAttribute::NotAnAttribute;
  c->m_multiplier = multiplier;
  c->m_constant = constant;
  return c;
}

View* LayoutConstraint::solvingView() const {
  if (!m_first) return nullptr;
  // The constrained view is laid out by its superview (a view constrained only to
  // itself or to constants is still placed by its superview).
  return m_first->superview();
}

void LayoutConstraint::markLayout() const {
  if (View* v = solvingView()) v->setNeedsLayout();
  if (m_first) m_first->setNeedsLayout();
}

void LayoutConstraint::setConstant(double constant) {
  if (constant == m_constant) return;
  m_constant = constant;
  if (m_active) markLayout();
}

void LayoutConstraint::setPriority(float priority) {
  m_priority = std::clamp(priority, 1.0f, LayoutPriority::Required);
  if (m_active) markLayout();
}

void LayoutConstraint::setActive(bool active) {
  if (active == m_active) return;
  if (active && !m_first) {
    reportMisuse("layout", QStringLiteral("activating a constraint without a first item"));
    return;
  }
  m_active = active;
  auto self = shared_from_this();
  for (View* v : {m_first.data(), m_second.data()})
    if (v) {
      if (active) v->registerConstraint(self);
      else v->unregisterConstraint(self);
    }
  markLayout();
}

void LayoutConstraint::activate(const QList<std::shared_ptr<LayoutConstraint>>& constraints) {
  for (const auto& c : constraints)
    if (c) c->setActive(true);
}

void LayoutConstraint::deactivate(const QList<std::shared_ptr<LayoutConstraint>>& constraints) {
  for (const auto& c : constraints)
    if (c) c->setActive(false);
}

// ---------------------------------------------------------------- the solver

namespace {

enum Part { Lead, Trail, Center, Size };

struct Axis {
  double v[4] = {0, 0, 0, 0};
  bool known[4] = {false, false, false, false};
  int count() const { return int(known[0]) + int(known[1]) + int(known[2]) + int(known[3]); }
  bool complete() const { return count() == 4; }
  // With two parts known, the others follow.
  void derive() {
    if (complete() || count() < 2) return;
    double lead = 0, size = 0;
    if (known[Lead] && known[Size]) lead = v[Lead], size = v[Size];
    else if (known[Lead] && known[Trail]) lead = v[Lead], size = v[Trail] - v[Lead];
    else if (known[Lead] && known[Center]) lead = v[Lead], size = 2 * (v[Center] - v[Lead]);
    else if (known[Trail] && known[Size]) size = v[Size], lead = v[Trail] - size;
    else if (known[Trail] && known[Center]) size = 2 * (v[Trail] - v[Center]), lead = v[Trail] - size;
    else if (known[Center] && known[Size]) size = v[Size], lead = v[Center] - size / 2;
    v[Lead] = lead;
    v[Size] = size;
    v[Trail] = lead + size;
    v[Center] = lead + size / 2;
    for (bool& k : known) k = true;
  }
};

struct Item {
  Axis axis[2];
};

std::pair<int, Part> decompose(LayoutAttribute a) {
  switch (a) {
    case LayoutAttribute::Left:
    case LayoutAttribute::Leading: return {0, Lead};
    case LayoutAttribute::Right:
    case LayoutAttribute::Trailing: return {0, Trail};
    case LayoutAttribute::CenterX: return {0, Center};
    case LayoutAttribute::Width: return {0, Size};
    case LayoutAttribute::Top: return {1, Lead};
    case LayoutAttribute::Bottom: return {1, Trail};
    case LayoutAttribute::CenterY: return {1, Center};
    case LayoutAttribute::Height: return {1, Size};
    case LayoutAttribute::NotAnAttribute: break;
  }
  return {-1, Lead};
}

// A term of a constraint for the solver: a managed item's part, or a fixed value.
struct Rule {
  View* first = nullptr;
  int firstAxis = 0;
  Part firstPart = Lead;
  View* second = nullptr;
  int secondAxis = 0;
  Part secondPart = Lead;
  bool hasSecond = false;
  double multiplier = 1, constant = 0;
  LayoutRelation relation = LayoutRelation::Equal;
  float priority = LayoutPriority::Required;
  bool intrinsic = false;  // a hugging or compression rule; its size is asked late
  float tiebreak = 0;      // among rules of one priority, higher goes first
};

class Solver {
 public:
  Solver(View* parent, bool fitting) : m_parent(parent), m_fitting(fitting) {}

  View* parent() const { return m_parent; }
  bool fitting() const { return m_fitting; }
  void addManaged(View* v) { m_items[v]; }
  bool isManaged(View* v) const { return m_items.count(v) != 0; }

  std::optional<double> value(View* v, int axis, Part part) const {
    if (auto it = m_items.find(v); it != m_items.end()) {
      const Axis& a = it->second.axis[axis];
      if (!a.known[part]) return std::nullopt;
      return a.v[part];
    }
    // Anything else is fixed: its frame in the parent's bounds coordinates.
    const QRectF r = v == m_parent ? m_parent->bounds() : v->convertRectTo(v->bounds(), m_parent);
    const double lead = axis == 0 ? r.left() : r.top();
    const double size = axis == 0 ? r.width() : r.height();
    switch (part) {
      case Lead: return lead;
      case Trail: return lead + size;
      case Center: return lead + size / 2;
      case Size: return size;
    }
    return std::nullopt;
  }

  std::optional<double> rhs(const Rule& r) const {
    if (!r.hasSecond) return r.constant;
    const auto s = value(r.second, r.secondAxis, r.secondPart);
    if (!s) return std::nullopt;
    return r.multiplier * *s + r.constant;
  }

  // Sets a part if its axis still has freedom; true when something was learned.
  bool set(View* v, int axis, Part part, double x) {
    auto it = m_items.find(v);
    if (it == m_items.end()) return false;
    Axis& a = it->second.axis[axis];
    if (a.known[part] || a.complete()) return false;
    a.v[part] = x;
    a.known[part] = true;
    a.derive();
    return true;
  }

  Axis& axisOf(View* v, int axis) { return m_items[v].axis[axis]; }

  // Equalities of at least `level` until nothing more follows.
  void propagate(const std::vector<Rule>& rules, float level) {
    for (bool changed = true; changed;) {
      changed = false;
      for (const Rule& r : rules) {
        if (r.priority < level || r.relation != LayoutRelation::Equal || r.intrinsic) continue;
        const auto left = value(r.first, r.firstAxis, r.firstPart);
        const auto right = rhs(r);
        if (!left && right) changed |= set(r.first, r.firstAxis, r.firstPart, *right);
        else if (left && !right && r.hasSecond && r.multiplier != 0 && isManaged(r.second))
          changed |= set(r.second, r.secondAxis, r.secondPart, (*left - r.constant) / r.multiplier);
      }
    }
  }

  // After `v`'s axis took a value at `level`, stronger inequalities it breaks pull the
  // most recent choice back to their bound.
  void enforce(const std::vector<Rule>& rules, float level, View* v, int axis, Part chosen, const Axis& before) {
    for (const Rule& r : rules) {
      if (r.priority <= level || r.relation == LayoutRelation::Equal) continue;
      if (!(r.first == v && r.firstAxis == axis) && !(r.hasSecond && r.second == v && r.secondAxis == axis)) continue;
      const auto left = value(r.first, r.firstAxis, r.firstPart);
      const auto right = rhs(r);
      if (!left || !right) continue;
      const double gap = *left - *right;  // ≤ wants gap ≤ 0, ≥ wants gap ≥ 0
      const bool broken = r.relation == LayoutRelation::LessThanOrEqual ? gap > 1e-9 : gap < -1e-9;
      if (!broken) continue;
      // Re-solve the chosen part so the gap closes (the relation is linear in it).
      Axis& a = axisOf(v, axis);
      const double chosenValue = a.v[chosen];
      auto gapWith = [&](double x) {
        a = before;
        set(v, axis, chosen, x);
        return *value(r.first, r.firstAxis, r.firstPart) - *rhs(r);
      };
      const double g0 = gapWith(chosenValue), g1 = gapWith(chosenValue + 1);
      const double slope = g1 - g0;
      if (std::abs(slope) < 1e-12) {
        gapWith(chosenValue);
        continue;
      }
      gapWith(chosenValue - g0 / slope);
    }
  }

  void solve(std::vector<Rule> rules) {
    std::stable_sort(rules.begin(), rules.end(), [](const Rule& a, const Rule& b) {
      if (a.priority != b.priority) return a.priority > b.priority;
      return a.tiebreak > b.tiebreak;
    });
    std::set<float, std::greater<>> levels;
    for (const Rule& r : rules) levels.insert(r.priority);
    for (float level : levels) {
      propagate(rules, level);
      for (const Rule& r : rules) {
        if (r.priority != level || r.relation == LayoutRelation::Equal) continue;
        // An inequality sets an undetermined part to its bound.
        if (value(r.first, r.firstAxis, r.firstPart)) continue;
        std::optional<double> bound = r.intrinsic ? intrinsicBound(r) : rhs(r);
        if (!bound) continue;
        const Axis before = axisOf(r.first, r.firstAxis);
        if (set(r.first, r.firstAxis, r.firstPart, *bound)) {
          enforce(rules, level, r.first, r.firstAxis, r.firstPart, before);
          propagate(rules, level);
        }
      }
    }
  }

  std::optional<double> intrinsicBound(const Rule& r) const {
    // Width first, then a height that may depend on the width now known.
    const auto width = value(r.first, 0, Size);
    const QSizeF s = r.first->intrinsicContentSizeForWidth(width ? *width : -1);
    const double x = r.firstAxis == 0 ? s.width() : s.height();
    if (x < 0) return std::nullopt;
    return x;
  }

  // Writes frames; undetermined parts keep the current frame's.
  int apply() {
    int placed = 0;
    for (auto& [v, item] : m_items) {
      if (v == m_parent) continue;
      const QRectF f = v->frame();
      double out[2][2];  // [axis][lead/size]
      for (int axis = 0; axis < 2; ++axis) {
        Axis& a = item.axis[axis];
        const double lead = axis == 0 ? f.left() : f.top();
        const double size = axis == 0 ? f.width() : f.height();
        if (a.count() == 1) {
          // One part known: keep the size, or the origin when the size is what is known.
          if (a.known[Size]) a.v[Lead] = lead, a.known[Lead] = true;
          else a.v[Size] = size, a.known[Size] = true;
          a.derive();
        }
        out[axis][0] = a.complete() ? a.v[Lead] : lead;
        out[axis][1] = a.complete() ? std::max(0.0, a.v[Size]) : size;
      }
      const QRectF next(out[0][0], out[1][0], out[0][1], out[1][1]);
      if (next != f) v->setFrame(next);
      ++placed;
    }
    return placed;
  }

  QSizeF fittedSize() const {
    auto it = m_items.find(m_parent);
    if (it == m_items.end()) return {};
    const Axis& w = it->second.axis[0];
    const Axis& h = it->second.axis[1];
    return {w.complete() ? w.v[Size] : -1, h.complete() ? h.v[Size] : -1};
  }

 private:
  View* m_parent;
  bool m_fitting;
  std::map<View*, Item> m_items;
};

std::vector<Rule> rulesFor(Solver& solver, const QList<View*>& managed) {
  std::vector<Rule> rules;
  std::set<const LayoutConstraint*> seen;
  for (View* v : managed) {
    for (const auto& c : v->involvedConstraints()) {
      if (!c->isActive() || !seen.insert(c.get()).second) continue;
      View* first = c->firstItem();
      View* second = c->secondItem();
      const auto [fa, fp] = decompose(c->firstAttribute());
      if (!first || fa < 0) continue;
      // A managed view's own subviews are placed by its pass, not by this one: their
      // constraints to it say nothing about where it stands (read here they would pin it
      // to their current frames).
      if (first != solver.parent() && first->superview() != solver.parent()) continue;
      // The size a view needs comes from inside it: its ties to the views around it (its
      // superview's edges, which it may fill) do not take part.
      if (solver.fitting() && first == solver.parent() && second && second != first && !solver.isManaged(second))
        continue;
      Rule r;
      r.first = first;
      r.firstAxis = fa;
      r.firstPart = fp;
      r.relation = c->relation();
      r.multiplier = c->multiplier();
      r.constant = c->constant();
      r.priority = c->priority();
      if (second) {
        const auto [sa, sp] = decompose(c->secondAttribute());
        if (sa < 0) continue;
        r.hasSecond = true;
        r.second = second;
        r.secondAxis = sa;
        r.secondPart = sp;
      }
      // Normalise so that the first item is a managed one.
      if (!solver.isManaged(first) && r.hasSecond && solver.isManaged(second) && r.multiplier != 0) {
        Rule flipped = r;
        flipped.first = second;
        flipped.firstAxis = r.secondAxis;
        flipped.firstPart = r.secondPart;
        flipped.second = first;
        flipped.secondAxis = r.firstAxis;
        flipped.secondPart = r.firstPart;
        flipped.multiplier = 1 / r.multiplier;
        flipped.constant = -r.constant / r.multiplier;
        if (r.relation != LayoutRelation::Equal && r.multiplier > 0)
          flipped.relation = r.relation == LayoutRelation::LessThanOrEqual ? LayoutRelation::GreaterThanOrEqual
                                                                          : LayoutRelation::LessThanOrEqual;
        r = flipped;
      }
      if (!solver.isManaged(r.first)) continue;
      rules.push_back(r);
    }
    // Intrinsic size: compression resistance (≥) and hugging (≤) per axis.
    for (int axis = 0; axis < 2; ++axis) {
      const LayoutAxis ax = axis == 0 ? LayoutAxis::Horizontal : LayoutAxis::Vertical;
      for (const bool compression : {true, false}) {
        Rule r;
        r.first = v;
        r.firstAxis = axis;
        r.firstPart = Size;
        r.intrinsic = true;
        r.relation = compression ? LayoutRelation::GreaterThanOrEqual : LayoutRelation::LessThanOrEqual;
        r.priority = compression ? v->contentCompressionResistancePriority(ax) : v->contentHuggingPriority(ax);
        // The view that hugs hardest takes its intrinsic size first; the others absorb
        // what is left.
        r.tiebreak = v->contentHuggingPriority(ax);
        rules.push_back(r);
      }
    }
  }
  return rules;
}

QList<View*> managedSubviews(View* parent) {
  QList<View*> managed;
  for (View* s : parent->subviews())
    if (!s->translatesAutoresizingMaskIntoConstraints()) managed.append(s);
  return managed;
}

}  // namespace

int solveConstraints(View* parent) {
  const QList<View*> managed = managedSubviews(parent);
  if (managed.isEmpty()) return 0;
  Solver solver(parent, false);
  for (View* v : managed) solver.addManaged(v);
  solver.solve(rulesFor(solver, managed));
  return solver.apply();
}

QSizeF fittingSize(View* view, const QSizeF& target) {
  const QList<View*> managed = managedSubviews(view);
  Solver solver(view, true);
  for (View* v : managed) solver.addManaged(v);
  solver.addManaged(view);
  // The view's own origin is 0; a target side ≥ 0 is fixed, the other is what we want.
  Axis& w = solver.axisOf(view, 0);
  Axis& h = solver.axisOf(view, 1);
  w.v[Lead] = 0, w.known[Lead] = true;
  h.v[Lead] = 0, h.known[Lead] = true;
  if (target.width() >= 0) w.v[Size] = target.width(), w.known[Size] = true, w.derive();
  if (target.height() >= 0) h.v[Size] = target.height(), h.known[Size] = true, h.derive();
  QList<View*> all = managed;
  all.append(view);
  solver.solve(rulesFor(solver, all));
  const QSizeF s = solver.fittedSize();
  return {s.width() >= 0 ? s.width() : target.width(), s.height() >= 0 ? s.height() : 0};
}

QSizeF cellFittingSize(View* cell, View* content, const QSizeF& target) {
  cell->layoutIfNeeded();
  auto held = [&](const QSizeF& s) {
    return QSizeF(target.width() >= 0 ? target.width() : s.width(), target.height() >= 0 ? target.height() : s.height());
  };
  if (content && !managedSubviews(content).isEmpty()) {
    // What the cell keeps around its content view (an accessory, an editing indent).
    const QSizeF around = cell->bounds().size() - content->bounds().size();
    const QSizeF inner(target.width() >= 0 ? content->bounds().width() : -1,
                       target.height() >= 0 ? content->bounds().height() : -1);
    return held(fittingSize(content, inner) + around);
  }
  return held(cell->sizeThatFits(QSizeF(std::max(0.0, target.width()), std::max(0.0, target.height()))));
}

}  // namespace zq::ui
