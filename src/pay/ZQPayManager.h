#pragma once
// The payment manager: pays a server order the caller prepared (an order request) with
// WeChat Pay, Alipay or coins. The order and its pay request travel in one serial gateway
// call; WeChat and Alipay payments are then handed to the pay app, whose result comes back
// through the application delegate. Exactly one outcome reaches the caller (its success or
// failure block), after which both blocks are cleared, so a late pay-app result is
// dropped. A watchdog fails a payment whose pay app gave no result by the time the user
// is back in the app. Main thread.
#include "API/ZQError.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <limits>
#include <memory>

namespace zq {

struct WXResponse;
class ZQListenBookOrderApi;
class ZQRequest;

inline constexpr const char* kPayResultUserCancelPayMsg = "ZQPayManager_PayResult_UserCancelPayMsg";
inline constexpr const char* kPayResultUnknownPayMsg = "ZQPayManager_PayResult_UnknownPayMsg";
inline constexpr const char* kPayResultErrorMsg = "ZQPayManager_PayResult_ErrorMsg";
inline constexpr const char* kPayResultUnInstallAppMsg = "ZQPayManager_PayResult_UnInstallAppMsg";
inline constexpr const char* kPayResultNoneMsg = "ZQPayManagerPayResultNone";
inline constexpr qint64 kPayResultUnInstallAppCode = -444444;
// The watchdog's code: the outcome is still open.
inline constexpr qint64 kPayResultNoneCode = std::numeric_limits<qint64>::max();

enum ZQPayWay : qint64 { ZQPayWayWXPay = 0, ZQPayWayAliPay = 1, ZQPayWayCoin = 2 };

class ZQPayManager {
 public:
  using SucceedBlock = std::function<void()>;
  using FailureBlock = std::function<void(const ZQErrorPtr& error)>;
  using OrderApi = std::shared_ptr<ZQListenBookOrderApi>;

  // The one instance; creating it subscribes it to the will-enter-foreground notice.
  static ZQPayManager& shareManager();

  // Stores both blocks (replacing any pair stored before) and starts the payment.
  void startPayWithOrderApi(const OrderApi& orderApi, qint64 payWay, SucceedBlock success, FailureBlock failure);
  // 0 WeChat Pay, 1 Alipay, 2 coins; any other way starts nothing and calls no block.
  void startPayWithOrderApi(const OrderApi& orderApi, qint64 payWay);
  void startWXpayWithOrderApi(const OrderApi& orderApi);
  void startAlipayWithOrderApi(const OrderApi& orderApi);
  void startZQCoinWithOrderApi(const OrderApi& orderApi);

  // The pending payment's blocks (replacing any stored before).
  void setSucceedBlock(SucceedBlock block) { m_succeedBlock = std::move(block); }
  void setFailureBlock(FailureBlock block) { m_failureBlock = std::move(block); }
  bool hasPendingBlocks() const { return m_succeedBlock || m_failureBlock; }
  // True while a pay app has the payment and its answer is awaited.
  bool isCallPayApp() const { return m_isCallPayApp; }
  void setIsCallPayApp(bool waiting) { m_isCallPayApp = waiting; }

  bool isWXAppInstalled() const;
  // Whether the system can open "alipay://".
  bool isAliPayInstalled() const;

  // An Alipay return URL (host "safepay"): its result is read and processed. Always true.
  bool aliPayResultWithURL(const QUrl& url);
  // A WeChat pay response: 0 succeeds, -2 is the user's cancel, anything else an error.
  void payResultWithReq(const WXResponse& response);
  // The Alipay result map: "resultStatus" 9000 succeeds; 6001 cancel, 8000 and 6004
  // still open, anything else an error (the status is the error's code).
  void processAliPayResult(const QVariantMap& result);

  void callSucceedBlock();
  void callFaiureBlcok(const ZQErrorPtr& error);
  void clearBlock();

  // Schedules the check, 0.25 s later, that fails a payment still waiting for its pay app.
  void appWillEnterForegroundNoti();

 private:
  ZQPayManager();
  // Sends (order, pay request) in one serial gateway call; `finish` runs when both
  // succeeded, else the failure block gets the error.
  void startGateway(const OrderApi& orderApi, const std::shared_ptr<ZQRequest>& payApi,
                    std::function<void()> finish);

  SucceedBlock m_succeedBlock;
  FailureBlock m_failureBlock;
  bool m_isCallPayApp = false;
};

}  // namespace zq
