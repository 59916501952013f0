#pragma once
// The "refresh" entry of a web page's share menu: choosing it calls the action delegate's
// shareActionReload with the adapter, while the delegate lives.
#include <QObject>
#include <QPointer>
#include <QString>

namespace zq {

class ZQShareReloadActionAdapter;

class ZQShareActionReloadDelegate {
 public:
  virtual ~ZQShareActionReloadDelegate() = default;
  virtual void shareActionReload(ZQShareReloadActionAdapter* adapter) = 0;
};

class ZQShareReloadActionAdapter : public QObject {
  Q_OBJECT
 public:
  explicit ZQShareReloadActionAdapter(QObject* parent = nullptr) : QObject(parent) {}

  QString title() const { return QStringLiteral("刷新"); }
  // `owner` is the delegate's QObject: once it is gone the entry calls nothing.
  void setActionDelegate(ZQShareActionReloadDelegate* delegate, QObject* owner) {
    m_delegate = delegate;
    m_owner = owner;
  }
  ZQShareActionReloadDelegate* actionDelegate() const { return m_owner ? m_delegate : nullptr; }
  // The entry was chosen.
  void perform() {
    if (auto* d = actionDelegate()) d->shareActionReload(this);
  }

 private:
  ZQShareActionReloadDelegate* m_delegate = nullptr;
  QPointer<QObject> m_owner;
};

}  // namespace zq
