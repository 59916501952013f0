#pragma once
// Spreads views over their container with equal (or partly fixed) gaps through layout
// constraints and invisible spacer views, so the spacing follows later size changes.
// The views must already be subviews of the container with their sizes set. Every call
// adds a new set of spacers; an empty list does nothing. The forms with offsets or a
// fixed spacing need two views or more and do nothing with one.
#include <QList>

namespace zq::ui {
class View;
}

namespace zq {

// n + 1 equal gaps, the outer ones included.
void zq_distributeSpacingHorizontallyWith(ui::View* container, const QList<ui::View*>& views);
// Outer gaps of `sideOffset`, equal inner gaps.
void zq_distributeSpacingHorizontallyWith(ui::View* container, const QList<ui::View*>& views, double sideOffset);
// Inner gaps of `hSpace`, two equal outer gaps (the row is centred).
void zq_distributeSpacingHorizontallyWithHSpace(ui::View* container, const QList<ui::View*>& views, double hSpace);
void zq_distributeSpacingVerticallyWith(ui::View* container, const QList<ui::View*>& views);
void zq_distributeSpacingVerticallyWith(ui::View* container, const QList<ui::View*>& views, double sideOffset);
void zq_distributeSpacingVerticallyWith(ui::View* container, const QList<ui::View*>& views, double topOffset,
                                        double bottomOffset);

}  // namespace zq
