#pragma once
// The "刷新" entry of an in-app web page's share menu: calls the action delegate (the
// page) with the adapter, while the delegate lives. Each page makes one and hands it in as
// an extra adapter; the dispatcher keeps the first and passes later pages on to it.
#include <QPointer>

#include "social/ZQShareAdapter.h"

namespace zq {

class ZQShareReloadActionAdapter;

class ZQShareReloadActionAdapterDelegate {
 public:
  virtual ~ZQShareReloadActionAdapterDelegate() = default;
  virtual void shareActionReload(ZQShareReloadActionAdapter* adapter) = 0;
};

class ZQShareReloadActionAdapter : public ZQShareAdapter {
  Q_OBJECT
 public:
  using ZQShareAdapter::ZQShareAdapter;
  void initializeAdapter() override;
  ZQShareFeature::Action actionForFeature(const QString& name) override;
  void copySomePropertFrom(ZQShareAdapter* other) override;

  // `owner` is the delegate's QObject: once it is gone the entry calls nothing.
  void setActionDelegate(ZQShareReloadActionAdapterDelegate* delegate, QObject* owner) {
    m_delegate = delegate;
    m_owner = owner;
  }
  ZQShareReloadActionAdapterDelegate* actionDelegate() const { return m_owner ? m_delegate : nullptr; }
  void shareActionReload(const ZQShareContent& content);

 private:
  ZQShareReloadActionAdapterDelegate* m_delegate = nullptr;
  QPointer<QObject> m_owner;
};

}  // namespace zq
