#include "app/ui/ZQTabbar.h"

namespace zq {

ZQTabbar::ZQTabbar(QObject* parent) : View(parent) {}

void ZQTabbar::setIsPlaying(bool playing) { m_isPlaying = playing; }

}  // namespace zq
