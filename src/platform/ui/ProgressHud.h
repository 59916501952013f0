#pragma once
// The progress HUD: a black 0.8 box with white content in the frontmost normal-level
// window, brought to the front on every show. Masks: none (touches pass), clear
// (touches blocked, no dim), black (touches blocked, dim 0.5); a show that names no mask
// takes the process-wide default (none until set), a message shown over a visible HUD
// keeps its mask. Success, error, info and
// image messages close by themselves after clamp(0.5 + 0.06 × characters, 1.5, 5) s; a
// new text replaces the current one; "\n" breaks lines. The box is centred in the part of
// the window the on-screen keyboard leaves free, and follows the keyboard while it shows.
#include "platform/ui/Image.h"

#include <QString>
#include <functional>
#include <optional>

namespace zq::ui {

class View;

class ProgressHud {
 public:
  enum class MaskType { None, Clear, Black };
  enum class Kind { Status, Success, Error, Info, Image };

  static void show(const QString& status = QString(), std::optional<MaskType> mask = std::nullopt);
  static void setDefaultMaskType(MaskType mask);
  static MaskType defaultMaskType();
  static void showSuccess(const QString& text);
  static void showError(const QString& text);
  static void showInfo(const QString& text);
  static void showImage(const Image& image, const QString& text);
  static void dismiss();
  static bool isVisible();
  static QString text();
  static Kind kind();
  static MaskType maskType();
  // The HUD's overlay (covering its window) while visible, else null.
  static View* overlayView();
  // How long a message of `text` stays, in seconds.
  static double displayDuration(const QString& text);

  // What the HUD did: shown (with its text, kind and mask) or dismissed. An observer hears
  // a HUD that shows and hides between two looks at `isVisible()`.
  struct Change {
    bool shown = false;
    QString text;
    Kind kind = Kind::Status;
    MaskType mask = MaskType::None;
  };
  using Observer = std::function<void(const Change&)>;
  // One observer at a time; an empty one removes it.
  static void setObserver(Observer observer);
};

}  // namespace zq::ui
