// Failures the tests ask for: status codes, delays, broken bodies, dropped connections.
#include "ServiceClient.h"
#include "support/TestSupport.h"

#include <QJsonDocument>
#include <functional>
#include <gtest/gtest.h>

using namespace zq::test;

namespace {

// Runs a local service and asks it over HTTP to misbehave, then checks what a client gets. A rule
// goes in through client.fail with a path and one or more faults, and applies to matching requests
// until its times are used up or a reset clears it. The signed book detail request is the usual
// probe: isNormalDetail tells an untouched reply from a faulty one, before a rule is set and again
// after it has gone. Held requests add a second control, the release, which may name a path or let
// go of them all. The class builds a new service and client for each test, so rules do not pass
// from one test to the next.
const QString kPath = QStringLiteral("/zzharu/bookclient/ClientGetBookDetail.action");

class FailureInjectionTest : public testing::Test {
 protected:
  // The signature covers the path and query without "sc", which is appended afterwards. The
  // canonical text and the sent query must therefore change together: a new q in only one of them
  // would leave the signature made for another request.
  QByteArray detailTarget() const {
    const QString canonical = QStringLiteral("/zzharu/bookclient/ClientGetBookDetail.action?id=101&q=1");
    return kPath.toUtf8() + "?id=101&q=1&sc=" + signatureOf(canonical, signKey()).toLatin1();
  }
  // Status alone proves too little, since several faults still answer 200. The book's name must
  // also be there, so an empty or malformed body does not pass as normal.
  bool isNormalDetail(const HttpReply& reply) const {
    return reply.status == 200 && reply.json().value("name").toString() == QStringLiteral("青石街旧事");
  }

  // Must stay above client, which is built from it. Members are destroyed in reverse order, so the
  // client goes while the service still exists.
  LocalService service;
  ServiceClient client{service};
};

// Each row is a rule without its path and a check for the one reply it shapes. The loop sets the
// rule, sends one request, resets and sends another, so a row never sees the fault of the row
// before.
TEST_F(FailureInjectionTest, FaultsShapeTheRepliesUntilReset) {
  ASSERT_TRUE(isNormalDetail(client.get(detailTarget())));
  // Fetched before any rule exists, because the truncated row measures its reply against this
  // length.
  const QByteArray normalBody = client.get(detailTarget()).body;
  const QString key = signKey();
  const struct {
    const char* name;
    Pairs rule;
    std::function<void(const HttpReply&)> check;
  } cases[] = {
      {"status", {{"status", "503"}}, [](const HttpReply& r) { EXPECT_EQ(r.status, 503); }},
      {"status with content",
       {{"status", "482"}, {"content", R"({"status":482,"msg":"过期"})"}},
       [](const HttpReply& r) {
         EXPECT_EQ(r.status, 482);
         EXPECT_EQ(r.json().value("msg").toString(), QStringLiteral("过期"));
       }},
      {"refusal by code", {{"code", "-6"}},
       [](const HttpReply& r) {
         // A refusal by code is an ordinary HTTP success; the code appears only in the body's
         // "status".
         EXPECT_EQ(r.status, 200);
         EXPECT_EQ(r.json().value("status").toInt(), -6);
       }},
      {"empty body", {{"body", "empty"}},
       [](const HttpReply& r) {
         EXPECT_EQ(r.status, 200);
         EXPECT_TRUE(r.body.isEmpty());
       }},
      {"malformed body", {{"body", "malformed"}},
       [](const HttpReply& r) {
         EXPECT_EQ(r.status, 200);
         // Not empty but not JSON either, which sets this fault apart from the empty body above.
         EXPECT_FALSE(r.body.isEmpty());
         EXPECT_TRUE(QJsonDocument::fromJson(r.body).isNull());
       }},
      {"truncated body", {{"body", "truncated"}},
       [&](const HttpReply& r) {
         // The headers promise the whole body and less arrives. (Qt may or may not call the
         // early close an error; the client's transport compares the lengths itself.)
         EXPECT_EQ(r.header("Content-Length").toLongLong(), normalBody.size());
         EXPECT_LT(r.body.size(), normalBody.size());
       }},
      {"dropped connection", {{"drop", "1"}},
       [](const HttpReply& r) {
         EXPECT_NE(r.error, QNetworkReply::NoError);
         // No status line arrives on a dropped connection, so the status stays 0.
         EXPECT_EQ(r.status, 0);
         EXPECT_TRUE(r.body.isEmpty());
       }},
      {"date", {{"date", "Mon, 01 Jan 2024 00:00:00 GMT"}},
       [](const HttpReply& r) { EXPECT_EQ(r.header("Date"), "Mon, 01 Jan 2024 00:00:00 GMT"); }},
      {"unparsable date", {{"date", "yesterday"}}, [](const HttpReply& r) { EXPECT_EQ(r.header("Date"), "yesterday"); }},
      {"matching reply signature", {{"sc", "good"}},
       [&](const HttpReply& r) {
         EXPECT_EQ(r.status, 200);
         // Recomputed from the body just received, so the header has to belong to this very reply.
         EXPECT_EQ(QString::fromLatin1(r.header("sc")), signatureOf(QString::fromUtf8(r.body), key));
       }},
      {"wrong reply signature", {{"sc", "bad"}},
       [&](const HttpReply& r) {
         // A missing header would also differ from the right signature; the length shows that one
         // was really sent.
         EXPECT_EQ(r.header("sc").size(), 32);
         EXPECT_NE(QString::fromLatin1(r.header("sc")), signatureOf(QString::fromUtf8(r.body), key));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pairs rule = c.rule;
    // The path is added to a copy, as the table's rows are const.
    rule.append({"path", kPath});
    ASSERT_EQ(client.fail(rule).status, 200);
    const HttpReply faulty = client.get(detailTarget());
    // Stops here if the reply never ended, since the checks would then read a half-filled one.
    ASSERT_TRUE(faulty.finished);
    c.check(faulty);
    // These rules carry no "times" and would go on hitting the path, the next line's request
    // included.
    ASSERT_EQ(client.get("/_test/reset").status, 200);
    EXPECT_TRUE(isNormalDetail(client.get(detailTarget())));
  }
}

TEST_F(FailureInjectionTest, LimitedRuleIsUsedUp) {
  ASSERT_EQ(client.fail({{"path", kPath}, {"status", "503"}, {"times", "2"}}).status, 200);
  EXPECT_EQ(client.get(detailTarget()).status, 503);
  // With times 2 the first two requests get 503 and the third is normal, with no reset in between.
  EXPECT_EQ(client.get(detailTarget()).status, 503);
  EXPECT_TRUE(isNormalDetail(client.get(detailTarget())));
}

TEST_F(FailureInjectionTest, DelayedReplyWaitsWhileOthersGoOnAndResetEndsTheWait) {
  // A minute's delay is there to be cut short: the reset further down ends it.
  ASSERT_EQ(client.fail({{"path", kPath}, {"delay", "60000"}}).status, 200);
  QNetworkReply* slow = client.startGet(detailTarget());
  // This whole round trip completes while the slow request is pending, so a delay does not block
  // the service.
  EXPECT_EQ(client.get("/files/audio/tone-440.mp3").status, 200);
  EXPECT_FALSE(slow->isFinished());
  EXPECT_EQ(client.get("/_test/reset").status, 200);
  const HttpReply late = client.wait(slow);
  ASSERT_TRUE(late.finished);
  // The rule set only a delay, so the freed reply has its normal content.
  EXPECT_TRUE(isNormalDetail(late));
  EXPECT_TRUE(isNormalDetail(client.get(detailTarget())));
}

TEST_F(FailureInjectionTest, HeldReplyWaitsForItsOwnReleaseThenMeetsTheRestOfItsRule) {
  const QByteArray tone = "/files/audio/tone-440.mp3";
  // The second fault, the 503, is what shows that a released request still meets the rest of its
  // rule.
  ASSERT_EQ(client.fail({{"path", kPath}, {"hold", "1"}, {"status", "503"}}).status, 200);
  ASSERT_EQ(client.fail({{"path", QString::fromLatin1(tone)}, {"hold", "1"}}).status, 200);
  QNetworkReply* held = client.startGet(detailTarget());
  QNetworkReply* heldTone = client.startGet(tone);
  // Another path's release, and requests that no rule holds, leave it waiting.
  EXPECT_EQ(client.get("/_test/release?path=" + tone).status, 200);
  const HttpReply toneLate = client.wait(heldTone);
  ASSERT_TRUE(toneLate.finished);
  EXPECT_EQ(toneLate.status, 200);
  EXPECT_EQ(client.get("/files/audio/tone-523.mp3").status, 200);
  EXPECT_FALSE(held->isFinished());
  // Its own release lets it go with the rest of its rule, and the rule holds no one after.
  EXPECT_EQ(client.get("/_test/release?path=" + kPath.toUtf8()).status, 200);
  const HttpReply late = client.wait(held);
  ASSERT_TRUE(late.finished);
  EXPECT_EQ(late.status, 503);
  // Only the hold is spent. The rule itself stays, so a new request gets its 503 at once, and the
  // reset below is needed before the next part.
  EXPECT_EQ(client.get(detailTarget()).status, 503);
  EXPECT_EQ(client.get("/_test/reset").status, 200);

  // A release that comes before the held request arrives is kept; a release without a
  // path lets every rule go.
  ASSERT_EQ(client.fail({{"path", kPath}, {"hold", "1"}, {"times", "1"}}).status, 200);
  ASSERT_EQ(client.fail({{"path", QString::fromLatin1(tone)}, {"hold", "1"}}).status, 200);
  EXPECT_EQ(client.get("/_test/release").status, 200);
  EXPECT_TRUE(isNormalDetail(client.get(detailTarget())));
  // This rule has no "times", yet the one release has opened it for good.
  EXPECT_EQ(client.get(tone).status, 200);

  // The end of the test (a reset) lets a held request go too.
  ASSERT_EQ(client.fail({{"path", kPath}, {"hold", "1"}}).status, 200);
  QNetworkReply* forgotten = client.startGet(detailTarget());
  // The tone's own hold rule was released above, so this request passes while the detail request
  // waits.
  EXPECT_EQ(client.get(tone).status, 200);
  EXPECT_EQ(client.get("/_test/reset").status, 200);
  const HttpReply freed = client.wait(forgotten);
  ASSERT_TRUE(freed.finished);
  EXPECT_TRUE(isNormalDetail(freed));
}

TEST_F(FailureInjectionTest, ExactPathRuleWinsOverTheWildcard) {
  ASSERT_EQ(client.fail({{"path", "*"}, {"status", "503"}}).status, 200);
  ASSERT_EQ(client.fail({{"path", "/files/audio/tone-440.mp3"}, {"status", "500"}}).status, 200);
  EXPECT_EQ(client.get(detailTarget()).status, 503);
  // Both rules match this path and the exact one decides, hence 500 and not 503. The other tone
  // file matches the wildcard alone.
  EXPECT_EQ(client.get("/files/audio/tone-440.mp3").status, 500);
  EXPECT_EQ(client.get("/files/audio/tone-523.mp3").status, 503);
  // Answered 200 although the "*" rule is still in force: the wildcard does not reach the control
  // paths.
  EXPECT_EQ(client.get("/_test/reset").status, 200);
  EXPECT_TRUE(isNormalDetail(client.get(detailTarget())));
  EXPECT_EQ(client.get("/files/audio/tone-440.mp3").status, 200);
}

TEST_F(FailureInjectionTest, MalformedRulesAreRefused) {
  // Among the bad rules are a missing path, a path without its leading slash, a control path as
  // target, and values outside what a key accepts, such as "1e3" where a plain integer is wanted.
  const Pairs rules[] = {
      {{"status", "503"}},
      {{"path", "relative"}},
      {{"path", "/_test/reset"}, {"drop", "1"}},
      {{"path", kPath}, {"status", "abc"}},
      {{"path", kPath}, {"status", "42"}},
      {{"path", kPath}, {"delay", "-5"}},
      {{"path", kPath}, {"times", "0"}},
      {{"path", kPath}, {"body", "garbled"}},
      {{"path", kPath}, {"sc", "maybe"}},
      {{"path", kPath}, {"drop", "yes"}},
      {{"path", kPath}, {"hold", "later"}},
      {{"path", kPath}, {"code", "1e3"}},
  };
  for (const auto& rule : rules) {
    const HttpReply reply = client.fail(rule);
    EXPECT_EQ(reply.status, 400) << formEncode(rule).constData();
    EXPECT_EQ(reply.json().value("status").toInt(), 1) << formEncode(rule).constData();
  }
  // Many of the refused rules name this path, so a normal reply shows that none was kept in part.
  EXPECT_TRUE(isNormalDetail(client.get(detailTarget())));
}

}  // namespace
