#include "widgets/ui/segments/ZQSegmentBarArt.h"

#include "platform/ui/ImageStore.h"

#include <QColor>

namespace zq {

void registerSegmentBarArt() {
  static bool done = false;
  if (done) return;
  done = true;
  ui::ImageStore::registerPlaceholder(QStringLiteral("pulldown"), QSizeF(14, 8), QColor(160, 160, 160));
  ui::ImageStore::registerPlaceholder(QStringLiteral("pullup"), QSizeF(14, 8), QColor(37, 191, 160));
  ui::ImageStore::registerPlaceholder(QStringLiteral("seg_line"), QSizeF(1, 20), QColor(228, 228, 234));
  ui::ImageStore::registerPlaceholder(QStringLiteral("mask"), QSizeF(375, 24), QColor(236, 236, 236));
}

}  // namespace zq
