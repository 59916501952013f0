#pragma once
// The money screens (tickets, records, wallet, bought books) against the local service:
// a logged-in user, the phone window with the root screen, Chinese number grouping and
// the UTC+8 time zone.
#include <QLocale>
#include <QUrl>
#include <ctime>

#include "PayTestSupport.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/TableView.h"
#include "support/TestSupport.h"

namespace zq::test {

class MoneyScreenTest : public PayTest {
 protected:
  void SetUp() override {
    m_oldTz = qgetenv("TZ");
    qputenv("TZ", "Asia/Shanghai");
    tzset();
    m_oldLocale = QLocale();
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    PayTest::SetUp();
    ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-3001"));
  }
  void TearDown() override {
    PayTest::TearDown();
    QLocale::setDefault(m_oldLocale);
    if (m_oldTz.isNull()) qunsetenv("TZ");
    else qputenv("TZ", m_oldTz);
    tzset();
  }
  // The navigation of the tab the test works in (the first unless it shows another).
  ui::NavigationController* nav() const {
    return qobject_cast<ui::NavigationController*>(mainVC->tabBarVC()->viewControllers().value(shownTab));
  }
  // Pushes `screen` as the app's pages do (the custom tab bar slides out first, as the
  // page shows without it) and waits until the service has answered everything it asked.
  void push(ui::ViewController* screen) {
    mainVC->tabBarVC()->hiddenTabBar();
    nav()->pushViewController(screen, false);
    settleRequests();
  }
  bool settleRequests() {
    const bool done = spinUntil([this] {
      driver->settle();
      return HttpClient::shared().operationCount() == 0;
    }, 10000);
    drainMainQueue();
    driver->settle();
    return done;
  }
  // The next reply of `path` (also a line of a gateway request) is `body`.
  void answerNext(const QString& path, const QString& body) const {
    failNext(path, QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(body)));
  }
  ui::ViewController* top() const { return nav()->topViewController(); }
  int shownTab = 0;

 private:
  QByteArray m_oldTz;
  QLocale m_oldLocale;
};

}  // namespace zq::test
