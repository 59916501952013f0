#include "reader/framework/network/ZQRRequest.h"

namespace zq {

void ZQRRequest::startWithParse(std::shared_ptr<ZQRParser> parser, Completion success, Completion failure) {
  m_parser = std::move(parser);
  auto checked = [success, failure](ZQRequest& request) {
    auto& self = static_cast<ZQRRequest&>(request);
    ZQErrorPtr error;
    const std::optional<QJsonValue> reply = request.responseJSONObject();
    const bool accepted =
        reply && reply->isObject() && (!self.m_parser || self.m_parser->parse(*reply, error));
    if (accepted) {
      if (success) success(request);
      return;
    }
    request.setError(error ? error : ZQError::errorWithReply(reply, request.pathUrl()));
    if (failure) failure(request);
  };
  startWithParsedCompletionBlockWithSuccess(std::move(checked), std::move(failure));
}

}  // namespace zq
