#include "widgets/ui/dialogs/ZQDialogArt.h"

#include "platform/ui/ImageStore.h"

#include <QColor>

namespace zq {

void registerDialogArt() {
  static bool done = false;
  if (done) return;
  done = true;
  using ui::ImageStore;
  ImageStore::registerPlaceholder(QStringLiteral("wifi_home"), QSizeF(18, 14), QColor(230, 230, 230));
  ImageStore::registerPlaceholder(QStringLiteral("pic_popup_bg_reward_encourage"), QSizeF(290, 297),
                                  QColor(255, 250, 240));
  ImageStore::registerPlaceholder(QStringLiteral("icon_close_popup_reward_encourage"), QSizeF(25, 25),
                                  QColor(160, 160, 160));
  ImageStore::registerPlaceholder(QStringLiteral("chreckbox"), QSizeF(20, 20), QColor(220, 220, 220));
  ImageStore::registerPlaceholder(QStringLiteral("chreckbox_pre"), QSizeF(20, 20), QColor(243, 156, 17));
  ImageStore::registerPlaceholder(QStringLiteral("freeflow_alert_bg"), QSizeF(319, 340), QColor(255, 247, 232));
  ImageStore::registerPlaceholder(QStringLiteral("freeflow_alert_close"), QSizeF(30, 30), QColor(190, 190, 190));
}

}  // namespace zq
