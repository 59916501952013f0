#include "pay/ui/ZQVipRights.h"

#include <QLoggingCategory>
#include <QUrl>
#include <QVariant>

#include "account/ZQUserManager.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"
#include "platform/ui/ImageStore.h"

Q_LOGGING_CATEGORY(lcVipRights, "zq.pay.rights")

namespace zq {

QList<ZQVipRight> loadVipRights(const QString& fileName) {
  QList<ZQVipRight> rights;
  QString error;
  const auto root = plist::readFile(Paths::resource(fileName), &error);
  if (!root || root->typeId() != QMetaType::QVariantList) {
    qCWarning(lcVipRights) << "no privilege list:" << (root ? QStringLiteral("not a list") : error);
    return rights;
  }
  for (const QVariant& entry : root->toList()) {
    if (entry.typeId() != QMetaType::QVariantMap) continue;
    const QVariantMap map = entry.toMap();
    ZQVipRight right;
    right.name = map.value(QStringLiteral("name")).toString();
    right.webcode = map.value(QStringLiteral("webcode")).toString();
    for (const QVariant& icon : map.value(QStringLiteral("icons")).toList())
      if (icon.typeId() == QMetaType::QString) right.icons << icon.toString();
    rights << right;
  }
  return rights;
}

QString vipRightWebAddress(const QString& webcode) {
  // A token may hold "+", "/" and "=", which a query would read otherwise.
  const QString token = QString::fromLatin1(QUrl::toPercentEncoding(ZQUserManager::shareUserManager().token()));
  return QStringLiteral("%1/h5/help/%2?token=%3").arg(Config::value(QStringLiteral("host.mobileWeb")), webcode, token);
}

void registerVipArt() {
  static const bool done = [] {
    const QColor gold(227, 179, 86), light(250, 236, 206);
    for (int i = 1; i <= 8; ++i) {
      ui::ImageStore::registerPlaceholder(QStringLiteral("vip_right_%1").arg(i), QSizeF(45, 45), gold);
      // The sheet's tiles are 85 high with their icon 18 from the top: a smaller icon leaves
      // room for the title.
      ui::ImageStore::registerPlaceholder(QStringLiteral("vip_right_%1_dark").arg(i), QSizeF(30, 30), light);
    }
    ui::ImageStore::registerPlaceholder(QStringLiteral("pic_popup_bg_reward_encourage"), QSizeF(304, 230),
                                        QColor(255, 255, 255));
    ui::ImageStore::registerPlaceholder(QStringLiteral("icon_close_popup_reward_encourage"), QSizeF(22, 22),
                                        QColor(171, 171, 171));
    return true;
  }();
  Q_UNUSED(done);
}

}  // namespace zq
