/*
 * Turns the raw results of the store home's batch into one ordered list of sections. fromDatas
 * unpacks the QVariant lists into typed records, then sectionsWithResults sorts these into buckets
 * and joins the buckets in display order. A slot is recognised by the resType of its first book,
 * for the sections and the banner alike.
 */
#include "reader/store/ZQRBookStoreHomeSections.h"

#include "reader/book/ZQRAuthorListApi.h"
#include "reader/store/ZQRRankListApi.h"
#include "reader/store/ZQRRecommendBookListApi.h"

namespace zq {

namespace {
using Section = ZQRBookStoreHomeSection;

// An empty group or a null first book gives -1, which matches no slot, so such a group is shown
// nowhere.
qint64 homeSectionsSlotOf(const ZQList<ZQRRecommendBook>& group) {
  return !group.isEmpty() && group.first() ? group.first()->resType : -1;
}

Section homeSectionsSlot(const ZQList<ZQRRecommendBook>& group, qsizetype shown, Section::Kind kind) {
  Section section;
  section.kind = kind;
  section.resType = homeSectionsSlotOf(group);
  section.books = group.mid(0, shown);
  return section;
}

template <class T>
QList<std::shared_ptr<T>> homeSectionsRecords(const QVariantList& values) {
  QList<std::shared_ptr<T>> records;
  for (const QVariant& value : values)
    if (auto record = value.value<std::shared_ptr<T>>()) records.append(std::move(record));
  return records;
}
}  // namespace

ZQRBookStoreHomeResults ZQRBookStoreHomeResults::fromDatas(const QVariantList& groups, const QVariantList& ranks,
                                                           const QVariantList& folders, const QVariantList& authors) {
  ZQRBookStoreHomeResults results;
  // The type is tested first because value() yields an empty list for a QVariant it can't convert,
  // and that would be added as a group.
  for (const QVariant& group : groups)
    if (group.metaType() == QMetaType::fromType<ZQList<ZQRRecommendBook>>()) results.groups.append(group.value<ZQList<ZQRRecommendBook>>());
  results.ranks = homeSectionsRecords<ZQRRank>(ranks);
  results.folders = homeSectionsRecords<ZQRBookFolder>(folders);
  results.authors = homeSectionsRecords<ZQRAuthor>(authors);
  return results;
}

QList<ZQRBookStoreHomeSection> ZQRBookStoreHomeSections::sectionsWithResults(const ZQRBookStoreHomeResults& results) {
  QList<Section> hot, ranks, fresh, lists, picks;
  for (const auto& group : results.groups) {
    switch (homeSectionsSlotOf(group)) {
      case 16: fresh << homeSectionsSlot(group, kNewOrHotShown, Section::Kind::CoverList); break;
      case 17: hot << homeSectionsSlot(group, kNewOrHotShown, Section::Kind::CoverList); break;
      case 18: picks << homeSectionsSlot(group, kFreeShown, Section::Kind::Grid); break;
      case 19: picks << homeSectionsSlot(group, kFriendsShown, Section::Kind::CoverList); break;
      default: break;
    }
  }
  for (const auto& rank : results.ranks) {
    Section section;
    section.kind = Section::Kind::Ranking;
    section.rank = rank;
    ranks << section;
  }
  if (!results.folders.isEmpty()) {
    Section section;
    section.kind = Section::Kind::BookList;
    section.folder = results.folders.first();
    lists << section;
  }
  // Strictly more than three, so the column is always full: three authors make no column, four or
  // five make one of four.
  if (results.authors.size() > kAuthorsNeeded) {
    Section section;
    section.kind = Section::Kind::AuthorColumn;
    section.authors = results.authors.mid(0, kAuthorsShown);
    lists << section;
  }

  // With slots 16 to 19, two rankings, a book list and five authors the order is 17, both
  // rankings, 16, the book list, 18, the authors, 19. The picks follow the order of the groups, so
  // 19 arriving before 18 would swap those two.
  QList<Section> sections = hot + ranks + fresh;
  if (!lists.isEmpty() && lists.first().kind == Section::Kind::BookList) sections << lists.first();
  if (!picks.isEmpty()) sections << picks.first();
  if (lists.size() > 1) sections << lists.last();
  if (picks.size() > 1) sections << picks.last();
  return sections;
}

ZQOptionalList<ZQRRecommendBook> ZQRBookStoreHomeSections::bannerBooks(const QList<ZQList<ZQRRecommendBook>>& groups) {
  for (const auto& group : groups)
    if (homeSectionsSlotOf(group) == 15) return group;
  return std::nullopt;
}

}  // namespace zq
