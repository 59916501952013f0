#pragma once
// Reader replies are read by parser objects: a request is started with its parser, which
// reads the reply's envelope ("status", "msg") and the endpoint's payload into `datas`;
// a failure leaves a reader error in the parser (and in the request).
#include <QJsonValue>
#include <QVariantList>
#include <optional>

#include "reader/framework/base/ZQRError.h"

namespace zq {

class ZQRRequest;

class ZQRParseProtocol {
 public:
  virtual ~ZQRParseProtocol() = default;
  // Reads `api`'s reply; endpoint parsers check that the request is theirs first.
  virtual bool parseWithAPI(const ZQRRequest& api) = 0;
  virtual bool parseWithJSONObject(const QJsonValue& reply) = 0;
  virtual const std::optional<ZQRError>& error() const = 0;
  virtual void setError(const std::optional<ZQRError>& error) = 0;
  // The parsed result list.
  virtual const QVariantList& datas() const = 0;
  virtual void setDatas(const QVariantList& datas) = 0;
  // When true, the request runs the parser on the body of a failed request as well.
  virtual bool needErrorParser() const { return false; }
};

class ZQRBaseParser : public ZQRParseProtocol {
 public:
  // False in the base.
  bool parseWithAPI(const ZQRRequest& api) override;
  // The envelope: false without an object or without a readable "status" (no error set);
  // a status other than 0 sets the error of that status with "msg" as its description.
  // Endpoint parsers call this first, then read their payload.
  bool parseWithJSONObject(const QJsonValue& reply) override;

  // Status 0 is true; any other sets the error `errorWithCode` of the status and message.
  bool parseRequesStatus(qint64 status, const QString& msg);
  // True in the base; an endpoint parser replaces the error with the fixed error its
  // action defines for a status and answers false.
  virtual bool parseBusinessStatus(qint64 status);

  const std::optional<ZQRError>& error() const override { return m_error; }
  void setError(const std::optional<ZQRError>& error) override { m_error = error; }
  const QVariantList& datas() const override { return m_datas; }
  void setDatas(const QVariantList& datas) override { m_datas = datas; }
  bool needErrorParser() const override { return m_needErrorParser; }
  void setNeedErrorParser(bool need) { m_needErrorParser = need; }

 protected:
  // The reply object of `api` (none when its body was not JSON).
  static QJsonValue replyOf(const ZQRRequest& api);

 private:
  bool m_needErrorParser = false;
  QVariantList m_datas;
  std::optional<ZQRError> m_error;
};

}  // namespace zq
