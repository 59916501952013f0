/*
 * Offers two share targets and turns both into the same QQ news message, which differs only in the
 * scene it is sent to. The feature table built by initializeAdapter binds each target to its
 * method, and that method hands the inherited share() a lambda that builds and sends the message.
 * The outcome comes back separately through handleResp, which reports it to the delegate.
 */
#include "social/TencentQQShareAdapter.h"

#include <QDebug>

namespace zq {

void TencentQQShareAdapter::initializeAdapter() {
  m_features = {feature("QZONE", 4, QStringLiteral("QQ空间"), "share_QZone", &TencentQQShareAdapter::shareContentToQzone),
                feature("QQFriend", 3, QStringLiteral("QQ好友"), "share_QQFriend",
                        &TencentQQShareAdapter::shareContentToQQFriend)};
}

bool TencentQQShareAdapter::checkAppIsInstalled() const { return QQApi::shared().isInstalled(); }

QQNewsMessage TencentQQShareAdapter::messageToShareWithShareModel(const ZQShareModel& model) {
  QQNewsMessage message;
  message.url = model.url;
  message.title = model.title;
  message.description = model.desc;
  message.previewImage = jpegData(model.thumb);
  return message;
}

void TencentQQShareAdapter::shareContentToQQFriend(const ZQShareContent& content) {
  share(content, ZQShareModel::kQQFriend, QStringLiteral("QQ客户端没有安装"), [](const ZQShareModel& m) {
    // The returned code goes to the debug log only; the delegate is told from handleResp.
    const int result = QQApi::shared().sendReq(messageToShareWithShareModel(m), QQApi::Scene::Friend);
    qDebug("result code=%d", result);
  });
}

void TencentQQShareAdapter::shareContentToQzone(const ZQShareContent& content) {
  share(content, ZQShareModel::kQZone, QStringLiteral("QQ客户端没有安装"), [](const ZQShareModel& m) {
    const int result = QQApi::shared().sendReq(messageToShareWithShareModel(m), QQApi::Scene::QZone);
    qDebug("result code=%d", result);
  });
}

bool TencentQQShareAdapter::handleResp(const ZQPlatformResponse& response) {
  const auto* answer = std::get_if<QQResponse>(&response);
  // False leaves a response of another platform's type unclaimed.
  if (!answer) return false;
  // A QQ response with no share waiting is still claimed with true, but the delegate hears
  // nothing.
  if (!takeAnswer()) return true;
  // An empty description is the sole sign of success, so any described outcome becomes the same
  // failure message.
  if (answer->errorDescription.isEmpty()) {
    callDelegateSuccessMethod();
  } else {
    callDelegateFailureMethodWithErrorReason(QStringLiteral("分享失败"));
  }
  return true;
}

}  // namespace zq
