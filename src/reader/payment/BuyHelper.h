#pragma once
// The trade state of a reader book, from what is stored locally (never the network):
// whether anything of it is left to buy. Any screen or view model may ask.
#include <QtGlobal>

namespace zq {

enum ZQRTradeState : qint32 {
  ZQRTradeStateNoDetail = 0,        // no detail of the book is stored
  ZQRTradeStateFree = 1,            // neither a whole-book nor a word price
  ZQRTradeStateNeedPay = 2,         // sold whole and not bought, or a stored chapter needs paying
  ZQRTradeStateAllChaptersBought = 3,  // sold by chapter, no stored chapter needs paying
  ZQRTradeStateBookBought = 4,      // sold whole and bought
};

// The whole-book rule wins over the chapters; a book sold by chapter whose catalogue is not
// stored yet counts as every chapter bought.
qint32 judgeTradeStateWithBookId(qint64 bookId);

}  // namespace zq
