#pragma once
// Named notifications with an object and user info, delivered synchronously on the
// posting thread to observers in the order they registered.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace zq {

struct Notification {
  QString name;
  // Compared by identity; receivers may qobject_cast it to test the sender's class.
  QObject* object = nullptr;
  // "None" differs from an empty map.
  std::optional<QVariantMap> userInfo;
};

// Handle of a block observer; remove it with NotificationCenter::removeObserver(token).
class ObserverToken {
 public:
  ObserverToken() = default;
  bool isValid() const { return m_id != 0; }

 private:
  friend class NotificationCenter;
  quint64 m_id = 0;
};

class NotificationCenter {
 public:
  using Handler = std::function<void(const Notification&)>;

  static NotificationCenter& defaultCenter();

  // Posts to every observer of `name` (and of `object`, for observers that filter by one).
  // An observer added during the post does not receive it; one removed during the post
  // receives no further calls. Any thread.
  void post(const QString& name, QObject* object = nullptr,
            std::optional<QVariantMap> userInfo = std::nullopt);
  // Posts on the main thread on its next turn; a sender that dies first is posted as null.
  void postOnMainNextTurn(const QString& name, QObject* object = nullptr,
                          std::optional<QVariantMap> userInfo = std::nullopt);

  // Observer tied to `owner`: dropped when the owner is destroyed. `object` filters by
  // sender (nullptr: any sender).
  void addObserver(QObject* owner, const QString& name, QObject* object, Handler handler);
  // Block observer, kept until removed.
  ObserverToken addObserver(const QString& name, QObject* object, Handler handler);

  // Removes every observation of `owner`, or only those of `name`.
  void removeObserver(QObject* owner, const QString& name = QString());
  void removeObserver(const ObserverToken& token);

  // Called for every post before delivery (debug logging of names).
  void setPostHook(std::function<void(const Notification&)> hook);

  // Number of live observations (tests).
  int observerCount() const;

 private:
  struct Entry {
    quint64 id;
    QString name;
    const QObject* object;
    bool hasOwner;
    QPointer<QObject> owner;
    Handler handler;
    std::shared_ptr<std::atomic<bool>> alive;
  };
  quint64 add(QObject* owner, const QString& name, QObject* object, Handler handler);
  void prune();

  mutable std::mutex m_mutex;
  std::vector<std::shared_ptr<Entry>> m_entries;
  quint64 m_nextId = 1;
  std::function<void(const Notification&)> m_hook;
};

}  // namespace zq
