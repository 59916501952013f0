#include "data/Cache.h"

#include "base/JSONParser.h"
#include "data/ZQSimpleDBCache.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace zq {

QString ObjectCache::cacheClassName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  QString name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
  const int colon = name.lastIndexOf(QStringLiteral("::"));
  return colon >= 0 ? name.mid(colon + 2) : name;
}

QString ObjectCache::cacheKey() const { return ZQSimpleDBCache::buildCacheKeyWithSeed(cacheClassName()); }

void ObjectCache::cacheDataWithJsonObject(const QJsonValue& value, const QString& key) const {
  if (value.isUndefined() || key.isNull()) return;
  const auto text = stringWithJSONObject(value);
  if (!text.value) return;
  ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey(key, *text.value);
}

std::optional<QJsonValue> ObjectCache::getObjectFromCacheWithKey(const QString& key) const {
  const QString text = ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey(key);
  if (text.isNull()) return std::nullopt;
  return JSONObject(text).value;
}

bool ObjectCache::checkCacheValid() const {
  return !ZQSimpleDBCache::shareSimpleDBCache().checkCacheIsExpiredWithKey(cacheKey(), cacheTime());
}

}  // namespace zq
