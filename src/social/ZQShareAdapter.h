#pragma once
// One share target or menu action: its menu entries (features), the record of its share
// in progress, and the outcomes it reports to its delegate (the dispatcher).
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <variant>

#include "platform/outside/QQ.h"
#include "platform/outside/WeChat.h"
#include "platform/outside/Weibo.h"
#include "platform/ui/WeakDelegate.h"
#include "social/ZQShareModel.h"

namespace zq {

// An answer of an outside platform, as the application delegate receives it.
using ZQPlatformResponse = std::variant<WXResponse, QQResponse, WeiboResponse>;

class ZQShareAdapter;

// Scenes, a bit set.
inline constexpr int kZQShareSceneApp = 1;
inline constexpr int kZQShareSceneWeb = 2;

// One menu entry.
class ZQShareFeature {
 public:
  using Action = std::function<void(const ZQShareContent& content)>;
  QString name;
  qint64 order = 0;
  int scene = kZQShareSceneApp | kZQShareSceneWeb;
  QPointer<ZQShareAdapter> adapter;
  Action action;
  QString icon;
  QString title;
  bool enableWithScene(int s) const { return (scene & s) != 0; }
};

class ZQShareAdapterDelegate {
 public:
  virtual ~ZQShareAdapterDelegate() = default;
  virtual void shareActionSuccess(ZQShareAdapter* adapter) = 0;
  virtual void shareActionFailure(ZQShareAdapter* adapter, const QString& errorReason) = 0;
  virtual void shareActionBegin(ZQShareAdapter* adapter) = 0;
  virtual void shareUnable(ZQShareAdapter* adapter, const QString& reason) = 0;
};

class ZQShareAdapter : public QObject {
 public:
  // Makes an adapter of `T` with its features built.
  template <typename T>
  static T* create(QObject* parent = nullptr) {
    auto* adapter = new T(parent);
    adapter->initializeAdapter();
    return adapter;
  }

  explicit ZQShareAdapter(QObject* parent = nullptr) : QObject(parent) {}

  // True for this platform's answer to a share (reported through the notifiers).
  virtual bool handleResp(const ZQPlatformResponse& response);
  virtual void initializeAdapter() {}
  virtual ZQShareFeature::Action actionForFeature(const QString& name);
  // Takes over the state a newer instance of the same class carries.
  virtual void copySomePropertFrom(ZQShareAdapter* other) { Q_UNUSED(other); }

  void callDelegateBeginMethod();
  void callDelegateSuccessMethod();
  void callDelegateFailureMethodWithErrorReason(const QString& reason);
  void callDelegateShareUnableWithReason(const QString& reason);

  ZQShareAdapterDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQShareAdapterDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  const QList<ZQShareFeature>& features() const { return m_features; }
  const ZQShareModel& curShareModel() const { return m_curShareModel; }
  void setCurShareModel(const ZQShareModel& model) { m_curShareModel = model; }

 protected:
  // A feature of this adapter whose action calls `method` on it.
  template <typename A>
  ZQShareFeature feature(const char* name, qint64 order, const QString& title, const char* icon,
                         void (A::*method)(const ZQShareContent&), int scene = kZQShareSceneApp | kZQShareSceneWeb) {
    ZQShareFeature f;
    f.name = QString::fromLatin1(name);
    f.order = order;
    f.title = title;
    f.icon = QString::fromLatin1(icon);
    f.scene = scene;
    f.adapter = this;
    QPointer<A> self(static_cast<A*>(this));
    f.action = [self, method](const ZQShareContent& content) {
      if (self) (self.data()->*method)(content);
    };
    return f;
  }
  // The action of this adapter's feature `name`; none for another name.
  ZQShareFeature::Action featureAction(const QString& name) const;
  QList<ZQShareFeature> m_features;
  ZQShareModel m_curShareModel;

 private:
  ui::WeakDelegate<ZQShareAdapterDelegate> m_delegate;
};

// What the platform adapters share: the installed check, begin, the record with its
// platform code, the send; an answer is reported only while a share of the adapter's own
// is waiting for one, and only once.
class ZQPlatformShareAdapter : public ZQShareAdapter {
 public:
  using ZQShareAdapter::ZQShareAdapter;
  virtual bool checkAppIsInstalled() const = 0;
  bool isSharePending() const { return m_pending; }
  ZQShareFeature::Action actionForFeature(const QString& name) override { return featureAction(name); }
  // The thumbnail as JPEG at full quality; empty without one.
  static QByteArray jpegData(const ui::Image& image);

 protected:
  // Runs the share action; `send` hands the built record to the platform.
  void share(const ZQShareContent& content, qint64 platform, const QString& missingText,
             const std::function<void(const ZQShareModel&)>& send);
  // Takes a recognised answer: true to report it, false when no share is waiting.
  bool takeAnswer();

 private:
  bool m_pending = false;
};

}  // namespace zq
