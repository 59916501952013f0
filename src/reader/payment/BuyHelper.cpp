/*
 * Derives a book's trade state from its stored detail and unpaid chapters.
 */
#include "reader/payment/BuyHelper.h"

#include "reader/text/ZQRBookDetail.h"
#include "reader/text/ZQRChapterStore.h"

namespace zq {

qint32 judgeTradeStateWithBookId(qint64 bookId) {
  const auto needPay = ZQRChapterStore::readAllNeedPayChapterFromDBOfBookId(bookId, 0);
  const auto detail = ZQRBookDetail::readBookDetailFromDBWithID(bookId);
  if (!detail) return ZQRTradeStateNoDetail;
  if (detail->totalPrice != 0) return detail->buyState != 0 ? ZQRTradeStateBookBought : ZQRTradeStateNeedPay;
  // Unpaid chapters count just for word-priced books: a zero total price, a word price and two
  // unpaid chapters give `ZQRTradeStateNeedPay`.
  if (detail->wordPrice != 0) return needPay.isEmpty() ? ZQRTradeStateAllChaptersBought : ZQRTradeStateNeedPay;
  return ZQRTradeStateFree;
}

}  // namespace zq
