#include "search/ui/ZQSearchArt.h"

#include <QColor>

#include "platform/ui/ImageStore.h"

namespace zq {

void registerSearchArt() {
  static bool done = false;
  if (done) return;
  done = true;
  using ui::ImageStore;
  ImageStore::registerPlaceholder(QStringLiteral("keywordbg"), QSizeF(32, 28), QColor(37, 191, 160));
  ImageStore::registerPlaceholder(QStringLiteral("temperature"), QSizeF(10, 16), QColor(243, 156, 17));
  ImageStore::registerPlaceholder(QStringLiteral("searchHistory"), QSizeF(14, 14), QColor(171, 171, 171));
  ImageStore::registerPlaceholder(QStringLiteral("sHistoryDelete"), QSizeF(12, 12), QColor(200, 200, 200));
  ImageStore::registerPlaceholder(QStringLiteral("into"), QSizeF(8, 14), QColor(200, 200, 200));
}

}  // namespace zq
