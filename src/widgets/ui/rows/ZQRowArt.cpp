#include "widgets/ui/rows/ZQRowArt.h"

#include "platform/ui/ImageStore.h"

#include <QColor>

namespace zq {

void registerRowArt() {
  static bool done = false;
  if (done) return;
  done = true;
  using ui::ImageStore;
  ImageStore::registerPlaceholder(QStringLiteral("choose"), QSizeF(16, 16), QColor(200, 200, 200));
  ImageStore::registerPlaceholder(QStringLiteral("pitchon"), QSizeF(16, 16), QColor(37, 191, 160));
  ImageStore::registerPlaceholder(QStringLiteral("check"), QSizeF(14, 11), QColor(37, 191, 160));
  ImageStore::registerPlaceholder(QStringLiteral("star_level_red"), QSizeF(11, 10), QColor(245, 80, 60));
  ImageStore::registerPlaceholder(QStringLiteral("star_level_gray"), QSizeF(11, 10), QColor(210, 210, 210));
  ImageStore::registerPlaceholder(QStringLiteral("star_grade"), QSizeF(11, 10), QColor(243, 156, 17));
  ImageStore::registerPlaceholder(QStringLiteral("star_grade_gray"), QSizeF(11, 10), QColor(210, 210, 210));
  ImageStore::registerPlaceholder(QStringLiteral("enter2"), QSizeF(8, 14), QColor(168, 168, 168));
}

}  // namespace zq
