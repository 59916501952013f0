/*
 * Registers drawn pictures for the comment action buttons in the "comment" table, so callers ask
 * for them by name. registerCommentArt walks a table of faces and, for each, stores two painters
 * made by commentArtBubble, one normal and one pressed. Nothing is painted at registration; the
 * painters run later with the rectangle they are to fill.
 */
#include "social/ui/comments/ZQCommentArt.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

namespace {

enum class CommentArtPointer { None, Down, Up };
// Taken out of the picture's height: a 45-point face with a pointer keeps a 36-point body, the
// same as the 36-point faces without one.
constexpr double kCommentArtPointerHeight = 9;
constexpr double kCommentArtPointerHalfWidth = 8;

// A dark rounded bubble, lighter when pressed, with a pointer at the middle of its lower
// or upper edge; the body leaves the pointer's 9 points free.
ui::Image::Painter commentArtBubble(CommentArtPointer pointer, bool pressed) {
  // Captured by value, because the painter outlives this call.
  return [pointer, pressed](QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = pressed ? QColor(88, 88, 88, 240) : QColor(40, 40, 40, 235);
    QRectF body = r;
    if (pointer == CommentArtPointer::Down) body.setBottom(r.bottom() - kCommentArtPointerHeight);
    if (pointer == CommentArtPointer::Up) body.setTop(r.top() + kCommentArtPointerHeight);
    QPainterPath path;
    path.addRoundedRect(body, 4, 4);
    if (pointer != CommentArtPointer::None) {
      const double cx = r.center().x();
      QPainterPath tip;
      if (pointer == CommentArtPointer::Down) {
        // The base sits half a point inside the body, so the two shapes overlap and join without a
        // seam. For a 122-point face at x 0 the base runs from 53 to 69 with the tip at 61.
        tip.moveTo(cx - kCommentArtPointerHalfWidth, body.bottom() - 0.5);
        tip.lineTo(cx, r.bottom());
        tip.lineTo(cx + kCommentArtPointerHalfWidth, body.bottom() - 0.5);
      } else {
        tip.moveTo(cx - kCommentArtPointerHalfWidth, body.top() + 0.5);
        tip.lineTo(cx, r.top());
        tip.lineTo(cx + kCommentArtPointerHalfWidth, body.top() + 0.5);
      }
      tip.closeSubpath();
      // The fill is translucent, so body and tip are merged and filled once; two fills would
      // darken the overlap.
      path = path.united(tip);
    }
    p.fillPath(path, fill);
  };
}

struct CommentArtFace {
  const char* normal;
  const char* pressed;
  double width, height;
  CommentArtPointer pointer;
};

}  // namespace

void registerCommentArt() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  // The names stand as the screens ask for them, odd spellings included.
  const CommentArtFace faces[] = {
      {"comment_reply", "comment_reply_highlighted", 81, 36, CommentArtPointer::None},
      {"comment_delete", "comment_delete_highlighted", 81, 36, CommentArtPointer::None},
      {"comment_inform", "comment_inform_highlighted", 81, 45, CommentArtPointer::Down},
      {"comment_inform_up", "comment_inform_highted_up", 81, 45, CommentArtPointer::Up},
      {"comment_reply_2", "comment_reply_2_highlighted", 122, 45, CommentArtPointer::Down},
      {"comment_reply_2_up", "comment_reply_2_up_highlighted", 122, 45, CommentArtPointer::Up},
      {"comment_inform_2", "comment_inform_2_highlighted", 122, 45, CommentArtPointer::Down},
      {"comment_inform_2_up", "commment_inform_2_up_highlighted", 122, 45, CommentArtPointer::Up},
      {"comment", "comment_hover", 150, 49, CommentArtPointer::Down},
      {"comment_up", "comment_up_hover", 150, 49, CommentArtPointer::Up},
  };
  // Both states share size and pointer, so a press changes only the shade.
  for (const CommentArtFace& f : faces) {
    ui::ImageStore::registerDrawing("comment", QString::fromLatin1(f.normal), QSizeF(f.width, f.height),
                                    commentArtBubble(f.pointer, false));
    ui::ImageStore::registerDrawing("comment", QString::fromLatin1(f.pressed), QSizeF(f.width, f.height),
                                    commentArtBubble(f.pointer, true));
  }
}

}  // namespace zq
