#include "pay/ui/ZQVipRights.h"

#include <QLoggingCategory>
#include <QUrl>
#include <QVariant>

#include "account/ZQUserManager.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"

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

}  // namespace zq
