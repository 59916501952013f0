/*
 * Drives the boutique screen end to end: a test calls open, which pushes through the router onto a
 * fresh navigation controller, and then reads back what was drawn or tracked. Set-up starts the
 * base fixture first and teardown ends it last, so the window and driver live wholly inside it.
 * Profile, token and track record are global state, so the profile is saved and the track emptied
 * before each test.
 */
#include "BoutiqueTestSupport.h"

#include <QUrl>

#include "account/ZQUserManager.h"
#include "app/ui/ZQPushVCManager.h"
#include "models/ZQEntity.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/ZQBaseVC.h"
#include "store/ui/boutique/ZQBoutiqueViewController.h"
#include "support/PicturesArrived.h"
#include "tracking/ZQUserTrackManager.h"

namespace zq::test {

void BoutiqueTest::SetUp() {
  ActionTest::SetUp();
  // Fifty picks paged by id: the scripted list of this session's fixtures
  // (chargeBookList.*.token-tok-boutique.json), longer than the demo catalogue's.
  ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-boutique"));
  savedProfile = Device::profile();
  network->setDetail(2);
  driver = std::make_unique<ui::UiDriver>();
  window = std::make_unique<ui::Window>();
  window->makeKeyAndVisible();
  ZQUserTrackManager::shareUserTrackManager().cleanTrack();
  driver->settle();
}

void BoutiqueTest::TearDown() {
  // Detaching the root and settling lets the screen go while its window and the driver still
  // exist.
  ui::ViewController::setRootViewController(window.get(), nullptr);
  driver->settle();
  window.reset();
  driver->settle();
  driver.reset();
  Device::setProfile(savedProfile);
  ActionTest::TearDown();
}

void BoutiqueTest::setProfile(const DeviceProfile& profile) {
  // The old root goes before the profile changes, so the new window starts empty and open must be
  // called again.
  ui::ViewController::setRootViewController(window.get(), nullptr);
  driver->settle();
  Device::setProfile(profile);
  window = std::make_unique<ui::Window>();
  window->makeKeyAndVisible();
  driver->settle();
}

bool BoutiqueTest::idle() {
  const bool done = spinUntilNoRequestInFlight(10000);
  drainMainQueue();
  driver->settle();
  return done;
}

ZQBoutiqueViewController* BoutiqueTest::open(bool waitForLoad) {
  nav = new ui::NavigationController(new ZQBaseVC);
  ui::ViewController::setRootViewController(window.get(), nav);
  driver->settle();
  auto entity = std::make_shared<ZQEntity>();
  entity->et_type = 32;
  entity->et_name = QStringLiteral("精品优选");
  ZQPushVCManager::pushToVCWithNav(nav, entity, 0, false);
  driver->settle();
  auto* screen = qobject_cast<ZQBoutiqueViewController*>(nav->topViewController());
  // The cast yields null if the router pushed another screen; the wait is then skipped and the
  // caller gets null.
  if (screen && waitForLoad) {
    EXPECT_TRUE(idle());
  }
  return screen;
}

void BoutiqueTest::answerNext(const QString& path, const QString& body) {
  // The reply is form-encoded: a body of {} goes out as content=%7B%7D.
  failNext(path, QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(body)));
}

QStringList BoutiqueTest::marks() const {
  QStringList out;
  // A record string "a|b;c|d;" gives a, c.
  for (const QString& record : ZQUserTrackManager::shareUserTrackManager().originalTrackString().split(
           QLatin1Char(';'), Qt::SkipEmptyParts))
    out << record.section(QLatin1Char('|'), 0, 0);
  return out;
}

QString BoutiqueTest::save(const QString& name, ui::View* view) {
  return savePicture(*driver, QStringLiteral("/boutique"), name, {}, view);
}

}  // namespace zq::test
