/*
 * Supplies the strip of recently read books: it reads history entries, wraps each in an item view
 * model and publishes the list to observers. The list is loaded on first access and again after a
 * removal. An item's tap command opens the reading screen at the saved place.
 */
#include "reader/bookshelf/ui/ZQRBookShelfHistroyVM.h"

#include "reader/framework/ui/navigation/ZQRNavigationProtocol.h"
#include "reader/reading/ui/ZQRScrollPageContainerVM.h"

namespace zq {

void ZQRBookShelfHistoryItemVM::initialize() {
  ZQRViewModel::initialize();
  // The view model owns the command, so a strong pointer in the handler would keep both alive for
  // good. weak_from_this also needs a shared owner to exist already, which rules out the
  // constructor.
  std::weak_ptr<ZQRViewModel> weak = weak_from_this();
  m_tapCommand = ZQRCommand::initWithConsumeHandler([weak](const QVariant&, ZQRCommand::Completion completion) {
    const auto self = std::static_pointer_cast<ZQRBookShelfHistoryItemVM>(weak.lock());
    if (self && self->m_historyBookInfo) {
      const ZQRBookHistoryInfo& entry = *self->m_historyBookInfo;
      const QVariantMap params{{QStringLiteral("bookId"), entry.bookId},
                               {QStringLiteral("openChapterId"), entry.chapterId},
                               {QStringLiteral("openChapterSection"), entry.chapterSection},
                               {QStringLiteral("bookTitle"), entry.name},
                               {QStringLiteral("bookMaxSection"), entry.totalSection},
                               {QStringLiteral("openChapterPageOffset"), entry.chapterPageOffset},
                               {QStringLiteral("chapterTotal"), entry.totalSection},
                               {QStringLiteral("chapterSort"), true}};
      if (auto* services = self->services())
        services->pushViewModel(ZQRViewModel::create<ZQRScrollPageContainerVM>(services, params), true);
    }
    completion({}, {});
  });
}

QList<ZQRBookShelfHistoryItemVMPtr> ZQRBookShelfHistroyVM::loadItems() {
  // Set here so that a reload before the first read counts as the load too.
  m_loaded = true;
  QList<ZQRBookShelfHistoryItemVMPtr> items;
  for (const auto& entry : ZQRBookHistoryInfo::getBookHistoryInfoListForLength(kShownEntries)) {
    auto item = ZQRViewModel::create<ZQRBookShelfHistoryItemVM>(services());
    item->setHistoryBookInfo(entry);
    items.append(item);
  }
  return items;
}

Observable<QList<ZQRBookShelfHistoryItemVMPtr>>& ZQRBookShelfHistroyVM::itemVMs() {
  // Stored without notifying, since a mere read should not call observers.
  if (!m_loaded) m_itemVMs.setSilently(loadItems());
  return m_itemVMs;
}

void ZQRBookShelfHistroyVM::reloadHistoryBooksFromDataBase() {
  m_itemVMs.set(loadItems());
}

void ZQRBookShelfHistroyVM::removeItemVMWithBookId(qint64 bookId) {
  // Deleted before the reload, or the entry would come straight back in the new list.
  ZQRBookHistoryInfo::deleteBookHistoryInfoForBookId(bookId);
  reloadHistoryBooksFromDataBase();
}

}  // namespace zq
