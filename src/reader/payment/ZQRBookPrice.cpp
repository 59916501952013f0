/*
 * Turns the price service's reply into price records and builds the request that asks for them.
 * The parser checks the prices of the whole list before it fills a single record, so the records
 * can read their fields without range checks of their own. Discount factors are kept as text
 * beside the double, and exact sums start from that text.
 */
#include "reader/payment/ZQRBookPrice.h"

#include <QJsonArray>
#include <QStringList>
#include <cmath>

#include "reader/framework/network/ZQRApiError.h"
#include "reader/text/ZQRJson.h"

namespace zq {

// A key the reply leaves out keeps the field's present value, and so does a factor that cannot be
// read.
void ZQRDiscountPlan::setPropertyValueFromDict(const QJsonObject& dict) {
  using namespace zqrjson;
  if (dict.isEmpty()) return;
  if (dict.contains(QLatin1String("id"))) planId = integerOf(dict.value(QLatin1String("id")));
  if (dict.contains(QLatin1String("type"))) planType = integerOf(dict.value(QLatin1String("type")));
  if (dict.contains(QLatin1String("name"))) planName = textOf(dict.value(QLatin1String("name")));
  const QJsonValue value = dict.value(QLatin1String("value"));
  // A decimal text, or a number (read as the text it prints as).
  QString text;
  if (value.isString()) text = value.toString().trimmed();
  // Fifteen digits print 0.8 as "0.8"; seventeen would give 0.80000000000000004 and spoil the
  // exact fraction made from this text.
  if (value.isDouble() && std::isfinite(value.toDouble())) text = QString::number(value.toDouble(), 'g', 15);
  if (text.isEmpty()) return;
  bool ok = false;
  const double parsed = text.toDouble(&ok);
  if (!ok || !std::isfinite(parsed)) return;
  // Number and text are set together, after the last check, so they cannot disagree.
  planValue = parsed;
  planValueText = text;
}

// Works from planValueText, because a double cannot hold a factor such as 0.8 exactly. A plan that
// never got a readable value still has an empty text and so no factor.
std::optional<money::Fraction> ZQRDiscountPlan::factor() const {
  const auto fraction = money::parseDecimal(planValueText);
  if (!fraction || fraction->num <= 0) return std::nullopt;
  return fraction;
}

bool ZQRBookPrice::pricesAreSound(const QJsonObject& dict) {
  const auto sound = [](const QJsonValue& v) {
    // An absent or null price passes: leaving a price out does not condemn the reply, while a
    // value that is no whole number does.
    if (v.isUndefined() || v.isNull()) return true;
    const std::optional<qint64> fen = replyInteger(v);
    return fen && *fen >= 0 && *fen <= kMaxPrice;
  };
  if (!sound(dict.value(QLatin1String("allPrice"))) || !sound(dict.value(QLatin1String("wordsPrice")))) return false;
  for (const QJsonValue& v : dict.value(QLatin1String("resList")).toArray()) {
    if (!sound(v.toObject().value(QLatin1String("resPrice")))) return false;
  }
  return true;
}

// The chapter prices and plans are replaced as a whole, while bookId and the two book prices
// change only when their keys are present. An empty object changes nothing at all.
void ZQRBookPrice::setPropertyValueFromDict(const QJsonObject& dict) {
  using namespace zqrjson;
  if (dict.isEmpty()) return;
  if (dict.contains(QLatin1String("bookId"))) bookId = integerOf(dict.value(QLatin1String("bookId")));
  // No precision is lost in the double: kMaxPrice, 10,000,000,000, is far below 2^53.
  if (dict.contains(QLatin1String("allPrice"))) allPrice = double(integerOf(dict.value(QLatin1String("allPrice"))));
  if (dict.contains(QLatin1String("wordsPrice"))) wordsPrice = double(integerOf(dict.value(QLatin1String("wordsPrice"))));
  resDict.clear();
  for (const QJsonValue& v : dict.value(QLatin1String("resList")).toArray()) {
    const QJsonObject o = v.toObject();
    const std::optional<qint64> id = replyInteger(o.value(QLatin1String("resId")));
    if (!id) continue;  // no chapter to price
    // The key is printed from the parsed number, the form priceOfChapter looks up. Of two entries
    // with the same id the later one wins.
    resDict.insert(QString::number(*id), integerOf(o.value(QLatin1String("resPrice"))));
  }
  discountPlans.clear();
  for (const QJsonValue& v : dict.value(QLatin1String("discounts")).toArray()) {
    ZQRDiscountPlan plan;
    plan.setPropertyValueFromDict(v.toObject());
    // Plans without a usable factor are kept too, so callers must ask isUsable() before pricing
    // with one.
    discountPlans.append(plan);
  }
}

// The first plan of the type wins when the reply lists several.
std::optional<ZQRDiscountPlan> ZQRBookPrice::discountPlanWithType(qint64 type) const {
  for (const ZQRDiscountPlan& p : discountPlans) {
    if (p.planType == type) return p;
  }
  return std::nullopt;
}

// A chapter listed at 0 gives 0, which is not the same as none.
std::optional<qint64> ZQRBookPrice::priceOfChapter(qint64 chapterId) const {
  const auto it = resDict.constFind(QString::number(chapterId));
  if (it == resDict.constEnd()) return std::nullopt;
  return *it;
}

// Ids 12 and 34 give "[12,34]"; an empty list gives "[]".
QString ZQRBookPriceApi::constructBookIds() const {
  QStringList ids;
  for (qint64 id : m_bookIds) ids.append(QString::number(id));
  return QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Sections 3 and 4 give "3,4", without the brackets of the book ids. No list and an empty list
// both give an empty text.
QString ZQRBookPriceApi::constructSections() const {
  QStringList s;
  if (m_sections) {
    for (qint64 n : *m_sections) s.append(QString::number(n));
  }
  return s.join(QLatin1Char(','));
}

std::optional<QVariantMap> ZQRBookPriceApi::roughArgument() const {
  return QVariantMap{{QStringLiteral("bookIds"), constructBookIds()},
                     {QStringLiteral("type"), type},
                     {QStringLiteral("sections"), constructSections()}};
}

bool ZQRBookPriceParser::parseBusinessStatus(qint64 status) {
  if (status == 2) {
    setError(ZQRApiError::errorBookUnavailable());
    return false;
  }
  if (status == 3) {
    setError(ZQRApiError::errorArgumentWrong());
    return false;
  }
  // Other statuses add no error of their own, so the answer depends on whether one is already set.
  return !error();
}

bool ZQRBookPriceParser::parseWithJSONObject(const QJsonValue& reply) {
  // The envelope, with the statuses of this action.
  const bool verdict = ZQRBaseParser::parseWithJSONObject(reply);
  const QJsonArray list = reply.toObject().value(QLatin1String("list")).toArray();
  // A reply without any record counts as failed, even under a good verdict.
  if (list.isEmpty()) return false;
  for (const QJsonValue& v : list) {
    if (!v.isNull() && !ZQRBookPrice::pricesAreSound(v.toObject())) {
      setError(ZQRApiError::errorSystemException());
      return false;
    }
  }
  // Reached only when the whole list has passed, so one bad price cannot leave half a list behind.
  m_prices.clear();
  QVariantList datas;
  for (const QJsonValue& v : list) {
    // Null entries take no place: in a list of A, null, B, priceAtIndex(1) is B.
    if (v.isNull()) continue;
    auto price = std::make_shared<ZQRBookPrice>();
    price->setPropertyValueFromDict(v.toObject());
    m_prices.append(price);
    // Both lists share the same object, so a change made through one shows in the other.
    datas.append(QVariant::fromValue(price));
  }
  setDatas(datas);
  return verdict;
}

std::shared_ptr<ZQRBookPrice> ZQRBookPriceParser::priceAtIndex(qsizetype index) const {
  if (index < 0 || index >= m_prices.size()) return nullptr;
  return m_prices.at(index);
}

}  // namespace zq
