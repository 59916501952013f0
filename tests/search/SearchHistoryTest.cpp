// The stored search history: order, limit, repeats, refused words, removal and clearing.
#include <gtest/gtest.h>

#include "platform/foundation/UserDefaults.h"
#include "search/ZQSearchHistoryManager.h"
#include "support/TestSupport.h"

using zq::UserDefaults;
using zq::ZQSearchHistoryManager;

namespace {

QStringList history() { return ZQSearchHistoryManager::historyList().value_or(QStringList{"<none>"}); }

// Adding puts a word in front, so the list is fed from its end: for {"a", "b"}, b goes in first
// and a lands before it. The closing check fails for an empty list, repeats, blank words or more
// than twenty.
void seed(const QStringList& newestFirst) {
  ZQSearchHistoryManager::removeAllSearchHistory();
  for (auto it = newestFirst.crbegin(); it != newestFirst.crend(); ++it) ZQSearchHistoryManager::addSearchHistoryItem(*it);
  ASSERT_EQ(history(), newestFirst);
}

QStringList numbered(int count) {
  QStringList list;
  for (int i = 1; i <= count; ++i) list << QStringLiteral("词%1").arg(i);
  return list;
}

TEST(SearchHistory, AddsNewestFirstAndKeepsWordsAsGiven) {
  struct Case {
    QStringList before;
    QString added;
    QStringList after;
  };
  const QList<Case> cases = {
      {{}, "", {}},
      {{}, "   ", {}},
      {{"a"}, " ", {"a"}},
      {{}, " 星海 ", {" 星海 "}},             // spaces at the ends are content
      {{}, "\t", {"\t"}},                       // only ASCII spaces alone are refused
      {{}, QString(QChar(0x3000)), {QString(QChar(0x3000))}},
      {{"a", "b", "c"}, "b", {"b", "a", "c"}},  // a repeat moves to the front
      {{"Book"}, "book", {"book", "Book"}},     // case-sensitive
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.added.toStdString());
    ZQSearchHistoryManager::removeAllSearchHistory();
    if (!c.before.isEmpty()) seed(c.before);
    ZQSearchHistoryManager::addSearchHistoryItem(c.added);
    // An empty expectation means that no value is stored at all, not that an empty list is.
    if (c.after.isEmpty()) {
      EXPECT_FALSE(ZQSearchHistoryManager::historyList().has_value());
    } else {
      EXPECT_EQ(history(), c.after);
    }
  }
}

TEST(SearchHistory, HoldsTwentyDroppingTheOldestOnlyForANewWord) {
  QStringList full = numbered(20);
  seed(full);

  ZQSearchHistoryManager::addSearchHistoryItem("词15");  // present: moves, nothing dropped
  QStringList moved = full;
  // The numbering starts at 1, so 词15 sits at index 14.
  moved.move(14, 0);
  EXPECT_EQ(history(), moved);

  ZQSearchHistoryManager::addSearchHistoryItem("新词");
  QStringList expected = moved;
  // The move changed only indexes 0 to 14, so the word that drops out is still 词20.
  expected.removeLast();
  expected.prepend("新词");
  EXPECT_EQ(history(), expected);
  EXPECT_EQ(history().size(), 20);
}

TEST(SearchHistory, RemovesInRangeOnlyAndClearsToNothing) {
  seed({"a", "b"});
  // Two items make 0 and 1 the valid indexes; 2 is the first one past the end.
  for (qint64 bad : {2, -1, 100}) ZQSearchHistoryManager::removeSearchHistoryItemAtIndex(bad);
  EXPECT_EQ(history(), QStringList({"a", "b"}));
  ZQSearchHistoryManager::removeSearchHistoryItemAtIndex(0);
  EXPECT_EQ(history(), QStringList({"b"}));

  ZQSearchHistoryManager::removeAllSearchHistory();
  EXPECT_FALSE(ZQSearchHistoryManager::historyList().has_value());
  // Removing from a cleared history must not leave an empty list behind.
  ZQSearchHistoryManager::removeSearchHistoryItemAtIndex(0);
  EXPECT_FALSE(ZQSearchHistoryManager::historyList().has_value());
  ZQSearchHistoryManager::addSearchHistoryItem("c");
  EXPECT_EQ(history(), QStringList({"c"}));
}

TEST(SearchHistory, IsWrittenThroughAndSurvivesAReload) {
  seed({"星海", "夜"});
  UserDefaults::standard().reload();  // drops anything not flushed
  EXPECT_EQ(history(), QStringList({"星海", "夜"}));
  // A damaged value under the key shows only its texts.
  UserDefaults::standard().setObject(QVariantList{QStringLiteral("x"), 3, QVariantMap()},
                                     ZQSearchHistoryManager::storeKey());
  // The number and the map are left out, not turned into texts such as "3".
  EXPECT_EQ(history(), QStringList({"x"}));
}

}  // namespace
