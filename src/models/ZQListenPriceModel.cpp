/*
 * Turns a price reply into a model of which sections are free, bought or still to buy, and keeps
 * that state current after a purchase. Range text is parsed into ascending index lists, and the
 * unbought list is the complement of free and bought together within 1 to sectionCount. The
 * section count therefore has to be set before the texts, and the unbought list recomputed after
 * them. A purchase runs the other way: the lists are merged, written back as text, and the
 * complement is taken again.
 */
#include "models/ZQListenPriceModel.h"

#include <QJsonDocument>
#include <QStringList>
#include <algorithm>

#include "base/InternalNullExtention.h"
#include "models/ReplyReading.h"

namespace zq {

namespace {
using L = QLatin1String;

const QString kAll = QStringLiteral("all");

ZQSectionIndexs noneIfEmpty(QList<qint64> indexs) {
  if (indexs.isEmpty()) return std::nullopt;
  return indexs;
}

// The value of `n` characters of decimal digits only (at most 18 of them), else none.
std::optional<qint64> indexOfDigits(const char16_t* chars, qsizetype n) {
  // The largest 18-digit value, 999999999999999999, fits in qint64, so the loop below cannot
  // overflow. A missing number, as on either side of a lone "-", arrives here with n equal to 0
  // and gives none.
  if (n <= 0 || n > 18) return std::nullopt;
  qint64 value = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = chars[i];
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  return value;
}

// A non-empty text member, else a null text.
QString nonEmptyText(const QJsonObject& dict, QLatin1String key) {
  const QString t = read::text(dict, key);
  return t.isEmpty() ? QString() : t;
}
}  // namespace

std::shared_ptr<ZQListenDiscountModel> ZQListenDiscountModel::discountModelWithDict(const QJsonObject& dict) {
  auto d = std::make_shared<ZQListenDiscountModel>();
  d->discountId = read::int64(dict, L("id"));
  d->discountType = read::uint64(dict, L("type"));
  d->discountName = read::text(dict, L("name"));
  d->discountValue = read::textOrNumber(dict, L("value"));
  return d;
}

ZQOptionalList<ZQListenDiscountModel> ZQListenDiscountModel::discountModelsWithDicts(const QJsonArray& dicts) {
  ZQList<ZQListenDiscountModel> models;
  for (const QJsonValue& element : dicts) {
    if (element.isObject()) models.append(discountModelWithDict(element.toObject()));
  }
  if (models.isEmpty()) return std::nullopt;
  return models;
}

// The first discount of the type wins when several share it. The elements are dereferenced
// unchecked, so the list must hold no null pointers.
std::shared_ptr<ZQListenDiscountModel> ZQListenDiscountModel::discountModelForType(
    quint64 type, const ZQOptionalList<ZQListenDiscountModel>& models) {
  if (!models) return nullptr;
  for (const auto& m : *models) {
    if (m->discountType == type) return m;
  }
  return nullptr;
}

std::shared_ptr<ZQListenPriceModel> ZQListenPriceModel::priceModelWithDict(const QJsonObject& dict) {
  auto p = std::make_shared<ZQListenPriceModel>();
  p->entityId = read::int64(dict, L("entityId"));
  p->entityType = read::int64(dict, L("entityType"));
  p->sectionCount = read::int64(dict, L("sections"));
  p->payType = read::int64(dict, L("payType"));
  p->price = read::int64(dict, L("price"));
  // The counts come first: "all" expands to sectionCount.
  const QString frees = nonEmptyText(dict, L("frees"));
  if (!frees.isNull()) p->setFreeSectionsStr(frees);
  const QString buys = nonEmptyText(dict, L("buys"));
  if (!buys.isNull()) p->setBuySectionsStr(buys);
  // Needs both index lists, so it runs after the two setters. Without any free or bought text it
  // yields the whole book.
  p->caculateUnbuyIndexs();
  const auto list = read::array(dict, L("discounts"));
  if (list && !list->isEmpty()) {
    p->discounts = ZQListenDiscountModel::discountModelsWithDicts(*list);
    // The text is built from the list as received, not from the parsed models, so keys the models
    // do not read are kept. It has the shape setDiscountStr reads back.
    const QJsonObject stored{{QStringLiteral("discounts"), *list}};
    p->discountStr = QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Indented));
  }
  return p;
}

ZQSectionIndexs ZQListenPriceModel::indexsForText(const QString& text) const {
  // The complement of an empty set is every section: with a sectionCount of 12, "all" becomes 1 to
  // 12.
  if (text == kAll) return unintersectionIndexs(std::nullopt, sectionCount);
  ZQSectionIndexs parsed = indexsWithSectionStr(text);
  if (!parsed) return parsed;
  // Sections beyond the book are not the book's; the list is ascending, so cut its tail.
  const auto end = std::upper_bound(parsed->begin(), parsed->end(), sectionCount);
  // With a sectionCount of 10, the text "8-12" parses to 8, 9, 10, 11, 12 and is cut to 8, 9, 10.
  // A count of 0 cuts everything, which ends as nullopt.
  parsed->erase(end, parsed->end());
  return noneIfEmpty(std::move(*parsed));
}

void ZQListenPriceModel::setFreeSectionsStr(const QString& text) {
  // QString compares a null and an empty text as equal, so nullness is compared as well. Because
  // equal text returns here, sectionCount must be right before the text is first set. The unbought
  // list is not touched; callers follow with caculateUnbuyIndexs.
  if (text == freeSectionsStr && text.isNull() == freeSectionsStr.isNull()) return;
  freeSectionsStr = text;
  freeSectionIndexs = indexsForText(text);
}

void ZQListenPriceModel::setBuySectionsStr(const QString& text) {
  if (text == buySectionsStr && text.isNull() == buySectionsStr.isNull()) return;
  buySectionsStr = text;
  buySectionIndexs = indexsForText(text);
}

void ZQListenPriceModel::setDiscountStr(const QString& text) {
  discountStr = text;
  // Discounts already loaded take precedence over the text, which is stored either way. Text that
  // is not valid JSON gives a null document, whose object is empty.
  if ((discounts && !discounts->isEmpty()) || text.isEmpty()) return;
  const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
  const auto list = read::array(doc.object(), L("discounts"));
  if (list) discounts = ZQListenDiscountModel::discountModelsWithDicts(*list);
}

void ZQListenPriceModel::caculateUnbuyIndexs() {
  // With 10 sections, 1-3 free and 5 bought, the union is 1, 2, 3, 5 and the unbought list becomes
  // 4, 6, 7, 8, 9, 10.
  unbuySectionIndexs = unintersectionIndexs(combineIndexs(freeSectionIndexs, buySectionIndexs), sectionCount);
}

bool ZQListenPriceModel::isUnbuySectionForIndex(qint64 index) const {
  if (!unbuySectionIndexs) return false;
  return std::binary_search(unbuySectionIndexs->begin(), unbuySectionIndexs->end(), index);
}

ZQSectionIndexs ZQListenPriceModel::priceModelAllPayIndexs() const {
  return unintersectionIndexs(freeSectionIndexs, sectionCount);
}

void ZQListenPriceModel::updateWithFinishBuyModel(bool isBuyWholeBook, const ZQSectionIndexs& sectionIndexs) {
  if (isBuyWholeBook) {
    setBuySectionsStr(kAll);
    unbuySectionIndexs = std::nullopt;
    // Set directly as well, because the setter returns early when the stored text is already
    // "all". The list covers free sections too, so nothing is left unbought.
    buySectionIndexs = unintersectionIndexs(std::nullopt, sectionCount);
    return;
  }
  // Sections bought twice are merged: 1, 2, 3 with 3, 5 gives 1, 2, 3, 5 and the text "1-3,5".
  const ZQSectionIndexs bought = combineIndexs(buySectionIndexs, sectionIndexs);
  setBuySectionsStr(sectionStrWithIndexs(bought));
  // The setter has just parsed the text and cut it at sectionCount; this puts the merged list
  // itself in place before the unbought list is derived from it.
  buySectionIndexs = bought;
  caculateUnbuyIndexs();
}

std::shared_ptr<ZQListenPriceModel> ZQListenPriceModel::copy() const {
  auto c = std::make_shared<ZQListenPriceModel>();
  c->entityId = entityId;
  c->entityType = entityType;
  c->sectionCount = sectionCount;
  c->payType = payType;
  c->price = price;
  c->setFreeSectionsStr(freeSectionsStr);
  c->setBuySectionsStr(buySectionsStr);
  if (discounts) {
    ZQList<ZQListenDiscountModel> list;
    // Each discount is cloned, so changing one in the copy leaves the source alone. A null entry
    // stays null and keeps its position.
    for (const auto& d : *discounts) list.append(d ? std::make_shared<ZQListenDiscountModel>(*d) : nullptr);
    c->discounts = list;
  }
  c->discountStr = discountStr;
  // Assigned after the setters, which rebuild the free and bought lists from text. The copy thus
  // holds the source's own lists even where they differ from what their text would give.
  c->freeSectionIndexs = freeSectionIndexs;
  c->buySectionIndexs = buySectionIndexs;
  c->unbuySectionIndexs = unbuySectionIndexs;
  return c;
}

// Splits at commas and expands each piece: "1-3,8," gives 1, 2, 3, 8, the empty last piece being
// skipped. The result is sorted but may repeat an index, as "3,1-3" gives 1, 2, 3, 3;
// combineIndexs removes repeats and unintersectionIndexs tolerates them.
ZQSectionIndexs ZQListenPriceModel::indexsWithSectionStr(const QString& text) {
  const char16_t* const chars = reinterpret_cast<const char16_t*>(text.utf16());
  const qsizetype size = text.size();
  // Every index takes at least one character and a separator: room for the usual text,
  // grown when ranges need more.
  QList<qint64> indexs(std::min<qsizetype>(size / 2 + 1, kMaxSectionIndex));
  qsizetype count = 0;
  qsizetype start = 0;
  // One pass over the text, piece by piece, without copying any piece.
  while (start < size) {
    qsizetype end = start;
    qsizetype dash = -1;
    bool severalDashes = false;
    for (; end < size && chars[end] != u','; ++end) {
      if (chars[end] != u'-') continue;
      if (dash >= 0) severalDashes = true;
      dash = end;
    }
    const qsizetype pieceStart = start;
    // Moved past the comma before any continue below, so a skipped piece cannot stall the loop.
    start = end + 1;
    if (end == pieceStart || severalDashes) continue;
    const std::optional<qint64> first =
        indexOfDigits(chars + pieceStart, (dash < 0 ? end : dash) - pieceStart);
    // A piece without a dash is a range of one, its last index equal to its first.
    const std::optional<qint64> last = dash < 0 ? first : indexOfDigits(chars + dash + 1, end - dash - 1);
    if (!first || !last) continue;
    const qint64 a = *first;
    const qint64 b = *last;
    // Pieces the service never writes (reversed, zero or beyond any book) are passed over.
    if (a < 1 || b < a || b > kMaxSectionIndex) continue;
    const qsizetype n = b - a + 1;
    // Stops at the first range that would exceed the limit and keeps what came before. Repeats
    // count too: "1-60000,1-60000" would need 120000 places, so only the first range is kept.
    if (count + n > kMaxSectionIndex) break;
    if (count + n > indexs.size()) indexs.resize(std::min<qsizetype>(std::max(indexs.size() * 2, count + n), kMaxSectionIndex));
    // Taken after the resize, which may move the storage.
    qint64* out = indexs.data() + count;
    for (qint64 i = a; i <= b; ++i) *out++ = i;
    count += n;
  }
  // Drops the unused tail before sorting; its zeros would otherwise move to the front as indexes.
  indexs.resize(count);
  qint64* const d = indexs.data();
  if (!std::is_sorted(d, d + count)) std::sort(d, d + count);
  return noneIfEmpty(std::move(indexs));
}

// Joins runs of consecutive indexes: 8, 1, 2, 3 is sorted in a private copy and becomes "1-3,8". A
// repeated index would start a new piece, so updateWithFinishBuyModel passes the unique list from
// combineIndexs.
QString ZQListenPriceModel::sectionStrWithIndexs(const ZQSectionIndexs& indexs) {
  if (!indexs || indexs->isEmpty()) return QString();
  QList<qint64> sorted = *indexs;
  std::sort(sorted.begin(), sorted.end());
  QStringList pieces;
  qint64 first = sorted.first();
  qint64 last = first;
  const auto close = [&] {
    pieces.append(first == last ? QString::number(first) : QStringLiteral("%1-%2").arg(first).arg(last));
  };
  for (qsizetype i = 1; i < sorted.size(); ++i) {
    if (sorted[i] == last + 1) {
      last = sorted[i];
      continue;
    }
    close();
    first = last = sorted[i];
  }
  // The last run is still open when the loop ends.
  close();
  return pieces.join(QLatin1Char(','));
}

ZQSectionIndexs ZQListenPriceModel::combineIndexs(const ZQSectionIndexs& a, const ZQSectionIndexs& b) {
  QList<qint64> all = a.value_or(QList<qint64>());
  const qsizetype firstSize = all.size();
  if (b) all.append(*b);
  // Pointers are taken only after the append, which may reallocate. The part before mid came from
  // a, the rest from b.
  qint64* const d = all.data();
  qint64* const mid = d + firstSize;
  qint64* const end = d + all.size();
  // Both lists usually come ascending: merging them is enough then.
  if (std::is_sorted(d, mid) && std::is_sorted(mid, end)) {
    std::inplace_merge(d, mid, end);
  } else {
    std::sort(d, end);
  }
  // std::unique drops only neighbouring repeats, so it relies on the merge or sort above.
  all.resize(std::unique(d, end) - d);
  return noneIfEmpty(std::move(all));
}

// Gives the indexes from 1 to count that are not in the set: without 2 and 5, a count of 5 leaves
// 1, 3, 4. Entries below 1, beyond count or repeated do no harm, as the walk steps over them.
ZQSectionIndexs ZQListenPriceModel::unintersectionIndexs(const ZQSectionIndexs& indexs, qint64 count) {
  const qint64 n = std::min(count, kMaxSectionIndex);
  if (n <= 0) return std::nullopt;
  // One walk beside the taken indexes in ascending order.
  QList<qint64> taken = indexs.value_or(QList<qint64>());
  if (!std::is_sorted(taken.constData(), taken.constData() + taken.size())) std::sort(taken.begin(), taken.end());
  QList<qint64> out(n);
  qint64* write = out.data();
  const qint64* next = taken.constData();
  const qint64* const end = next + taken.size();
  for (qint64 i = 1; i <= n; ++i) {
    while (next != end && *next < i) ++next;
    if (next == end || *next != i) *write++ = i;
  }
  out.resize(write - out.constData());
  return noneIfEmpty(std::move(out));
}

}  // namespace zq
