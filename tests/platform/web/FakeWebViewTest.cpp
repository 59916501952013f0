// The fake web view that screen tests use: it asks the delegate as the real one does,
// keeps history, follows the network status, keeps globals per view and only for the
// service's pages, and records what the screen asked of it.
#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/Log.h"
#include "platform/net/NetworkInfo.h"
#include "platform/web/FakeWebView.h"
#include "support/TestSupport.h"

using namespace zq;
using namespace zq::web;

namespace fake_web_view_test {
namespace {

// Writes callbacks of every kind into one list, so a test can compare their order across kinds and
// not just their counts.
struct Recorder : WebViewDelegate {
  QStringList events;
  // The event is logged before the answer is given, so a refused load still leaves a "should"
  // entry with nothing after it. The number is the raw NavigationType: in the history test load()
  // gives 5, followLink() 0, goBack() 2 and reload() 3, so reordering that enum breaks the
  // expected strings.
  bool shouldStartLoad(WebView*, const QUrl& url, NavigationType type) override {
    events << QStringLiteral("should %1 %2").arg(int(type)).arg(url.toString());
    return !url.toString().contains("dunecast");
  }
  void didStartLoad(WebView*) override { events << "start"; }
  // Reads the title from inside the callback, so the view must have stored the new title before it
  // reports the finish.
  void didFinishLoad(WebView* v) override { events << "finish " + v->evaluateScript("document.title"); }
  void didFailLoad(WebView*, const NetError& e) override { events << QStringLiteral("fail %1").arg(e.code); }
  void loadProgress(WebView*, double p) override { events << QStringLiteral("progress %1").arg(p); }
};

TEST(FakeWebView, WebViewCreateMakesFakesOnceInstalled) {
  FakeWebView::installFactory();
  std::unique_ptr<WebView> view(WebView::create(QRectF(0, 0, 375, 600)));
  // The factory is shared by all of WebView, so it is cleared as soon as the view exists and
  // before any check can fail.
  WebView::setFactory(nullptr);
  EXPECT_NE(qobject_cast<FakeWebView*>(view.get()), nullptr);
  EXPECT_EQ(view->frame(), QRectF(0, 0, 375, 600));
}

TEST(FakeWebView, LoadsFollowTheDelegateHistoryAndNetwork) {
  FakeWebView view;
  Recorder r;
  view.setDelegate(&r);
  view.load(QUrl("http://127.0.0.1/a"));
  EXPECT_EQ(view.requestUrl(), QUrl("http://127.0.0.1/a"));
  EXPECT_TRUE(view.finishLoad("甲-页"));
  EXPECT_FALSE(view.finishLoad());  // nothing is loading any more
  // The delegate refuses this address, so followLink returns false and the page already shown
  // keeps its place in the history.
  EXPECT_FALSE(view.followLink(QUrl("dunecast://bookstore?id=5")));
  EXPECT_TRUE(view.followLink(QUrl("http://127.0.0.1/b")));
  view.finishLoad("乙");
  ASSERT_TRUE(view.canGoBack());
  view.goBack();
  // Going back is a load like any other: the delegate is asked, and the test has to finish it.
  view.finishLoad("甲-页");
  EXPECT_EQ(view.historyIndex(), 0);
  // Following a link from there drops the page ahead of it.
  view.followLink(QUrl("http://127.0.0.1/c"));
  view.finishLoad("丙");
  // Worked through: a then b gives [a, b] at index 1, going back moves to index 0, and following c
  // from there cuts b off, leaving [a, c].
  EXPECT_EQ(view.history(), (QList<QUrl>{QUrl("http://127.0.0.1/a"), QUrl("http://127.0.0.1/c")}));
  EXPECT_EQ(r.events, (QStringList{"should 5 http://127.0.0.1/a", "start", "progress 1", "finish 甲-页",
                                   "should 0 dunecast://bookstore?id=5",
                                   "should 0 http://127.0.0.1/b", "start", "progress 1", "finish 乙",
                                   "should 2 http://127.0.0.1/a", "start", "progress 1", "finish 甲-页",
                                   "should 0 http://127.0.0.1/c", "start", "progress 1", "finish 丙"}));

  // Offline: the load starts, then fails as not connected; the page stays.
  auto network = std::make_shared<FakeNetworkInfo>();
  network->setStatus(NetworkInfo::NotReachable);
  NetworkInfo::install(network);
  r.events.clear();
  view.reload();
  // Run the queue while NotReachable is still installed, so that work left over from reload()
  // cannot see another status. The installed network is global and must be taken out again for
  // later tests.
  test::drainMainQueue();
  NetworkInfo::install(nullptr);
  EXPECT_EQ(r.events, (QStringList{"should 3 http://127.0.0.1/c", "start", QString("fail %1").arg(kNetErrorNotConnected)}));
  EXPECT_EQ(view.requestUrl(), QUrl("http://127.0.0.1/c"));

  // ASSERT rather than EXPECT, because front() and back() on an empty list are undefined.
  ASSERT_FALSE(view.calls().empty());
  EXPECT_EQ(view.calls().front().name, "load");
  EXPECT_EQ(view.calls().back().name, "reload");
}

TEST(FakeWebView, GlobalsBelongToOneViewAndOnlyServicePagesSeeThem) {
  FakeWebView first, second;
  QStringList got;
  // Both views register the same object and method names; only the prefix in the recorded text
  // tells which view's handler ran.
  first.setGlobalObject("TiqMoJS", {{"showDialog", [&](const QVariantList& a) { got << "first " + a.value(0).toString(); }}});
  second.setGlobalObject("TiqMoJS", {{"showDialog", [&](const QVariantList& a) { got << "second " + a.value(0).toString(); }}});
  // Neither load is finished in this test, so the globals must be reachable once load() has been
  // called.
  first.load(QUrl("http://127.0.0.1/help"));
  second.load(QUrl("http://127.0.0.1/help"));
  EXPECT_TRUE(second.callFromPage("TiqMoJS", "showDialog", {"二"}));
  EXPECT_TRUE(first.callFromPage("TiqMoJS", "showDialog", {"一"}));
  EXPECT_EQ(got, (QStringList{"second 二", "first 一"}));
  EXPECT_FALSE(first.callFromPage("TiqMoJS", "contact"));  // no such method
  EXPECT_FALSE(first.callFromPage("", "TiqMoJS"));         // an object is not a function

  EXPECT_TRUE(first.removeGlobalObject("TiqMoJS"));
  EXPECT_FALSE(first.removeGlobalObject("TiqMoJS"));
  EXPECT_FALSE(first.callFromPage("TiqMoJS", "showDialog", {"x"}));
  EXPECT_EQ(second.pageGlobals(), QStringList{"TiqMoJS"});

  // A page elsewhere neither sees nor reaches them.
  second.load(QUrl("https://ads.example.com/landing"));
  EXPECT_TRUE(second.pageGlobals().isEmpty());
  EXPECT_FALSE(second.callFromPage("TiqMoJS", "showDialog", {"x"}));
  // Still the two entries from before: the calls that returned false ran no handler either.
  EXPECT_EQ(got.size(), 2);
}

TEST(FakeWebView, OnlyHttpPagesOnTheServiceDomainsAreTheService) {
  const struct {
    const char* url;
    bool service;
  } cases[] = {
      {"http://127.0.0.1:18686/files/web/bridge.html", true},
      {"https://127.0.0.1/x", true},
      {"http://localhost/x", false},
      {"http://127.0.0.1.evil.example/x", false},
      {"file:///etc/passwd", false},
      {"dunecast://bookstore?id=5", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(WebView::isServiceUrl(QUrl(c.url)), c.service) << c.url;
}

TEST(FakeWebView, TheSynchronousScriptAnswersOnlyTitleAndUserAgent) {
  FakeWebView view;
  view.load(QUrl("http://127.0.0.1/a"));
  view.finishLoad("标题");
  // The spaces around the script check that it is trimmed before it is matched.
  EXPECT_EQ(view.evaluateScript(" document.title "), "标题");
  EXPECT_FALSE(view.evaluateScript("navigator.userAgent").isEmpty());
  // Compared as a difference, since earlier code may already have raised the count.
  const int misuses = misuseCount();
  EXPECT_EQ(view.evaluateScript("1+1"), "");
  EXPECT_EQ(misuseCount(), misuses + 1);
  QVariant answer;
  view.setScriptResult("1+1", 2);
  // The callback holds a reference to answer, so the queue must be drained before this test
  // returns.
  view.evaluateScript("1+1", [&](const QVariant& v) { answer = v; });
  EXPECT_FALSE(answer.isValid());  // answered on a later turn, as the engine does
  test::drainMainQueue();
  EXPECT_EQ(answer.toInt(), 2);
}

}  // namespace

}  // namespace fake_web_view_test
