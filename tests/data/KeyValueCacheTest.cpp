// The key-value tables: file format, bare values, expiry without loss, the JSON cache's
// keys and lifetimes, the object mix-in, and the shared validity rule with and without a
// network.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>

#include "RawDb.h"
#include "data/Cache.h"
#include "data/ZQDBOperation.h"
#include "data/ZQKeyValueStore.h"
#include "data/ZQKeyValueStoreHelper.h"
#include "data/ZQSimpleDBCache.h"
#include "platform/foundation/Clock.h"
#include "platform/net/NetworkInfo.h"
#include "support/TestSupport.h"

using namespace zq;
using zq::test::RawDb;

namespace {

// Checks the key-value tables at three levels that share one database file: the store's rows, the
// validity rules that judge a row's time, and the JSON cache with its object mix-in. Tests write
// through the store or cache, move the virtual clock, then read back through the same API or
// through a raw connection that shows what the file holds. SetUp must fix the clock and create
// t_cache first, because the store does not create a table on writing.
class KeyValueStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    clock->setNow(QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC));
    store->createTableWithName(QStringLiteral("t_cache"));
  }
  // Reads the virtual clock, so an expected row time matches exactly as long as the clock has not
  // moved since the write.
  double now() { return clock->nowSeconds(); }

  test::ScopedVirtualClock clock;
  std::shared_ptr<ZQKeyValueStore> store = ZQKeyValueStoreHelper::store();
};

TEST_F(KeyValueStoreTest, TableHasTheSharedFormatInTheDatabaseFile) {
  EXPECT_EQ(store->dbPath(), ZQDBOperation::defaultDBFilePath());
  RawDb raw(store->dbPath());
  const auto table = raw.schema().at(QStringLiteral("t_cache"));
  // Stops the test here on a wrong count, since the loop below indexes three columns.
  ASSERT_EQ(table.columns.size(), 3u);
  const QStringList names{"id", "json", "createdTime"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(table.columns[i].name, names[i]);
    // The time column is text as well, which is why the raw inserts further down write times such
    // as '7' in quotes.
    EXPECT_EQ(table.columns[i].type, QStringLiteral("TEXT"));
    EXPECT_TRUE(table.columns[i].notNull);
  }
  EXPECT_EQ(table.columns[0].pk, 1);
}

// Each value is stored under its index in the list, so id '2' is the bare 42 and id '0' the
// object. Bare values are written as they are, without an array around them.
TEST_F(KeyValueStoreTest, ValuesOfEveryJsonKindRoundTrip) {
  const QList<QJsonValue> values{QJsonObject{{"a", 1}, {"b", QJsonArray{"x", QJsonValue::Null}}},
                                 QJsonArray{1, 2.5, "三"}, QJsonValue(42), QJsonValue(QStringLiteral("单独的文字")),
                                 QJsonValue(true), QJsonValue(QJsonValue::Null)};
  for (int i = 0; i < values.size(); ++i) {
    const QString key = QString::number(i);
    store->putObject(values[i], key, QStringLiteral("t_cache"));
    const auto item = store->getKeyValueItemById(key, QStringLiteral("t_cache"));
    ASSERT_TRUE(item) << i;
    EXPECT_EQ(item->itemObject, values[i]) << i;
    EXPECT_EQ(item->itemId, key);
    EXPECT_DOUBLE_EQ(item->createdSeconds, now());
  }
  // The file holds compact JSON text.
  RawDb raw(store->dbPath());
  EXPECT_EQ(raw.value("select json from t_cache where id = '2'").toString(), QStringLiteral("42"));
  EXPECT_EQ(raw.value("select json from t_cache where id = '0'").toString(),
            QStringLiteral(R"({"a":1,"b":["x",null]})"));
}

// Neither an undefined value nor infinity has a JSON form. Both writes must be dropped before they
// touch the row, so {"v":1} from the first put is still there.
TEST_F(KeyValueStoreTest, UnwritableValueKeepsTheEarlierRow) {
  store->putObject(QJsonObject{{"v", 1}}, "k", "t_cache");
  store->putObject(QJsonValue(QJsonValue::Undefined), "k", "t_cache");
  store->putObject(QJsonArray{qInf()}, "k", "t_cache");
  EXPECT_EQ(store->getObjectById("k", "t_cache"), QJsonValue(QJsonObject{{"v", 1}}));
}

TEST_F(KeyValueStoreTest, WritingAgainReplacesTheRowAndItsTime) {
  store->putString("first", "k", "t_cache");
  clock->advance(5000);
  store->putString("second", "k", "t_cache");
  RawDb raw(store->dbPath());
  // One row after two writes under the same key: the second write replaces the first and takes the
  // later time, five seconds on.
  EXPECT_EQ(raw.value("select count(*) from t_cache").toInt(), 1);
  const auto item = store->getKeyValueItemById("k", "t_cache");
  ASSERT_TRUE(item);
  EXPECT_DOUBLE_EQ(item->createdSeconds, now());
  EXPECT_EQ(store->getStringById("k", "t_cache"), QStringLiteral("second"));
  // putString wraps its text in a one-element array. getStringById unwraps it, while the item read
  // shows the array itself.
  EXPECT_EQ(item->itemObject, QJsonValue(QJsonArray{"second"}));
}

// Expiring sets a row's time to zero and leaves its value alone, first for one id and then for the
// whole table. Stale values thus stay readable, unlike after clearTable, which removes the rows
// but keeps the table.
TEST_F(KeyValueStoreTest, ExpiringKeepsValuesAndReadsAsTheEpoch) {
  store->putString("a", "1", "t_cache");
  store->putString("b", "2", "t_cache");
  store->cleanDataCrateTimeWithId("1", "t_cache");
  EXPECT_EQ(store->getKeyValueItemById("1", "t_cache")->createdTime, QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
  // Row 2 keeps its time, which shows that the call with an id touches that row only.
  EXPECT_DOUBLE_EQ(store->getKeyValueItemById("2", "t_cache")->createdSeconds, now());

  store->modifyTableDataCrateTimeToClearCache("t_cache");
  const auto all = store->getAllItemsFromTable("t_cache");
  ASSERT_EQ(all.size(), 2);
  for (const auto& item : all) EXPECT_EQ(item.createdSeconds, 0);
  EXPECT_EQ(store->getStringById("1", "t_cache"), QStringLiteral("a"));
  EXPECT_EQ(store->getStringById("2", "t_cache"), QStringLiteral("b"));

  store->clearTable("t_cache");
  EXPECT_TRUE(store->getAllItemsFromTable("t_cache").isEmpty());
  EXPECT_TRUE(store->isTableExists("t_cache"));
}

TEST_F(KeyValueStoreTest, HostileKeysAreBoundAndHostileTableNamesDoNothing) {
  // Pasted into a statement, this key would turn the condition into one that matches every row.
  // Row "other" is the witness: it must keep both its time and its value when this key is expired
  // and deleted.
  const QString hostileKey = QStringLiteral("x' OR '1'='1");
  store->putString("keep", "other", "t_cache");
  store->putString("v", hostileKey, "t_cache");
  store->cleanDataCrateTimeWithId(hostileKey, "t_cache");
  store->deleteObjectById(hostileKey, "t_cache");
  EXPECT_FALSE(store->getKeyValueItemById(hostileKey, "t_cache"));
  EXPECT_DOUBLE_EQ(store->getKeyValueItemById("other", "t_cache")->createdSeconds, now());

  // Names that are empty, hold a space, add a second statement or end in a comment mark. Every
  // store call must ignore them, reads included.
  for (const QString& table : {QString(), QStringLiteral("two words"), QStringLiteral("t_cache; DROP TABLE t_cache"),
                              QStringLiteral("t_cache--")}) {
    store->createTableWithName(table);
    store->putString("v", "other", table);
    store->clearTable(table);
    store->modifyTableDataCrateTimeToClearCache(table);
    EXPECT_FALSE(store->getKeyValueItemById("other", table)) << table.toStdString();
    EXPECT_TRUE(store->getAllItemsFromTable(table).isEmpty());
  }
  // Still "keep": had a write under a name such as "t_cache--" reached the real table, the text
  // would now be "v".
  EXPECT_EQ(store->getStringById("other", "t_cache"), QStringLiteral("keep"));
  // The filter matches any name containing "t_cache", so a count of one means the real table
  // survived and no variant of it was created.
  EXPECT_EQ(RawDb(store->dbPath()).tableNames().filter("t_cache").size(), 1);
}

// Writing to a missing table neither fails loudly nor creates it. Callers have to call
// createTableWithName first or their values are lost.
TEST_F(KeyValueStoreTest, TablesNeverCreatedChangeAndReturnNothing) {
  store->clearTable("never_made");
  store->modifyTableDataCrateTimeToClearCache("never_made");
  store->putString("v", "k", "never_made");
  EXPECT_FALSE(store->getObjectById("k", "never_made"));
  EXPECT_TRUE(store->getAllItemsFromTable("never_made").isEmpty());
  EXPECT_FALSE(store->isTableExists("never_made"));
}

TEST_F(KeyValueStoreTest, TextThatIsNotJsonReadsAsNothingButListsRaw) {
  RawDb raw(store->dbPath());
  ASSERT_TRUE(raw.exec("insert into t_cache values ('bad', '{not json', '1')"));
  // A single read has to parse the text and gives nothing when that fails. The listing below
  // instead returns the row with its raw text as a string value, so a damaged row can still be
  // seen there.
  EXPECT_FALSE(store->getKeyValueItemById("bad", "t_cache"));
  EXPECT_TRUE(store->getStringById("bad", "t_cache").isNull());
  const auto all = store->getAllItemsFromTable("t_cache");
  ASSERT_EQ(all.size(), 1);
  EXPECT_EQ(all[0].itemObject, QJsonValue(QStringLiteral("{not json")));
}

TEST_F(KeyValueStoreTest, BytesThatAreNoUtf8ReadWithTheirBadSequenceReplaced) {
  RawDb raw(store->dbPath());
  // ["a<0xff>"]: a JSON text whose string holds a byte no UTF-8 text has.
  ASSERT_TRUE(raw.exec("insert into t_cache values ('bytes', CAST(X'5B2261FF225D' AS TEXT), '1')"));
  const auto value = store->getObjectById("bytes", "t_cache");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->toArray().at(0).toString(), QStringLiteral("a\uFFFD"));
}

// The text a row's array holds first, with the row's time, read as text and as UTF-8: the
// one-text arrays the cache writes, and every other stored value as its full parse reads.
TEST_F(KeyValueStoreTest, FirstTextOfTheArrayReadsWithItsTime) {
  // The text is itself JSON with an escaped quote inside, so storing it in an array escapes it a
  // second time. Reading must undo exactly one level.
  store->putString(QStringLiteral("{\"书\":\"夜读\\\"时间\"}"), "text", "t_cache");
  store->putObject(QJsonArray{"first", 2}, "two", "t_cache");
  store->putObject(QJsonObject{{"a", 1}}, "object", "t_cache");
  store->putObject(QJsonArray{1, "x"}, "number first", "t_cache");
  RawDb raw(store->dbPath());
  ASSERT_TRUE(raw.exec("insert into t_cache values ('bytes', CAST(X'5B2261FF225D' AS TEXT), '7')"));
  ASSERT_TRUE(raw.exec(R"(insert into t_cache values ('pair', '["\ud83d\ude00"]', '8'))"));
  // No value is expected when the row is an object, when the array starts with a number even if
  // text follows, and when there is no row.
  const std::vector<std::pair<QString, std::optional<QString>>> cases{
      {"text", QStringLiteral("{\"书\":\"夜读\\\"时间\"}")},
      {"two", QStringLiteral("first")},
      {"bytes", QStringLiteral("a\uFFFD")},
      {"pair", QStringLiteral("\U0001F600")},
      {"object", std::nullopt},
      {"number first", std::nullopt},
      {"missing", std::nullopt},
  };
  for (const auto& [key, text] : cases) {
    const auto item = store->getStringItemById(key, "t_cache");
    const auto utf8 = store->getUtf8StringItemById(key, "t_cache");
    // A null and an empty QString compare equal, so this line cannot tell a missing text from an
    // empty one. The has_value checks below do that.
    EXPECT_EQ(store->getStringById(key, "t_cache"), text.value_or(QString())) << qPrintable(key);
    ASSERT_EQ(item.has_value(), text.has_value()) << qPrintable(key);
    ASSERT_EQ(utf8.has_value(), text.has_value()) << qPrintable(key);
    if (!text) continue;
    EXPECT_EQ(item->text, *text) << qPrintable(key);
    EXPECT_EQ(utf8->text, text->toUtf8()) << qPrintable(key);
    // Rows inserted by raw SQL carry the times written there, 7 and 8; the others were stamped by
    // the store with the clock's time.
    const double created = key == "bytes" ? 7 : key == "pair" ? 8 : now();
    EXPECT_EQ(item->createdSeconds, created) << qPrintable(key);
    EXPECT_EQ(utf8->createdSeconds, created) << qPrintable(key);
  }
}

// ---- The shared validity rule ----

class ValidityTest : public KeyValueStoreTest {
 protected:
  // The base SetUp must run as well, since it sets the clock and creates the table these tests
  // write to.
  void SetUp() override {
    KeyValueStoreTest::SetUp();
    NetworkInfo::install(network);
  }
  // Removes the fake again, so a status set to NotReachable does not carry over into later tests.
  void TearDown() override { NetworkInfo::install(nullptr); }
  // Passes the read result on unchecked, so a missing row reaches the rule as an empty item. The
  // tests rely on that for "missing".
  bool valid(const QString& key, double lifetime) {
    return ZQKeyValueStoreHelper::shareKeyValueStoreHelper().checkCacheValid(
        store->getKeyValueItemById(key, "t_cache"), lifetime);
  }
  std::shared_ptr<FakeNetworkInfo> network = std::make_shared<FakeNetworkInfo>();
};

// Online, a row is valid while its age is below the lifetime: with 600, an age of 599 seconds
// passes and 600 does not. Offline, everything counts as valid, even a row that does not exist, so
// the caller must still cope with having no value.
TEST_F(ValidityTest, FreshOnlyWithinTheLifetimeWhileOnline) {
  store->putString("v", "k", "t_cache");
  clock->advance(599'000);
  EXPECT_TRUE(valid("k", 600));
  clock->advance(1000);
  EXPECT_FALSE(valid("k", 600));  // exactly as old as the lifetime
  EXPECT_FALSE(valid("missing", 600));
  network->setStatus(NetworkInfo::NotReachable);
  EXPECT_TRUE(valid("k", 600));
  EXPECT_TRUE(valid("missing", 600));
}

TEST_F(ValidityTest, ExpiredRowsAreNeverFreshOnlineButStillReadable) {
  store->putString("v", "k", "t_cache");
  store->modifyTableDataCrateTimeToClearCache("t_cache");
  // The clock stands near 1.77e9 seconds, so by age alone a row from time zero would still be
  // within 1e12. The rule therefore has to treat an expired row as stale whatever the lifetime.
  EXPECT_FALSE(valid("k", 1e12));
  EXPECT_EQ(store->getStringById("k", "t_cache"), QStringLiteral("v"));
  network->setStatus(NetworkInfo::NotReachable);
  EXPECT_TRUE(valid("k", 60));
}

// The row is written at 09:00 and judged at 08:00, as after a clock set back. Its age is minus
// 3600 seconds, below the lifetime of 60, and both the helper's rule and the JSON cache accept it.
TEST_F(ValidityTest, RowFromTheFutureIsValid) {
  clock->advance(3'600'000);
  store->putString("v", "k", "t_cache");
  ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey("k", "[]");
  clock->setNow(QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC));
  EXPECT_TRUE(valid("k", 60));
  EXPECT_FALSE(ZQSimpleDBCache::shareSimpleDBCache().checkCacheIsExpiredWithKey("k", 60));
}

// ---- The JSON cache ----

class SimpleCacheTest : public KeyValueStoreTest {
 protected:
  ZQSimpleDBCache& cache = ZQSimpleDBCache::shareSimpleDBCache();
};

TEST_F(SimpleCacheTest, SeedKeysAreStableMd5Digests) {
  const QString key = ZQSimpleDBCache::buildCacheKeyWithSeed("ZQHomeModel");
  // The digest covers the seed between "kv" and "store". Changing either part would give every
  // seed a new key, and rows already stored would no longer be found.
  EXPECT_EQ(key, QString::fromLatin1(QCryptographicHash::hash("kvZQHomeModelstore", QCryptographicHash::Md5).toHex()));
  EXPECT_EQ(key, ZQSimpleDBCache::buildCacheKeyWithSeed("ZQHomeModel"));
  EXPECT_NE(key, ZQSimpleDBCache::buildCacheKeyWithSeed("ZQHomeModel2"));
  EXPECT_TRUE(ZQSimpleDBCache::buildCacheKeyWithSeed(QString()).isNull());
}

// This rule differs from the helper's at the boundary: an age equal to the lifetime is still valid
// here. With 100, the row passes at 100.000 seconds and is expired one millisecond later.
TEST_F(SimpleCacheTest, ExpiryCountsSecondsAndAgeEqualToLifetimeIsValid) {
  cache.cacheWithKey("k", R"({"a":1})");
  EXPECT_EQ(cache.selectJsonValueWithKey("k"), QStringLiteral(R"({"a":1})"));
  clock->advance(100'000);
  EXPECT_FALSE(cache.checkCacheIsExpiredWithKey("k", 100));
  clock->advance(1);
  EXPECT_TRUE(cache.checkCacheIsExpiredWithKey("k", 100));
  // A missing row counts as expired however long the lifetime, so the caller goes on to fetch it.
  EXPECT_TRUE(cache.checkCacheIsExpiredWithKey("missing", 1e12));

  // Writing the key again renews its time, so the row that had just expired is valid once more.
  cache.cacheWithKey("k", R"({"a":2})");
  EXPECT_FALSE(cache.checkCacheIsExpiredWithKey("k", 100));
  cache.markCacheExpiredWithKey("k");
  EXPECT_TRUE(cache.checkCacheIsExpiredWithKey("k", 1e6));
  EXPECT_EQ(cache.selectJsonValueWithKey("k"), QStringLiteral(R"({"a":2})"));

  cache.cacheWithKey("j", "[]");
  cache.markCacheExpired();
  EXPECT_TRUE(cache.checkCacheIsExpiredWithKey("j", 1e6));
  cache.deleteCacheWithKey("j");
  EXPECT_TRUE(cache.selectJsonValueWithKey("j").isNull());
  cache.deleteCache();
  EXPECT_TRUE(cache.selectJsonValueWithKey("k").isNull());
}

TEST_F(SimpleCacheTest, FreshnessIsJudgedOnTheRowTimeWithoutItsValue) {
  cache.cacheWithKey("k", R"({"a":1})");
  // Gives the row's time without parsing its value, and nothing for a missing or null key. That is
  // why the spoilt value below does not affect the expiry check.
  EXPECT_EQ(cache.store()->getCreatedSecondsById("k", ZQSimpleDBCache::kTableName), now());
  EXPECT_FALSE(cache.store()->getCreatedSecondsById("missing", ZQSimpleDBCache::kTableName));
  EXPECT_FALSE(cache.store()->getCreatedSecondsById(QString(), ZQSimpleDBCache::kTableName));
  // A value spoilt on disk: nothing to show, yet the row's time still says how old it is
  // (callers read the value first and ask the server when there is none).
  RawDb raw(ZQDBOperation::defaultDBFilePath());
  ASSERT_TRUE(raw.exec(QStringLiteral("update KeyValueStore set json = '[\"{broken' where id = 'k'")));
  EXPECT_TRUE(cache.selectJsonValueWithKey("k").isNull());
  EXPECT_FALSE(cache.checkCacheIsExpiredWithKey("k", 100));
  clock->advance(100'001);
  EXPECT_TRUE(cache.checkCacheIsExpiredWithKey("k", 100));
}

// A value read with its row's time: the time judged later gives what the row gives, and
// every kind of change through the cache moves the change count on.
TEST_F(SimpleCacheTest, ValueReadWithItsRowTimeAndChangesCounted) {
  cache.cacheWithKey("k", R"({"a":1})");
  // A time no row has, so the checks can tell whether a read filled in the variable or left it
  // alone. It is reset before later reads for the same reason.
  double created = -1;
  EXPECT_EQ(cache.selectJsonValueWithKey("k", &created), QStringLiteral(R"({"a":1})"));
  EXPECT_EQ(created, now());
  const double written = created;
  clock->advance(100'000);
  // Both ways of judging are compared at the boundary of exactly 100 seconds, where a different
  // comparison in one of them would show.
  EXPECT_EQ(ZQSimpleDBCache::isExpiredCreatedSeconds(created, 100), cache.checkCacheIsExpiredWithKey("k", 100));
  clock->advance(1);
  EXPECT_TRUE(ZQSimpleDBCache::isExpiredCreatedSeconds(created, 100));
  EXPECT_TRUE(cache.checkCacheIsExpiredWithKey("k", 100));

  created = -1;
  EXPECT_EQ(cache.selectJsonUtf8WithKey("k", &created), QByteArray(R"({"a":1})"));
  EXPECT_EQ(created, written);

  created = -1;
  EXPECT_TRUE(cache.selectJsonValueWithKey("missing", &created).isNull());
  EXPECT_TRUE(cache.selectJsonUtf8WithKey("missing", &created).isNull());
  RawDb raw(ZQDBOperation::defaultDBFilePath());
  ASSERT_TRUE(raw.exec(QStringLiteral("update KeyValueStore set json = '[\"{broken' where id = 'k'")));
  EXPECT_TRUE(cache.selectJsonValueWithKey("k", &created).isNull());
  EXPECT_TRUE(cache.selectJsonUtf8WithKey("k", &created).isNull());
  EXPECT_EQ(created, -1);  // no text, no time

  // The order gives each change something to act on: "write" creates row j for the next three, and
  // k is still there for "delete all".
  const std::vector<std::pair<const char*, std::function<void()>>> changes{
      {"write", [&] { cache.cacheWithKey("j", "[]"); }},
      {"expire one", [&] { cache.markCacheExpiredWithKey("j"); }},
      {"expire all", [&] { cache.markCacheExpired(); }},
      {"delete one", [&] { cache.deleteCacheWithKey("j"); }},
      {"delete all", [&] { cache.deleteCache(); }},
  };
  for (const auto& [name, change] : changes) {
    const quint64 before = cache.changeCount();
    change();
    // Asks only that the count grows, not by how much, so one change may raise it by more than one
    // step. Holders of a copied value should compare for difference.
    EXPECT_GT(cache.changeCount(), before) << name;
  }
  const quint64 before = cache.changeCount();
  cache.selectJsonValueWithKey("j", &created);
  cache.checkCacheIsExpiredWithKey("j", 100);
  EXPECT_EQ(cache.changeCount(), before);  // reading changes nothing
}

TEST_F(SimpleCacheTest, NullKeyStoresAndFindsNothing) {
  cache.cacheWithKey(QString(), "[1]");
  EXPECT_TRUE(cache.selectJsonValueWithKey(QString()).isNull());
  // Looks at the whole table instead of one key, so a row stored under an empty id would be
  // noticed.
  EXPECT_TRUE(cache.store()->getAllItemsFromTable(ZQSimpleDBCache::kTableName).isEmpty());
}

// The provider's text is read as seconds, fractions included. Without a provider or a value the
// lifetime is 1800; text that is no number gives 0 instead of that default.
TEST_F(SimpleCacheTest, DetailLifetimeComesFromTheRefreshStrategy) {
  struct Case {
    std::optional<QString> value;
    double lifetime;
  };
  const Case cases[] = {{std::nullopt, 1800}, {QStringLiteral("600"), 600}, {QStringLiteral("90.5"), 90.5},
                        {QStringLiteral("abc"), 0}, {QStringLiteral(""), 0}};
  QString askedMark;
  EXPECT_EQ(ZQSimpleDBCache::detailAndSectionsCacheTimeInterval(), 1800);  // nothing registered
  for (const auto& c : cases) {
    // The provider is kept beyond this statement and refers to locals of the test. It has to be
    // replaced before they go out of scope, which the next pass or the provider set after the loop
    // does.
    ZQSimpleDBCache::setStrategyValueProvider([&](const QString& mark) {
      askedMark = mark;
      return c.value;
    });
    EXPECT_EQ(ZQSimpleDBCache::detailAndSectionsCacheTimeInterval(), c.lifetime) << c.value.value_or("none").toStdString();
  }
  EXPECT_EQ(askedMark, QStringLiteral("resRefresh"));

  // A cached detail judged against the server's lifetime on the clock.
  ZQSimpleDBCache::setStrategyValueProvider([](const QString&) { return QStringLiteral("600"); });
  cache.cacheWithKey("detail", "{}");
  clock->advance(600'000);
  EXPECT_FALSE(cache.checkCacheIsExpiredWithKey("detail", ZQSimpleDBCache::detailAndSectionsCacheTimeInterval()));
  clock->advance(1000);
  EXPECT_TRUE(cache.checkCacheIsExpiredWithKey("detail", ZQSimpleDBCache::detailAndSectionsCacheTimeInterval()));
  // Takes the provider away so it does not affect later tests. The default of 1800 applies again,
  // and the detail, now 601 seconds old, turns from expired to valid without being rewritten.
  ZQSimpleDBCache::setStrategyValueProvider(nullptr);
  EXPECT_FALSE(cache.checkCacheIsExpiredWithKey("detail", ZQSimpleDBCache::detailAndSectionsCacheTimeInterval()));
}

// ---- The object mix-in ----

class ZQDemoModel : public ObjectCache {};
// Overrides both the key and the lifetime of the mix-in, here three hours. ZQDemoModel above
// overrides nothing and so shows the defaults: a key built from the class name and a lifetime of
// one day.
class ZQShortLivedModel : public ObjectCache {
 public:
  QString cacheKey() const override { return QStringLiteral("ZQShortLivedModel_page"); }
  double cacheTime() const override { return 10800; }
};

TEST_F(SimpleCacheTest, ObjectKeyIsTheKeyOfItsPlainClassName) {
  ZQDemoModel model;
  // The name comes without its namespace, although the class sits in an unnamed one. Since the
  // default key is built from it, renaming a model class makes its stored rows unreachable.
  EXPECT_EQ(model.cacheClassName(), QStringLiteral("ZQDemoModel"));
  EXPECT_EQ(model.cacheKey(), ZQSimpleDBCache::buildCacheKeyWithSeed("ZQDemoModel"));
  EXPECT_EQ(ZQShortLivedModel().cacheKey(), QStringLiteral("ZQShortLivedModel_page"));
}

// The tree is first serialized to text, and that text is stored as the only element of an array.
// Reading reverses both steps, so the caller gets the same tree back.
TEST_F(SimpleCacheTest, ObjectValuesRoundTripThroughOneElementArrays) {
  ZQDemoModel model;
  const QJsonObject tree{{"list", QJsonArray{QJsonObject{{"id", 7}, {"name", "书"}}}}, {"total", 1}};
  EXPECT_FALSE(model.getObjectFromCache());
  EXPECT_FALSE(model.checkCacheValid());
  model.cacheDataWithJsonObject(tree);
  EXPECT_EQ(model.getObjectFromCache(), QJsonValue(tree));
  EXPECT_TRUE(model.checkCacheValid());
  RawDb raw(ZQDBOperation::defaultDBFilePath());
  const QString stored =
      raw.value("select json from KeyValueStore where id = ?", {model.cacheKey()}).toString();
  // Quotes of the inner text appear escaped because it is a string within the array. Qt keeps
  // object keys sorted, so "list" comes before "total" whatever the order of insertion.
  EXPECT_EQ(stored, QStringLiteral(R"(["{\"list\":[{\"id\":7,\"name\":\"书\"}],\"total\":1}"])"));

  // A bare value is written and read back as JSON text too.
  model.cacheDataWithJsonObject(QJsonValue(12.5), "bare");
  EXPECT_EQ(model.getObjectFromCacheWithKey("bare"), QJsonValue(12.5));
  // An undefined value cannot be serialized, so this write is ignored and 12.5 stays in place.
  model.cacheDataWithJsonObject(QJsonValue(QJsonValue::Undefined), "bare");
  EXPECT_EQ(model.getObjectFromCacheWithKey("bare"), QJsonValue(12.5));
}

TEST_F(SimpleCacheTest, ObjectLifetimeIsItsCacheTime) {
  ZQDemoModel day;
  ZQShortLivedModel shortLived;
  day.cacheDataWithJsonObject(QJsonArray{1});
  shortLived.cacheDataWithJsonObject(QJsonArray{2});
  // Exactly three hours, equal to the short lifetime, which is still valid under the cache's rule.
  // One second more expires it, while the other model has most of its day left.
  clock->advance(10800'000);
  EXPECT_TRUE(shortLived.checkCacheValid());
  clock->advance(1000);
  EXPECT_FALSE(shortLived.checkCacheValid());
  EXPECT_TRUE(day.checkCacheValid());
  // Adds the rest of the day and one millisecond: 10,801 plus 75,599 seconds make 86,400, and the
  // extra millisecond takes the age past the default lifetime.
  clock->advance((86400 - 10801) * 1000LL + 1);
  EXPECT_FALSE(day.checkCacheValid());
}

}  // namespace
