#pragma once
// The shapes of list replies shared by several record parsers: each runs `fill` on a new
// record for every object element of the reply's "list" (or of a bare array; elements of
// another kind are skipped), and they differ only in what a reply of the wrong shape gives.
#include "models/ReplyReading.h"
#include "models/ZQBaseModel.h"

namespace zq::read {

namespace detail {
template <class T, class Fill>
ZQList<T> fillAll(const QJsonArray& elements, Fill& fill) {
  ZQList<T> records;
  records.reserve(elements.size());
  for (const QJsonValue& element : elements) {
    if (!element.isObject()) continue;
    auto record = std::make_shared<T>();
    fill(*record, element.toObject());
    records.append(std::move(record));
  }
  return records;
}
}  // namespace detail

// Not an object: empty list. "list" missing, null or not an array: no result.
template <class T, class Fill>
ZQOptionalList<T> listOrEmptyForNonObject(const QJsonValue& reply, Fill fill) {
  const auto o = object(reply);
  if (!o) return ZQList<T>();
  const auto list = array(*o, QLatin1String("list"));
  if (!list) return std::nullopt;
  return detail::fillAll<T>(*list, fill);
}

// Not an object: no result. "list" missing, null, not an array or empty: empty list.
template <class T, class Fill>
ZQOptionalList<T> listOrNoneForNonObject(const QJsonValue& reply, Fill fill) {
  const auto o = object(reply);
  if (!o) return std::nullopt;
  const auto list = array(*o, QLatin1String("list"));
  if (!list) return ZQList<T>();
  return detail::fillAll<T>(*list, fill);
}

// No result unless the reply is an object whose `key` is a non-empty array.
template <class T, class Fill>
ZQOptionalList<T> listOrNone(const QJsonValue& reply, QLatin1String key, Fill fill) {
  const auto o = object(reply);
  if (!o) return std::nullopt;
  const auto list = array(*o, key);
  if (!list || list->isEmpty()) return std::nullopt;
  return detail::fillAll<T>(*list, fill);
}

// Not an array: no result.
template <class T, class Fill>
ZQOptionalList<T> listOfArray(const QJsonValue& value, Fill fill) {
  if (!value.isArray()) return std::nullopt;
  return detail::fillAll<T>(value.toArray(), fill);
}

}  // namespace zq::read
