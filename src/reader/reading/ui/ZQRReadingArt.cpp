/*
 * Fills the image store with the reading screen's icons and skin swatches under the names other
 * views look them up by. Views that need the art call `registerReadingArt` before their first
 * lookup; the first call does the work and later ones return at once.
 */
#include "reader/reading/ui/ZQRReadingArt.h"

#include <QPainter>

#include "platform/ui/ImageStore.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"
#include "reader/ui/ZQReaderArt.h"

namespace zq {

namespace {

// A skin swatch: the page colour in a circle with a hairline, and a ring in the reader's
// green when it is the chosen one.
ui::Image::Painter readingArtSwatch(const QColor& fill, bool selected) {
  // The colour and the flag are captured by value, because the painter runs later, when the
  // arguments are gone.
  return [fill, selected](QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    // For the 40-point image the ring's ellipse is 37 across and the disc 29. The inset of 1.5
    // leaves room for the outer half of the 2-point pen, which would otherwise be cut off at the
    // edge.
    const QRectF outer = r.adjusted(1.5, 1.5, -1.5, -1.5);
    if (selected) {
      p.setPen(QPen(QColor(0x1B, 0xBC, 0x9B), 2));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(outer);
    }
    p.setPen(QPen(QColor(0, 0, 0, 40), 1));
    p.setBrush(fill);
    p.drawEllipse(outer.adjusted(4, 4, -4, -4));
  };
}

}  // namespace

void registerReadingArt() {
  static bool done = false;
  if (done) return;
  done = true;
  registerReaderArt();
  using ui::ImageStore;
  const QColor day(0x92, 0x92, 0x92);
  const QColor night(0xBB, 0xBB, 0xBB);
  const QColor dim(0x66, 0x66, 0x66);
  ImageStore::registerIcons("reading", {
      // name                  glyph                    colour  w   h   em
      {"read-catalog-day",     "format_list_bulleted",  day,    24, 24, 22},
      {"read-catalog-night",   "format_list_bulleted",  night,  24, 24, 22},
      {"read-night-day",       "brightness_3",          day,    24, 24, 22},
      {"read-sun-night",       "wb_sunny",              night,  24, 24, 22},
      {"read-style-day",       "text_format",           day,    24, 24, 22},
      {"read-style-night",     "text_format",           night,  24, 24, 22},
      {"read-comment-day",     "chat_bubble_outline",   day,    24, 24, 21},
      {"read-comment-night",   "chat_bubble_outline",   night,  24, 24, 21},
      {"read-purse-day",       "account_balance_wallet", day,   24, 24, 22},
      {"read-purse-night",     "account_balance_wallet", night, 24, 24, 22},
      {"read-error",           "error_outline",         dim,    48, 48, 44},
  });
  // Read once, at the first registration: colours changed in the table afterwards do not reach the
  // swatches.
  const QList<QColor> skins = ZQRUIAppearance::defaultAppearance().bgColors();
  for (int i = 0; i < 5; ++i) {
    // A table with fewer than five colours gives white for the missing ones, so all five names
    // exist.
    const QColor fill = skins.value(i, Qt::white);
    ImageStore::registerDrawing("reading", QStringLiteral("read-skin-%1").arg(i), QSizeF(40, 40),
                                readingArtSwatch(fill, false));
    // The name has to match the one the style panel builds from the index and "-selected".
    ImageStore::registerDrawing("reading", QStringLiteral("read-skin-%1-selected").arg(i), QSizeF(40, 40),
                                readingArtSwatch(fill, true));
  }
}

}  // namespace zq
