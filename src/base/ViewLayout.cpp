#include "base/ViewLayout.h"

#include "base/ConstraintSteps.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <algorithm>

namespace zq {

using ui::LayoutAttribute;
using A = ui::LayoutAttribute;
namespace c = constraints;

namespace {

ui::View* spacer(ui::View* container) {
  auto* view = new ui::View;
  container->addSubview(view);
  return view;
}

// The view layer's solver propagates equalities and cannot solve "n gaps of one width
// that fill what the views leave" by itself. One spacer of each set therefore offers
// that width as its intrinsic size, worked out at every layout from the container's
// size and the sizes the views are given; the equalities carry it to the other gaps.
class GapSpacer : public ui::View {
 public:
  GapSpacer(ui::View* container, const QList<ui::View*>& views, int axis, double fixed, int gaps)
      : m_container(container), m_axis(axis), m_fixed(fixed), m_gaps(gaps) {
    for (ui::View* v : views) m_views << QPointer<ui::View>(v);
  }
  QSizeF intrinsicContentSize() const override {
    double used = m_fixed;
    for (const auto& v : m_views)
      if (v) used += declaredSize(v);
    const QSizeF box = m_container ? m_container->bounds().size() : QSizeF();
    const double gap = std::max(0.0, ((m_axis == 0 ? box.width() : box.height()) - used) / m_gaps);
    return m_axis == 0 ? QSizeF(gap, -1) : QSizeF(-1, gap);
  }

 private:
  // A size the caller fixed by a constant constraint, or made equal to such a size (the
  // views of a row are often all as wide as the first), else the current frame's, which
  // is only right once the row has been laid out.
  double declaredSize(const ui::View* v, int depth = 0) const {
    const A attribute = m_axis == 0 ? A::Width : A::Height;
    for (const auto& c : v->constraints()) {
      if (c->firstItem() != v || c->firstAttribute() != attribute || c->relation() != ui::LayoutRelation::Equal)
        continue;
      if (!c->secondItem()) return c->constant();
      if (depth < 8 && c->secondAttribute() == attribute && c->secondItem() != v)
        return declaredSize(c->secondItem(), depth + 1) * c->multiplier() + c->constant();
    }
    return m_axis == 0 ? v->frame().width() : v->frame().height();
  }
  QPointer<ui::View> m_container;
  QList<QPointer<ui::View>> m_views;
  int m_axis;
  double m_fixed;
  int m_gaps;
};

ui::View* gapSpacer(ui::View* container, const QList<ui::View*>& views, int axis, double fixed, int gaps) {
  auto* view = new GapSpacer(container, views, axis, fixed, gaps);
  container->addSubview(view);
  return view;
}

}  // namespace

void zq_distributeSpacingHorizontallyWith(ui::View* container, const QList<ui::View*>& views) {
  if (!container || views.isEmpty()) return;
  const int n = int(views.size());
  QList<ui::View*> s;
  for (int i = 0; i <= n; ++i) {
    s << (i == 0 ? gapSpacer(container, views, 0, 0, n + 1) : spacer(container));
    c::makeConstant(s[i], A::Height, 2);
  }
  c::make(s[0], A::Left, container);
  c::make(s[0], A::CenterY, views[0]);
  for (int i = 0; i < n; ++i) {
    c::make(views[i], A::Left, i == 0 ? s[0] : s[i], A::Right);
    c::make(s[i + 1], A::Left, views[i], A::Right);
    c::make(s[i + 1], A::CenterY, views[i]);
    c::make(s[i + 1], A::Width, s[0]);
  }
  c::make(s[n], A::Right, container);
}

void zq_distributeSpacingHorizontallyWith(ui::View* container, const QList<ui::View*>& views, double sideOffset) {
  if (!container || views.size() < 2) return;
  const int n = int(views.size());
  ui::View* e0 = spacer(container);
  c::make(e0, A::Left, container);
  c::makeConstant(e0, A::Width, sideOffset);
  c::makeConstant(e0, A::Height, sideOffset);
  c::make(e0, A::CenterY, container);
  QList<ui::View*> m;
  for (int i = 0; i < n - 1; ++i) {
    m << (i == 0 ? gapSpacer(container, views, 0, 2 * sideOffset, n - 1) : spacer(container));
    c::make(m[i], A::Width, m[i], A::Height);
    if (i > 0) c::make(m[i], A::Width, m[0]);
  }
  for (int i = 0; i < n - 1; ++i) {
    c::make(views[i], A::Left, i == 0 ? e0 : m[i - 1], A::Right);
    c::make(m[i], A::Left, views[i], A::Right);
    c::make(m[i], A::CenterY, views[i]);
  }
  c::make(views[n - 1], A::Left, m[n - 2], A::Right);
  ui::View* e1 = spacer(container);
  c::makeConstant(e1, A::Width, sideOffset);
  c::makeConstant(e1, A::Height, sideOffset);
  c::make(e1, A::CenterY, container);
  c::make(e1, A::Right, container);
  c::make(e1, A::Left, views[n - 1], A::Right);
}

void zq_distributeSpacingHorizontallyWithHSpace(ui::View* container, const QList<ui::View*>& views, double hSpace) {
  if (!container || views.size() < 2) return;
  const int n = int(views.size());
  ui::View* e0 = gapSpacer(container, views, 0, hSpace * (n - 1), 2);
  c::make(e0, A::Left, container);
  c::make(e0, A::CenterY, container);
  c::make(e0, A::Width, e0, A::Height);
  QList<ui::View*> m;
  for (int i = 0; i < n - 1; ++i) {
    m << spacer(container);
    c::make(m[i], A::Width, m[i], A::Height);
  }
  for (ui::View* inner : m) c::makeConstant(inner, A::Width, hSpace);
  for (int i = 0; i < n - 1; ++i) {
    c::make(views[i], A::Left, i == 0 ? e0 : m[i - 1], A::Right);
    c::make(m[i], A::Left, views[i], A::Right);
    c::make(m[i], A::CenterY, views[i]);
  }
  c::make(views[n - 1], A::Left, m[n - 2], A::Right);
  ui::View* e1 = spacer(container);
  c::make(e1, A::Width, e0);
  c::make(e1, A::Height, e0, A::Width);
  c::make(e1, A::CenterY, e0);
  c::make(e1, A::Right, container);
  c::make(e1, A::Left, views[n - 1], A::Right);
}

void zq_distributeSpacingVerticallyWith(ui::View* container, const QList<ui::View*>& views) {
  if (!container || views.isEmpty()) return;
  const int n = int(views.size());
  QList<ui::View*> s;
  for (int i = 0; i <= n; ++i) {
    s << (i == 0 ? gapSpacer(container, views, 1, 0, n + 1) : spacer(container));
    c::make(s[i], A::Width, s[i], A::Height);
  }
  c::make(s[0], A::Top, container);
  c::make(s[0], A::CenterX, views[0]);
  for (int i = 0; i < n; ++i) {
    c::make(views[i], A::Top, i == 0 ? s[0] : s[i], A::Bottom);
    c::make(s[i + 1], A::Top, views[i], A::Bottom);
    c::make(s[i + 1], A::CenterX, views[i]);
    c::make(s[i + 1], A::Height, s[0]);
  }
  c::make(s[n], A::Bottom, container);
}

void zq_distributeSpacingVerticallyWith(ui::View* container, const QList<ui::View*>& views, double sideOffset) {
  zq_distributeSpacingVerticallyWith(container, views, sideOffset, sideOffset);
}

void zq_distributeSpacingVerticallyWith(ui::View* container, const QList<ui::View*>& views, double topOffset,
                                        double bottomOffset) {
  if (!container || views.size() < 2) return;
  const int n = int(views.size());
  ui::View* e0 = spacer(container);
  c::make(e0, A::Top, container);
  c::makeConstant(e0, A::Width, topOffset);
  c::makeConstant(e0, A::Height, topOffset);
  c::make(e0, A::CenterX, container);
  QList<ui::View*> m;
  for (int i = 0; i < n - 1; ++i)
    m << (i == 0 ? gapSpacer(container, views, 1, topOffset + bottomOffset, n - 1) : spacer(container));
  for (int i = 1; i < n - 1; ++i) {
    c::make(m[i], A::Height, m[0]);
    c::make(m[i], A::Width, m[i], A::Height);
  }
  for (int i = 0; i < n - 1; ++i) {
    c::make(views[i], A::Top, i == 0 ? e0 : m[i - 1], A::Bottom);
    c::make(m[i], A::Top, views[i], A::Bottom);
    c::make(m[i], A::CenterX, views[i]);
  }
  c::update(views[n - 1], A::Top, m[n - 2], A::Bottom);
  ui::View* e1 = spacer(container);
  c::makeConstant(e1, A::Width, bottomOffset);
  c::makeConstant(e1, A::Height, bottomOffset);
  c::make(e1, A::CenterX, container);
  c::make(e1, A::Bottom, container);
  c::make(e1, A::Top, views[n - 1], A::Bottom);
}

}  // namespace zq
