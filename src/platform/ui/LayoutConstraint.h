#pragma once
// Layout constraints between a view and its siblings or superview:
//   first.attribute  (= | ≤ | ≥)  multiplier × second.attribute + constant
// with priorities (1000 required … 1). They are solved inside the layout pass of the
// superview of the constrained views, before its layoutSubviews: equalities propagate
// from what is known (the superview's bounds, other views' frames, constants), highest
// priority first; intrinsic sizes enter as a view's hugging (≤) and compression
// resistance (≥) priorities; an inequality corrects a value that a lower priority chose.
// What stays undetermined keeps the view's current frame.
#include <QList>
#include <QPointer>
#include <QSizeF>
#include <memory>

namespace zq::ui {

class View;

enum class LayoutAttribute { Left, Right, Top, Bottom, Leading, Trailing, Width, Height, CenterX, CenterY, NotAnAttribute };
enum class LayoutRelation { LessThanOrEqual, Equal, GreaterThanOrEqual };
enum class LayoutAxis { Horizontal, Vertical };

namespace LayoutPriority {
inline constexpr float Required = 1000;
inline constexpr float DefaultHigh = 750;
inline constexpr float DefaultLow = 250;
inline constexpr float FittingSizeLevel = 50;
}  // namespace LayoutPriority

class LayoutConstraint : public std::enable_shared_from_this<LayoutConstraint> {
 public:
  // `second` may be null (then its attribute is NotAnAttribute and only the constant counts).
  static std::shared_ptr<LayoutConstraint> create(View* first, LayoutAttribute firstAttribute, LayoutRelation relation,
                                                  View* second, LayoutAttribute secondAttribute, double multiplier = 1,
                                                  double constant = 0);
  View* firstItem() const { return m_first; }
  View* secondItem() const { return m_second; }
  LayoutAttribute firstAttribute() const { return m_firstAttr; }
  LayoutAttribute secondAttribute() const { return m_secondAttr; }
  LayoutRelation relation() const { return m_relation; }
  double multiplier() const { return m_multiplier; }
  double constant() const { return m_constant; }
  void setConstant(double constant);
  float priority() const { return m_priority; }
  void setPriority(float priority);
  bool isActive() const { return m_active; }
  void setActive(bool active);

  static void activate(const QList<std::shared_ptr<LayoutConstraint>>& constraints);
  static void deactivate(const QList<std::shared_ptr<LayoutConstraint>>& constraints);

  // The view whose layout pass solves this constraint.
  View* solvingView() const;

 private:
  LayoutConstraint() = default;
  void markLayout() const;
  QPointer<View> m_first, m_second;
  LayoutAttribute m_firstAttr = LayoutAttribute::NotAnAttribute, m_secondAttr = LayoutAttribute::NotAnAttribute;
  LayoutRelation m_relation = LayoutRelation::Equal;
  double m_multiplier = 1;
  double m_constant = 0;
  float m_priority = LayoutPriority::Required;
  bool m_active = false;
};

// Anchors: a shorter way to make a constraint between two attributes of one kind,
//   label->topAnchor().constraintEqualTo(cover->bottomAnchor(), 8)->setActive(true);
// Horizontal positions pair only with horizontal ones, vertical with vertical, sizes with
// sizes (which may also take a multiplier or a constant alone). Made inactive.
enum class AnchorKind { Horizontal, Vertical, Dimension };

template <AnchorKind Kind>
class LayoutAnchor {
 public:
  using Constraint = std::shared_ptr<LayoutConstraint>;
  LayoutAnchor(View* view, LayoutAttribute attribute) : m_view(view), m_attribute(attribute) {}
  View* item() const { return m_view; }
  LayoutAttribute attribute() const { return m_attribute; }

  Constraint constraintEqualTo(const LayoutAnchor& other, double constant = 0) const {
    return to(LayoutRelation::Equal, other, 1, constant);
  }
  Constraint constraintGreaterThanOrEqualTo(const LayoutAnchor& other, double constant = 0) const {
    return to(LayoutRelation::GreaterThanOrEqual, other, 1, constant);
  }
  Constraint constraintLessThanOrEqualTo(const LayoutAnchor& other, double constant = 0) const {
    return to(LayoutRelation::LessThanOrEqual, other, 1, constant);
  }
  Constraint constraintEqualTo(const LayoutAnchor& other, double multiplier, double constant) const
    requires(Kind == AnchorKind::Dimension)
  {
    return to(LayoutRelation::Equal, other, multiplier, constant);
  }
  Constraint constraintEqualToConstant(double constant) const
    requires(Kind == AnchorKind::Dimension)
  {
    return LayoutConstraint::create(m_view, m_attribute, LayoutRelation::Equal, nullptr, LayoutAttribute::NotAnAttribute, 1,
                                    constant);
  }
  Constraint constraintGreaterThanOrEqualToConstant(double constant) const
    requires(Kind == AnchorKind::Dimension)
  {
    return LayoutConstraint::create(m_view, m_attribute, LayoutRelation::GreaterThanOrEqual, nullptr,
                                    LayoutAttribute::NotAnAttribute, 1, constant);
  }
  Constraint constraintLessThanOrEqualToConstant(double constant) const
    requires(Kind == AnchorKind::Dimension)
  {
    return LayoutConstraint::create(m_view, m_attribute, LayoutRelation::LessThanOrEqual, nullptr,
                                    LayoutAttribute::NotAnAttribute, 1, constant);
  }

 private:
  Constraint to(LayoutRelation relation, const LayoutAnchor& other, double multiplier, double constant) const {
    return LayoutConstraint::create(m_view, m_attribute, relation, other.m_view, other.m_attribute, multiplier, constant);
  }
  View* m_view;
  LayoutAttribute m_attribute;
};

using XAxisAnchor = LayoutAnchor<AnchorKind::Horizontal>;
using YAxisAnchor = LayoutAnchor<AnchorKind::Vertical>;
using DimensionAnchor = LayoutAnchor<AnchorKind::Dimension>;

// Solves the constraints of `parent`'s subviews that do not translate their frames
// into constraints, and sets their frames. Returns the number of views placed.
int solveConstraints(View* parent);
// The size `view` needs (see View::systemLayoutSizeFittingSize).
QSizeF fittingSize(View* view, const QSizeF& target);
// The size a self-sizing cell asks for, with the sides of `target` that are ≥ 0 held:
// from its content view's constraints when they place any of its subviews, else from
// the cell's sizeThatFits. The cell is laid out at its current frame first.
QSizeF cellFittingSize(View* cell, View* contentView, const QSizeF& target);

}  // namespace zq::ui
