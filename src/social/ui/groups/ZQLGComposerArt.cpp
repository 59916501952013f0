#include "social/ui/groups/ZQLGComposerArt.h"

#include <QColor>
#include <QPainter>
#include <QPen>

#include "platform/ui/IconFont.h"
#include "platform/ui/ImageStore.h"
#include "social/ui/share/ZQShareArt.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

void registerLGComposerArt() {
  static const bool done = [] {
    // "loading_cover" and "wifi_home" are the common table's, the share bar's buttons the
    // share table's.
    registerCommonArt();
    registerShareArt();
    using ui::Backing;
    using ui::ImageStore;
    using namespace art;
    const QColor grey(160, 160, 160);
    ImageStore::registerIcons("lgcomposer", {
        // name                 glyph     colour         w   h   em  backing
        {"book_delete",         "cancel", grey,          30, 30, 22},
        {"book_delete_click",   "cancel", pressed(grey), 30, 30, 22},
        {"close_button",        "close",  kWhite,        34, 34, 16, Backing::Circle, QColor(0, 0, 0, 150)},
    });
    // The empty card's cover: a dashed square with a plus, the size of a cover.
    ImageStore::registerDrawing("lgcomposer", QStringLiteral("add_book_button"), QSizeF(50, 50),
                                [](QPainter& p, const QRectF& r) {
                                  p.setRenderHint(QPainter::Antialiasing);
                                  p.fillRect(r, Qt::white);
                                  QPen pen(QColor(190, 190, 190), std::max(1.0, r.width() / 50));
                                  pen.setStyle(Qt::DashLine);
                                  p.setPen(pen);
                                  p.drawRect(r.adjusted(pen.widthF() / 2, pen.widthF() / 2, -pen.widthF() / 2,
                                                        -pen.widthF() / 2));
                                  ui::IconFont::draw(p, QStringLiteral("add"), r, r.width() * 0.55,
                                                     QColor(190, 190, 190));
                                });
    return true;
  }();
  (void)done;
}

}  // namespace zq
