/*
 * Inserts present values; a key already in the dictionary gets its value replaced.
 */
#include "base/Add.h"

namespace zq {

void addObject(QVariantMap& dictionary, const QVariant& value, const QString& key) {
  if (!value.isValid() || key.isNull()) return;
  dictionary.insert(key, value);
}

}  // namespace zq
