#pragma once
// What a user would see standing under the status bar's time and battery: the texts and
// pictures of the windows below the bar's level that reach into its band, as drawn (cut
// by their ancestors' clips) and not hidden under an opaque view drawn over them (a bar,
// whose fill reaches up under the status bar, or a screen presented over them). A screen
// shown as the app shows it has none: its bar, or the status view's inset, keeps its
// content below the band.
#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/foundation/Device.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace zq::test {

namespace understatusbar {

struct Drawn {
  ui::View* view;
  QRectF visible;  // in screen points, cut by the clipping ancestors and the screen
  bool opaque;     // covers `visible` with an opaque fill
  int end;         // index past this view's subtree in painting order
};

// Whether the view draws a text or a picture of its own (a button's title and image are
// its label and image view).
inline bool showsTextOrPicture(const ui::View* v) {
  if (auto* label = dynamic_cast<const ui::Label*>(v)) return !label->visibleText().trimmed().isEmpty();
  if (auto* field = dynamic_cast<const ui::TextField*>(v)) return !field->text().isEmpty() || !field->placeholder().isEmpty();
  if (auto* text = dynamic_cast<const ui::TextView*>(v)) return !text->visibleText().trimmed().isEmpty();
  if (auto* image = dynamic_cast<const ui::ImageView*>(v)) return !image->image().isNull();
  return false;
}

inline QString describe(const ui::View* v, const QRectF& at) {
  QString d = QString::fromLatin1(v->metaObject()->className());
  if (auto* image = dynamic_cast<const ui::ImageView*>(v))
    d += QLatin1Char(' ') + (image->image().name().isEmpty() ? QStringLiteral("(picture)") : image->image().name());
  else
    d += QStringLiteral(" \"%1\"").arg(v->visibleText().left(30));
  return d + QStringLiteral(" at (%1, %2, %3×%4)").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height());
}

// The screen as it is now (see shownUnderStatusBar).
inline QStringList collect() {
  if (ui::StatusBar::isHidden()) return {};
  const QRectF band = ui::StatusBar::frame();
  const auto& profile = Device::profile();
  const QRectF screen(0, 0, profile.width, profile.height);

  // Every shown view of the windows below the bar, in the order they are painted.
  std::vector<Drawn> drawn;
  std::function<void(ui::View*, QRectF, bool)> walk = [&](ui::View* v, QRectF clip, bool clipped) {
    if (v->isHidden() || v->alpha() <= 0.01) return;
    const QRectF frame = v->convertRectTo(v->bounds(), nullptr);
    QRectF visible = clipped ? frame.intersected(clip) : frame;
    visible = visible.intersected(screen);
    const qsizetype at = qsizetype(drawn.size());
    bool opaque = v->backgroundColor().isValid() && v->backgroundColor().alpha() == 255;
    if (auto* bar = dynamic_cast<ui::NavigationBar*>(v)) {
      // A bar's fill reaches up under the status bar.
      QRectF fill = frame.adjusted(0, -ui::StatusBar::height(), 0, 0);
      visible = (clipped ? fill.intersected(clip) : fill).intersected(screen);
      opaque = !bar->isTranslucent() || bar->barTintColor().isValid() || !bar->backgroundImage().isNull();
    }
    drawn.push_back({v, visible, opaque, 0});
    const QRectF inner = v->clipsToBounds() ? (clipped ? clip.intersected(frame) : frame) : clip;
    const bool innerClipped = clipped || v->clipsToBounds();
    for (ui::View* s : v->subviews()) walk(s, inner, innerClipped);
    drawn[size_t(at)].end = int(drawn.size());
  };
  for (ui::Window* w : ui::Window::stackedWindows())
    if (w->windowLevel() < ui::kWindowLevelStatusBar) walk(w, screen, true);

  // Views whose own alpha or an ancestor's lets what lies below show through do not cover.
  auto opaqueUpTheChain = [](const ui::View* v) {
    for (; v; v = v->superview())
      if (v->alpha() < 0.99) return false;
    return true;
  };
  QStringList shown;
  for (size_t i = 0; i < drawn.size(); ++i) {
    const Drawn& d = drawn[i];
    if (!showsTextOrPicture(d.view)) continue;
    const QRectF under = d.visible.intersected(band);
    if (under.width() <= 0 || under.height() <= 0) continue;
    bool covered = false;
    for (size_t j = size_t(d.end); j < drawn.size() && !covered; ++j)
      covered = drawn[j].opaque && drawn[j].visible.contains(under) && opaqueUpTheChain(drawn[j].view);
    if (!covered) shown << describe(d.view, d.visible);
  }
  return shown;
}

}  // namespace understatusbar

// The texts and pictures on screen that reach into the status bar's band, each as its class,
// text or picture name, and its visible frame in screen points; none when the bar is
// hidden. The driver is the test's: the screen is settled before it is read.
inline QStringList shownUnderStatusBar(ui::UiDriver& driver) {
  driver.settle();
  return understatusbar::collect();
}

}  // namespace zq::test
