// The help centre on the real web engine against the local service: the index loads
// with the user's token, a tapped link goes nowhere, and the page's script opens an
// article through "TiqMoJS".jumpToHelp as an in-app web page.
#include <gtest/gtest.h>

#include <QImage>
#include <QUrlQuery>

#include "MineUiSupport.h"
#include "app/ui/ZQWebViewController.h"
#include "mine/ui/ZQHelpAndFeedBackVC.h"
#include "mine/ui/help/ZQHelpWebViewVC.h"
#include "platform/foundation/Config.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/WebView.h"
#include "screen/ui/ZQBaseVC.h"
#include "support/TestSupport.h"

namespace zq::test::help_engine_test {
namespace {

class HelpEngineTest : public MineUiTest {
 protected:
  void SetUp() override {
    MineUiTest::SetUp();
    ASSERT_TRUE(service && service->isRunning());
    web::WebView::setFactory(nullptr);  // the real engine
    Config::set(QStringLiteral("host.mobileWeb"), service->baseUrl());
  }
  void TearDown() override {
    MineUiTest::TearDown();
    Config::reload();
  }
  bool until(const std::function<bool()>& condition) {
    return spinUntil(
        [&] {
          driver->settle();
          return condition();
        },
        30000);
  }
  QVariant evaluate(web::WebView* view, const QString& script) {
    auto result = std::make_shared<std::pair<bool, QVariant>>();
    view->evaluateScript(script, [result](const QVariant& v) { *result = {true, v}; });
    until([&] { return result->first; });
    return result->second;
  }
};

TEST_F(HelpEngineTest, TheIndexOpensArticlesThroughTheBridgeOnly) {
  const QString index = QStringLiteral("/h5/help/index");
  showRoot(new ZQBaseVC);
  auto* screen = new ZQHelpAndFeedBackVC;
  nav->pushViewController(screen, false);
  ZQHelpWebViewVC* help = screen->helpVC();
  ASSERT_TRUE(until([&] { return help->displayState() == ZQHelpWebViewVC::Page; }));
  ASSERT_FALSE(received(index).isEmpty());
  const QJsonObject query = received(index).last().toObject().value("query").toObject();
  EXPECT_EQ(query.value("token").toString(), QStringLiteral("tok-2001"));
  EXPECT_FALSE(query.value("imei").toString().isEmpty());
  ASSERT_TRUE(until([&] { return evaluate(help->webView(), "typeof window.TiqMoJS").toString() == "object"; }));
  // The page draws into the screen's rendering (its green heading).
  ASSERT_TRUE(until([&] {
    const QImage shot = driver->render(help->webView());
    for (int y = 0; y < shot.height(); y += 2)
      for (int x = 0; x < shot.width(); x += 2) {
        const QColor c = shot.pixelColor(x, y);
        if (c.green() > 150 && c.red() < 90 && c.blue() > 120 && c.blue() < 190) return true;
      }
    return false;
  }));
  saveMine(QStringLiteral("help-engine.png"));
  // A plain link is refused: the page stays.
  evaluate(help->webView(), QStringLiteral("document.getElementById('plain').click(); 1"));
  driver->settle();
  EXPECT_EQ(help->webView()->requestUrl().path(), index);
  EXPECT_EQ(nav->topViewController(), screen);
  // The page's script opens an article as a page of its own, without the share item.
  evaluate(help->webView(), QStringLiteral("document.getElementById('download').click(); 1"));
  ASSERT_TRUE(until([&] { return qobject_cast<ZQWebViewController*>(nav->topViewController()) != nullptr; }));
  auto* article = qobject_cast<ZQWebViewController*>(nav->topViewController());
  EXPECT_EQ(QUrl(article->urlStr()).path(), QStringLiteral("/h5/help/download"));
  EXPECT_FALSE(article->showShareItem());
  ASSERT_TRUE(until([&] { return !received(QStringLiteral("/h5/help/download")).isEmpty(); }));
  EXPECT_EQ(received(QStringLiteral("/h5/help/download")).last().toObject().value("query").toObject().value("token"),
            QStringLiteral("tok-2001"));
}

}  // namespace
}  // namespace zq::test::help_engine_test
