/*
 * Carries a payment through state shared by all ways of paying: the two stored blocks and the flag
 * for an outstanding pay app. Each way builds its pay request from the order's client number and
 * passes it to startGateway; coins finish there, while WeChat and Alipay go on in their SDK and
 * report back through a result handler. An outcome ends in callSucceedBlock or callFaiureBlcok,
 * which empty the state before running the block. The blocks have to be set before a payment
 * starts, and storing new ones displaces the pair of a payment still running.
 */
#include "pay/ZQPayManager.h"

#include "API/ZQBatchOperationApi.h"
#include "API/ZQListenBookOrderApi.h"
#include "API/ZQPaymentAliPayApi.h"
#include "API/ZQPaymentCoinPayApi.h"
#include "API/ZQPaymentWXPayApi.h"
#include "base/InternalNullExtention.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/outside/Alipay.h"
#include "platform/outside/WeChat.h"

namespace zq {

namespace {

// The pay app brings the user back with its result URL; the check waits for it first.
constexpr qint64 kForegroundCheckDelayMs = 250;

// A missing error counts as code 0, that is, as success. A nonzero result therefore also proves
// the pointer is not null, which the callers rely on when they dereference it.
qint64 codeOf(const ZQErrorPtr& error) { return error ? error->errorCode() : 0; }

// The app's own scheme, under which the Alipay app comes back: the WeChat app id.
QString appScheme() { return Config::value(QStringLiteral("wechat.appId")); }

}  // namespace

ZQPayManager& ZQPayManager::shareManager() {
  static ZQPayManager manager;
  return manager;
}

ZQPayManager::ZQPayManager() {
  NotificationCenter::defaultCenter().addObserver(
      QString::fromLatin1(kApplicationWillEnterForegroundNotification), nullptr,
      [](const Notification&) { ZQPayManager::shareManager().appWillEnterForegroundNoti(); });
}

// ---- starting ----

void ZQPayManager::startPayWithOrderApi(const OrderApi& orderApi, qint64 payWay, SucceedBlock success,
                                        FailureBlock failure) {
  // The blocks are stored before the start, so that whatever result it leads to finds them in
  // place.
  m_succeedBlock = std::move(success);
  m_failureBlock = std::move(failure);
  startPayWithOrderApi(orderApi, payWay);
}

void ZQPayManager::startPayWithOrderApi(const OrderApi& orderApi, qint64 payWay) {
  switch (payWay) {
    case ZQPayWayWXPay: startWXpayWithOrderApi(orderApi); break;
    case ZQPayWayAliPay: startAlipayWithOrderApi(orderApi); break;
    case ZQPayWayCoin: startZQCoinWithOrderApi(orderApi); break;
    default: break;  // the blocks stay until the next payment replaces them
  }
}

void ZQPayManager::startGateway(const OrderApi& orderApi, const std::shared_ptr<ZQRequest>& payApi,
                                std::function<void()> finish) {
  // The pay request names the order by the client's number, so both go in one call; the
  // service stops at the first that fails.
  auto batch = ZQBatchOperationApi::batchOperationApiWithSerialRequestAPIs({orderApi, payApi});
  // Coins have their own wording for a failed pay request; WeChat and Alipay share the other one.
  const bool coin = std::dynamic_pointer_cast<ZQPaymentCoinPayApi>(payApi) != nullptr;
  batch->startWithProcessedCompletionBlockWithSuccess(
      [orderApi, payApi, coin, finish = std::move(finish)](ZQRequest&) {
        ZQPayManager& manager = ZQPayManager::shareManager();
        // Success of the batch is not yet success of its two requests, so each one's own error is
        // examined. The order comes first, because a payment error means little when the order
        // itself was refused. Capturing both requests keeps them alive until their results have
        // been read here.
        if (const ZQErrorPtr& error = orderApi->error(); codeOf(error) != 0) {
          manager.callFaiureBlcok(error->errorAddMsgWithTovuOrderError());
          return;
        }
        if (const ZQErrorPtr& error = payApi->error(); codeOf(error) != 0) {
          manager.callFaiureBlcok(coin ? error->errorAddMsgWithTovuPayError() : error->errorAddMsgWithWXPayError());
          return;
        }
        finish();
      },
      [](ZQRequest& request) {
        ZQErrorPtr error = request.error();
        // The failure block is handed an error even when the request recorded none.
        if (!error) error = ZQError::defaultNetworkError();
        ZQPayManager::shareManager().callFaiureBlcok(error);
      });
}

void ZQPayManager::startWXpayWithOrderApi(const OrderApi& orderApi) {
  auto payApi = ZQPaymentWXPayApi::initWithOrderNo(QStringLiteral(""), orderApi->outOrderNo);
  startGateway(orderApi, payApi, [payApi] {
    ZQPayManager& manager = ZQPayManager::shareManager();
    if (!manager.isWXAppInstalled()) {
      // The order and the prepayment exist on the service by now; it keeps them.
      manager.callFaiureBlcok(
          ZQError::errorWithMessage(QString::fromLatin1(kPayResultUnInstallAppMsg), kPayResultUnInstallAppCode));
      return;
    }
    const ZQPaymentWXPayApi::PayReq& model = payApi->WXPayReqModel;
    WXPayRequest request;
    request.appId = model.openID;
    request.partnerId = model.partnerId;
    request.prepayId = model.prepayId;
    request.package = model.package;
    request.nonceStr = model.nonceStr;
    request.timeStamp = model.timeStamp;
    request.sign = model.sign;
    WeChatApi::shared().sendReq(request);
    // From here on the foreground check may fail this payment. The flag drops again when the
    // response arrives or the blocks are cleared.
    manager.m_isCallPayApp = true;
  });
}

void ZQPayManager::startAlipayWithOrderApi(const OrderApi& orderApi) {
  auto payApi = ZQPaymentAliPayApi::initWithOrderNo(QStringLiteral(""), orderApi->outOrderNo);
  startGateway(orderApi, payApi, [payApi] {
    ZQPayManager& manager = ZQPayManager::shareManager();
    // Without the Alipay app the SDK pays inside the app and answers through the
    // completion only; the watchdog stays out of it.
    if (manager.isAliPayInstalled()) manager.m_isCallPayApp = true;
    // The flag is raised before this call, so a completion that runs during it can lower the flag
    // without being overwritten afterwards.
    AlipayApi::shared().pay(payApi->aliPayUrl, appScheme(), [](const QVariantMap& result) {
      ZQPayManager::shareManager().processAliPayResult(result);
    });
  });
}

void ZQPayManager::startZQCoinWithOrderApi(const OrderApi& orderApi) {
  auto payApi = std::make_shared<ZQPaymentCoinPayApi>();
  payApi->outOrderNo = orderApi->outOrderNo;
  payApi->orderNo = QStringLiteral("");
  payApi->totalFee = orderApi->totalPrice;
  // No other app takes part in a coin payment, so success at the gateway is already the final
  // result.
  startGateway(orderApi, payApi, [] { ZQPayManager::shareManager().callSucceedBlock(); });
}

bool ZQPayManager::isWXAppInstalled() const { return WeChatApi::shared().isInstalled(); }

bool ZQPayManager::isAliPayInstalled() const { return UrlOpener::canOpen(QStringLiteral("alipay")); }

// ---- results ----

bool ZQPayManager::aliPayResultWithURL(const QUrl& url) {
  // This feeds the same handler as the completion given to pay(), so a result is judged alike
  // whichever route it takes.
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
  // A status that is not singled out below keeps the general text: 4000 fails with
  // kPayResultErrorMsg and code 4000, while 6001 fails with the cancel text and code 6001.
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
  // A moved-from std::function is not guaranteed to be empty, so the members are reset explicitly.
  // This also drops the failure block, which must not fire after a success.
  clearBlock();
  if (block) block();
}

// As on success, the block is taken out and the state emptied before the call. Blocks that a retry
// stores from inside the failure block therefore survive.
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

void ZQPayManager::appWillEnterForegroundNoti() {
  dispatchAfter(kForegroundCheckDelayMs, [] {
    ZQPayManager& manager = ZQPayManager::shareManager();
    // The state is tested when the delay ends, not when it begins. A result that arrives 100 ms
    // after the return has lowered the flag by then, so the check at 250 ms does nothing. A
    // payment without a failure block is left alone, since nobody could be told.
    if (!manager.m_isCallPayApp || !manager.m_failureBlock) return;
    manager.m_isCallPayApp = false;
    manager.callFaiureBlcok(ZQError::errorWithMessage(QString::fromLatin1(kPayResultNoneMsg), kPayResultNoneCode));
  });
}

}  // namespace zq
