#include "pay/ZQPayManager.h"

#include "base/InternalNullExtention.h"
#include "platform/outside/Alipay.h"
#include "platform/outside/WeChat.h"

#include <limits>

namespace zq {

ZQPayManager& ZQPayManager::shareManager() {
  static ZQPayManager manager;
  return manager;
}

bool ZQPayManager::aliPayResultWithURL(const QUrl& url) {
  AlipayApi::shared().processPaymentResult(url, [](const QVariantMap& result) {
    ZQPayManager::shareManager().processAliPayResult(result);
  });
  return true;
}

void ZQPayManager::payResultWithReq(const WXResponse& response) {
  m_isCallPayApp = false;
  if (response.errCode == WXResponse::kSuccess)
    callSucceedBlock();
  else if (response.errCode == WXResponse::kUserCancel)
    callFaiureBlcok(ZQError::errorWithMessage(QString::fromLatin1(kPayResultUserCancelPayMsg), response.errCode));
  else
    callFaiureBlcok(ZQError::errorWithMessage(QString::fromLatin1(kPayResultErrorMsg), response.errCode));
}

void ZQPayManager::processAliPayResult(const QVariantMap& result) {
  m_isCallPayApp = false;
  // The status comes as text or as a number.
  const qint64 status = leadingInteger(result.value(QStringLiteral("resultStatus")).toString(),
                                       std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
  if (status == 9000) {
    callSucceedBlock();
    return;
  }
  const char* message = kPayResultErrorMsg;
  if (status == 6001)
    message = kPayResultUserCancelPayMsg;
  else if (status == 8000 || status == 6004)
    message = kPayResultUnknownPayMsg;
  callFaiureBlcok(ZQError::errorWithMessage(QString::fromLatin1(message), status));
}

void ZQPayManager::callSucceedBlock() {
  // Cleared first: the block may start the next payment.
  SucceedBlock block = std::move(m_succeedBlock);
  clearBlock();
  if (block) block();
}

void ZQPayManager::callFaiureBlcok(const ZQErrorPtr& error) {
  FailureBlock block = std::move(m_failureBlock);
  clearBlock();
  if (block) block(error);
}

void ZQPayManager::clearBlock() {
  m_succeedBlock = nullptr;
  m_failureBlock = nullptr;
  m_isCallPayApp = false;
}

}  // namespace zq
