#pragma once
// How a finished QNetworkReply's error reads for us (internal to the net layer).
#include <QNetworkReply>

#include "platform/net/NetError.h"

namespace zq::detail {

// Qt flags 4xx and 5xx replies as errors; for us they are replies. A connection cut
// after the head is still a transport failure.
inline bool isHttpStatusError(QNetworkReply::NetworkError error) {
  // Qt files 400 under its protocol errors.
  return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
         error == QNetworkReply::ProtocolInvalidOperationError ||
         (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

NetError mapReplyError(QNetworkReply::NetworkError error, bool cancelledByUs, const QString& text);

}  // namespace zq::detail
