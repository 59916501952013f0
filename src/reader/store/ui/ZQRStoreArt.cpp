#include "reader/store/ui/ZQRStoreArt.h"

#include <QColor>

#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

void registerReaderStoreArt() {
  static const bool done = [] {
    registerCommonArt();
    using ui::Backing;
    const QColor blue(0x6F, 0x9B, 0xF2), orange(0xF5, 0xAB, 0x44), sky(0x4F, 0xB3, 0xE8), pink(0xF2, 0x7A, 0x9E),
        green(0x25, 0xBF, 0xA0), red(0xF0, 0x5B, 0x4F);
    ui::ImageStore::registerIcons("readerstore", {
        // The entry row's buttons: a white glyph on a round coloured backing.
        // name            glyph            colour     w   h   em  backing          backing colour
        {"classification", "apps",          Qt::white, 44, 44, 0, Backing::Circle, blue},
        {"ranking",        "emoji_events",  Qt::white, 44, 44, 0, Backing::Circle, orange},
        {"boy",            "face",          Qt::white, 44, 44, 0, Backing::Circle, sky},
        {"girl",           "local_florist",       Qt::white, 44, 44, 0, Backing::Circle, pink},
        {"free",           "redeem",        Qt::white, 44, 44, 0, Backing::Circle, green},
        // The section headers' icons.
        {"hotbook",        "whatshot",      red,       18, 18},
        {"timelimit",      "timer",         green,     18, 18},
    });
    return true;
  }();
  (void)done;
}

}  // namespace zq
