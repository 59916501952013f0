/*
 * Works straight on the user defaults with no copy in memory: each call reads the stored list
 * afresh. An index is therefore good only until the next change.
 */
#include "search/ZQSearchHistoryManager.h"

#include "platform/foundation/UserDefaults.h"

namespace zq {

namespace {

void store(const QStringList& list) {
  UserDefaults& defaults = UserDefaults::standard();
  defaults.setObject(list, ZQSearchHistoryManager::storeKey());
  defaults.synchronize();
}

}  // namespace

const QString& ZQSearchHistoryManager::storeKey() {
  static const QString key = QStringLiteral("kZQSearchHistoryManager");
  return key;
}

std::optional<QStringList> ZQSearchHistoryManager::historyList() {
  const auto value = UserDefaults::standard().objectForKey(storeKey());
  if (!value) return std::nullopt;
  // Only texts count; anything else under the key (a damaged file) is skipped, not shown.
  QStringList list;
  // toList also unpacks a stored string list, the form in which store() writes it.
  for (const QVariant& item : value->toList()) {
    if (item.typeId() == QMetaType::QString) list.append(item.toString());
  }
  return list;
}

void ZQSearchHistoryManager::addSearchHistoryItem(const QString& item) {
  if (!isSearchStringValid(item)) return;
  QStringList list = historyList().value_or(QStringList());
  // Removed before the size check: repeating a word in a full list leaves 19, so the oldest one
  // stays.
  list.removeAll(item);
  if (list.size() >= kMaxCount) list.removeLast();
  list.prepend(item);
  store(list);
}

void ZQSearchHistoryManager::removeSearchHistoryItemAtIndex(qint64 index) {
  // The index counts the texts historyList() returns, not the raw stored entries.
  auto list = historyList();
  if (!list || index < 0 || index >= list->size()) return;
  list->removeAt(index);
  store(*list);
}

void ZQSearchHistoryManager::removeAllSearchHistory() {
  UserDefaults& defaults = UserDefaults::standard();
  defaults.removeObjectForKey(storeKey());
  defaults.synchronize();
}

// A tab or a full-width space counts as content, so a word made of those is accepted.
bool ZQSearchHistoryManager::isSearchStringValid(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text) {
    if (c != QLatin1Char(' ')) return true;
  }
  return false;
}

}  // namespace zq
