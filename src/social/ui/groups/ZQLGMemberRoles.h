#pragma once
// What a group officer may do to a member, shared by every list that opens the member
// menu: the menu a tap offers for the viewer's role, the member's office and whether
// the row is the viewer's own; the action behind a tapped menu item; and where the members
// page puts the menu above or below the tapped row.
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

namespace zq {

enum class ZQLGMemberMenuKind {
  None,        // no menu: the tap opens the member's page
  Appoint,     // remove, make vice-president, view
  Dismiss,     // remove, take the vice-presidency back, view
  RemoveOnly,  // remove, view
};

// `viewerRole` is the group's `role` (1 president, 2 vice-president); `memberType` the
// member's office (1 president, 2 vice-president, anything else a plain member).
ZQLGMemberMenuKind lgMemberMenuKind(quint64 viewerRole, quint64 memberType, bool ownRow);

// The menu's texts in button order; each list names its own last item ("查看详情",
// "查看主页"). None gives no item.
QStringList lgMemberMenuItems(ZQLGMemberMenuKind kind, const QString& viewTitle);

enum class ZQLGMemberAction { Remove, Appoint, Dismiss, View };

// The action behind the button `index` of a menu of `itemCount` items shown on a member of
// office `memberType`: the first button removes; the middle one of three appoints, or
// dismisses a vice-president; any other button views the member.
ZQLGMemberAction lgMemberMenuAction(int itemCount, qint64 index, quint64 memberType);

// Where the members page shows the menu for a row: `direction` 1 hangs its pointer down
// (the menu above the row), 0 points up (below it); `y` is in the page's coordinates, the
// window's y being 64 more.
struct ZQLGMenuPlacement {
  int direction = 0;
  double y = 0;
  bool operator==(const ZQLGMenuPlacement&) const = default;
};

// `top` is the row's top in the page (T), `rowHeight` its height and `pageHeight` the
// page's height (H).
ZQLGMenuPlacement lgMemberMenuPlacement(double top, double rowHeight, double pageHeight);

// A menu `menuHeight` high beside a row so that it hides none of the row, all in window
// coordinates (`y` too): above the row, pointing down at its top edge, when the visible area
// `area` has room there; else below it, pointing up at its bottom edge. Nothing when the row
// is out of sight or neither side has room; the lists then fall back on the placement above.
std::optional<ZQLGMenuPlacement> lgMenuBesideRow(const QRectF& row, const QRectF& area, double menuHeight);

}  // namespace zq
