#pragma once
// The Alipay SDK: pay an order string and read the result, either from the pay
// completion or, when the Alipay app handled the payment, from the URL it comes back with
// ("<fromScheme>://safepay/…"). Whether the Alipay app is installed is
// UrlOpener::canOpen("alipay"). There is no Alipay on the desktop: FakeAlipay answers as
// the SDK would.
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>

namespace zq {

class AlipayApi {
 public:
  // The result map holds "resultStatus" (text or number: 9000 paid, 8000 and 6004 still
  // open, 6001 cancelled, 4000 failed), "memo" and "result".
  using Completion = std::function<void(const QVariantMap& result)>;

  virtual ~AlipayApi() = default;
  virtual void pay(const QString& orderString, const QString& fromScheme, Completion completion) = 0;
  // For a URL whose host is "safepay": reads the result and calls `completion`.
  virtual void processPaymentResult(const QUrl& url, Completion completion) = 0;

  static AlipayApi& shared();
};

}  // namespace zq
