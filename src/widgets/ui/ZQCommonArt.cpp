/*
 * Builds painters for simple pictures and registers them, once per process, with the image store
 * under the area name "common". A factory draws nothing itself: it captures its arguments by
 * value, and the closure it returns draws later into whatever rectangle it is given. The painters'
 * glyph and text sizes are fractions of that rectangle, so other areas can reuse the factories for
 * pictures of other sizes.
 */
#include "widgets/ui/ZQCommonArt.h"

#include "platform/ui/IconFont.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/TextMetrics.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace zq {

namespace art {

QColor pressed(const QColor& c) { return c.darker(125); }

// Multiplies the alpha the colour already has, so a translucent colour stays fainter than a solid
// one: 0.5 becomes 0.175, 1 becomes 0.35.
QColor disabled(const QColor& c) {
  QColor d = c;
  d.setAlphaF(c.alphaF() * 0.35);
  return d;
}

ui::Image::Painter coverPlaceholder(const char* glyph, const QColor& fill) {
  // The glyph name is copied into a QString that the closure owns, so the painter does not depend
  // on the caller's pointer staying valid.
  const QString name = QString::fromUtf8(glyph);
  return [name, fill](QPainter& p, const QRectF& r) {
    p.fillRect(r, fill);
    const double side = std::min(r.width(), r.height());
    ui::IconFont::draw(p, name, r, side * 0.45, fill.darker(118));
  };
}

ui::Image::Painter avatarPlaceholder() {
  return [](QPainter& p, const QRectF& r) {
    const double side = std::min(r.width(), r.height());
    const QRectF disc(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    QPainterPath clip;
    clip.addEllipse(disc);
    p.save();
    // The glyph is almost as large as the disc and is shifted down by 12 percent, so without the
    // clip it could run past the disc's edge.
    p.setClipPath(clip);
    p.fillRect(disc, QColor(226, 226, 226));
    // The person stands on the disc's lower edge.
    ui::IconFont::draw(p, QStringLiteral("person"), disc.translated(0, side * 0.12), side * 0.95, QColor(180, 180, 180));
    p.restore();
  };
}

void drawText(QPainter& p, const QRectF& rect, const QString& text, double pointSize, const QColor& color, bool bold) {
  QFont font = ui::TextMetrics::shared().font(pointSize, bold);
  // The pixel size replaces the size the shared font came with. It is rounded and kept at 1 or
  // more, as Qt rejects a size of zero: 9.3 becomes 9, 0.4 becomes 1.
  font.setPixelSize(std::max(1, int(std::lround(pointSize))));
  p.save();
  p.setFont(font);
  p.setPen(color);
  p.drawText(rect, Qt::AlignCenter, text);
  p.restore();
}

ui::Image::Painter textMark(const QString& text, const QColor& color, bool filled) {
  return [text, color, filled](QPainter& p, const QRectF& r) {
    // Half a unit inwards on each side, so that the outline of width 1, which straddles its path,
    // stays inside the rectangle.
    const QRectF box = r.adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = std::min(3.0, box.height() / 2);
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    if (filled)
      p.fillPath(path, color);
    else
      p.strokePath(path, QPen(color, 1));
    // The text is limited by the height and by the width per character. "NEW" in 26 by 13 gives
    // the smaller of 8.06 and 6.93, drawn at 7 pixels; two characters in 32 by 15 give 9.3, drawn
    // at 9. An empty text counts as one character, which avoids a division by zero.
    drawText(p, r, text, std::min(r.height() * 0.62, r.width() / std::max<qsizetype>(1, text.size()) * 0.8),
             filled ? kWhite : color);
  };
}

ui::Image::Painter star(Star kind, const QColor& on, const QColor& off) {
  return [kind, on, off](QPainter& p, const QRectF& r) {
    const double em = std::min(r.width(), r.height()) * 1.2;
    ui::IconFont::draw(p, QStringLiteral("star"), r, em, kind == Star::Full ? on : off);
    // The whole star is already drawn in `off`; the same glyph in `on`, with the same rectangle
    // and size, lands exactly over its left half.
    if (kind == Star::Half) {
      p.save();
      p.setClipRect(QRectF(r.left(), r.top(), r.width() / 2, r.height()));
      ui::IconFont::draw(p, QStringLiteral("star"), r, em, on);
      p.restore();
    }
  };
}

ui::Image::Painter dotRing(int frame, int count, const QColor& color) {
  return [frame, count, color](QPainter& p, const QRectF& r) {
    const double side = std::min(r.width(), r.height());
    const double radius = side * 0.36, dot = side * (count > 10 ? 0.05 : 0.07);
    p.setPen(Qt::NoPen);
    for (int k = 0; k < count; ++k) {
      // Dot 0 sits at the top, and because y grows downwards the following dots go round
      // clockwise.
      const double a = 2 * M_PI * k / count - M_PI / 2;
      // How many steps ago the bright spot passed dot k. C++ keeps the sign of a negative
      // dividend, hence the added count: with 8 dots and frame 1, dot 0 has age 0 and dot 7 has
      // (-7 + 8) % 8 = 1.
      const int age = ((frame - 1 - k) % count + count) % count;
      QColor c = color;
      // The fade ends half-way round the ring: with 8 dots, ages 0 to 3 give 1, 0.75, 0.5 and
      // 0.25, and older dots stay at 0.12 of the colour's alpha.
      c.setAlphaF(color.alphaF() * std::max(0.12, 1.0 - age * 2.0 / count));
      p.setBrush(c);
      p.drawEllipse(QPointF(r.center().x() + radius * std::cos(a), r.center().y() + radius * std::sin(a)), dot, dot);
    }
  };
}

ui::Image::Painter bannerPlaceholder() {
  return [](QPainter& p, const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(236, 246, 243));
    g.setColorAt(1, QColor(214, 236, 230));
    p.fillRect(r, g);
    ui::IconFont::draw(p, QStringLiteral("headphones"), r, r.height() * 0.45, QColor(37, 191, 160, 70));
  };
}

}  // namespace art

void registerCommonArt() {
  // More than one area's table may call this; the flag turns each call after the first into a
  // plain return.
  static bool done = false;
  if (done) return;
  done = true;
  using ui::Backing;
  using ui::ImageStore;
  using namespace art;
  const QColor grey(190, 190, 190);
  ImageStore::registerIcons("common", {
      // name                      glyph                     colour        w   h   em
      {"into",                     "chevron_right",          kGrey,        8, 13, 16},
      {"more_icon",                "chevron_right",          kGrey,        8, 13, 16},
      {"pulldown",                 "keyboard_arrow_down",    grey,        14,  8, 16},
      {"pullup",                   "keyboard_arrow_up",      kGreen,      14,  8, 16},
      {"download_selected",        "check_circle",           kGreen,      22, 22},
      {"download_unselected",      "radio_button_unchecked", QColor(205, 205, 205), 22, 22},
      {"add_like",                 "favorite_border",        kWhite,      40, 40, 22, Backing::Circle, kGreen},
      // The no-network mark of the dark tip bars.
      {"wifi_home",                "wifi_off",               QColor(235, 235, 235), 18, 18},
      {"icon_close_popup_reward_encourage", "close",         QColor(150, 150, 150), 25, 25, 16, Backing::Circle,
                                                             QColor(255, 255, 255, 230)},
      // A row's delete button; the rows' marks of a book and of a programme.
      {"trash",                    "delete_outline",         QColor(135, 135, 135), 47, 44, 22},
      {"book_icon",                "menu_book",              QColor(90, 150, 230), 16, 16},
      {"album_icon",               "album",                  kOrange,     16, 16},
  });
  // The navigation bars' background: the bars' green, edge to edge.
  ImageStore::registerFaces("common", {{"nav_bar_bg", 375, 64, QColor(27, 188, 155)}});
  // Covers and pictures that have not loaded.
  ImageStore::registerDrawing("common", QStringLiteral("loading_cover"), QSizeF(84, 112), coverPlaceholder("menu_book"));
  ImageStore::registerDrawing("common", QStringLiteral("square_loading"), QSizeF(80, 80), coverPlaceholder("headphones"));
  ImageStore::registerDrawing("common", QStringLiteral("square_default"), QSizeF(80, 80), coverPlaceholder("headphones"));
  ImageStore::registerDrawing("common", QStringLiteral("default_head"), QSizeF(65, 65), avatarPlaceholder());
  ImageStore::registerDrawing("common", QStringLiteral("banner_bg_720x238"), QSizeF(360, 119), bannerPlaceholder());
  // The serial and finished marks of a book, filled so they read on any cover.
  ImageStore::registerDrawing("common", QStringLiteral("serialize"), QSizeF(32, 15), textMark(QStringLiteral("连载"), kGreen, true));
  ImageStore::registerDrawing("common", QStringLiteral("finish"), QSizeF(32, 15), textMark(QStringLiteral("完结"), kOrange, true));
  // The mark of something new (an updated book, a new member).
  ImageStore::registerDrawing("common", QStringLiteral("new_prompt"), QSizeF(26, 13),
                              textMark(QStringLiteral("NEW"), QColor(240, 80, 60), true));
  // The tip-encouragement pop-up's card (also the card of the VIP prompts and of the item
  // picker): their titles, rows and buttons lie on it, so nothing is drawn over the warmth.
  ImageStore::registerDrawing("common", QStringLiteral("pic_popup_bg_reward_encourage"), QSizeF(290, 297),
                              [](QPainter& p, const QRectF& r) {
                                QPainterPath card;
                                card.addRoundedRect(r, 10, 10);
                                // Runs from top to bottom only: on the 297 high card the warm tone
                                // has faded to nearly white about 134 below the top.
                                QLinearGradient g(r.topLeft(), r.bottomLeft());
                                g.setColorAt(0, QColor(255, 240, 214));
                                g.setColorAt(0.45, QColor(255, 252, 246));
                                g.setColorAt(1, kWhite);
                                p.fillPath(card, g);
                              });
}

}  // namespace zq
