#pragma once
// A last-in-first-out stack over a list: its end is the top.
#include <QList>
#include <optional>

namespace zq::Stack {

template <typename T>
void push(QList<T>& list, T value) {
  list.append(std::move(value));
}

// Removes and returns the top; nothing when empty.
template <typename T>
std::optional<T> pop(QList<T>& list) {
  if (list.isEmpty()) return std::nullopt;
  return list.takeLast();
}

template <typename T>
std::optional<T> peek(const QList<T>& list) {
  if (list.isEmpty()) return std::nullopt;
  return list.last();
}

}  // namespace zq::Stack
