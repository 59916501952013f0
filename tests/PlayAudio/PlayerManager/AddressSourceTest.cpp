// The address source against the local service's section-path endpoint: the address of
// a chapter, an empty answer, a superseded request and the not-bought answer.
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "ApiTestSupport.h"
#include "PlayAudio/PlayerManager/ZQALPDataSource.h"
#include "models/FreeFlowUrl.h"
#include "models/ZQBook.h"
#include "models/ZQPlayAlbum.h"
#include "models/ZQPlayItem.h"

namespace zq::test {
namespace {

const QString kEntityPath = QStringLiteral("/zzharu/gateway/entityPath.action");

// Runs the data source against the local service. Replies arrive asynchronously, so each test
// starts a request with ask, spins until the Answer has been called, and then checks what it
// received.
class AddressSourceTest : public ActionTest {
 protected:
  // Builds the chain from item to album to book that ties a chapter to its book; the tests vary
  // only the two ids.
  std::shared_ptr<ZQPlayItem> chapter(qint64 bookId, qint64 id) {
    auto book = std::make_shared<ZQBook>();
    book->bId = bookId;
    auto album = std::make_shared<ZQPlayAlbum>();
    album->origin = book;
    auto item = std::make_shared<ZQPlayItem>();
    item->pId = id;
    item->section = 1;
    item->entityType = 4;
    item->setAlbumObject(album);
    return item;
  }
  // calls counts successes and failures together, so 0 means nothing has come back and 2 would
  // mean that one request answered twice.
  struct Answer {
    std::optional<QString> url;
    ZQErrorPtr error;
    int calls = 0;
  };
  // The callbacks hold a reference to answer, so it must stay alive until the request is over.
  // Each stores its result before raising the count, so a test waiting on calls finds the result
  // in place.
  void ask(ZQALPDataSource& source, const std::shared_ptr<ZQPlayItem>& item, Answer& answer) {
    source.requestUrlForTrack(
        item,
        [&answer](const QString& url) {
          answer.url = url;
          ++answer.calls;
        },
        [&answer](const ZQErrorPtr& error) {
          answer.error = error;
          ++answer.calls;
        });
  }
};

TEST_F(AddressSourceTest, FetchesTheAddressAndOnlyTheLatestRequestAnswers) {
  ZQALPDataSource source;
  Answer first, second;
  ask(source, chapter(101, 1012), first);
  // Started without letting the event loop run in between, so it supersedes the first request
  // before that one could answer.
  ask(source, chapter(101, 1011), second);
  // Waits for either callback instead of the address, so a failure ends the wait too and the next
  // line can print its message.
  ASSERT_TRUE(spinUntil([&] { return second.calls > 0; }));
  ASSERT_TRUE(second.url) << (second.error ? second.error->errorMessage().toStdString() : "");
  EXPECT_EQ(*second.url, service->baseUrl() + "/files/audio/books/101/1011.mp3");
  // The earlier request is cancelled as the later one starts: it may or may not have
  // reached the service, and the later one always did.
  const QJsonArray requests = received(kEntityPath);
  EXPECT_GE(requests.size(), 1);
  EXPECT_LE(requests.size(), 2);
  QStringList asked;
  for (const auto& request : requests) {
    const QJsonObject r = request.toObject();
    // The chapter ids may arrive in the query or in the form. The absent one reads as an empty
    // string, so joining the two gives the sent text, [1011] for chapter 1011.
    asked << r["query"].toObject().value("sections").toString() + r["form"].toObject().value("sections").toString();
  }
  EXPECT_TRUE(asked.contains("[1011]")) << asked.join(' ').toStdString();
  // Lets callbacks that are still queued run first; otherwise a late answer to the first request
  // would go unnoticed by the check below.
  drainMainQueue();
  EXPECT_EQ(first.calls, 0);

  // With the carrier proxy on, the proxy form.
  setFreeFlowUrlProvider([](const QString& origin) -> std::optional<QString> { return "http://proxy/?u=" + origin; });
  Answer proxied;
  ask(source, chapter(101, 1011), proxied);
  ASSERT_TRUE(spinUntil([&] { return proxied.calls > 0; }));
  // The provider is global, so it is removed before the assertions, which may leave the test
  // early.
  setFreeFlowUrlProvider(nullptr);
  ASSERT_TRUE(proxied.url);
  EXPECT_EQ(*proxied.url, "http://proxy/?u=" + service->baseUrl() + "/files/audio/books/101/1011.mp3");
}

// A reply that arrives properly but holds no address is reported as a failure, with the general
// network message.
TEST_F(AddressSourceTest, AnEmptyAnswerFailsWithCode110) {
  ZQALPDataSource source;
  Answer answer;
  ask(source, chapter(999, 1), answer);  // the catalogue's general answer has no addresses
  ASSERT_TRUE(spinUntil([&] { return answer.calls > 0; }));
  ASSERT_TRUE(answer.error);
  EXPECT_EQ(answer.error->errorCode(), 110);
  EXPECT_EQ(answer.error->errorMessage(), ZQError::defaultNetworkErrorMessage());
}

TEST_F(AddressSourceTest, NotBoughtAsksThePagerToReloadThenReportsCode2) {
  int reloads = 0;
  // The handler is shared by all sources and captures a local counter, so it is cleared below
  // before an assertion can end the test.
  ZQALPDataSource::setPageReload([&](qint64 index, std::function<void()> success,
                                     std::function<void(const ZQErrorPtr&)>) {
    EXPECT_EQ(index, 1);
    ++reloads;
    // Reporting success at once lets the source carry on. Even after a good reload the caller gets
    // the error with code 2, not an address.
    success();
  });
  failNext(kEntityPath, "content=" + QString::fromLatin1(QUrl::toPercentEncoding(R"({"status":2,"msg":"未购买"})")));
  ZQALPDataSource source;
  Answer answer;
  ask(source, chapter(101, 1011), answer);
  ASSERT_TRUE(spinUntil([&] { return answer.calls > 0; }));
  ZQALPDataSource::setPageReload(nullptr);
  EXPECT_EQ(reloads, 1);
  ASSERT_TRUE(answer.error);
  EXPECT_EQ(answer.error->errorCode(), 2);
  // The reload must not lead to a second answer for the same request.
  EXPECT_EQ(answer.calls, 1);
}

}  // namespace
}  // namespace zq::test
