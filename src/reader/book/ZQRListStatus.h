#pragma once
// The envelope of the reader's list replies whose refusals have fixed texts: status 0
// passes; a missing status fails with no error; any other fails with the error of that
// code and the reply's "msg", or "资源不存在或已下线" for status 2.
#include <QJsonObject>

namespace zq {

class ZQRBaseParser;

bool zqrAcceptListStatus(const QJsonObject& reply, ZQRBaseParser& parser);

}  // namespace zq
