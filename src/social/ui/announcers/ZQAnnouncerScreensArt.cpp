#include "social/ui/announcers/ZQAnnouncerScreensArt.h"

#include <QColor>

#include "platform/ui/ImageStore.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

void registerAnnouncerScreensArt() {
  static bool done = false;
  if (done) return;
  done = true;
  // The follow marks, avatars and placeholders of the rows and cards.
  registerListenCollectionArt();
  // The chooser's enter button: a green capsule, darker while pressed; stretched
  // sideways, so it is drawn at the size it is shown.
  ui::ImageStore::registerFaces("announcer", {
      {"enterbtn2", 280, 40, style::kThemeGreen, ui::kCapsule},
      {"enterbtn2_cover", 280, 40, QColor(27, 150, 126), ui::kCapsule},
  });
}

}  // namespace zq
