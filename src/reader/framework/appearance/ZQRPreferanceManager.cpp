/*
 * Reads and writes three integer settings through one pair of helpers, so each accessor only picks
 * a key. No value is cached or range-checked, and a stored 0 looks the same as an absent one.
 */
#include "reader/framework/appearance/ZQRPreferanceManager.h"

#include <QVariant>
#include <cmath>

#include "platform/foundation/UserDefaults.h"

namespace zq {

namespace {

// The stored type is checked before conversion, so text such as "18" gives 0 although QVariant
// could convert it.
qint64 zqrPreferenceNumber(const char* key) {
  const std::optional<QVariant> value = UserDefaults::standard().objectForKey(QString::fromLatin1(key));
  if (!value) return 0;
  switch (value->typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return value->toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = value->toDouble();
      // Whole part, as the number's integer value reads; nothing outside the range.
      if (!std::isfinite(d) || d > 9.0e18 || d < -9.0e18) return 0;
      // The cast drops the fraction towards zero: 18.9 gives 18 and -2.7 gives -2. The bounds
      // above lie just inside the 64-bit range, about 9.22e18, because casting a value beyond it
      // is undefined.
      return qint64(d);
    }
    default:
      return 0;
  }
}

// Synchronising follows the set, so the new number is included.
void zqrPreferenceStore(const char* key, qint64 number) {
  UserDefaults& defaults = UserDefaults::standard();
  defaults.setInteger(number, QString::fromLatin1(key));
  defaults.synchronize();
}

}  // namespace

qint64 ZQRPreferanceManager::visibleMode() { return zqrPreferenceNumber(kZQRReaderDisplayVisibleKey); }
void ZQRPreferanceManager::setVisibleMode(qint64 mode) { zqrPreferenceStore(kZQRReaderDisplayVisibleKey, mode); }

qint64 ZQRPreferanceManager::readerDisplayBackgrounColorIndex() {
  return zqrPreferenceNumber(kZQRDisplayBackgroundColorKey);
}
void ZQRPreferanceManager::setReaderDisplayBackgroundColorIndex(qint64 index) {
  zqrPreferenceStore(kZQRDisplayBackgroundColorKey, index);
}

qint64 ZQRPreferanceManager::readerDisplayTextSize() { return zqrPreferenceNumber(kZQRDisplayTextSizeKey); }
void ZQRPreferanceManager::setReaderDisplayTextSize(qint64 size) { zqrPreferenceStore(kZQRDisplayTextSizeKey, size); }

}  // namespace zq
