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

// The value of a text of decimal digits only (at most 18 of them), else none.
std::optional<qint64> indexOfDigits(QStringView text) {
  if (text.isEmpty() || text.size() > 18) return std::nullopt;
  qint64 value = 0;
  for (const QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    value = value * 10 + (c.unicode() - '0');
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
  p->caculateUnbuyIndexs();
  const auto list = read::array(dict, L("discounts"));
  if (list && !list->isEmpty()) {
    p->discounts = ZQListenDiscountModel::discountModelsWithDicts(*list);
    const QJsonObject stored{{QStringLiteral("discounts"), *list}};
    p->discountStr = QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Indented));
  }
  return p;
}

ZQSectionIndexs ZQListenPriceModel::indexsForText(const QString& text) const {
  if (text == kAll) return unintersectionIndexs(std::nullopt, sectionCount);
  ZQSectionIndexs parsed = indexsWithSectionStr(text);
  if (!parsed) return parsed;
  // Sections beyond the book are not the book's; the list is ascending, so cut its tail.
  const auto end = std::upper_bound(parsed->begin(), parsed->end(), sectionCount);
  parsed->erase(end, parsed->end());
  return noneIfEmpty(std::move(*parsed));
}

void ZQListenPriceModel::setFreeSectionsStr(const QString& text) {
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
  if ((discounts && !discounts->isEmpty()) || text.isEmpty()) return;
  const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
  const auto list = read::array(doc.object(), L("discounts"));
  if (list) discounts = ZQListenDiscountModel::discountModelsWithDicts(*list);
}

void ZQListenPriceModel::caculateUnbuyIndexs() {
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
    buySectionIndexs = unintersectionIndexs(std::nullopt, sectionCount);
    return;
  }
  const ZQSectionIndexs bought = combineIndexs(buySectionIndexs, sectionIndexs);
  setBuySectionsStr(sectionStrWithIndexs(bought));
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
    for (const auto& d : *discounts) list.append(d ? std::make_shared<ZQListenDiscountModel>(*d) : nullptr);
    c->discounts = list;
  }
  c->discountStr = discountStr;
  c->freeSectionIndexs = freeSectionIndexs;
  c->buySectionIndexs = buySectionIndexs;
  c->unbuySectionIndexs = unbuySectionIndexs;
  return c;
}

ZQSectionIndexs ZQListenPriceModel::indexsWithSectionStr(const QString& text) {
  QList<qint64> indexs;
  const QStringView all(text);
  qsizetype start = 0;
  // One pass over the text, piece by piece, without copying any piece.
  while (start <= all.size()) {
    qsizetype end = all.indexOf(QLatin1Char(','), start);
    if (end < 0) end = all.size();
    const QStringView piece = all.sliced(start, end - start);
    start = end + 1;
    if (piece.isEmpty()) continue;
    const qsizetype dash = piece.indexOf(QLatin1Char('-'));
    if (dash >= 0 && piece.indexOf(QLatin1Char('-'), dash + 1) >= 0) continue;  // several "-"
    const std::optional<qint64> first = indexOfDigits(dash < 0 ? piece : piece.first(dash));
    const std::optional<qint64> last = dash < 0 ? first : indexOfDigits(piece.sliced(dash + 1));
    if (!first || !last) continue;
    const qint64 a = *first;
    const qint64 b = *last;
    // Pieces the service never writes (reversed, zero or beyond any book) are passed over.
    if (a < 1 || b < a || b > kMaxSectionIndex) continue;
    if (indexs.size() + (b - a + 1) > kMaxSectionIndex) break;
    const qsizetype at = indexs.size();
    indexs.resize(at + (b - a + 1));
    qint64* out = indexs.data() + at;
    for (qint64 i = a; i <= b; ++i) *out++ = i;
  }
  if (!std::is_sorted(indexs.begin(), indexs.end())) std::sort(indexs.begin(), indexs.end());
  return noneIfEmpty(std::move(indexs));
}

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
  close();
  return pieces.join(QLatin1Char(','));
}

ZQSectionIndexs ZQListenPriceModel::combineIndexs(const ZQSectionIndexs& a, const ZQSectionIndexs& b) {
  QList<qint64> all = a.value_or(QList<qint64>());
  const qsizetype firstSize = all.size();
  if (b) all.append(*b);
  qint64* const d = all.data();
  qint64* const mid = d + firstSize;
  qint64* const end = d + all.size();
  // Both lists usually come ascending: merging them is enough then.
  if (std::is_sorted(d, mid) && std::is_sorted(mid, end)) {
    std::inplace_merge(d, mid, end);
  } else {
    std::sort(d, end);
  }
  all.resize(std::unique(d, end) - d);
  return noneIfEmpty(std::move(all));
}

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
