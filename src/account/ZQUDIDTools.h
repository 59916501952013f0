#pragma once
// The identifier of this device that the client shows the service: the advertising
// identifier, or a simulated one when ad tracking is limited on system 10.0 and later.
// A copy is mirrored into the secure item store; nothing is kept in memory.
#include <QString>
#include <optional>

namespace zq {

class ZQUDIDTools {
 public:
  // The freshly worked-out identifier; the stored copy is rewritten when it differs.
  static QString UDID();
  // A freshly worked-out identifier, ignoring the stored copy.
  static QString _UDID_iOS7();
  static std::optional<QString> getUDIDFromKeyChain();
  static bool settUDIDToKeyChain(const QString& udid);
  static bool updateUDIDInKeyChain(const QString& udid);
};

}  // namespace zq
