#pragma once
// The user's past search words, kept in the user defaults under "kZQSearchHistoryManager":
// newest first, at most 20, no two equal (exact, case-sensitive), none empty or made of
// ASCII spaces only. Every change writes the whole list back and flushes at once.
// Main thread only.
#include <QStringList>
#include <optional>

namespace zq {

class ZQSearchHistoryManager {
 public:
  static constexpr int kMaxCount = 20;
  static const QString& storeKey();

  // The stored list; none when nothing is stored.
  static std::optional<QStringList> historyList();
  // Moves an existing word to the front, else inserts it there (dropping the oldest when
  // the list is full). Refused words change nothing; the word is stored as given.
  static void addSearchHistoryItem(const QString& item);
  // An index outside the list changes nothing.
  static void removeSearchHistoryItemAtIndex(qint64 index);
  static void removeAllSearchHistory();
  // Non-empty, and still non-empty with every U+0020 removed.
  static bool isSearchStringValid(const QString& text);
};

}  // namespace zq
