#pragma once
// A reader book's prices, in whole fen as the service sends them: the whole book's, the
// rate by words (not 0 for a book sold by chapter), each chapter's (keyed by the chapter id
// in decimal) and the discount plans. The price request "/zzharu/read/bookPrice.action"
// and its parser, which refuses a reply holding a price no book has (negative, or beyond
// any real price), so nothing of it is kept.
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "base/Money.h"
#include "reader/framework/base/ZQRModel.h"
#include "reader/framework/network/ZQRRequest.h"

namespace zq {

class ZQRDiscountPlan : public ZQRModel {
 public:
  qint64 planId = 0;
  qint64 planType = 0;  // 11: the VIP member discount; 0: everybody else's
  QString planName;
  double planValue = 0;   // price factor: 0.8 takes a fifth off
  QString planValueText;  // the factor as the reply wrote it, for exact sums
  void setPropertyValueFromDict(const QJsonObject& dict) override;

  // The factor as an exact fraction; none when it is not above 0 (absent, empty, null,
  // unreadable, negative).
  std::optional<money::Fraction> factor() const;
  // Only a plan with a factor above 0 prices anything.
  bool isUsable() const { return factor().has_value(); }
};

class ZQRBookPrice : public ZQRModel {
 public:
  qint64 bookId = 0;
  double allPrice = 0;
  double wordsPrice = 0;
  QHash<QString, qint64> resDict;  // chapter id ("%ld") → price in fen
  QList<ZQRDiscountPlan> discountPlans;

  void setPropertyValueFromDict(const QJsonObject& dict) override;
  std::optional<ZQRDiscountPlan> discountPlanWithType(qint64 type) const;
  // The chapter's price, none when the record does not list it.
  std::optional<qint64> priceOfChapter(qint64 chapterId) const;

  // The most a price may be, in fen (a hundred million yuan).
  static constexpr qint64 kMaxPrice = 10'000'000'000;
  // True when every price of `dict` (a price object) is a whole number from 0 to kMaxPrice.
  static bool pricesAreSound(const QJsonObject& dict);
};

class ZQRBookPriceApi : public ZQRRequest {
 public:
  ZQRBookPriceApi(QList<qint64> bookIds, std::optional<QList<qint64>> sections)
      : m_bookIds(std::move(bookIds)), m_sections(std::move(sections)) {}
  qint64 type = 0;

  QString actionName() const override { return QStringLiteral("bookPrice.action"); }
  QString roughUrl() const override { return QStringLiteral("/zzharu/read/") + actionName(); }
  std::optional<QVariantMap> roughArgument() const override;
  QString constructBookIds() const;
  QString constructSections() const;

 private:
  QList<qint64> m_bookIds;
  std::optional<QList<qint64>> m_sections;
};

// `prices()` (and `datas`, as std::shared_ptr<ZQRBookPrice>) in reply order.
class ZQRBookPriceParser : public ZQRBaseParser {
 public:
  bool parseWithJSONObject(const QJsonValue& reply) override;
  bool parseBusinessStatus(qint64 status) override;
  std::shared_ptr<ZQRBookPrice> priceAtIndex(qsizetype index) const;
  const QList<std::shared_ptr<ZQRBookPrice>>& prices() const { return m_prices; }

 private:
  QList<std::shared_ptr<ZQRBookPrice>> m_prices;
};

}  // namespace zq

Q_DECLARE_METATYPE(std::shared_ptr<zq::ZQRBookPrice>)
