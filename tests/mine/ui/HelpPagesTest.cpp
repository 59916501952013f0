// The help-and-feedback screen on the fake web view: the page chosen first, titles and
// swipes in step; the help page's states and retry, tapped links refused, articles opened
// through the script bridge at their exact encoded address, paths that leave the help
// site refused, and no bridge on a page of another host.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include "MineUiSupport.h"
#include "account/ZQUDIDTools.h"
#include "account/ZQUserManager.h"
#include "app/ui/ZQWebViewController.h"
#include "base/Security.h"
#include "mine/ui/ZQHelpAndFeedBackVC.h"
#include "mine/ui/help/QKFeedbackViewController.h"
#include "mine/ui/help/ZQHelpWebViewVC.h"
#include "models/ZQUser.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Paths.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/FakeWebView.h"
#include "screen/ui/ZQBaseVC.h"
#include "widgets/ui/segments/ZQScrollView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq::test::help_pages_test {
namespace {

using web::FakeWebView;
using web::NavigationType;

// Plays the web engine's part by hand: a test opens the screen, then finishes or fails the load,
// follows links and calls the bridge on the fake view, checking the screen's state after each
// move. The site address goes into the configuration before a screen is opened, and expected
// addresses are built from that same site plus the token and device id. Work that the screen puts
// off to a later turn shows up after driver->settle(), so a check made before it sees the earlier
// state.
QString pct(const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); }

class HelpPagesTest : public MineUiTest {
 protected:
  // The base fixture comes first, since it provides the user, the driver and the navigation the
  // tests rely on; the host is then overridden before any screen exists.
  void SetUp() override {
    MineUiTest::SetUp();
    Config::set(QStringLiteral("host.mobileWeb"), QStringLiteral("http://127.0.0.1:18686"));
  }
  // Reloading the configuration comes after the base has been taken down, so the overridden host
  // stays in force while the screen goes away.
  void TearDown() override {
    MineUiTest::TearDown();
    Config::reload();
  }
  // setIndex tells "page 0 was asked for" from "no page was asked for", which index alone cannot.
  // The index is handed over before the push, so the screen knows its first page by the time it is
  // shown.
  ZQHelpAndFeedBackVC* open(quint64 index = 0, bool setIndex = false) {
    showRoot(new ZQBaseVC);
    auto* screen = new ZQHelpAndFeedBackVC;
    if (setIndex) screen->setDefaultSegmentSelectedIndex(index);
    nav->pushViewController(screen, false);
    driver->settle();
    return screen;
  }
  // The cast gives null when the help page holds another kind of web view, so a wrong factory
  // shows up as a null pointer here.
  static FakeWebView* fake(ZQHelpAndFeedBackVC* screen) { return qobject_cast<FakeWebView*>(screen->helpVC()->webView()); }
  // A page is as wide as the screen's view, so page n rests at offset n * pageWidth: 0 for help,
  // one width for feedback.
  double pageWidth(ZQHelpAndFeedBackVC* screen) const { return screen->view()->bounds().width(); }
};

// Runs without the fixture, because the addresses are static functions that need no screen; it
// therefore sets and reloads the host itself.
TEST(HelpAddresses, ArticlesStayOnTheHelpSiteAndEveryValueIsEncoded) {
  Config::set(QStringLiteral("host.mobileWeb"), QStringLiteral("http://127.0.0.1:18686"));
  // Without an active user the token is empty but its key stays, giving "?token=&imei=...". The
  // device id is Base64, which may hold "+", "/" and "=", so it is percent-encoded like the token.
  const QString credentials = QStringLiteral("?token=") +
                              pct(ZQUserManager::shareUserManager().activeUser()
                                      ? ZQUserManager::shareUserManager().activeUser()->token
                                      : QString()) +
                              QStringLiteral("&imei=") + pct(BASE64Encode(ZQUDIDTools::UDID()));
  EXPECT_EQ(ZQHelpWebViewVC::helpIndexAddress(), QStringLiteral("http://127.0.0.1:18686/h5/help/index") + credentials);
  struct Case {
    const char* path;
    const char* address;  // after the site; null: refused
  };
  // A slash between segments stays a separator, while the text inside a segment is encoded:
  // "x&y=1" becomes "x%26y%3D1" and cannot add a query item. Refused are paths with their own
  // query or fragment, an empty segment, a leading slash, a step upwards, a backslash, and the
  // empty path.
  const Case cases[] = {
      {"a/b", "/a/b"},
      {"h5/help/download", "/h5/help/download"},
      {"帮助 中心/x&y=1", "/%E5%B8%AE%E5%8A%A9%20%E4%B8%AD%E5%BF%83/x%26y%3D1"},
      {"a/b/", "/a/b/"},
      {"?x", nullptr},
      {"a?token=evil", nullptr},
      {"a#frag", nullptr},
      {"//h/evil", nullptr},
      {"a//b", nullptr},
      {"/absolute", nullptr},
      {"../x", nullptr},
      {"a/../../b", nullptr},
      {"a\\b", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The table holds UTF-8 bytes, so the Chinese path has to be read with fromUtf8; a Latin-1
    // reading would encode different characters.
    const auto address = ZQHelpWebViewVC::helpArticleAddress(QString::fromUtf8(c.path));
    if (!c.address) {
      EXPECT_FALSE(address);
    } else {
      // The result is optional, and the assertion stops the test before an empty one is
      // dereferenced below.
      ASSERT_TRUE(address);
      EXPECT_EQ(*address, QStringLiteral("http://127.0.0.1:18686") + QString::fromUtf8(c.address) + credentials);
    }
  }
  Config::reload();
}

TEST_F(HelpPagesTest, TheDefaultPageIsShownWithoutAnimationAndLargerIndexesAreIgnored) {
  // A conversation kept by the feedback facility: a question and the staff's answer.
  const QString mark = QString(QChar(0x00A9));
  // The conversation has to be on disk before the screen opens, as nothing in this test hands it
  // over later.
  files::makeDir(Paths::library() + QStringLiteral("/feedback"));
  // The stored question carries a © sign and the user and device ids behind its text. The search
  // further down uses the text in front of the sign.
  files::atomicWrite(Paths::library() + QStringLiteral("/feedback/conversation.json"),
                     QJsonDocument(QJsonArray{
                                       QJsonObject{{"type", "user_reply"},
                                                   {"content", QString(QStringLiteral("下载的章节播放时没有声音") + mark +
                                                                           QStringLiteral("__UID:3001__UDID:x"))},
                                                   {"datetime", "2026-12-19 08:00"}},
                                       QJsonObject{{"type", "dev_reply"},
                                                   {"content", QStringLiteral("您好，请在设置里清除缓存后重新下载试试。")},
                                                   {"datetime", "2026-12-19 09:30"}},
                                   })
                         .toJson());
  // There are two pages, so 0 and 1 are valid and 5 lies past the end; 5 has to end on page 0 just
  // as if no index had been given.
  for (quint64 index : {0u, 1u, 5u}) {
    SCOPED_TRACE(index);
    auto* screen = open(index, true);
    const qint64 expected = index == 1 ? 1 : 0;
    EXPECT_EQ(screen->curSelectTabIndex(), expected);
    EXPECT_EQ(screen->helpSegment()->selectedIndex(), expected);
    // Title, index and scroll offset must agree: index 1 rests at exactly one page width, and
    // index 5 at 0.
    EXPECT_EQ(screen->helpStrollV()->contentOffset().x(), expected * pageWidth(screen));
    if (index != 1) continue;
    // The feedback page shows the conversation above its tool bar.
    QKFeedbackViewController* feedback = screen->feedBackVC();
    // The rows may come after the screen has settled, so the test waits for both messages before
    // looking for their texts.
    ASSERT_TRUE(driver->runUntil([&] { return feedback->tableView()->numberOfRowsInSection(0) == 2; }));
    driver->settle();
    ui::View* question = driver->findByText(QStringLiteral("下载的章节播放时没有声音"), feedback->view());
    ui::View* answer = driver->findByText(QStringLiteral("您好，请在设置里清除缓存后重新下载试试。"), feedback->view());
    ASSERT_TRUE(question && answer);
    EXPECT_TRUE(driver->isVisibleOnScreen(question));
    EXPECT_TRUE(driver->isVisibleOnScreen(answer));
    EXPECT_TRUE(driver->isVisibleOnScreen(feedback->textField()));
    saveMine(QStringLiteral("help-feedback-page.png"));
  }
}

TEST_F(HelpPagesTest, TheFeedbackPageKeepsItsToolBarAtTheBottomOfItsPage) {
  auto* screen = open(1, true);
  QKFeedbackViewController* feedback = screen->feedBackVC();
  const QRectF page = feedback->view()->bounds();
  // The page gets what remains of the 667 high screen under the 104 taken above it: 667 - 64 - 40
  // = 563.
  EXPECT_EQ(page.size(), QSizeF(pageWidth(screen), 667 - 64 - 40));
  // With a page height of 563 the bar starts at 519 and ends at the page's lower edge; the table
  // fills 0 to 519, so the two neither overlap nor leave a gap.
  EXPECT_EQ(feedback->toolBar()->frame(), QRectF(0, page.height() - 44, page.width(), 44));
  EXPECT_EQ(feedback->tableView()->frame(), QRectF(0, 0, page.width(), page.height() - 44));
  EXPECT_TRUE(driver->isVisibleOnScreen(feedback->textField()));
  EXPECT_TRUE(driver->findByText(QStringLiteral("发送")));
}

TEST_F(HelpPagesTest, TitlesAndSwipesKeepEachOtherInStep) {
  auto* screen = open();
  const double w = pageWidth(screen);
  EXPECT_EQ(screen->helpSegment()->titles(), (QStringList{"帮助中心", "提交反馈"}));
  // The scroll view starts at 104 and is 563 high, so it ends exactly at 667.
  EXPECT_EQ(screen->helpStrollV()->frame(), QRectF(0, 64 + 40, w, 667 - 64 - 40));
  // The feedback page's frame is relative to the scroll content: it lies one width to the right,
  // which is where offset w brings it into sight.
  EXPECT_EQ(screen->feedBackVC()->view()->frame(), QRectF(w, 0, w, 667 - 64 - 40));
  ASSERT_TRUE(driver->tapText(QStringLiteral("提交反馈"))) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_EQ(screen->curSelectTabIndex(), 1);
  EXPECT_EQ(screen->helpStrollV()->contentOffset().x(), w);
  // The title already shown changes nothing.
  ASSERT_TRUE(driver->tapText(QStringLiteral("提交反馈")));
  driver->settle();
  EXPECT_EQ(screen->helpStrollV()->contentOffset().x(), w);
  // A swipe back to the help page selects its title.
  driver->drag(screen->helpStrollV(), QPointF(w * 0.6, 0), QPointF(1.5, 0));
  driver->settle();
  // The drag covers 0.6 of the width, more than half a page, so the view goes on to page 0. The
  // offset is awaited because it may still be moving when the driver has settled.
  ASSERT_TRUE(driver->runUntil([&] { return screen->helpStrollV()->contentOffset().x() == 0; }));
  EXPECT_EQ(screen->curSelectTabIndex(), 0);
  EXPECT_EQ(screen->helpSegment()->selectedIndex(), 0);
  // A swipe that settles back on the same page leaves it selected.
  driver->drag(screen->helpStrollV(), QPointF(-w * 0.2, 0));
  driver->settle();
  // A drag of 0.2 of the width stays short of half a page, so the view falls back to offset 0 and
  // the selection must not flip.
  EXPECT_EQ(screen->helpStrollV()->contentOffset().x(), 0);
  EXPECT_EQ(screen->curSelectTabIndex(), 0);
}

TEST_F(HelpPagesTest, TheHelpPageLoadsShowsItsStatesAndRetriesWithTheTokenOfTheMoment) {
  auto* screen = open();
  ZQHelpWebViewVC* help = screen->helpVC();
  FakeWebView* view = fake(screen);
  ASSERT_TRUE(view);
  // The fake view does not finish by itself, so the page stays in its loading state until the test
  // ends the load.
  EXPECT_EQ(help->displayState(), ZQHelpWebViewVC::Loading);
  EXPECT_FALSE(help->loadingView()->isHidden());
  EXPECT_TRUE(view->isHidden());
  // Both sides are compared in their encoded form, which would reveal a value that was encoded
  // twice or not at all.
  EXPECT_EQ(view->requestUrl().toString(QUrl::FullyEncoded), ZQHelpWebViewVC::helpIndexAddress());
  EXPECT_EQ(QUrlQuery(view->requestUrl()).queryItemValue(QStringLiteral("token")), QStringLiteral("tok-2001"));
  ASSERT_TRUE(view->failLoad(NetError{}));
  EXPECT_EQ(help->displayState(), ZQHelpWebViewVC::Error);
  EXPECT_FALSE(help->errorView()->isHidden());
  EXPECT_TRUE(help->loadingView()->isHidden());
  EXPECT_EQ(help->errorView()->center(), help->view()->bounds().center());
  saveMine(QStringLiteral("help-error.png"));
  // The user changes while the error is showing. The retry has to build its address anew;
  // repeating the first one would still send tok-2001.
  becomeMineUser(2002);
  // These characters have a meaning of their own in a query: sent raw, "&2" would begin another
  // item and "+" may be read as a space. Encoded, the token is "t%2B%2F%3D%262".
  ZQUserManager::shareUserManager().activeUser()->token = QStringLiteral("t+/=&2");
  ASSERT_TRUE(driver->tap(help->errorView()->reloadButton())) << driver->lastFailure().toStdString();
  EXPECT_EQ(help->displayState(), ZQHelpWebViewVC::Loading);
  EXPECT_EQ(QUrlQuery(view->requestUrl()).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded),
            QStringLiteral("t+/=&2"));
  // The decoded value above could hide a raw plus sign, so the encoded query is checked for it as
  // well.
  EXPECT_FALSE(view->requestUrl().query(QUrl::FullyEncoded).contains(QStringLiteral("t+")));
  ASSERT_TRUE(view->finishLoad(QStringLiteral("帮助中心-墨鲸听书")));
  EXPECT_EQ(help->displayState(), ZQHelpWebViewVC::Page);
  EXPECT_FALSE(view->isHidden());
  EXPECT_TRUE(help->errorView()->isHidden());
  // Tapped links go nowhere; other navigations proceed.
  EXPECT_FALSE(view->followLink(QUrl(QStringLiteral("http://127.0.0.1:18686/h5/help/download")),
                                NavigationType::LinkClicked));
  // The address is the same as in the refused tap; the kind of navigation alone decides.
  EXPECT_TRUE(view->followLink(QUrl(QStringLiteral("http://127.0.0.1:18686/h5/help/download")),
                               NavigationType::FormSubmitted));
}

TEST_F(HelpPagesTest, TheBridgeOpensArticlesOnALaterTurnAndRefusesEscapes) {
  auto* screen = open();
  FakeWebView* view = fake(screen);
  ASSERT_TRUE(view->finishLoad(QStringLiteral("帮助中心")));
  EXPECT_TRUE(view->pageGlobals().contains(QStringLiteral("TiqMoJS")));
  // The other operations are accepted and do nothing here.
  for (const char* op : {"showDialog", "dismissDialog", "contact"}) {
    view->callFromPage(QStringLiteral("TiqMoJS"), QString::fromLatin1(op), {QStringLiteral("x")});
  }
  // The screen is checked after settling, because an article is pushed on a later turn; checked at
  // once, even an accepted path would seem refused.
  for (const char* path : {"?x", "//h", "../x", "a/../b"}) {
    SCOPED_TRACE(path);
    view->callFromPage(QStringLiteral("TiqMoJS"), QStringLiteral("jumpToHelp"), {QString::fromLatin1(path)});
    driver->settle();
    EXPECT_EQ(nav->topViewController(), screen);
  }
  ASSERT_TRUE(view->callFromPage(QStringLiteral("TiqMoJS"), QStringLiteral("jumpToHelp"), {QStringLiteral("a/b")}));
  // Pushed after the script's call has returned.
  EXPECT_EQ(nav->topViewController(), screen);
  driver->settle();
  auto* article = qobject_cast<ZQWebViewController*>(nav->topViewController());
  ASSERT_TRUE(article);
  EXPECT_EQ(article->urlStr(), *ZQHelpWebViewVC::helpArticleAddress(QStringLiteral("a/b")));
  EXPECT_TRUE(article->urlStr().startsWith(QStringLiteral("http://127.0.0.1:18686/a/b?token=tok-2001&imei=")));
  EXPECT_FALSE(article->showShareItem());
  // Going back makes the help screen the top one again, so the check at the end can tell that no
  // further article was pushed.
  nav->popViewController(false);
  driver->settle();
  // A page of another host reached from the help page gets no bridge.
  ASSERT_TRUE(view->followLink(QUrl(QStringLiteral("http://other.example/help")), NavigationType::Other));
  // The globals are read once the other page has finished loading, when they belong to the new
  // page and no longer to the help page.
  ASSERT_TRUE(view->finishLoad());
  EXPECT_FALSE(view->pageGlobals().contains(QStringLiteral("TiqMoJS")));
  EXPECT_FALSE(view->callFromPage(QStringLiteral("TiqMoJS"), QStringLiteral("jumpToHelp"), {QStringLiteral("a/b")}));
  driver->settle();
  EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(HelpPagesTest, AGoneHelpPageLeavesNoHandlerBehind) {
  auto* screen = open();
  FakeWebView* view = fake(screen);
  ASSERT_TRUE(view->finishLoad());
  // QPointer turns null when the view is deleted, so the test can tell whether there is still a
  // view to call.
  QPointer<FakeWebView> alive(view);
  nav->popViewController(false);
  driver->settle();
  // The page and its view go with the screen; a late call reaches nothing.
  if (alive) {
    EXPECT_FALSE(alive->callFromPage(QStringLiteral("TiqMoJS"), QStringLiteral("jumpToHelp"), {QStringLiteral("a/b")}));
  }
  driver->settle();
  // The root is the one controller left: the late call has pushed no article.
  EXPECT_EQ(nav->viewControllers().size(), 1);
}

}  // namespace
}  // namespace zq::test::help_pages_test
