/*
 * Compares the current time with a stamp kept under a key in the standard user defaults. The daily
 * checks only choose the key and the period, then use the general check, so all methods work on
 * the same stored entries.
 */
#include "base/IntervalTool.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"

#include <QObject>

bool IntervalTool::checkIfOverTimeInSeconds(qint64 seconds, const QString& key, bool needUpdateTime,
                                            bool activeFirst) {
  zq::UserDefaults& defaults = zq::UserDefaults::standard();
  const double now = zq::Clock::current()->nowSeconds();
  const auto store = [&] {
    defaults.setDouble(now, key);
    defaults.synchronize();
  };
  if (defaults.contains(key)) {
    // The comparison is strict: at 60 seconds, a stamp exactly 60 seconds old is not over time. A
    // false answer leaves the stamp untouched, so frequent calls do not postpone the next true.
    if (now - defaults.doubleForKey(key) > static_cast<double>(seconds)) {
      if (needUpdateTime) store();
      return true;
    }
    return false;
  }
  if (needUpdateTime) store();
  return activeFirst;
}

bool IntervalTool::checkIfOverTimeForKey(const QString& key) { return checkIfOverTimeInSeconds(86400, key, true, true); }

bool IntervalTool::checkIfOverTimeForSel(const QString& operation, const QObject* object) {
  // Without an object the key is the operation alone.
  const QString className = object ? QString::fromLatin1(object->metaObject()->className()) : QString();
  return checkIfOverTimeForKey(className + operation);
}

bool IntervalTool::ifSetOverTimeForKey(const QString& key) { return zq::UserDefaults::standard().contains(key); }

void IntervalTool::resetOverTimeForKey(const QString& key) {
  zq::UserDefaults& defaults = zq::UserDefaults::standard();
  defaults.removeObjectForKey(key);
  defaults.synchronize();
}
