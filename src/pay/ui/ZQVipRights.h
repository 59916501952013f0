#pragma once
// The membership privileges shown as rows of icons ("VipRightDataSource.plist" in the
// resources, in display order) and the address of a privilege's help page. The icons
// they name are drawn by the membership art table (ZQVipZoneArt).
#include <QList>
#include <QString>
#include <QStringList>

namespace zq {

struct ZQVipRight {
  QString name;
  QStringList icons;  // first: on light rows; last: on the quick purchase sheet
  QString webcode;
};

// The privileges; empty when the list is missing or unreadable (entries that are not
// dictionaries are skipped).
QList<ZQVipRight> loadVipRights(const QString& fileName = QStringLiteral("VipRightDataSource.plist"));

// "<mobile web host>/h5/help/<webcode>?token=<the active user's token, percent-encoded>".
QString vipRightWebAddress(const QString& webcode);

}  // namespace zq
