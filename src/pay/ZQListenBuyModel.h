#pragma once
// One purchase choice of the chapter purchase sheet: this chapter, the next 10 or 50, the
// rest, a custom count, or the whole book. It knows the sections it buys, its price before
// discounts (fen) and its label, and how a discount applies to it.
#include <QList>
#include <QString>
#include <memory>

#include "models/ZQBaseModel.h"
#include "models/ZQListenPriceModel.h"

namespace zq {

class ZQListenBuyModel : public ZQBaseModel {
 public:
  // Bits of `action`.
  static constexpr qint64 kActionSelect = 1;
  static constexpr qint64 kActionInputCount = 2;

  qint64 coinCount = 0;  // fen, before discounts
  bool isBuyWholeBook = false;
  qint64 action = kActionSelect;
  QString title;  // null for the whole-book choice
  QList<qint64> sectionIndexs;

  // The choices for section `sectionIndex` of `price`, in display order; none when the
  // section cannot be bought (free, bought, outside the book, or everything bought).
  static std::optional<ZQList<ZQListenBuyModel>> listenBuyModelsWithPriceModel(const ZQListenPriceModel& price,
                                                                               qint64 sectionIndex);

  // The member discount when the active user is a member, else none.
  static std::shared_ptr<ZQListenDiscountModel> discountForMatchUser(const ZQOptionalList<ZQListenDiscountModel>& discounts);
  // The member discount, whoever the user is.
  static std::shared_ptr<ZQListenDiscountModel> discountForMatchVIP(const ZQOptionalList<ZQListenDiscountModel>& discounts);

  // The price after `factor` (a decimal text; none, or one that is not a non-negative
  // decimal, leaves coinCount), in tenths of a fen, cut toward zero.
  qint64 priceTenthsWithDiscountString(const QString& factor) const;
  double priceWithDiscountString(const QString& factor) const;
  // What the active user pays: the member factor for a member, else coinCount. Tenths.
  qint64 priceTenthsWithListenPriceModel(const ZQListenPriceModel& price) const;
  double priceWithListenPriceModel(const ZQListenPriceModel& price) const;
};

}  // namespace zq
