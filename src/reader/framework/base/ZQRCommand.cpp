#include "reader/framework/base/ZQRCommand.h"

namespace zq {

namespace {
const char* const kAttachedName = "zqr_command";
}

void ZQRCommand::attach(QObject* owner, ZQRCommand* command) {
  if (!owner) return;
  if (ZQRCommand* old = attached(owner); old && old != command) {
    old->setObjectName(QString());
    old->deleteLater();
  }
  if (command) {
    command->setParent(owner);
    command->setObjectName(QString::fromLatin1(kAttachedName));
  }
}

ZQRCommand* ZQRCommand::attached(const QObject* owner) {
  return owner ? owner->findChild<ZQRCommand*>(QString::fromLatin1(kAttachedName), Qt::FindDirectChildrenOnly)
               : nullptr;
}

}  // namespace zq
