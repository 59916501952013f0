#pragma once
// The payment manager: the outcome of a payment handed to a pay app. A WeChat pay
// response or an Alipay result ends the pending payment through its success or failure
// block; either way the blocks are cleared. Main thread.
#include "API/ZQError.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>

namespace zq {

struct WXResponse;

inline constexpr const char* kPayResultUserCancelPayMsg = "ZQPayManager_PayResult_UserCancelPayMsg";
inline constexpr const char* kPayResultUnknownPayMsg = "ZQPayManager_PayResult_UnknownPayMsg";
inline constexpr const char* kPayResultErrorMsg = "ZQPayManager_PayResult_ErrorMsg";

class ZQPayManager {
 public:
  using SucceedBlock = std::function<void()>;
  using FailureBlock = std::function<void(const ZQErrorPtr& error)>;

  static ZQPayManager& shareManager();

  // The pending payment's blocks (replacing any stored before).
  void setSucceedBlock(SucceedBlock block) { m_succeedBlock = std::move(block); }
  void setFailureBlock(FailureBlock block) { m_failureBlock = std::move(block); }
  bool hasPendingBlocks() const { return m_succeedBlock || m_failureBlock; }
  // True while a pay app has the payment and its answer is awaited.
  bool isCallPayApp() const { return m_isCallPayApp; }
  void setIsCallPayApp(bool waiting) { m_isCallPayApp = waiting; }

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

 private:
  ZQPayManager() = default;
  SucceedBlock m_succeedBlock;
  FailureBlock m_failureBlock;
  bool m_isCallPayApp = false;
};

}  // namespace zq
