#pragma once
// Drawing the view tree with QPainter at a pixel scale: one view (and its subtree), or
// the whole screen with every visible window (and the status bar), headless or on screen.
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <optional>

class QPainter;

namespace zq::ui {

class View;

// Draws `view`'s subtree into `painter`, whose transform maps `view`'s superview
// coordinates (points) to the device. Presentation values are used.
void drawViewTree(QPainter& painter, View* view);

// Whether what drawViewTree draws now lies inside a clip by a path (a rounded view, a
// mask), whose soft edge blends with the antialiased edges drawn under it.
bool drawingInsidePathClip();

// `view` alone at its bounds size, in pixels = points × `scale`.
QImage renderView(View* view, double scale, bool opaque = false);
// The view's bounds drawn into an image of `size` points (the snapshot helper).
QImage snapshot(View* view, const QSizeF& size, double scale, bool opaque);
// Every visible window by level, as the screen shows it, over `ground` where no window
// draws; the status bar optionally.
QImage renderScreen(double scale, bool withStatusBar = true, const QColor& ground = Qt::black);
// The same, into `image`, whose pixels are reused when it has the screen's size (a window
// drawing frame after frame makes no new picture for each).
// With `only` (device pixels), the rest of `image` is taken to show the screen as it is, and
// only that part is drawn again.
// What a window drawing frame after frame keeps for frames that only motion asks for: the
// pixels of the part it draws as they lie under the one view whose clip holds all the
// motion (a marquee's strip), before that view draws. While only that motion changes the
// screen, those pixels are the same from frame to frame: a frame drawn with them puts them
// back and draws that view and what lies over it, and nothing under it again.
struct KeptUnderlay {
  QPointer<QObject> holder;  // the view whose clip held the motion of the last frame
  QRect part;                // the part of the screen (device pixels) `pixels` cover
  QImage pixels;             // null until kept
};
// With `keep`, a frame that draws only a part puts back what it finds kept there for that
// part instead of drawing what lies under the holder, or keeps it for the next frame; any
// frame notes the holder of the motion it shows. The caller clears `keep.pixels` when
// anything but that motion changed.
void renderScreenInto(QImage& image, double scale, bool withStatusBar = true, const QColor& ground = Qt::black,
                      const QRect* only = nullptr, KeptUnderlay* keep = nullptr);
// Draws the screen into `painter`, which maps points to the device; with `visible` (in
// points), only the views that reach it.
void drawScreen(QPainter& painter, bool withStatusBar, const QRectF* visible = nullptr);
// Whether the last screen drawn (drawScreen, renderScreen) showed something that moves
// on its own: a running view animation, or a layer animation whose time moves (not
// paused), on a view or layer it drew or on a subview it left out as lying outside the
// clips (whose animation may bring it in). What animates on a hidden, covered or
// detached view, or on a paused layer, does not count: the next frame would show the
// same picture.
bool screenMoves();
// Where that motion can show, in device pixels of the screen: an empty rect when nothing
// moves, std::nullopt when it can reach anywhere (a moving view that no view clips). The
// views it lies in clip it, so while nothing else changes the next frame differs from the
// last only there.
std::optional<QRect> screenMotionArea();
// How long, in seconds of the clock, that motion takes to move anything by a device pixel:
// a view that only turns at a steady rate (a record's disc) moves its rim by one in
// 1 / (rate × radius), one that only slides along an axis at a steady rate (a marquee's
// text) moves by one in 1 / rate; any other motion may at every frame (0). HUGE_VAL when
// nothing moves.
double screenMotionStep();
// Whether the last screen drawn held a view that reads what lies under it (a blur): what
// it shows around a changed part depends on pixels outside that part.
bool screenReadsBackdrop();
// Lays out the windows drawScreen draws, without drawing them.
void layoutScreen();
bool savePng(const QImage& image, const QString& path);
// Blurs `image` in place (an approximately Gaussian blur of `radius` pixels).
void blurImage(QImage& image, int radius);

}  // namespace zq::ui
