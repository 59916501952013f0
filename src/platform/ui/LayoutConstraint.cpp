#include "platform/ui/LayoutConstraint.h"

#include "platform/foundation/Log.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <QHash>
#include <QVarLengthArray>
#include <optional>
#include <span>
#include <vector>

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

// A constraint as the solver reads it: a part of a managed item on the left; on the
// right a part of another managed item, a part of a fixed view (its value read once, as
// fixed views do not move while the solver runs), or nothing but the constant.
struct Rule {
  int first = -1;  // index of a managed item
  int firstAxis = 0;
  Part firstPart = Lead;
  bool hasSecond = false;
  int second = -1;  // index of a managed item, or -1 for a fixed view
  int secondAxis = 0;
  Part secondPart = Lead;
  double secondFixed = 0;  // the fixed view's part
  double multiplier = 1, constant = 0;
  LayoutRelation relation = LayoutRelation::Equal;
  float priority = LayoutPriority::Required;
  bool intrinsic = false;  // a hugging or compression rule; its size is asked late
  float tiebreak = 0;      // among rules of one priority, higher goes first
};

// The parts of `v`'s frame in `parent`'s bounds coordinates (the parent's own bounds for
// the parent itself).
double fixedPart(View* v, View* parent, int axis, Part part) {
  const QRectF r = v == parent ? parent->bounds() : v->convertRectTo(v->bounds(), parent);
  const double lead = axis == 0 ? r.left() : r.top();
  const double size = axis == 0 ? r.width() : r.height();
  switch (part) {
    case Lead: return lead;
    case Trail: return lead + size;
    case Center: return lead + size / 2;
    case Size: return size;
  }
  return lead;
}

// The containers of one solve keep a handful of items in place (a cell's content holds a
// few views and a dozen rules): a layout pass solves once per view laid out, and a
// self-sized row once more to be measured, so the solver's own storage would otherwise be
// most of what a small solve allocates.
using RuleList = QVarLengthArray<Rule, 16>;
using ViewList = QVarLengthArray<View*, 8>;

class Solver {
 public:
  Solver(View* parent, bool fitting) : m_parent(parent), m_fitting(fitting) {}

  View* parent() const { return m_parent; }
  bool fitting() const { return m_fitting; }
  void addManaged(View* v) {
    if (isManaged(v)) return;
    if (!m_index.isEmpty() || m_views.size() == kLinearLookup) {
      // Past a few views, a hash finds them.
      if (m_index.isEmpty())
        for (qsizetype i = 0; i < m_views.size(); ++i) m_index.insert(m_views[i], int(i));
      m_index.insert(v, int(m_views.size()));
    }
    m_views.append(v);
    m_items.append(Item{});
  }
  int indexOf(View* v) const {
    if (!m_index.isEmpty()) return m_index.value(v, -1);
    for (qsizetype i = 0; i < m_views.size(); ++i)
      if (m_views[i] == v) return int(i);
    return -1;
  }
  bool isManaged(View* v) const { return indexOf(v) >= 0; }
  View* view(int index) const { return m_views[size_t(index)]; }

  std::optional<double> value(int item, int axis, Part part) const {
    const Axis& a = m_items[size_t(item)].axis[axis];
    if (!a.known[part]) return std::nullopt;
    return a.v[part];
  }
  std::optional<double> left(const Rule& r) const { return value(r.first, r.firstAxis, r.firstPart); }
  std::optional<double> rhs(const Rule& r) const {
    if (!r.hasSecond) return r.constant;
    if (r.second < 0) return r.multiplier * r.secondFixed + r.constant;
    const auto s = value(r.second, r.secondAxis, r.secondPart);
    if (!s) return std::nullopt;
    return r.multiplier * *s + r.constant;
  }

  // Sets a part if its axis still has freedom; true when something was learned.
  bool set(int item, int axis, Part part, double x) {
    Axis& a = m_items[size_t(item)].axis[axis];
    if (a.known[part] || a.complete()) return false;
    a.v[part] = x;
    a.known[part] = true;
    a.derive();
    touched(item, axis);
    return true;
  }

  Axis& axisOf(int item, int axis) { return m_items[size_t(item)].axis[axis]; }
  // Puts an axis back as it was.
  void restore(int item, int axis, const Axis& before) {
    axisOf(item, axis) = before;
    touched(item, axis);
  }

  // Equalities of at least `level` until nothing more follows: passes over the rules in
  // their order, each rule reading what the rules before it in the pass learned. Only the
  // rules pending are read: an equality whose axes have not changed since it was last read
  // learns nothing from them again.
  void propagate(float level) {
    const size_t end = eligibleEnd(level);
    for (bool changed = true; changed;) {
      changed = false;
      for (size_t i = nextPending(0); i < end; i = nextPending(i + 1)) {
        const Rule& r = m_rules[i];
        const auto l = left(r);
        const auto right = rhs(r);
        bool learned = false;
        if (!l && right) learned = set(r.first, r.firstAxis, r.firstPart, *right);
        else if (l && !right && r.hasSecond && r.multiplier != 0 && r.second >= 0)
          learned = set(r.second, r.secondAxis, r.secondPart, (*l - r.constant) / r.multiplier);
        if (learned) changed = true;
        else m_pending[i >> 6] &= ~(quint64(1) << (i & 63));
      }
    }
  }

  // After `item`'s axis took a value at `level`, stronger inequalities it breaks pull the
  // most recent choice back to their bound.
  void enforce(float level, int item, int axis, Part chosen, const Axis& before) {
    for (const int index : m_inequalities.of(axisSlot(item, axis))) {
      const Rule& r = m_rules[size_t(index)];
      if (r.priority <= level) continue;
      const auto l = left(r);
      const auto right = rhs(r);
      if (!l || !right) continue;
      const double gap = *l - *right;  // ≤ wants gap ≤ 0, ≥ wants gap ≥ 0
      const bool broken = r.relation == LayoutRelation::LessThanOrEqual ? gap > 1e-9 : gap < -1e-9;
      if (!broken) continue;
      // Re-solve the chosen part so the gap closes (the relation is linear in it).
      const double chosenValue = axisOf(item, axis).v[chosen];
      auto gapWith = [&](double x) {
        restore(item, axis, before);
        set(item, axis, chosen, x);
        return *left(r) - *rhs(r);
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

  void solve(const RuleList& rules) {
    putInSolvingOrder(rules);
    indexRules();
    // The rules are sorted: the levels are their distinct priorities, strongest first.
    QVarLengthArray<float, 4> levels;
    for (const Rule& r : m_rules)
      if (levels.isEmpty() || levels.back() != r.priority) levels.append(r.priority);
    size_t levelStart = 0;
    for (float level : levels) {
      propagate(level);
      for (size_t i = levelStart; i < ruleCount() && m_rules[i].priority == level; ++i, ++levelStart) {
        const Rule& r = m_rules[i];
        if (r.relation == LayoutRelation::Equal) continue;
        // An inequality sets an undetermined part to its bound.
        if (left(r)) continue;
        std::optional<double> bound = r.intrinsic ? intrinsicBound(r) : rhs(r);
        if (!bound) continue;
        const Axis before = axisOf(r.first, r.firstAxis);
        if (set(r.first, r.firstAxis, r.firstPart, *bound)) {
          enforce(level, r.first, r.firstAxis, r.firstPart, before);
          propagate(level);
        }
      }
    }
  }

  // The rules strongest first, and among rules of one priority the higher tiebreak first,
  // each group in the order given (as a stable sort would leave them). The keys take a
  // few values only (the priorities in use and the hugging ones): the rules are counted
  // into their groups and moved there in one pass.
  // The result is m_rules.
  void putInSolvingOrder(const RuleList& rules) {
    const auto before = [](const Rule& a, const Rule& b) {
      if (a.priority != b.priority) return a.priority > b.priority;
      return a.tiebreak > b.tiebreak;
    };
    if (std::is_sorted(rules.begin(), rules.end(), before)) {
      m_rules = rules;
      return;
    }
    QVarLengthArray<Rule, 8> keys;  // one rule standing for each group
    QVarLengthArray<int, 16> group(rules.size());
    for (qsizetype i = 0; i < rules.size(); ++i) {
      qsizetype k = 0;
      while (k < keys.size() && (keys[k].priority != rules[i].priority || keys[k].tiebreak != rules[i].tiebreak)) ++k;
      if (k == keys.size()) keys.append(rules[i]);
      group[i] = int(k);
    }
    QVarLengthArray<int, 8> order(keys.size());
    for (qsizetype k = 0; k < order.size(); ++k) order[k] = int(k);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return before(keys[a], keys[b]); });
    QVarLengthArray<qsizetype, 8> at(keys.size(), 0);  // each group's count, then where it goes next
    for (const int g : group) ++at[g];
    qsizetype next = 0;
    for (const int g : order) {
      const qsizetype count = at[g];
      at[g] = next;
      next += count;
    }
    m_rules.resize(rules.size());
    for (qsizetype i = 0; i < rules.size(); ++i) m_rules[at[group[i]]++] = rules[i];
  }

  std::optional<double> intrinsicBound(const Rule& r) const {
    // Width first, then a height that may depend on the width now known.
    const auto width = value(r.first, 0, Size);
    const QSizeF s = view(r.first)->intrinsicContentSizeForWidth(width ? *width : -1);
    const double x = r.firstAxis == 0 ? s.width() : s.height();
    if (x < 0) return std::nullopt;
    return x;
  }

  // Writes frames; undetermined parts keep the current frame's.
  int apply() {
    int placed = 0;
    for (qsizetype i = 0; i < m_views.size(); ++i) {
      View* v = m_views[i];
      if (v == m_parent) continue;
      Item& item = m_items[i];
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
    const int i = indexOf(m_parent);
    if (i < 0) return {};
    const Axis& w = m_items[size_t(i)].axis[0];
    const Axis& h = m_items[size_t(i)].axis[1];
    return {w.complete() ? w.v[Size] : -1, h.complete() ? h.v[Size] : -1};
  }

 private:
  View* m_parent;
  bool m_fitting;
  // The managed items in the order they were added, and where each view's is.
  static constexpr qsizetype kLinearLookup = 16;
  QVarLengthArray<View*, 8> m_views;
  QVarLengthArray<Item, 8> m_items;
  QHash<View*, int> m_index;  // filled only past kLinearLookup views

  // ---- the rules being solved (sorted, strongest first) and what reads each axis ----
  static size_t axisSlot(int item, int axis) { return size_t(item) * 2 + size_t(axis); }
  void indexRules() {
    // Each axis's rules, in their order: one flat list per kind with each axis's start.
    const size_t slots = size_t(m_items.size()) * 2;
    m_equalities.reset(slots);
    m_inequalities.reset(slots);
    m_pending.resize(qsizetype(ruleCount() + 63) / 64);
    std::fill(m_pending.begin(), m_pending.end(), 0);
    for (int pass = 0; pass < 2; ++pass) {
      for (size_t i = 0; i < ruleCount(); ++i) {
        const Rule& r = m_rules[i];
        AxisRules& lists = r.relation == LayoutRelation::Equal ? m_equalities : m_inequalities;
        lists.add(pass, axisSlot(r.first, r.firstAxis), int(i));
        if (r.hasSecond && r.second >= 0 && (r.second != r.first || r.secondAxis != r.firstAxis))
          lists.add(pass, axisSlot(r.second, r.secondAxis), int(i));
      }
      if (pass == 0) m_equalities.allocate(), m_inequalities.allocate();
    }
    for (size_t i = 0; i < ruleCount(); ++i)
      if (m_rules[i].relation == LayoutRelation::Equal) m_pending[i >> 6] |= quint64(1) << (i & 63);
  }
  // The equalities that read an axis are read again once it changed.
  void touched(int item, int axis) {
    for (const int i : m_equalities.of(axisSlot(item, axis))) m_pending[size_t(i) >> 6] |= quint64(1) << (i & 63);
  }
  // The first pending rule at or after `from` (past the end when none is).
  size_t nextPending(size_t from) const {
    size_t word = from >> 6;
    if (word >= pendingWords()) return ruleCount();
    quint64 bits = m_pending[word] & (~quint64(0) << (from & 63));
    while (!bits) {
      if (++word >= pendingWords()) return ruleCount();
      bits = m_pending[word];
    }
    return word * 64 + size_t(std::countr_zero(bits));
  }
  // The rules of at least `level` are the first ones.
  size_t eligibleEnd(float level) const {
    return size_t(std::partition_point(m_rules.begin(), m_rules.end(), [level](const Rule& r) { return r.priority >= level; }) -
                  m_rules.begin());
  }
  // Rule indices by axis: counted in a first pass, filled in a second.
  struct AxisRules {
    QVarLengthArray<int, 32> start, indices, fill;
    void reset(size_t slots) {
      start.resize(qsizetype(slots) + 1);
      std::fill(start.begin(), start.end(), 0);
      indices.clear();
    }
    void add(int pass, size_t slot, int rule) {
      if (pass == 0) ++start[qsizetype(slot) + 1];
      else indices[fill[qsizetype(slot)]++] = rule;
    }
    void allocate() {
      for (qsizetype i = 1; i < start.size(); ++i) start[i] += start[i - 1];
      indices.resize(start.back());  // every place is filled by the second pass
      fill.resize(start.size() - 1);
      std::copy(start.begin(), start.end() - 1, fill.begin());
    }
    std::span<const int> of(size_t slot) const {
      if (qsizetype(slot) + 1 >= start.size()) return {};
      const qsizetype at = qsizetype(slot);
      return {indices.data() + start[at], size_t(start[at + 1] - start[at])};
    }
  };
  size_t ruleCount() const { return size_t(m_rules.size()); }
  size_t pendingWords() const { return size_t(m_pending.size()); }
  RuleList m_rules;
  AxisRules m_equalities, m_inequalities;
  QVarLengthArray<quint64, 2> m_pending;
};

RuleList rulesFor(Solver& solver, const ViewList& managed) {
  RuleList rules;
  for (View* v : managed) {
    const int at = solver.indexOf(v);
    for (const auto& c : v->involvedConstraints()) {
      if (!c->isActive()) continue;
      // A constraint between two managed views is met from both; it is read once, where
      // it is met first (at the one of them managed first).
      View* first = c->firstItem();
      View* second = c->secondItem();
      const int firstAt = solver.indexOf(first), secondAt = second ? solver.indexOf(second) : -1;
      if (second && second != first && firstAt >= 0 && secondAt >= 0 && at != std::min(firstAt, secondAt)) continue;
      const auto [fa, fp] = decompose(c->firstAttribute());
      if (!first || fa < 0) continue;
      // A managed view's own subviews are placed by its pass, not by this one: their
      // constraints to it say nothing about where it stands (read here they would pin it
      // to their current frames).
      if (first != solver.parent() && first->superview() != solver.parent()) continue;
      // The size a view needs comes from inside it: its ties to the views around it (its
      // superview's edges, which it may fill) do not take part.
      if (solver.fitting() && first == solver.parent() && second && second != first && secondAt < 0) continue;
      int sa = 0;
      Part sp = Lead;
      if (second) {
        const auto decomposed = decompose(c->secondAttribute());
        if (decomposed.first < 0) continue;
        sa = decomposed.first;
        sp = decomposed.second;
      }
      // Normalise so that the first item is a managed one.
      int leftAt = firstAt, la = fa;
      Part lp = fp;
      View* right = second;
      int rightAt = secondAt, ra = sa;
      Part rp = sp;
      double multiplier = c->multiplier(), constant = c->constant();
      LayoutRelation relation = c->relation();
      if (firstAt < 0 && secondAt >= 0 && multiplier != 0) {
        leftAt = secondAt, la = sa, lp = sp;
        right = first, rightAt = firstAt, ra = fa, rp = fp;
        constant = -constant / multiplier;
        if (relation != LayoutRelation::Equal && multiplier > 0)
          relation = relation == LayoutRelation::LessThanOrEqual ? LayoutRelation::GreaterThanOrEqual
                                                                 : LayoutRelation::LessThanOrEqual;
        multiplier = 1 / multiplier;
      }
      if (leftAt < 0) continue;
      Rule r;
      r.first = leftAt;
      r.firstAxis = la;
      r.firstPart = lp;
      r.relation = relation;
      r.multiplier = multiplier;
      r.constant = constant;
      r.priority = c->priority();
      if (right) {
        r.hasSecond = true;
        r.second = rightAt;
        r.secondAxis = ra;
        r.secondPart = rp;
        if (r.second < 0) r.secondFixed = fixedPart(right, solver.parent(), ra, rp);
      }
      rules.append(r);
    }
    // Intrinsic size: compression resistance (≥) and hugging (≤) per axis.
    for (int axis = 0; axis < 2; ++axis) {
      const LayoutAxis ax = axis == 0 ? LayoutAxis::Horizontal : LayoutAxis::Vertical;
      for (const bool compression : {true, false}) {
        Rule r;
        r.first = at;
        r.firstAxis = axis;
        r.firstPart = Size;
        r.intrinsic = true;
        r.relation = compression ? LayoutRelation::GreaterThanOrEqual : LayoutRelation::LessThanOrEqual;
        r.priority = compression ? v->contentCompressionResistancePriority(ax) : v->contentHuggingPriority(ax);
        // The view that hugs hardest takes its intrinsic size first; the others absorb
        // what is left.
        r.tiebreak = v->contentHuggingPriority(ax);
        rules.append(r);
      }
    }
  }
  return rules;
}

ViewList managedSubviews(View* parent) {
  ViewList managed;
  for (View* s : parent->subviews())
    if (!s->translatesAutoresizingMaskIntoConstraints()) managed.append(s);
  return managed;
}

}  // namespace

int solveConstraints(View* parent) {
  const ViewList managed = managedSubviews(parent);
  if (managed.isEmpty()) return 0;
  Solver solver(parent, false);
  for (View* v : managed) solver.addManaged(v);
  solver.solve(rulesFor(solver, managed));
  return solver.apply();
}

QSizeF fittingSize(View* view, const QSizeF& target) {
  const ViewList managed = managedSubviews(view);
  Solver solver(view, true);
  for (View* v : managed) solver.addManaged(v);
  solver.addManaged(view);
  // The view's own origin is 0; a target side ≥ 0 is fixed, the other is what we want.
  Axis& w = solver.axisOf(solver.indexOf(view), 0);
  Axis& h = solver.axisOf(solver.indexOf(view), 1);
  w.v[Lead] = 0, w.known[Lead] = true;
  h.v[Lead] = 0, h.known[Lead] = true;
  if (target.width() >= 0) w.v[Size] = target.width(), w.known[Size] = true, w.derive();
  if (target.height() >= 0) h.v[Size] = target.height(), h.known[Size] = true, h.derive();
  ViewList all = managed;
  all.append(view);
  solver.solve(rulesFor(solver, all));
  const QSizeF s = solver.fittedSize();
  return {s.width() >= 0 ? s.width() : target.width(), s.height() >= 0 ? s.height() : 0};
}

QSizeF cellFittingSize(View* cell, View* content, const QSizeF& target) {
  auto held = [&](const QSizeF& s) {
    return QSizeF(target.width() >= 0 ? target.width() : s.width(), target.height() >= 0 ? target.height() : s.height());
  };
  if (content && !managedSubviews(content).isEmpty()) {
    // The cell's own layout places its content view. The content is not laid out here:
    // its constraints are solved for the size below and by the pass that follows, at the
    // size the cell gets (laid out at its old size first as well, it would be laid out
    // twice). The cell stays marked for that pass.
    if (cell->needsLayout()) cell->layoutSubviews();
    // What the cell keeps around its content view (an accessory, an editing indent).
    const QSizeF around = cell->bounds().size() - content->bounds().size();
    const QSizeF inner(target.width() >= 0 ? content->bounds().width() : -1,
                       target.height() >= 0 ? content->bounds().height() : -1);
    return held(fittingSize(content, inner) + around);
  }
  cell->layoutIfNeeded();
  return held(cell->sizeThatFits(QSizeF(std::max(0.0, target.width()), std::max(0.0, target.height()))));
}

}  // namespace zq::ui
