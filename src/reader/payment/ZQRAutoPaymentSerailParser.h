#pragma once
// Reads the serial gateway reply of a chapter bought while reading: its order, the order's
// coin payment and the chapter's source path. A source address that came back makes the
// chapter readable whatever the order and payment said; without one, a refused payment (or
// an order refused because the book is gone, code -4) is the failure, carrying the
// chapter's preview text ("attchtext", when there is one) and the coin balance the payment
// reported ("balance").
//
// The caller makes the three part parsers and reads them afterwards (the balances of the
// payment parser, the source path).
#include <memory>
#include <optional>

#include "reader/framework/network/ZQRBaseParser.h"
#include "reader/payment/ZQRPaymentCoinPayApi.h"
#include "reader/payment/ZQRPaymentOrderApi.h"
#include "reader/text/ZQRResourcePathApi.h"

namespace zq {

// Keys of the failure's entries besides its texts.
inline const QString kZQRPaymentAttachTextKey = QStringLiteral("attchtext");
inline const QString kZQRPaymentBalanceKey = QStringLiteral("balance");

class ZQRAutoPaymentSerailParser : public ZQRBaseParser {
 public:
  std::shared_ptr<ZQRPaymentOrderParser> orderParser;
  std::shared_ptr<ZQRPaymentCoinPayParser> coinPayParser;
  std::shared_ptr<ZQRResourcePathParser> sourcePathParser;

  bool parseWithAPI(const ZQRRequest& api) override;
  bool parseWithJSONObject(const QJsonValue& reply) override;
  static QString actionName(const QString& name);

  // The first record of the source-path part, none without one.
  std::optional<ZQRSourcePath> sourcePath() const;

  // The entries of the last failure: the preview text (when not empty) and the balance
  // (always; 0 when the payment reported none).
  const QVariantMap& errorUserInfo() const { return m_errorUserInfo; }

 private:
  QVariantMap m_errorUserInfo;
};

}  // namespace zq
