#pragma once
// A map of bounded size: when full, inserting drops the least recently used entry. A
// lookup that finds its key makes that entry the most recently used. Not thread-safe;
// an owner shared between threads holds its own lock around it. Keys need a std::hash
// (for Qt types such as QString, <QHash> provides it).
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace zq {

template <typename Key, typename Value, typename Hash = std::hash<Key>>
class LruCache {
 public:
  explicit LruCache(std::size_t capacity) : m_capacity(capacity) {}
  LruCache(const LruCache&) = delete;
  LruCache& operator=(const LruCache&) = delete;

  // The value kept for `key`, now the most recently used; null when there is none. The
  // pointer is valid until the next insert or clear.
  const Value* find(const Key& key) {
    const auto it = m_index.find(key);
    if (it == m_index.end()) return nullptr;
    m_entries.splice(m_entries.begin(), m_entries, it->second);
    return &it->second->second;
  }

  // Keeps `value` for `key` (replacing what was kept) as the most recently used entry.
  void insert(const Key& key, Value value) {
    if (const auto it = m_index.find(key); it != m_index.end()) {
      it->second->second = std::move(value);
      m_entries.splice(m_entries.begin(), m_entries, it->second);
      return;
    }
    m_entries.emplace_front(key, std::move(value));
    m_index.emplace(key, m_entries.begin());
    while (m_entries.size() > m_capacity) {
      m_index.erase(m_entries.back().first);
      m_entries.pop_back();
    }
  }

  void clear() {
    m_index.clear();
    m_entries.clear();
  }
  std::size_t size() const { return m_entries.size(); }
  std::size_t capacity() const { return m_capacity; }

 private:
  using Entries = std::list<std::pair<Key, Value>>;  // most recently used first
  std::size_t m_capacity;
  Entries m_entries;
  std::unordered_map<Key, typename Entries::iterator, Hash> m_index;
};

}  // namespace zq
