/*
 * Makes the reader's request errors through one helper, which puts them all in one domain; the
 * fixed ones bring their own code and texts, and the last two carry over a code and message they
 * are given.
 */
#include "reader/framework/network/ZQRApiError.h"

namespace zq {

namespace {
ZQRError zqrApiErrorMake(qint64 code, const QString& description, const QString& reason) {
  return ZQRError{QString::fromLatin1(kZQRApiErrorDomain), code, description, reason};
}
}  // namespace

ZQRError ZQRApiError::errorUnknown() { return zqrApiErrorMake(-1, QStringLiteral("获取数据失败"), QStringLiteral("未知错误")); }

ZQRError ZQRApiError::errorSystemException() {
  return zqrApiErrorMake(-2, QStringLiteral("获取数据失败"), QStringLiteral("系统异常"));
}

ZQRError ZQRApiError::errorArgumentWrong() {
  return zqrApiErrorMake(-3, QStringLiteral("获取数据失败"), QStringLiteral("参数错误"));
}

ZQRError ZQRApiError::errorBookUnavailable() {
  return zqrApiErrorMake(-4, QStringLiteral("资源不存在或已被删除"), QStringLiteral("书籍已下线"));
}

ZQRError ZQRApiError::errorBookNeedPay() {
  return zqrApiErrorMake(-5, QStringLiteral("书籍未购买"), QStringLiteral("书籍未购买"));
}

// Shares its code with errorBookNeedPay, so a test of the code alone cannot tell the two apart;
// comparing whole ZQRError values can, since the texts differ.
ZQRError ZQRApiError::errorChapterNotExists() {
  return zqrApiErrorMake(-5, QStringLiteral("章节不存在"), QStringLiteral("章节不存在"));
}

ZQRError ZQRApiError::errorDataListEmpty() {
  return zqrApiErrorMake(-7, QStringLiteral("没有数据"), QStringLiteral("response list为空"));
}

ZQRError ZQRApiError::errorNetworkNotReachable() {
  return zqrApiErrorMake(-8, QStringLiteral("网络不可用"), QStringLiteral("response list为空"));
}

// The null reason marks an error that gives none.
ZQRError ZQRApiError::errorWithCode(qint64 code, const QString& msg) { return zqrApiErrorMake(code, msg, QString()); }

ZQRError ZQRApiError::errorWithZQError(const ZQError& error) {
  return zqrApiErrorMake(error.errorCode(), error.errorMessage(), QString());
}

}  // namespace zq
