#include "base/ZQObjEnhance.h"

#include <QByteArray>
#include <QObject>
#include <QVariant>

namespace zq {

namespace {

QByteArray markName(const void* key) {
  return QByteArrayLiteral("_zq_once_") + QByteArray::number(reinterpret_cast<quintptr>(key), 16);
}

}  // namespace

void objEnhance_ExecuteOnce(QObject* object, const std::function<void()>& callback, const void* key) {
  if (!object || !callback) return;
  const QByteArray name = markName(key);
  if (object->property(name.constData()).isValid()) return;
  object->setProperty(name.constData(), true);
  callback();
}

void objEnhance_ExecuteOnce(QObject* object, const std::function<void()>& callback) {
  static const char kFixedKey = 0;
  objEnhance_ExecuteOnce(object, callback, &kFixedKey);
}

}  // namespace zq
