#pragma once
// Several ordinary calls in one gateway request. The carried requests are never signed or
// sent themselves: each is written as one operation line (its path and escaped
// parameters), and each gets back the part of the gateway's reply that belongs to it, so
// that it reads as if it had run alone. The gateway runs the lines side by side
// (parallel) or one after another (serial).
#include <QList>
#include <QStringList>

#include "API/ZQParamsApi.h"

namespace zq {

class ZQBatchOperationApi : public ZQParamsApi {
 public:
  enum : unsigned { kParallel = 0, kSerial = 1 };

  explicit ZQBatchOperationApi(QList<std::shared_ptr<ZQRequest>> requestAPIs, unsigned type = kParallel);
  static std::shared_ptr<ZQBatchOperationApi> batchOperationApiWithRequestAPIs(
      QList<std::shared_ptr<ZQRequest>> requestAPIs);
  static std::shared_ptr<ZQBatchOperationApi> batchOperationApiWithSerialRequestAPIs(
      QList<std::shared_ptr<ZQRequest>> requestAPIs);

  // 0 parallel, 1 serial.
  unsigned batchOperationType = kParallel;
  // Serial only: 0 "serial_fail_fast", anything else "serial".
  unsigned batchOperationSerialType = 0;

  const QList<std::shared_ptr<ZQRequest>>& requstAPIs() const { return m_requstAPIs; }
  // The operation text of each carried request, fixed at creation (same order).
  const QStringList& operationTexts() const { return m_operationTexts; }
  // The operation line of `request` as it stands now: path, "?", sorted escaped pairs.
  static QString operationText(const ZQRequest& request);
  // The decoded "result" text of one item of the gateway's "list"; none when it is missing,
  // not a text or not a JSON document.
  static std::optional<QJsonValue> decodedResultOfItem(const QJsonValue& item);

  QString requestUrl() const override;
  int requestMethod() const override { return ZQRequestMethodPost; }
  QVariantMap requestParams() const override;
  // The JSON array of the carried requests' current operation texts.
  QString createArgument() const;
  // Hands each item of the reply's "list" to its carried request (by position, else by
  // name); false when the reply has no items.
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

 private:
  void createRequestOperationPara();
  int carriedIndexForItem(int position, const QString& name, QList<bool>& served) const;

  QList<std::shared_ptr<ZQRequest>> m_requstAPIs;
  QStringList m_operationTexts;
};

}  // namespace zq
