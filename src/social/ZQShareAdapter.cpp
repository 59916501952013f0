#include "social/ZQShareAdapter.h"

#include <QDebug>

#include "social/ZQShareModelConstructor.h"

namespace zq {

bool ZQShareAdapter::handleResp(const ZQPlatformResponse&) { return false; }

ZQShareFeature::Action ZQShareAdapter::actionForFeature(const QString&) {
  qDebug().noquote() << QStringLiteral("请配置需要执行的分享动作");
  return nullptr;
}

void ZQShareAdapter::callDelegateBeginMethod() {
  if (auto* d = delegate()) d->shareActionBegin(this);
}

void ZQShareAdapter::callDelegateSuccessMethod() {
  if (auto* d = delegate()) d->shareActionSuccess(this);
}

void ZQShareAdapter::callDelegateFailureMethodWithErrorReason(const QString& reason) {
  if (auto* d = delegate()) d->shareActionFailure(this, reason);
}

void ZQShareAdapter::callDelegateShareUnableWithReason(const QString& reason) {
  if (auto* d = delegate()) d->shareUnable(this, reason);
}

void ZQPlatformShareAdapter::share(const ZQShareContent& content, qint64 platform, const QString& missingText,
                                   const std::function<void(const ZQShareModel&)>& send) {
  if (!checkAppIsInstalled()) {
    callDelegateShareUnableWithReason(missingText);
    return;
  }
  callDelegateBeginMethod();
  m_curShareModel = ZQShareModelConstructor::shareModelWithModel(content);
  m_curShareModel.platform = platform;
  m_pending = true;
  send(m_curShareModel);
}

bool ZQPlatformShareAdapter::takeAnswer() {
  if (!m_pending) return false;
  m_pending = false;
  return true;
}

}  // namespace zq
