#pragma once
// The price and purchase state of one book for the logged-in user, as the purchase flow
// fetches it and the database caches it. Sections are named by their 1-based index; sets
// of sections travel as range text ("1-5,8") or the word "all", and are held as ascending
// index lists. An empty set is held as no list (nullopt) and no text (a null QString).
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "models/ZQBaseModel.h"

namespace zq {

// A set of section indexes, ascending; nullopt when it holds none.
using ZQSectionIndexs = std::optional<QList<qint64>>;

class ZQListenDiscountModel : public ZQBaseModel {
 public:
  qint64 discountId = 0;      // "id"
  quint64 discountType = 0;   // "type": 1 the VIP member discount
  QString discountName;       // "name"
  QString discountValue;      // "value": the price factor as sent, e.g. 0.8

  static std::shared_ptr<ZQListenDiscountModel> discountModelWithDict(const QJsonObject& dict);
  // One discount per object element, in order; none when that gives none.
  static ZQOptionalList<ZQListenDiscountModel> discountModelsWithDicts(const QJsonArray& dicts);
  static std::shared_ptr<ZQListenDiscountModel> discountModelForType(quint64 type,
                                                                     const ZQOptionalList<ZQListenDiscountModel>& models);
};

class ZQListenPriceModel : public ZQBaseModel {
 public:
  qint64 entityType = 0;
  qint64 entityId = 0;  // the book
  qint64 sectionCount = 0;
  qint64 payType = 0;  // 0 free, 1 sold whole, 2 sold by the section
  qint64 price = 0;    // fen: the whole book (pay type 1) or one section (pay type 2)
  // Range texts as stored; write them through the setters so that the index lists follow.
  QString freeSectionsStr;
  QString buySectionsStr;
  ZQOptionalList<ZQListenDiscountModel> discounts;
  // {"discounts": [...]} as the reply gave the list; what the database keeps.
  QString discountStr;
  ZQSectionIndexs freeSectionIndexs;
  ZQSectionIndexs buySectionIndexs;
  // Neither free nor bought, as of the last caculateUnbuyIndexs().
  ZQSectionIndexs unbuySectionIndexs;

  // The model of a price reply (its keys sit at the top level beside "status").
  static std::shared_ptr<ZQListenPriceModel> priceModelWithDict(const QJsonObject& dict);

  // Text equal to the stored one changes nothing; otherwise stores it and recomputes the
  // matching index list ("all" is every section up to sectionCount).
  void setFreeSectionsStr(const QString& text);
  void setBuySectionsStr(const QString& text);
  // Stores the text; loads the discounts from it when none are loaded.
  void setDiscountStr(const QString& text);
  void caculateUnbuyIndexs();

  // Whether `index` is among the unbought sections (a binary search of the ascending list).
  bool isUnbuySectionForIndex(qint64 index) const;
  // Every section that is not free, bought or not.
  ZQSectionIndexs priceModelAllPayIndexs() const;
  // Records a paid purchase: the whole book, or `sectionIndexs` added to the bought ones.
  void updateWithFinishBuyModel(bool isBuyWholeBook, const ZQSectionIndexs& sectionIndexs);
  // An independent copy (its discounts are copies too).
  std::shared_ptr<ZQListenPriceModel> copy() const;

  // A section count the client accepts from the service: 0 to kMaxSectionIndex.
  static bool isValidSectionCount(qint64 count) { return count >= 0 && count <= kMaxSectionIndex; }

  // Section arithmetic. A piece that is not one index or two joined by "-" (digits only),
  // is reversed, or names 0 is passed over. Indexes above kMaxSectionIndex (and below 1) are never produced, so
  // a hostile text or count cannot make a list of unbounded size.
  static constexpr qint64 kMaxSectionIndex = 100000;
  static ZQSectionIndexs indexsWithSectionStr(const QString& text);
  static QString sectionStrWithIndexs(const ZQSectionIndexs& indexs);
  static ZQSectionIndexs combineIndexs(const ZQSectionIndexs& a, const ZQSectionIndexs& b);
  static ZQSectionIndexs unintersectionIndexs(const ZQSectionIndexs& indexs, qint64 count);

 private:
  ZQSectionIndexs indexsForText(const QString& text) const;
};

}  // namespace zq
