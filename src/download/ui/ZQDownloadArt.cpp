#include "download/ui/ZQDownloadArt.h"

#include "detail/ui/ZQDetailArt.h"
#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

#include <QColor>

namespace zq {

void registerDownloadArt() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  using ui::ImageStore;
  using ui::kCapsule;
  using namespace art;
  // In the grey of the titles beside them.
  const QColor bar(135, 135, 135);
  ImageStore::registerIcons("download", {
      // name                           glyph             colour   w   h   em
      {"icon_delete_toolbar_chapters",  "delete_outline", bar,    20, 20, 22},
      {"icon_cancel_toolbar_chapters",  "close",          bar,    20, 20, 22},
  });
  // A downloading row's button behind its white title: pause while it runs, continue
  // once it is paused.
  ImageStore::registerFaces("download", {
      // name                            w   h   fill                radius
      {"download_rect_pause",           60, 26, kOrange,            kCapsule},
      {"download_rect_pause_highlight", 60, 26, pressed(kOrange),   kCapsule},
      {"download_continue",             60, 26, kGreen,             kCapsule},
      {"download_continue_highlight",   60, 26, pressed(kGreen),    kCapsule},
  });
  // The range chooser's corner mark beside its prompt.
  ImageStore::registerDrawing("download", QStringLiteral("pitch_on"), QSizeF(11, 11.5), chooserCornerMark(kOrange));
}

}  // namespace zq
