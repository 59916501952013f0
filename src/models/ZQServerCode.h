#pragma once
// The codes of the service's answers that the app acts on, and the error codes of the
// client's own error table. Replies carry these numbers as they are; code reads them by name.
#include <QtGlobal>

namespace zq {

// Error codes (ZQError::code) of the client's error table and of the service's status.
enum ZQErrorCode : qint64 {
  ZQErrorCodeNoNetwork = 10,
  ZQErrorCodeOffShelf = 20,  // the service no longer offers the item
  ZQErrorCodeCoinBalanceShort = 45,  // the reader's coin payment: too few coins
  ZQErrorCodeNoData = 110,
  ZQErrorCodeCannotConnect = 404,
  ZQErrorCodeLoggedInElsewhere = 481,
  ZQErrorCodeLoginExpired = 482,
  ZQErrorCodeBadInput = 999,
  ZQErrorCodeBadReply = 1000,
  ZQErrorCodeUploadFailed = 1100,
  ZQErrorCodeNotLoggedIn = 2000,
};

// 481 and 482 end the session: the account must log in again.
inline bool isSessionEndedCode(qint64 code) {
  return code == ZQErrorCodeLoggedInElsewhere || code == ZQErrorCodeLoginExpired;
}

// The trade type ("type") of a server order.
enum ZQTradeType : quint64 {
  ZQTradeTypeMembership = 3,
  ZQTradeTypeReaderWholeBook = 24,
  ZQTradeTypeWholeBook = 26,
  ZQTradeTypeChapters = 27,  // chosen chapters of a book
  ZQTradeTypeTipBook = 28,
  ZQTradeTypeTipProgramme = 29,
};

// The order table's codes the purchase acts on.
enum ZQOrderCode : qint64 {
  ZQOrderCodeSuccess = 0,
  ZQOrderCodeProductMismatch = 3,
  ZQOrderCodePriceMismatch = 4,
  ZQOrderCodeOrderMissing = 7,
  ZQOrderCodeOffShelf = 20,
};

// The coin-payment table's codes the purchase acts on.
enum ZQPayCode : qint64 {
  ZQPayCodeSuccess = 0,
  ZQPayCodeProductGone = 4,
};

}  // namespace zq
