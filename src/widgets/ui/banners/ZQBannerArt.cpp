#include "widgets/ui/banners/ZQBannerArt.h"

#include "platform/ui/ImageStore.h"

#include <QColor>

namespace zq {

void registerBannerArt() {
  static bool done = false;
  if (done) return;
  done = true;
  using ui::ImageStore;
  ImageStore::registerPlaceholder(QStringLiteral("page_index_gray"), QSizeF(6, 6), QColor(190, 190, 190));
  ImageStore::registerPlaceholder(QStringLiteral("page_index_white"), QSizeF(6, 6), QColor(255, 255, 255));
  ImageStore::registerPlaceholder(QStringLiteral("banner_tag"), QSizeF(56, 22), QColor(37, 191, 160));
  ImageStore::registerPlaceholder(QStringLiteral("banner_small_tag"), QSizeF(42, 22), QColor(243, 156, 17));
  ImageStore::registerPlaceholder(QStringLiteral("banner_spacial_tag"), QSizeF(42, 22), QColor(90, 120, 220));
  ImageStore::registerPlaceholder(QStringLiteral("banner_bg_720x333"), QSizeF(360, 166.5), QColor(228, 228, 234));
  ImageStore::registerPlaceholder(QStringLiteral("banner_bg_720x238"), QSizeF(360, 119), QColor(236, 232, 224));
}

}  // namespace zq
