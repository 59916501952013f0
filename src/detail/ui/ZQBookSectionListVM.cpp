/*
 * Reads and replaces the chapter array through short lambdas run under the model's lock, and
 * fetches chapters either from the local store or through the online request. The fetch takes no
 * lock itself and hands its result to the caller's callback.
 */
#include "detail/ui/ZQBookSectionListVM.h"

#include "PlayAudio/PlayerManager/ZQBookOriginalData.h"
#include "models/ZQBookDetail.h"
#include "models/ZQSection.h"

namespace zq {

ZQBookSectionListVM::ZQBookSectionListVM() : m_lock(std::make_shared<std::recursive_mutex>()) {}

ZQList<ZQSection> ZQBookSectionListVM::bookSections() {
  // The lambda returns by value, so the copy is complete before the guard unlocks.
  return withSections([](const ZQList<ZQSection>& list) { return list; });
}

qsizetype ZQBookSectionListVM::sectionCount() {
  return withSections([](const ZQList<ZQSection>& list) { return list.size(); });
}

void ZQBookSectionListVM::setBookSections(ZQList<ZQSection> sections) {
  withSections([&](ZQList<ZQSection>& list) { list = std::move(sections); });
}

void ZQBookSectionListVM::loadSectionListDataWithSection(qint64 section, qint64 direction, qint64 sectionListType,
                                                         Finish finish, Failure failure) const {
  ZQBookOriginalData loader;
  // Without a book the request still runs, with id 0 and, for the local list, sort 0.
  const qint64 bookId = m_bookDetail ? m_bookDetail->bId : 0;
  if (sectionListType != 0) {
    const ZQList<ZQSection> local =
        loader.requestBookSectionListFromLocalWithBId(bookId, m_bookDetail ? m_bookDetail->sort : 0);
    if (finish) finish(local);
    return;
  }
  loader.requestBookSectionListDataWithBookId(
      bookId, section, direction,
      [finish](const ZQList<ZQSection>& list) {
        if (finish) finish(list);
      },
      [failure](const ZQErrorPtr& error) {
        if (failure) failure(error);
      });
}

}  // namespace zq
