#pragma once
// The base of the reader's requests: a signed service request whose reply, once its
// envelope is valid, is handed to a parser before the caller hears of success. A parser
// that refuses the reply turns the call into a failure carrying the parser's error.
#include <QJsonValue>
#include <memory>

#include "API/ZQParamsApi.h"

namespace zq {

// Reads a reader reply. Answers false with `error` set when the reply cannot be used.
class ZQRParser {
 public:
  virtual ~ZQRParser() = default;
  virtual bool parse(const QJsonValue& reply, ZQErrorPtr& error) = 0;
};

class ZQRRequest : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;

  // Keeps the parser and callbacks and sends the request. Success when "status" is 0 and
  // the parser accepts the reply; otherwise the failure callback runs with error() set.
  void startWithParse(std::shared_ptr<ZQRParser> parser, Completion success, Completion failure);
  const std::shared_ptr<ZQRParser>& parser() const { return m_parser; }

 private:
  std::shared_ptr<ZQRParser> m_parser;
};

}  // namespace zq
