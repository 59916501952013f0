#pragma once
// Shared set-up of the premium-picks tests: the local service with the request layer's
// set-up, a network that is up, the virtual clock, a phone window with the test driver,
// the screen opened through the router on a navigation controller, and what it recorded.
#include <QStringList>
#include <memory>

#include "ApiTestSupport.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"

namespace zq::ui {
class NavigationController;
class View;
}  // namespace zq::ui

namespace zq {
class ZQBoutiqueViewController;
}

namespace zq::test {

inline const QString kBoutiquePath = QStringLiteral("/zzharu/bookclient/chargeBookList.action");

class BoutiqueTest : public ActionTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new window of the profile's size.
  void setProfile(const DeviceProfile& profile);
  // Opens the screen for entity type 32 and waits for its first load.
  ZQBoutiqueViewController* open(bool waitForLoad = true);
  // Waits until no request is in flight, then lets posted work run.
  bool idle();
  // Replaces the next reply of `path` with `body`.
  void answerNext(const QString& path, const QString& body);
  // The page marks recorded so far, oldest first.
  QStringList marks() const;
  QString save(const QString& name, ui::View* view = nullptr);

  ScopedVirtualClock clock;
  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  ui::NavigationController* nav = nullptr;
  DeviceProfile savedProfile;
};

}  // namespace zq::test
