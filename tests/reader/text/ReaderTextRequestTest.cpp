// The book detail request of fixture books and hostile details, the catalogue and
// source-path requests against the local service, hostile catalogues,
// and every demo chapter fetched and decrypted as the reading screen does it.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <gtest/gtest.h>

#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "platform/foundation/SerialQueue.h"
#include "reader/text/ZQRBookDetailApi.h"
#include "reader/text/ZQRChapterListApi.h"
#include "reader/text/ZQRChapterTextFetcher.h"
#include "reader/text/ZQRDownloadError.h"
#include "reader/text/ZQREncryptHelper.h"
#include "reader/text/ZQRResourcePathApi.h"

namespace zq::test::reader_text_request_test {
namespace {

const QString kPaths = QStringLiteral("/zzharu/gateway/entityPath.action");

class ReaderTextRequest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ZQUserManager::shareUserManager().setToken(QStringLiteral("demo-user-token-2001"));
  }
};

TEST_F(ReaderTextRequest, CatalogueOfADemoBook) {
  auto api = ZQRChapterListApi::initWithBookId(501);
  auto parser = std::make_shared<ZQRChapterListParser>();
  bool done = false, ok = false;
  api->startWithParse(parser, [&](ZQRRequest&) { done = ok = true; }, [&](ZQRRequest&) { done = true; });
  ASSERT_TRUE(spinUntil([&] { return done; }));
  ASSERT_TRUE(ok);
  EXPECT_TRUE(hasParams(lastParams(QStringLiteral("/zzharu/read/bookResources.action")),
                        {{"bookId", "501"}, {"referId", "0"}, {"operation", "0"}, {"size", "100000"}}));
  ASSERT_EQ(parser->chapters().size(), 30);
  EXPECT_EQ(parser->datas().size(), 30);
  const auto& fourth = parser->chapters().at(3);
  EXPECT_EQ(fourth->section, 4);
  EXPECT_EQ(fourth->bookId, 501);
  EXPECT_EQ(fourth->payType, 1);
  EXPECT_EQ(fourth->bought, 1);  // the demo account owns 4 to 6
  EXPECT_EQ(parser->chapters().at(6)->bought, 0);
}

TEST(ReaderChapterListParser, HostileListsAreRefusedOrReadSafely) {
  const auto reply = [](const QJsonArray& list) {
    return QJsonObject{{"status", 0}, {"msg", "成功"}, {"list", list}};
  };
  const QString longTitle(10000, QChar(0x706f));
  QJsonArray huge;
  for (int i = 1; i <= 100000; ++i) huge.append(QJsonObject{{"resId", i}, {"section", i}});
  struct Case {
    const char* name;
    QJsonValue reply;
    bool accepted;
  };
  const Case cases[] = {
      {"not an object", QJsonValue(QJsonArray{1, 2}), false},
      {"no status", QJsonObject{{"list", QJsonArray{}}}, false},
      {"status with msg", QJsonObject{{"status", 7}, {"msg", "下架"}}, false},
      {"list of the wrong type", QJsonObject{{"status", 0}, {"list", "x"}}, false},
      {"entries of the wrong type", reply({1, "a", QJsonValue::Null}), false},
      {"repeated ids", reply({QJsonObject{{"resId", 1}, {"section", 1}}, QJsonObject{{"resId", 1}, {"section", 2}}}), false},
      {"repeated sections", reply({QJsonObject{{"resId", 1}, {"section", 1}}, QJsonObject{{"resId", 2}, {"section", 1}}}),
       false},
      {"100,000 entries", reply(huge), false},
      {"wrong field types, 10,000-character title",
       reply({QJsonObject{{"resId", "9"}, {"section", 2}, {"name", longTitle}, {"price", QJsonObject{}},
                          {"payType", "x"}, {"updateTime", "soon"}},
              QJsonObject{{"resId", 8}, {"section", 1}, {"name", QJsonArray{}}}}),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZQRChapterListParser parser(5);
    EXPECT_EQ(parser.parseWithJSONObject(c.reply), c.accepted);
    if (!c.accepted) {
      EXPECT_TRUE(parser.chapters().isEmpty());
      if (c.reply.toObject().contains("status")) {
        EXPECT_TRUE(parser.error());
      }
    }
  }
  ZQRChapterListParser parser(5);
  ASSERT_TRUE(parser.parseWithJSONObject(cases[8].reply));
  ASSERT_EQ(parser.chapters().size(), 2);
  EXPECT_EQ(parser.chapters().at(0)->chapterId, 8);  // numbered in server-section order
  EXPECT_EQ(parser.chapters().at(0)->section, 1);
  EXPECT_EQ(parser.chapters().at(1)->title.size(), 10000);
  EXPECT_EQ(parser.chapters().at(1)->price, 0);
}

TEST_F(ReaderTextRequest, SourcePathArgumentsAndRecords) {
  auto api = std::make_shared<ZQRResourcePathApi>(501, 10, 1, QList<qint64>{4, 4}, ZQREncryptHelper::securityVersion(), 1);
  auto parser = std::make_shared<ZQRResourcePathParser>();
  bool done = false, ok = false;
  api->startWithParse(parser, [&](ZQRRequest&) { done = ok = true; }, [&](ZQRRequest&) { done = true; });
  ASSERT_TRUE(spinUntil([&] { return done; }));
  ASSERT_TRUE(ok);
  EXPECT_TRUE(hasParams(lastParams(kPaths), {{"entityId", "501"}, {"entityType", "10"}, {"opType", "1"},
                                             {"sections", "[4,4]"}, {"version", "1"}, {"type", "1"}}));
  ASSERT_EQ(parser->sourcePaths().size(), 1);
  const ZQRSourcePath path = *parser->sourcePathAtIndex(0);
  EXPECT_EQ(path.chapterId, 501004);
  EXPECT_EQ(path.type, 1);
  EXPECT_TRUE(path.url.startsWith("http://127.0.0.1:"));
  EXPECT_FALSE(path.key.isEmpty());
  EXPECT_FALSE(parser->sourcePathAtIndex(1));
  EXPECT_FALSE(parser->sourcePathAtIndex(-1));
  // A chapter the user does not own: no address, its preview instead.
  auto unpaid = std::make_shared<ZQRResourcePathApi>(501, 10, 1, QList<qint64>{7, 7}, QStringLiteral("1"), 1);
  auto unpaidParser = std::make_shared<ZQRResourcePathParser>();
  done = ok = false;
  unpaid->startWithParse(unpaidParser, [&](ZQRRequest&) { done = ok = true; }, [&](ZQRRequest&) { done = true; });
  ASSERT_TRUE(spinUntil([&] { return done; }));
  ASSERT_TRUE(ok);
  EXPECT_TRUE(unpaidParser->sourcePathAtIndex(0)->url.isEmpty());
  EXPECT_EQ(unpaidParser->sourcePathAtIndex(0)->type, 0);
  EXPECT_FALSE(unpaidParser->sourcePathAtIndex(0)->attach.isEmpty());
}

TEST_F(ReaderTextRequest, EveryDemoChapterDecrypts) {
  SerialQueue queue(QStringLiteral("ReaderTextRequestTest"));
  // 7102 stands for the store's books (service/demo/reader.json): 12 chapters, 1–3 free.
  for (const auto& [book, count] : {std::pair<qint64, int>{501, 30}, {502, 120}, {7102, 12}}) {
    SCOPED_TRACE(book);
    int decrypted = 0, unpaid = 0;
    queue.sync([&, book = book, count = count] {
      auto api = std::make_shared<ZQRResourcePathApi>(book, 10, 1, QList<qint64>{1, count}, QStringLiteral("1"), 1);
      auto parser = std::make_shared<ZQRResourcePathParser>();
      if (!api->sendSynchronouslyWithParse(parser)) return;
      for (const ZQRSourcePath& path : parser->sourcePaths()) {
        if (path.url.isEmpty()) {
          ++unpaid;
          continue;
        }
        const auto result = ZQRChapterTextFetcher::fetchText(path);
        if (result.text && result.text->startsWith(QStringLiteral("　　")) && result.text->size() > 200) ++decrypted;
      }
    });
    EXPECT_EQ(decrypted + unpaid, count);
    // 501's 7 to 30 are not the demo account's, nor 7102's 4 to 12.
    EXPECT_EQ(unpaid, book == 501 ? 24 : book == 7102 ? 9 : 0);
  }
}

// Sends the detail request of `bookId`; the parsed detail, or none when it failed.
std::optional<std::shared_ptr<ZQRBookDetail>> fetchBookDetail(qint64 bookId) {
  auto api = std::make_shared<ZQRBookDetailApi>(bookId);
  auto parser = std::make_shared<ZQRBookDetailParser>();
  bool done = false, ok = false;
  api->startWithParse(parser, [&](ZQRRequest&) { done = ok = true; }, [&](ZQRRequest&) { done = true; });
  if (!spinUntil([&] { return done; }) || !ok) return std::nullopt;
  EXPECT_LE(parser->datas().size(), 1);
  return parser->detail();
}

TEST_F(ReaderTextRequest, BookDetailsOfFixtureBooks) {
  EXPECT_EQ(ZQRBookDetailApi(42).roughArgument(), (QVariantMap{{"bookId", 42}}));

  // By chapter, in its free period, with an audiobook of its own.
  const auto free = fetchBookDetail(7601);
  ASSERT_TRUE(free && *free);
  EXPECT_TRUE(hasParams(lastParams(QStringLiteral("/zzharu/read/bookInfo.action")), {{"bookId", "7601"}}));
  const ZQRBookDetail& d = **free;
  EXPECT_EQ(d.bookId, 7601);
  EXPECT_EQ(d.name, QStringLiteral("潮间带笔记"));
  EXPECT_EQ(d.refId, 101);
  EXPECT_EQ(d.wordPrice, 5);
  EXPECT_EQ(d.freeSections, QStringLiteral("1-3"));
  EXPECT_EQ(d.freeEndTime, 4102444800000.0);
  ASSERT_TRUE(d.firstChapter && d.lastChapter);
  EXPECT_EQ(d.firstChapter->section, 1);
  EXPECT_EQ(d.lastChapter->section, 8);

  // Sold whole.
  const auto whole = fetchBookDetail(7602);
  ASSERT_TRUE(whole && *whole);
  EXPECT_EQ((*whole)->totalPrice, 300);
  EXPECT_EQ((*whole)->wordPrice, 0);
  EXPECT_EQ((*whole)->refId, 0);

  // One chapter in "resList": neither first nor last.
  const auto single = fetchBookDetail(7603);
  ASSERT_TRUE(single && *single);
  EXPECT_FALSE((*single)->firstChapter);
  EXPECT_FALSE((*single)->lastChapter);

  // An unknown book fails.
  EXPECT_FALSE(fetchBookDetail(7699));
}

TEST_F(ReaderTextRequest, HostileBookDetailsAreReadSafely) {
  const QString path = QStringLiteral("/zzharu/read/bookInfo.action");
  struct Case {
    const char* name;
    QJsonValue data;  // undefined: no "data"
    bool detail;
  };
  const QList<Case> cases{
      {"no data", QJsonValue(QJsonValue::Undefined), false},
      {"data not an object", QJsonValue(QStringLiteral("书")), false},
      {"wrong kinds",
       QJsonObject{{"id", "7601"}, {"name", 5}, {"cover", QJsonValue::Null}, {"resList", "1,2"},
                   {"freeEndTime", "明天"}, {"sections", QJsonArray{1}}, {"words", 1e30}, {"readers", -5}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QJsonObject reply{{"status", 0}, {"msg", "成功"}};
    if (!c.data.isUndefined()) reply.insert("data", c.data);
    replaceNextBody(*service, path, QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
    const auto got = fetchBookDetail(7601);
    ASSERT_TRUE(got);  // the envelope is good: a success, with or without a book
    EXPECT_EQ(bool(*got), c.detail);
    if (!*got) continue;
    const ZQRBookDetail& d = **got;
    EXPECT_EQ(d.bookId, 7601);
    EXPECT_TRUE(d.cover.isEmpty());
    EXPECT_FALSE(d.firstChapter);
    EXPECT_EQ(d.readerCount, -5);
  }
  // A description too long to script at the service, read by the parser as a reply.
  ZQRBookDetailParser parser;
  const QString longDesc(10000, QChar(0x6d77));
  EXPECT_TRUE(parser.parseWithJSONObject(QJsonObject{{"status", 0}, {"data", QJsonObject{{"id", 7601}, {"desc", longDesc}}}}));
  ASSERT_TRUE(parser.detail());
  EXPECT_EQ(parser.detail()->desc, longDesc);
}

TEST_F(ReaderTextRequest, BadTextSourcesGiveErrors) {
  SerialQueue queue(QStringLiteral("ReaderTextRequestTest"));
  const QString base = QStringLiteral("http://127.0.0.1:%1").arg(service->port());
  ZQRSourcePath good;
  queue.sync([&] {
    auto api = std::make_shared<ZQRResourcePathApi>(502, 10, 1, QList<qint64>{1, 1}, QStringLiteral("1"), 1);
    auto parser = std::make_shared<ZQRResourcePathParser>();
    ASSERT_TRUE(api->sendSynchronouslyWithParse(parser));
    good = *parser->sourcePathAtIndex(0);
  });
  struct Case {
    const char* name;
    QString url;
    std::function<void()> script;
    qint64 code;
  };
  const QString textPath = QUrl(good.url).path();
  const Case cases[] = {
      {"file: address", QStringLiteral("file:///etc/passwd"), nullptr, ZQRDownloadError::kNoTextCode},
      {"javascript: address", QStringLiteral("javascript:alert(1)"), nullptr, ZQRDownloadError::kNoTextCode},
      {"404 text", base + QStringLiteral("/readtext/502/999999"), nullptr, ZQRDownloadError::kNetworkCode},
      {"10 MB body", good.url + QStringLiteral("?oversize=1"), nullptr, ZQRDownloadError::kNoTextCode},
      {"not a cipher text", good.url, [&] { replaceNextBody(*service, textPath, QStringLiteral("<html>oops</html>")); },
       ZQRDownloadError::kNoTextCode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.script) c.script();
    ZQRSourcePath path = good;
    path.url = c.url;
    ZQRChapterTextFetcher::Result result;
    queue.sync([&] { result = ZQRChapterTextFetcher::fetchText(path); });
    EXPECT_FALSE(result.text);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->code, c.code);
    EXPECT_EQ(result.error->domain, kZQRDownloadErrorDomain);
  }
  ZQRChapterTextFetcher::Result fine;
  queue.sync([&] { fine = ZQRChapterTextFetcher::fetchText(good); });
  EXPECT_TRUE(fine.text);
}

}  // namespace
}  // namespace zq::test::reader_text_request_test
