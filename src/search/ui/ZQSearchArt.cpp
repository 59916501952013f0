#include "search/ui/ZQSearchArt.h"

#include <QColor>

#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

void registerSearchArt() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  using ui::ImageStore;
  using ui::kCapsule;
  using namespace art;
  // The history rows' mark and delete button are in the grey of the row's text.
  ImageStore::registerIcons("search", {
      // name             glyph        colour                 w   h   em
      {"temperature",     "whatshot",  kOrange,              10, 16, 15},
      {"searchHistory",   "history",   QColor(171, 171, 171), 14, 14, 16},
      {"sHistoryDelete",  "close",     QColor(200, 200, 200), 12, 12, 14},
  });
  // A hot keyword's chip behind its white title, drawn at the chip's size.
  ImageStore::registerFaces("search", {
      // name        w   h   fill    radius
      {"keywordbg",  32, 28, kGreen, kCapsule},
  });
}

}  // namespace zq
