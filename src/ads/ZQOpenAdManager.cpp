#include "ads/ZQOpenAdManager.h"

#include "platform/foundation/UserDefaults.h"

#include <QString>

namespace zq {

ZQOpenAdManager& ZQOpenAdManager::shareInstance() {
  static ZQOpenAdManager manager;
  return manager;
}

void ZQOpenAdManager::recordAppTerminatedEvent() {
  auto& defaults = UserDefaults::standard();
  defaults.setInteger(1, QString::fromLatin1(kAdRecordAppTerminatedKey));
  defaults.synchronize();
}

}  // namespace zq
