#include "widgets/ui/segments/ZQSegmentArt.h"

#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

namespace zq {

void registerSegmentArt() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  using ui::ImageStore;
  using ui::kCapsule;
  const QColor normal(79, 79, 79), selected(45, 191, 162);
  // The pill behind the navigation bar's selected title (stretched between 16-point caps).
  ImageStore::registerFaces("segments", {{"nav_item_highlight", 40, 29, QColor(255, 255, 255, 64), kCapsule}});
  // The my-points page's two items, in their titles' colours.
  ImageStore::registerIcons("segments", {
      // name                      glyph         colour    w   h   em
      {"icon_redeem_task_list_u",  "assignment", normal,   18, 18, 18},
      {"icon_redeem_task_list_p",  "assignment", selected, 18, 18, 18},
      {"icon_redeem_redeem_u",     "redeem",     normal,   18, 18, 18},
      {"icon_redeem_redeem_p",     "redeem",     selected, 18, 18, 18},
  });
  // The book detail form's marker under the selected title: a small triangle pointing up.
  ImageStore::registerDrawing("segments", QStringLiteral("triangle_white"), QSizeF(15, 7),
                              [](QPainter& p, const QRectF& r) {
                                QPainterPath path;
                                path.moveTo(r.left(), r.bottom());
                                path.lineTo(r.center().x(), r.top());
                                path.lineTo(r.right(), r.bottom());
                                path.closeSubpath();
                                p.fillPath(path, art::kGreen);
                              });
}

}  // namespace zq
