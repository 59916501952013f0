/*
 * Drives a share through its delegate: the installed check, the begin report, the built record and
 * the hand-over to the platform. A flag set before the hand-over lets one answer through. The base
 * adapter recognises no answer and has no actions of its own.
 */
#include "social/ZQShareAdapter.h"

#include <QBuffer>
#include <QDebug>

#include "social/ZQShareModelConstructor.h"

namespace zq {

bool ZQShareAdapter::handleResp(const ZQPlatformResponse&) { return false; }

ZQShareFeature::Action ZQShareAdapter::actionForFeature(const QString&) {
  qDebug().noquote() << QStringLiteral("请配置需要执行的分享动作");
  return nullptr;
}

ZQShareFeature::Action ZQShareAdapter::featureAction(const QString& name) const {
  // The first entry with the name wins, so a second one with the same name is never reached.
  for (const auto& f : m_features) {
    if (f.name == name) return f.action;
  }
  return nullptr;
}

QByteArray ZQPlatformShareAdapter::jpegData(const ui::Image& image) {
  if (image.isNull()) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.pixels().save(&buffer, "JPEG", 100);
  return bytes;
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
  // Without the app the delegate hears shareUnable and no begin; the previous record and the
  // waiting flag stay untouched.
  if (!checkAppIsInstalled()) {
    callDelegateShareUnableWithReason(missingText);
    return;
  }
  callDelegateBeginMethod();
  m_curShareModel = ZQShareModelConstructor::shareModelWithModel(content);
  // Written after the build, because the constructor leaves platform at 0, which is also the code
  // kWechatFriend.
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
