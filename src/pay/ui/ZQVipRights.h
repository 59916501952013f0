#pragma once
// The membership privileges shown as rows of icons ("VipRightDataSource.plist" in the
// resources, in display order), the address of a privilege's help page, and the
// placeholder art of the membership screens.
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

// Placeholder art for the privilege icons and the prompt's card; idempotent.
void registerVipArt();

}  // namespace zq
