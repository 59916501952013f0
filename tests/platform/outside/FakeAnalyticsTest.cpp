// The analytics stand-in: events in order, online parameters refreshed on a later turn
// with the notice, and the feedback conversation with scripted failures and replies.
#include <gtest/gtest.h>

#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/outside/FakeAnalytics.h"
#include "platform/foundation/ServiceRegistry.h"
#include "support/TestSupport.h"

using namespace zq;
using zq::test::spinUntil;

namespace {

// An empty optional means success and a text is the error. Fetches and posts are kept apart so
// that a test can wait for either by its count.
struct Delegate : FeedbackDelegate {
  std::vector<std::optional<QString>> fetches, posts;
  void fetchCompleted(const std::optional<QString>& e) override { fetches.push_back(e); }
  void postCompleted(const std::optional<QString>& e) override { posts.push_back(e); }
};

TEST(FakeAnalytics, EventsAreRecordedInOrderWithTimedPairs) {
  // With virtual time the pair lies exactly 1500 ms apart, and no tolerance is needed.
  test::ScopedVirtualClock clock;
  FakeAnalytics analytics;
  analytics.start("0123456789abcdef01234567", 6, "91");
  analytics.event("play");
  analytics.beginEvent("sum_playduration");
  clock->advance(1500);
  analytics.endEvent("sum_playduration");
  analytics.event("share", {{"to", "wechat"}});
  const auto& e = analytics.events();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[1].kind, FakeAnalytics::EventRecord::Begin);
  EXPECT_EQ(e[2].kind, FakeAnalytics::EventRecord::End);
  EXPECT_EQ(e[2].atMs - e[1].atMs, 1500);
  EXPECT_EQ(e[3].attributes.value("to"), "wechat");
  // start() is the first recorded call, and its third argument is kept as the text it was given.
  EXPECT_EQ(analytics.calls().front().arguments.at(2), "91");
}

// A long session's events do not pile up: the record keeps the most recent ones, in order.
TEST(FakeAnalytics, TheRecordKeepsTheMostRecentEventsOfALongSession) {
  FakeAnalytics analytics;
  // Far more than the upper limit checked below, so old events must have been dropped.
  constexpr int kSent = 20000;
  for (int i = 0; i < kSent; ++i) analytics.event(QStringLiteral("page"), {{"n", i}});
  const auto& e = analytics.events();
  ASSERT_FALSE(e.empty());
  // The range leaves the record free to drop old events in blocks instead of one at a time.
  EXPECT_LE(e.size(), 4096u);
  EXPECT_GE(e.size(), 3072u);
  EXPECT_EQ(e.back().attributes.value("n").toInt(), kSent - 1);
  // Steps of exactly one, ending at 19999, prove that the record is an unbroken tail. With 4096
  // events kept it would begin at 15904.
  for (size_t i = 1; i < e.size(); ++i)
    ASSERT_EQ(e[i].attributes.value("n").toInt(), e[i - 1].attributes.value("n").toInt() + 1) << i;
}

TEST(FakeAnalytics, OnlineParametersComeFromTheResourceAndRefreshOnALaterTurn) {
  FakeAnalytics analytics;
  // Values are there before any refresh, and an unknown key gives no value instead of an empty
  // text.
  EXPECT_EQ(analytics.configParam("HotPatchUpdateTime"), "21600");
  EXPECT_FALSE(analytics.configParam("no_such_key").has_value());

  analytics.setOnlineParam("cache_time", "{not json");
  // Setting a parameter to nullopt takes it away: after the refresh it reads like an unknown key.
  analytics.setOnlineParam("Ads_switch", std::nullopt);
  int notices = 0;
  std::optional<QString> seenInNotice;
  auto token = NotificationCenter::defaultCenter().addObserver(kOnlineConfigDidFinishedNotification, nullptr,
                                                               [&](const Notification&) {
                                                                 ++notices;
                                                                 // Reading the value inside the notice shows that the
                                                                 // new parameters are in place before observers are
                                                                 // told.
                                                                 seenInNotice = analytics.configParam("cache_time");
                                                               });
  analytics.updateOnlineConfig();
  EXPECT_EQ(notices, 0);
  EXPECT_TRUE(analytics.refreshPending());
  ASSERT_TRUE(spinUntil([&] { return notices == 1; }));
  EXPECT_EQ(seenInNotice, "{not json");  // returned as its text; the app judges it
  EXPECT_FALSE(analytics.configParam("Ads_switch").has_value());
  // The observer captures locals by reference, so it must be removed before they go out of scope.
  NotificationCenter::defaultCenter().removeObserver(token);
}

TEST(FakeAnalytics, FeedbackConversationPersistsAndReportsFailuresAndReplies) {
  Delegate delegate;
  {
    // This block ends the first instance's life, so that the second one can know the conversation
    // only from what was stored.
    FakeAnalytics analytics;
    analytics.setupFeedback("key", &delegate);
    EXPECT_TRUE(analytics.conversation().isEmpty());
    analytics.post({{"content", "无法下载"}, {"contact", QVariantMap{{"plain", "qq 1"}}}});
    // The scripted failure hits the next post made, not the one whose answer is still on the way:
    // the first post succeeds and the second reports "offline".
    analytics.failNextPost("offline");
    analytics.post({{"content", "lost"}});
    ASSERT_TRUE(spinUntil([&] { return delegate.posts.size() == 2; }));
    EXPECT_FALSE(delegate.posts[0].has_value());
    EXPECT_EQ(delegate.posts[1], "offline");
    analytics.injectStaffReply("已修复");
    analytics.failNextFetch("timeout");
    analytics.fetch();
    ASSERT_TRUE(spinUntil([&] { return delegate.fetches.size() == 1; }));
    EXPECT_EQ(delegate.fetches[0], "timeout");
    EXPECT_TRUE(analytics.conversation().isEmpty());  // a failed fetch leaves the list as it was
  }
  FakeAnalytics again;  // the conversation lives on disk
  again.setupFeedback("key", &delegate);
  const QVariantList list = again.conversation();
  // The posted message and the staff reply. The failed post "lost" was not stored, while the reply
  // was, although the fetch after it failed.
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[0].toMap().value("content"), "无法下载");
  EXPECT_EQ(list[1].toMap().value("type"), "dev_reply");

  std::vector<std::optional<QVariantMap>> checks;
  auto token = NotificationCenter::defaultCenter().addObserver(kFeedbackCheckFinishedNotification, nullptr,
                                                               [&](const Notification& n) { checks.push_back(n.userInfo); });
  // The failed check carries no userInfo and does not use up the reply. The second check reports
  // it, and the third has nothing new. The count is 1, not 2: the reply stored by the earlier
  // instance is not reported as new.
  again.injectStaffReply("第二条");
  again.failNextCheck();
  again.checkNewReplies("key");
  again.checkNewReplies("key");
  again.checkNewReplies("key");
  ASSERT_TRUE(spinUntil([&] { return checks.size() == 3; }));
  EXPECT_FALSE(checks[0].has_value());
  EXPECT_EQ(checks[1]->value("newReplies").toList().size(), 1);
  EXPECT_TRUE(checks[2]->value("newReplies").toList().isEmpty());

  // With the delegate cleared, the fetch reports to nobody and the count stays at the 1 from the
  // earlier failure.
  again.clearFeedbackDelegate();
  again.fetch();
  test::drainMainQueue();
  EXPECT_EQ(delegate.fetches.size(), 1u);
  NotificationCenter::defaultCenter().removeObserver(token);
}

TEST(ServiceRegistryTest, InstalledFakeIsWhatTheAppGets) {
  auto fake = std::make_shared<FakeAnalytics>();
  ServiceRegistry::install<Analytics>(fake);
  Analytics::shared().event("x");
  EXPECT_EQ(fake->events().size(), 1u);
  // Installing null takes the fake out again. The test's own pointer keeps the fake alive, so the
  // address compared below cannot have been reused by another object.
  ServiceRegistry::install<Analytics>(nullptr);
  EXPECT_NE(&Analytics::shared(), fake.get());
  // The registry outlives the test, so it is emptied for the next one.
  ServiceRegistry::clear();
}

}  // namespace
