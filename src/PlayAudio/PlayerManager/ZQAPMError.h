#pragma once
// A play error: the text shown to the listener, the general error code and the play
// error code the play manager acts on (0 other, 1 system audio unusable, 2 not bought,
// 3 members only, 6 network).
#include <QString>
#include <memory>

namespace zq {

struct ZQAPMError {
  QString errorMessage;
  qint64 errorCode = 0;
  int amp_errorCode = 0;
};
using ZQAPMErrorPtr = std::shared_ptr<const ZQAPMError>;

}  // namespace zq
