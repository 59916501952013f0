#pragma once
// A delegate or data source a view holds without owning it. Given with an owner object,
// it reads as null once that owner is destroyed; given without one, whoever set it keeps
// it alive for as long as it is set.
#include <QObject>
#include <QPointer>

namespace zq::ui {

template <typename T>
class WeakDelegate {
 public:
  void set(T* object, QObject* owner) {
    m_object = object;
    m_hasOwner = owner != nullptr;
    m_owner = owner;
  }
  T* get() const { return m_hasOwner && !m_owner ? nullptr : m_object; }

 private:
  T* m_object = nullptr;
  bool m_hasOwner = false;
  QPointer<QObject> m_owner;
};

}  // namespace zq::ui
