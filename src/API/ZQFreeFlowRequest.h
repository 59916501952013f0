#pragma once
// The base of the carrier's API requests: GET on the carrier's API host (the setting
// "unicom.apiHost"), with the carrier parameters "appkey", "timestamp" and "digest", and
// the carrier's reply rule instead of the service's envelope:
//   "returnCode" 0 → success; 40313 (the time stamp was refused) → the clock is
//   synchronised and the request is sent once more as a fresh request of the same class
//   with a fresh time stamp and digest; a second 40313, any other code or an HTTP failure
//   → failure with the reply's error.
#include "API/ZQRequest.h"

namespace zq {

class ZQFreeFlowRequest : public ZQRequest {
 public:
  // The carrier's code for a time stamp it does not accept.
  static constexpr qint64 kTimeStampRefusedCode = 40313;

  ZQFreeFlowRequest() = default;
  explicit ZQFreeFlowRequest(QVariantMap params) : ZQRequest(std::move(params)) {}

  QString baseUrl() override;
  int requestMethod() const override { return ZQRequestMethodGet; }
  std::optional<QVariantMap> requestArgument() override;
  // The common headers without "Host": that one names the service's host.
  HeaderList requestHeaderFieldValueDictionary() const override;

  // Starts the request; `success` and `failure` get the request that answered (the
  // resent one after a 40313).
  void startWithFreeFlowSuccess(Completion success, Completion failure);
  void clearCompletionBlock();

  // The reply's "returnCode" of the last run; none when absent or not a whole number.
  std::optional<qint64> returnCode() const { return m_returnCode; }
  bool isResend() const { return m_isResend; }

 protected:
  // A new request of the same class with the same parameters.
  virtual std::shared_ptr<ZQFreeFlowRequest> freshRequest() const = 0;
  void requestSucceeded() override;
  void requestFailed() override;

 private:
  void resend();
  void fail();

  Completion m_success;
  Completion m_failure;
  std::optional<qint64> m_returnCode;
  bool m_isResend = false;
};

}  // namespace zq
