/*
 * Delivers named notifications to registered handlers, on the thread that posts. Both kinds of
 * observer go through add(); they differ in whether an owner's destruction or a token's id ends
 * them. Each entry carries a shared alive flag, which removal clears before erasing the entry,
 * because a post under way may still hold it. The mutex covers the entry list and the hook, but is
 * never held while a handler runs.
 */
#include "platform/foundation/NotificationCenter.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"

#include <algorithm>

namespace zq {

NotificationCenter& NotificationCenter::defaultCenter() {
  // Never destroyed: services and observers that end late (at the application's end, or
  // during static destruction) may still remove their observations.
  static NotificationCenter* center = new NotificationCenter;
  return *center;
}

quint64 NotificationCenter::add(QObject* owner, const QString& name, QObject* object, Handler handler) {
  auto entry = std::make_shared<Entry>();
  entry->name = name;
  entry->object = object;
  // Kept apart from the pointer, which reads as null once the owner is gone; otherwise a dead
  // owner's entry would look like one that never had an owner.
  entry->hasOwner = owner != nullptr;
  entry->owner = owner;
  entry->handler = std::move(handler);
  entry->alive = std::make_shared<std::atomic<bool>>(true);
  std::lock_guard lock(m_mutex);
  entry->id = m_nextId++;
  m_entries.push_back(entry);
  if (owner) {
    // Weak, so the connection, which lasts as long as the owner, does not keep the flag of an
    // observation removed earlier.
    std::weak_ptr<std::atomic<bool>> alive = entry->alive;
    // Dropped with its owner; the flag stops a post already under way on another thread.
    QObject::connect(owner, &QObject::destroyed, [this, alive](QObject*) {
      if (auto flag = alive.lock()) *flag = false;
      prune();
    });
  }
  return entry->id;
}

void NotificationCenter::addObserver(QObject* owner, const QString& name, QObject* object, Handler handler) {
  // Without an owner or a token the caller would have no means to remove the observation.
  if (!owner) {
    reportMisuse("NotificationCenter", QStringLiteral("observer of %1 without an owner").arg(name));
    return;
  }
  add(owner, name, object, std::move(handler));
}

ObserverToken NotificationCenter::addObserver(const QString& name, QObject* object, Handler handler) {
  ObserverToken token;
  token.m_id = add(nullptr, name, object, std::move(handler));
  return token;
}

void NotificationCenter::removeObserver(QObject* owner, const QString& name) {
  std::lock_guard lock(m_mutex);
  for (auto& e : m_entries) {
    // An empty name matches all of this owner's observations. The hasOwner test keeps a null owner
    // from matching those held by token.
    if (e->hasOwner && e->owner == owner && (name.isEmpty() || e->name == name)) *e->alive = false;
  }
  std::erase_if(m_entries, [](const auto& e) { return !*e->alive; });
}

void NotificationCenter::removeObserver(const ObserverToken& token) {
  std::lock_guard lock(m_mutex);
  for (auto& e : m_entries) {
    if (e->id == token.m_id) *e->alive = false;
  }
  std::erase_if(m_entries, [](const auto& e) { return !*e->alive; });
}

void NotificationCenter::prune() {
  std::lock_guard lock(m_mutex);
  std::erase_if(m_entries, [](const auto& e) { return !*e->alive || (e->hasOwner && !e->owner); });
}

void NotificationCenter::post(const QString& name, QObject* object, std::optional<QVariantMap> userInfo) {
  const Notification note{name, object, std::move(userInfo)};
  // A snapshot taken under the lock and called after it is released, so a handler may add, remove
  // or post without deadlock. An observer added meanwhile first hears the next post.
  std::vector<std::shared_ptr<Entry>> targets;
  std::function<void(const Notification&)> hook;
  {
    std::lock_guard lock(m_mutex);
    hook = m_hook;
    for (const auto& e : m_entries) {
      // An entry without an object hears every sender; one with an object hears only posts from
      // that object.
      if (e->name == name && (!e->object || e->object == object)) targets.push_back(e);
    }
  }
  // Runs before the handlers, also when nobody observes the name.
  if (hook) hook(note);
  for (const auto& e : targets) {
    // Checked again just before each call, since an earlier handler or another thread may have
    // removed this observer after the snapshot.
    if (!*e->alive) continue;
    if (e->hasOwner && !e->owner) continue;
    e->handler(note);
  }
}

void NotificationCenter::postOnMainNextTurn(const QString& name, QObject* object,
                                            std::optional<QVariantMap> userInfo) {
  // The sender may be destroyed before the main thread gets to the task; the post then goes out
  // with a null object instead of a dangling one.
  QPointer<QObject> sender(object);
  dispatchMain([this, name, sender, userInfo = std::move(userInfo)] { post(name, sender.data(), userInfo); });
}

void NotificationCenter::setPostHook(std::function<void(const Notification&)> hook) {
  std::lock_guard lock(m_mutex);
  m_hook = std::move(hook);
}

int NotificationCenter::observerCount() const {
  std::lock_guard lock(m_mutex);
  // Leaves out entries whose owner is gone but which have not been pruned yet.
  return int(std::count_if(m_entries.begin(), m_entries.end(),
                           [](const auto& e) { return *e->alive && (!e->hasOwner || e->owner); }));
}

}  // namespace zq
