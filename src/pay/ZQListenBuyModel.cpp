/*
 * Turns a price model and a chosen section into the choices of the purchase sheet, and works out
 * what a choice costs after a discount. The choices are cut from the list of unbought sections,
 * with coinCount holding the undiscounted price. For a price, the discount of the active user is
 * picked first, its factor text is applied to coinCount in integer tenths, and only the last step
 * converts to double.
 */
#include "pay/ZQListenBuyModel.h"

#include <algorithm>

#include "account/CheckAccountLogin.h"
#include "base/Money.h"
#include "base/Saturated.h"
#include "models/ZQPayType.h"

namespace zq {

namespace {

constexpr quint64 kVipDiscountType = 1;
constexpr qint64 kVipFeeType = 3;

std::shared_ptr<ZQListenBuyModel> choice(const QString& title, qint64 coinCount, QList<qint64> sections,
                                         qint64 action = ZQListenBuyModel::kActionSelect) {
  auto m = std::make_shared<ZQListenBuyModel>();
  m->title = title;
  m->coinCount = coinCount;
  m->sectionIndexs = std::move(sections);
  m->action = action;
  return m;
}

QString remainTitle(qsizetype n) { return QStringLiteral("剩余%1章").arg(n); }

}  // namespace

std::optional<ZQList<ZQListenBuyModel>> ZQListenBuyModel::listenBuyModelsWithPriceModel(
    const ZQListenPriceModel& price, qint64 sectionIndex) {
  if (price.buySectionsStr == QLatin1String("all")) return std::nullopt;
  // The dereference on the next line relies on this check passing only when the price model has an
  // unbought list.
  if (!price.isUnbuySectionForIndex(sectionIndex)) return std::nullopt;
  const QList<qint64>& unbought = *price.unbuySectionIndexs;
  ZQList<ZQListenBuyModel> out;
  if (price.payType == ZQPayTypeWholeBook) {
    auto whole = std::make_shared<ZQListenBuyModel>();
    whole->isBuyWholeBook = true;
    whole->sectionIndexs = unbought;
    // The price is taken as it stands for the whole book and is not multiplied by the number of
    // sections.
    whole->coinCount = price.price;
    out.append(whole);
    return out;
  }
  // The binary search needs the unbought list in ascending order. With {2, 5, 7, 9} and section 5,
  // the rest is {5, 7, 9} and n is 3.
  const auto from = std::lower_bound(unbought.begin(), unbought.end(), sectionIndex);
  const QList<qint64> rest(from, unbought.end());
  const qsizetype n = rest.size();
  const qint64 p = price.price;
  out.append(choice(QStringLiteral("购买本章"), p, {sectionIndex}));
  // The ranges keep two choices from covering the same sections. With p = 20, n = 7 gives this
  // chapter at 20 and the remaining 7 at 140; n = 10 gives this chapter and the next 10, without a
  // "remaining" choice; n = 60 gives this chapter, 10, 50 and custom.
  if (n >= 2 && n <= 9) out.append(choice(remainTitle(n), saturatedMul(p, n), rest));
  if (n >= 10) out.append(choice(QStringLiteral("后10章"), saturatedMul(p, 10), rest.mid(0, 10)));
  if (n >= 11 && n <= 49) out.append(choice(remainTitle(n), saturatedMul(p, n), rest));
  if (n >= 50) out.append(choice(QStringLiteral("后50章"), saturatedMul(p, 50), rest.mid(0, 50)));
  // The custom choice starts out with all remaining sections and their full price, and carries
  // only the input bit, not the select bit.
  if (n >= 51) out.append(choice(QStringLiteral("自定义"), saturatedMul(p, n), rest, kActionInputCount));
  return out;
}

std::shared_ptr<ZQListenDiscountModel> ZQListenBuyModel::discountForMatchUser(
    const ZQOptionalList<ZQListenDiscountModel>& discounts) {
  if (currentUserFeeType() != kVipFeeType) return nullptr;
  return discountForMatchVIP(discounts);
}

std::shared_ptr<ZQListenDiscountModel> ZQListenBuyModel::discountForMatchVIP(
    const ZQOptionalList<ZQListenDiscountModel>& discounts) {
  return ZQListenDiscountModel::discountModelForType(kVipDiscountType, discounts);
}

qint64 ZQListenBuyModel::priceTenthsWithDiscountString(const QString& factor) const {
  const std::optional<money::Fraction> f = factor.isNull() ? std::nullopt : money::parseDecimal(factor);
  // Without a usable factor the price is only scaled to tenths: 333 fen gives 3330. With "0.85"
  // the exact result is 283.05 fen, which is cut to 2830 tenths.
  if (!f) return saturatedMul(coinCount, 10);
  return money::applyFactorTenths(coinCount, *f);
}

double ZQListenBuyModel::priceWithDiscountString(const QString& factor) const {
  return money::tenthsToDouble(priceTenthsWithDiscountString(factor));
}

qint64 ZQListenBuyModel::priceTenthsWithListenPriceModel(const ZQListenPriceModel& price) const {
  const auto discount = discountForMatchUser(price.discounts);
  return priceTenthsWithDiscountString(discount ? discount->discountValue : QString());
}

double ZQListenBuyModel::priceWithListenPriceModel(const ZQListenPriceModel& price) const {
  return money::tenthsToDouble(priceTenthsWithListenPriceModel(price));
}

}  // namespace zq
