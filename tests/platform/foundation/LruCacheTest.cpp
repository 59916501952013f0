// The bounded cache: what a full cache drops is the entry least recently found or stored.
#include <gtest/gtest.h>

#include <QHash>  // std::hash for QString keys
#include <QString>

#include "platform/foundation/LruCache.h"

namespace {

TEST(LruCache, AFullCacheDropsTheLeastRecentlyUsedEntry) {
  zq::LruCache<QString, int> cache(3);
  cache.insert(QStringLiteral("a"), 1);
  cache.insert(QStringLiteral("b"), 2);
  cache.insert(QStringLiteral("c"), 3);
  ASSERT_NE(cache.find(QStringLiteral("a")), nullptr);  // "a" is now the most recent
  cache.insert(QStringLiteral("d"), 4);                   // drops "b"
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(cache.find(QStringLiteral("b")), nullptr);
  ASSERT_NE(cache.find(QStringLiteral("a")), nullptr);
  EXPECT_EQ(*cache.find(QStringLiteral("a")), 1);
  EXPECT_EQ(*cache.find(QStringLiteral("d")), 4);

  // Storing a kept key replaces its value and refreshes it without growing the cache.
  cache.insert(QStringLiteral("c"), 30);
  EXPECT_EQ(cache.size(), 3u);
  cache.insert(QStringLiteral("e"), 5);  // the least recent is now "a"
  EXPECT_EQ(cache.find(QStringLiteral("a")), nullptr);
  ASSERT_NE(cache.find(QStringLiteral("c")), nullptr);
  EXPECT_EQ(*cache.find(QStringLiteral("c")), 30);

  cache.clear();
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.find(QStringLiteral("e")), nullptr);
}

}  // namespace
