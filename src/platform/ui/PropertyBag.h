#pragma once
// Values that other code attaches to a view or controller under a key it owns (in place
// of run-time associated objects). Typed on read: a value read as another type is absent.
#include <any>
#include <map>
#include <string>

namespace zq::ui {

class PropertyBag {
 public:
  template <typename T>
  void set(const std::string& key, T value) {
    m_values[key] = std::move(value);
  }
  // The value under `key` if it holds a T, else nullptr.
  template <typename T>
  const T* get(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : std::any_cast<T>(&it->second);
  }
  template <typename T>
  T value(const std::string& key, T fallback = T()) const {
    const T* v = get<T>(key);
    return v ? *v : fallback;
  }
  bool contains(const std::string& key) const { return m_values.count(key) != 0; }
  void remove(const std::string& key) { m_values.erase(key); }

 private:
  std::map<std::string, std::any> m_values;
};

}  // namespace zq::ui
