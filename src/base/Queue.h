#pragma once
// A first-in-first-out queue over a list: index 0 is the head, the end the tail.
#include <QList>
#include <optional>

namespace zq::Queue {

template <typename T>
void enqueue(QList<T>& list, T value) {
  list.append(std::move(value));
}

// Removes and returns the head; nothing when empty.
template <typename T>
std::optional<T> dequeue(QList<T>& list) {
  if (list.isEmpty()) return std::nullopt;
  return list.takeFirst();
}

template <typename T>
std::optional<T> peek(const QList<T>& list) {
  if (list.isEmpty()) return std::nullopt;
  return list.first();
}

}  // namespace zq::Queue
