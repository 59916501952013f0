// The search requests against the local service: what each search type sends, what the
// blocks receive, and a newer combined search silencing the one before it.
#include <QJsonObject>
#include <QUrl>
#include <gtest/gtest.h>

#include "API/ZQAllSearchApi.h"
#include "account/ZQUserManager.h"
#include "ApiTestSupport.h"
#include "search/ZQDataManagerSearch.h"
#include "support/TestSupport.h"

using namespace zq;
using namespace zq::test;

namespace {

const QString kBooks = QStringLiteral("/zzharu/bookclient/BookSearch.action");
const QString kAlbums = QStringLiteral("/zzharu/search/searchAlbum.action");
const QString kAnnouncers = QStringLiteral("/zzharu/search/searchAnnouncer.action");
const QString kFolders = QStringLiteral("/zzharu/search/searchFolder.action");
const QString kReadBooks = QStringLiteral("/zzharu/search/readBook.action");
const QString kKeywords = QStringLiteral("/zzharu/bookclient/ClientGetKeywordList.action");
const QString kGateway = QStringLiteral("/zzharu/gateway/batchOperation.action");

// Collects what the two blocks of one request receive. It counts calls instead of setting flags,
// so a block that runs twice shows up as 2.
struct Heard {
  int finishes = 0;
  int failures = 0;
  // Stays empty both when the request fails and when it finishes without an array; the counters
  // tell these two apart.
  std::optional<QJsonArray> list;
  ZQErrorPtr error;
  bool done() const { return finishes + failures > 0; }
};

class SearchRequestsTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    // The scripted result sets of this session's fixtures (*.token-tok-search.json).
    ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-search"));
    // The flag is set through a free function and not held by the fixture, so it is put back
    // before each test. With it off, a type 5 search sends five lines.
    setIsInstantSearch(false);
  }

  // Starts a search and returns at once; the record is still empty until the caller spins. Both
  // blocks share ownership of it, so a reply that comes after the test has let go of the record
  // still writes to live memory.
  std::shared_ptr<Heard> search(const QString& word, qint64 type, qint64 page = 1, qint64 size = 20) {
    auto heard = std::make_shared<Heard>();
    getSearchResultsWithKeyword(
        word, type, page, size,
        [heard](const std::optional<QJsonArray>& list) {
          ++heard->finishes;
          heard->list = list;
        },
        [heard](const ZQErrorPtr& error) {
          ++heard->failures;
          heard->error = error;
        });
    return heard;
  }
  // Waits for either block. A timeout is only an EXPECT failure, so the record still comes back,
  // with both counters at 0, and the caller's own checks run on it.
  std::shared_ptr<Heard> searchAndWait(const QString& word, qint64 type, qint64 page = 1, qint64 size = 20) {
    auto heard = search(word, type, page, size);
    EXPECT_TRUE(spinUntil([&] { return heard->done(); }));
    return heard;
  }
  // The keyword request hands its finish block a plain array, not an optional one, so a finish
  // here always sets the list.
  std::shared_ptr<Heard> keywords() {
    auto heard = std::make_shared<Heard>();
    getKeywordListWithFinishBlock(
        [heard](const QJsonArray& list) {
          ++heard->finishes;
          heard->list = list;
        },
        [heard](const ZQErrorPtr& error) {
          ++heard->failures;
          heard->error = error;
        });
    EXPECT_TRUE(spinUntil([&] { return heard->done(); }));
    return heard;
  }
  // Replaces the next reply of `path` with `body`.
  void answerNext(const QString& path, const QString& body) {
    // The body travels as the value of a content= pair, so any & or = in it has to be
    // percent-encoded. The encoded form is pure ASCII, which makes the Latin-1 conversion
    // lossless.
    failNext(path, QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(body)));
  }
  // The paths of the searches a gateway reply answers, in order (the gateway answers its
  // lines in the order they were sent).
  static QStringList carried(const QJsonArray& list) {
    QStringList paths;
    for (const QJsonValue& item : list) {
      const QString name = item.toObject().value("name").toString();
      // The name holds a path and its query, so "/zzharu/search/searchAlbum.action?keyWord=x" is
      // cut down to the path. Without a question mark indexOf gives -1, and left(-1) keeps the
      // whole name.
      paths << name.left(name.indexOf('?'));
    }
    return paths;
  }
};

TEST_F(SearchRequestsTest, EachTypeSendsItsOwnParameters) {
  // Mixes characters that have a meaning in a query, quotes, a tag, an emoji outside the basic
  // plane and another search's path. Each search must deliver it unchanged.
  const QString word = QStringLiteral("a&b=c%d#e\"'<b>😀 searchAlbum.action?");
  struct Case {
    qint64 type;
    QString path;
    QVariantMap sent;
    // Keys that must not be sent. Type 6 names its paging p and s where the others use pageNum and
    // pageSize, so a mix-up of the two styles fails here.
    QStringList absent;
  };
  const QList<Case> cases = {
      {0, kBooks, {{"keyWord", word}, {"type", 0}, {"pageNum", 2}, {"pageSize", 7}}, {"p", "s"}},
      {1, kBooks, {{"keyWord", word}, {"type", 1}, {"pageNum", 2}, {"pageSize", 7}}, {"p", "s"}},
      {2, kAlbums, {{"keyWord", word}, {"pageNum", 2}, {"pageSize", 7}}, {"type", "p", "s"}},
      {3, kAnnouncers, {{"keyWord", word}, {"pageNum", 2}, {"pageSize", 7}}, {"type", "p", "s"}},
      {4, kFolders, {{"keyWord", word}, {"pageNum", 2}, {"pageSize", 7}}, {"type", "p", "s"}},
      {6, kReadBooks, {{"keyWord", word}, {"p", 2}, {"s", 7}}, {"type", "pageNum", "pageSize"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Page 2 and size 7 differ from the helper's defaults of 1 and 20, so a default sent in their
    // place would be noticed.
    const auto heard = searchAndWait(word, c.type, 2, 7);
    EXPECT_EQ(heard->finishes, 1);
    const QVariantMap sent = lastParams(c.path);
    EXPECT_TRUE(hasParams(sent, c.sent));
    for (const QString& key : c.absent) EXPECT_FALSE(sent.contains(key)) << key.toStdString();
  }
}

TEST_F(SearchRequestsTest, CodesOutsideTheTableStartNothing) {
  // The nearest codes on either side of the range 0 to 6.
  for (qint64 type : {-1, 7}) {
    const auto heard = search(QStringLiteral("星海"), type);
    // With no reply to wait for, the queue is drained so that a block already posted would have
    // run before the check.
    drainMainQueue();
    EXPECT_FALSE(heard->done());
  }
  EXPECT_TRUE(received(QString()).isEmpty());
}

TEST_F(SearchRequestsTest, CombinedSearchCarriesFixedFirstPagesInFlagOrder) {
  struct Case {
    bool instant;
    QStringList order;
  };
  // Instant search puts announcers first and leaves folders out, giving four lines; the ordinary
  // one sends five, with folders last.
  const QList<Case> cases = {{true, {kAnnouncers, kBooks, kAlbums, kReadBooks}},
                             {false, {kBooks, kAlbums, kReadBooks, kAnnouncers, kFolders}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.instant);
    control(*service, QStringLiteral("/_test/reset"));
    setIsInstantSearch(c.instant);
    // Page 3 and size 50 are passed in to show that a combined search ignores them: the checks
    // below expect page 1 everywhere, with size 5 for books and announcers and 20 for read books.
    const auto heard = searchAndWait(QStringLiteral("星海"), 5, 3, 50);
    ASSERT_EQ(heard->finishes, 1);
    ASSERT_TRUE(heard->list);
    EXPECT_EQ(heard->list->size(), c.order.size());
    EXPECT_EQ(carried(*heard->list), c.order);
    EXPECT_TRUE(hasParams(lastParams(kBooks), {{"type", 0}, {"pageNum", 1}, {"pageSize", 5}}));
    EXPECT_TRUE(hasParams(lastParams(kAnnouncers), {{"pageNum", 1}, {"pageSize", 5}}));
    EXPECT_TRUE(hasParams(lastParams(kReadBooks), {{"p", 1}, {"s", 20}}));
  }
}

TEST_F(SearchRequestsTest, ANewerCombinedSearchSilencesTheOlderOne) {
  // The first search's announcer line is held back, so its whole reply comes late.
  holdNext(kAnnouncers);
  const auto first = search(QStringLiteral("星海"), 5);
  // A weak pointer, so the test itself doesn't keep the first search object alive and change what
  // is being tested.
  std::weak_ptr<ZQAllSearchApi> firstApi = currentAllSearchApi();
  ASSERT_FALSE(firstApi.expired());
  // The first search's line is the one held: it has reached the service before the second.
  ASSERT_TRUE(spinUntil([&] { return received(kAnnouncers).size() == 1; }));
  // The hold covers one announcer request and the first search has used it up, so this one is
  // answered without waiting.
  const auto second = search(QStringLiteral("夜"), 5);
  // Holds whether the first object is already gone, when lock() gives null, or still alive beside
  // the new one.
  EXPECT_NE(currentAllSearchApi(), firstApi.lock());

  ASSERT_TRUE(spinUntil([&] { return second->done(); }));
  EXPECT_EQ(second->finishes, 1);
  // Once the held-back reply has come in and been handled: nobody hears it.
  release(kAnnouncers);
  ASSERT_TRUE(spinUntil([&] { return received(kAnnouncers).size() == 2; }));
  // The service having received both requests says nothing about the replies. Waiting for them and
  // then draining the queue gives the late one its chance to be heard; without this the next check
  // could pass simply by looking too early.
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  drainMainQueue();
  EXPECT_FALSE(first->done());
  // The late reply must not reach the newer search's blocks either.
  EXPECT_EQ(second->finishes, 1);
  EXPECT_EQ(received(kAnnouncers).size(), 2);
}

TEST_F(SearchRequestsTest, CombinedAndPerKindSearchesBothReachTheirCallers) {
  const auto all = search(QStringLiteral("星海"), 5);
  const auto books = search(QStringLiteral("星海"), 0);
  // Only a newer combined search silences a combined one; a book search started after it leaves
  // both callers served.
  ASSERT_TRUE(spinUntil([&] { return all->done() && books->done(); }));
  EXPECT_EQ(all->finishes, 1);
  EXPECT_EQ(books->finishes, 1);
  ASSERT_TRUE(books->list);
  EXPECT_EQ(books->list->first().toObject().value("name").toString(), "星海拾遗");
}

TEST_F(SearchRequestsTest, ResultListsPassOnAsTheyCame) {
  struct Case {
    QString body;
    bool finishes;
    // No value means the caller gets no array, while 0 means it gets an empty one; the two must
    // stay distinct.
    std::optional<int> size;
  };
  const QList<Case> cases = {
      {R"({"status":0,"list":null})", true, std::nullopt},
      {R"({"status":0})", true, std::nullopt},
      {R"({"status":0,"list":"x"})", true, std::nullopt},  // not an array: no results
      {R"({"status":0,"list":[]})", true, 0},
      {R"({"status":0,"list":[{"id":1}]})", true, 1},
      {R"({"status":3,"msg":"坏了"})", false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.toStdString());
    // Only the next reply is replaced, so this has to come before each search. Type 2 is the one
    // that asks the album path.
    answerNext(kAlbums, c.body);
    const auto heard = searchAndWait(QStringLiteral("星海"), 2);
    EXPECT_EQ(heard->finishes, c.finishes ? 1 : 0);
    EXPECT_EQ(heard->failures, c.finishes ? 0 : 1);
    EXPECT_EQ(heard->list.has_value(), c.size.has_value());
    if (heard->list && c.size) {
      EXPECT_EQ(heard->list->size(), *c.size);
    }
  }
  // Here the reply itself fails, unlike the case above where a normal reply carries status 3 in
  // its body. Both end in the failure block.
  failNext(kAlbums, QStringLiteral("status=500"));
  EXPECT_EQ(searchAndWait(QStringLiteral("星海"), 2)->failures, 1);
}

TEST_F(SearchRequestsTest, HotKeywordsNeedANonEmptyList) {
  const auto fine = keywords();
  EXPECT_EQ(fine->finishes, 1);
  ASSERT_TRUE(fine->list);
  EXPECT_EQ(fine->list->first().toObject().value("keywordName").toString(), "青石街");
  EXPECT_TRUE(hasParams(lastParams(kKeywords), {{"pageNum", 1}, {"pageSize", 100}}));

  // Unlike the result lists, where an empty or absent list still finishes, hot keywords treat it
  // as a failure.
  for (const char* body : {R"({"status":0,"list":[]})", R"({"status":0,"list":null})", R"({"status":0})"}) {
    SCOPED_TRACE(body);
    answerNext(kKeywords, body);
    const auto heard = keywords();
    EXPECT_EQ(heard->failures, 1);
    // A null error marks "no keywords"; a refused request, as at the end of this test, brings an
    // error object.
    EXPECT_FALSE(heard->error);
  }
  answerNext(kKeywords, R"({"status":0,"list":[{"keywordName":"一"}]})");
  EXPECT_EQ(keywords()->finishes, 1);
  failNext(kKeywords, QStringLiteral("code=9"));
  const auto refused = keywords();
  EXPECT_EQ(refused->failures, 1);
  EXPECT_TRUE(refused->error);
}

TEST_F(SearchRequestsTest, CombinedRepliesAreGroupedAndCountedByTheirOwnKind) {
  // The keyword spells another search's path: every line still reads as its own kind.
  const QString word = QStringLiteral("searchAlbum.action?");
  const auto heard = searchAndWait(word, 5);
  ASSERT_TRUE(heard->list);
  QList<int> kinds;
  for (const QJsonValue& item : *heard->list) kinds << ZQAllSearchApi::kindOfItem(item);
  // The order is that of the five lines sent with instant search off. Looking for a path anywhere
  // in the line, keyword included, could take all five for programmes.
  EXPECT_EQ(kinds, QList<int>({ZQAllSearchApi::kBook, ZQAllSearchApi::kProgramme, ZQAllSearchApi::kReadBook,
                               ZQAllSearchApi::kAnnouncer, ZQAllSearchApi::kListenCollection}));
  EXPECT_TRUE(hasParams(lastParams(kFolders), {{"keyWord", word}}));

  // 夜: books count 42, programmes hits without a count, collections count as text "7".
  const auto night = searchAndWait(QStringLiteral("夜"), 5);
  ASSERT_TRUE(night->list);
  const QMap<int, qint64> counts = ZQAllSearchApi::itemCountsByKindWithDicts(*night->list);
  EXPECT_EQ(counts.value(ZQAllSearchApi::kBook), 42);
  // value() would give 0 for a missing kind as well, so only contains() tells "no count" from a
  // count of 0.
  EXPECT_FALSE(counts.contains(ZQAllSearchApi::kProgramme));
  EXPECT_EQ(counts.value(ZQAllSearchApi::kAnnouncer), 23);
  EXPECT_EQ(counts.value(ZQAllSearchApi::kReadBook), 9);
}

}  // namespace
