#pragma once
// Security details the reader's requests carry.
#include <QString>

namespace zq {

class ZQREncryptHelper {
 public:
  // The version of the text protection the client understands, sent with every
  // source-path request so that the service answers in a form the client can read.
  static QString securityVersion();
};

}  // namespace zq
