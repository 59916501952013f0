#pragma once
// Whether more than a number of seconds has passed since the last accepted time for a key.
// The stamps (seconds since 1970) live in the user-defaults store under the caller's key,
// so the answer survives restarts; callers choose distinctive keys. Main thread only.
#include <QString>

class QObject;

class IntervalTool {
 public:
  // With a stamp: true (and, when `needUpdateTime`, a new stamp written at once) when
  // now − stamp > seconds, else false. Without one: the stamp is written when
  // `needUpdateTime`, and the answer is `activeFirst`.
  static bool checkIfOverTimeInSeconds(qint64 seconds, const QString& key, bool needUpdateTime = true,
                                       bool activeFirst = true);
  // Once a day.
  static bool checkIfOverTimeForKey(const QString& key);
  // Once a day per class and operation: the key is the object's class name followed by `operation`.
  static bool checkIfOverTimeForSel(const QString& operation, const QObject* object);
  static bool ifSetOverTimeForKey(const QString& key);
  static void resetOverTimeForKey(const QString& key);
};
