#pragma once
// Observable properties (key-value observing of named values) and observable lists.
// Observers run synchronously on the setter's thread, after the value is stored, in
// registration order; an observer tied to an owner dies with it.
#include "platform/foundation/Dispatch.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace zq {

enum class ObserveOption {
  Changes = 0,          // only real changes (the default)
  Initial = 1,          // also report the current value at registration (old = new)
  EveryAssignment = 2,  // report every set, even of an equal value
};
using ObserveOptions = int;

// Handle of one observation; cancel() ends it early. Copies share the observation.
class Observation {
 public:
  Observation() = default;
  explicit Observation(std::shared_ptr<std::atomic<bool>> alive) : m_alive(std::move(alive)) {}
  void cancel() {
    if (m_alive) *m_alive = false;
  }
  bool isActive() const { return m_alive && *m_alive; }

 private:
  std::shared_ptr<std::atomic<bool>> m_alive;
};

namespace detail {

template <typename Handler>
struct ObserverEntry {
  bool hasOwner = false;
  QPointer<QObject> owner;
  int options = 0;
  Handler handler;
  std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
  bool live() const { return *alive && (!hasOwner || owner); }
};

template <typename Handler>
class ObserverList {
 public:
  using Entry = ObserverEntry<Handler>;
  std::shared_ptr<Entry> add(QObject* owner, Handler handler, int options) {
    auto e = std::make_shared<Entry>();
    e->hasOwner = owner != nullptr;
    e->owner = owner;
    e->options = options;
    e->handler = std::move(handler);
    std::lock_guard lock(m_mutex);
    std::erase_if(m_entries, [](const auto& x) { return !x->live(); });
    m_entries.push_back(e);
    return e;
  }
  std::vector<std::shared_ptr<Entry>> snapshot() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
  }
  void removeOwner(QObject* owner) {
    std::lock_guard lock(m_mutex);
    for (auto& e : m_entries)
      if (e->hasOwner && e->owner == owner) *e->alive = false;
    std::erase_if(m_entries, [](const auto& x) { return !x->live(); });
  }
  int count() const {
    std::lock_guard lock(m_mutex);
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const auto& x) { return x->live(); }));
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<std::shared_ptr<Entry>> m_entries;
};

}  // namespace detail

template <typename T>
class Observable {
 public:
  using Handler = std::function<void(const T& newValue, const T& oldValue)>;

  Observable() = default;
  explicit Observable(T value) : m_value(std::move(value)) {}
  Observable(const Observable&) = delete;
  Observable& operator=(const Observable&) = delete;

  const T& get() const { return m_value; }
  operator const T&() const { return m_value; }

  void set(T value) {
    T old = std::move(m_value);
    m_value = std::move(value);
    const bool changed = !(old == m_value);
    for (const auto& e : m_observers.snapshot()) {
      if (!e->live()) continue;
      if (changed || (e->options & int(ObserveOption::EveryAssignment))) e->handler(m_value, old);
    }
  }
  Observable& operator=(T value) {
    set(std::move(value));
    return *this;
  }
  void setSilently(T value) { m_value = std::move(value); }

  Observation observe(QObject* owner, Handler handler, ObserveOptions options = 0) {
    auto e = m_observers.add(owner, std::move(handler), options);
    if (options & int(ObserveOption::Initial)) e->handler(m_value, m_value);
    return Observation(e->alive);
  }
  void removeObserver(QObject* owner) { m_observers.removeOwner(owner); }
  int observerCount() const { return m_observers.count(); }

 private:
  T m_value{};
  detail::ObserverList<Handler> m_observers;
};

enum class ChangeKind { Setting, Insertion, Removal, Replacement };

template <typename T>
struct ListChange {
  ChangeKind kind;
  QList<int> indexes;     // rows affected (empty for a setting)
  QList<T> oldElements;   // removed or replaced elements
  QList<T> newElements;   // inserted or replacing elements
};

// A list whose mutations are reported as change records.
template <typename T>
class ObservableList {
 public:
  using Handler = std::function<void(const ListChange<T>&)>;

  const QList<T>& items() const { return m_items; }
  qsizetype size() const { return m_items.size(); }
  const T& at(qsizetype i) const { return m_items.at(i); }

  void setItems(QList<T> items) {
    ListChange<T> c{ChangeKind::Setting, {}, m_items, items};
    m_items = std::move(items);
    emitChange(c);
  }
  void insert(int index, T item) {
    index = std::clamp(index, 0, int(m_items.size()));
    m_items.insert(index, item);
    emitChange({ChangeKind::Insertion, {index}, {}, {item}});
  }
  void append(T item) { insert(int(m_items.size()), std::move(item)); }
  void removeAt(int index) {
    if (index < 0 || index >= m_items.size()) return;
    T old = m_items.takeAt(index);
    emitChange({ChangeKind::Removal, {index}, {old}, {}});
  }
  void replace(int index, T item) {
    if (index < 0 || index >= m_items.size()) return;
    T old = m_items.at(index);
    m_items[index] = item;
    emitChange({ChangeKind::Replacement, {index}, {old}, {item}});
  }

  Observation observe(QObject* owner, Handler handler) {
    return Observation(m_observers.add(owner, std::move(handler), 0)->alive);
  }

 private:
  void emitChange(const ListChange<T>& c) {
    for (const auto& e : m_observers.snapshot())
      if (e->live()) e->handler(c);
  }
  QList<T> m_items;
  detail::ObserverList<Handler> m_observers;
};


// Observes `member` of the record that `outer` currently holds ("a.b" key paths): when
// the outer record is replaced, the observation moves to the new record's property and
// reports its value if it differs from the one last reported. A null record reads as V{}.
template <typename A, typename V>
Observation observePath(QObject* owner, Observable<std::shared_ptr<A>>& outer, Observable<V> A::*member,
                        std::function<void(const V& newValue, const V& oldValue)> handler,
                        ObserveOptions options = 0) {
  struct State {
    Observation outer;
    Observation inner;
    bool hasOwner = false;
    QPointer<QObject> owner;
    V last{};
    std::function<void(const V&, const V&)> handler;
    bool live() const { return outer.isActive() && (!hasOwner || owner); }
  };
  const bool every = options & int(ObserveOption::EveryAssignment);
  auto state = std::make_shared<State>();
  state->hasOwner = owner != nullptr;
  state->owner = owner;
  state->handler = std::move(handler);
  std::weak_ptr<State> weak = state;
  auto bind = [weak, member, every](const std::shared_ptr<A>& record, bool report) {
    auto s = weak.lock();
    if (!s) return;
    s->inner.cancel();
    const V current = record ? ((*record).*member).get() : V{};
    const V old = std::exchange(s->last, current);
    if (report && !(current == old)) s->handler(current, old);
    if (!record) return;
    s->inner = ((*record).*member).observe(nullptr, [weak, every](const V& n, const V&) {
      auto st = weak.lock();
      if (!st || !st->live()) return;
      if (n == st->last && !every) return;
      const V prev = std::exchange(st->last, n);
      st->handler(n, prev);
    }, every ? int(ObserveOption::EveryAssignment) : 0);
  };
  // The outer observer owns the state: when it ends (cancelled or its owner gone) the
  // inner observation stops reporting too.
  state->outer = outer.observe(owner, [state, bind](const std::shared_ptr<A>& record, const std::shared_ptr<A>&) {
    if (state->live()) bind(record, true);
  });
  bind(outer.get(), false);
  if (options & int(ObserveOption::Initial)) state->handler(state->last, state->last);
  return state->outer;
}

// Observes several values of one type as one stream: each change of any of them reaches
// `handler` with that value. With Initial, each current value is reported at once, in the
// order given. The one handle ends every part of the observation.
template <typename V, typename... Rest>
Observation observeMerged(QObject* owner, std::function<void(const V& newValue, const V& oldValue)> handler,
                          ObserveOptions options, Observable<V>& first, Rest&... rest) {
  struct State {
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
    std::vector<Observation> parts;
    std::function<void(const V&, const V&)> handler;
  };
  auto state = std::make_shared<State>();
  state->handler = std::move(handler);
  std::weak_ptr<State> weak = state;
  auto part = [weak](const V& n, const V& o) {
    auto s = weak.lock();
    if (!s) return;
    if (!*s->alive) {
      // Ended through the handle: the parts stop too.
      for (Observation& p : s->parts) p.cancel();
      return;
    }
    s->handler(n, o);
  };
  // Each part holds the state; the handle's flag ends them all.
  const int partOptions = options & ~int(ObserveOption::Initial);
  auto add = [&](Observable<V>& source) {
    state->parts.push_back(source.observe(owner, [state, part](const V& n, const V& o) { part(n, o); }, partOptions));
  };
  add(first);
  (add(rest), ...);
  if (options & int(ObserveOption::Initial)) {
    state->handler(first.get(), first.get());
    ((state->handler(rest.get(), rest.get())), ...);
  }
  return Observation(state->alive);
}

// Wrappers that shape a handler's stream of values, for observers that state them.
namespace stream {

// Passes a value only when it differs from the last one passed.
template <typename V>
std::function<void(const V&, const V&)> distinct(std::function<void(const V&, const V&)> next) {
  auto last = std::make_shared<std::optional<V>>();
  return [last, next = std::move(next)](const V& n, const V& o) {
    if (*last && **last == n) return;
    *last = n;
    next(n, o);
  };
}

// Drops the first `count` values.
template <typename V>
std::function<void(const V&, const V&)> skip(int count, std::function<void(const V&, const V&)> next) {
  auto left = std::make_shared<int>(count);
  return [left, next = std::move(next)](const V& n, const V& o) {
    if (*left > 0) {
      --*left;
      return;
    }
    next(n, o);
  };
}

// Passes only the first `count` values.
template <typename V>
std::function<void(const V&, const V&)> take(int count, std::function<void(const V&, const V&)> next) {
  auto left = std::make_shared<int>(count);
  return [left, next = std::move(next)](const V& n, const V& o) {
    if (*left <= 0) return;
    --*left;
    next(n, o);
  };
}

// Delivers each value on the main thread's next turn.
template <typename V>
std::function<void(const V&, const V&)> onMain(std::function<void(const V&, const V&)> next) {
  return [next = std::move(next)](const V& n, const V& o) { dispatchMain([next, n, o] { next(n, o); }); };
}

}  // namespace stream

}  // namespace zq
