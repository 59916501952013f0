#pragma once
// Shared set-up of the category page tests: the local service with the request layer's
// set-up, a network that is up, the virtual clock, a phone window with the test driver,
// and helpers to count callbacks and script replies.
#include <QJsonArray>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>

#include "ApiTestSupport.h"
#include "API/ZQError.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Window.h"
#include "support/PicturesArrived.h"
#include "support/TestSupport.h"

namespace zq::ui {
class NavigationController;
class ViewController;
}  // namespace zq::ui

namespace zq {
class ZQAllOnlineViewController;
}  // namespace zq

namespace zq::test {

inline const QString kGatewayPath = QStringLiteral("/zzharu/gateway/batchOperation.action");
inline const QString kBookTypePath = QStringLiteral("/zzharu/bookclient/ClientGetBookType.action");
inline const QString kCategoryPath = QStringLiteral("/zzharu/bookclient/getCategory.action");
inline const QString kBookListPath = QStringLiteral("/zzharu/bookclient/getBookList.action");
inline const QString kChargeListPath = QStringLiteral("/zzharu/tradeclient/chargeTypeBookList.action");
inline const QString kBannerPath = QStringLiteral("/zzharu/bookclient/ClientGetTopicByType.action");
inline const QString kRecommendTypesPath = QStringLiteral("/zzharu/bookclient/getRecommendTypes.action");
inline const QString kGroupListPath = QStringLiteral("/zzharu/group/getGroupList.action");
inline const QString kAdListPath = QStringLiteral("/zzharu/advertclient/ClientAdvertList.action");
inline const QString kBoutiquePath = QStringLiteral("/zzharu/bookclient/chargeBookList.action");

// Successes and failures of one load.
struct Calls {
  int successes = 0;
  int failures = 0;
  std::shared_ptr<const ZQError> error;
};

// The session whose replies the store pages' fixtures script (*.token-tok-pages.json).
inline const QString kPagesToken = QStringLiteral("tok-pages");

class CategoryTest : public ActionTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // From now on the demo catalogue answers this test's session, not the scripted lists.
  void useCatalogue();

  // The blocks of a load that count into `calls`.
  template <class Model>
  static void load(Model& model, const std::shared_ptr<Calls>& calls, bool ignoreCache) {
    model.loadDataWithSuccessBlock([calls](const QVariant&) { ++calls->successes; },
                                   [calls](const std::shared_ptr<const ZQError>& e) {
                                     ++calls->failures;
                                     calls->error = e;
                                   },
                                   ignoreCache);
  }
  template <class Model>
  static void load(Model& model, const std::shared_ptr<Calls>& calls) {
    model.loadDataWithSuccessBlock([calls](const QVariant&) { ++calls->successes; },
                                   [calls](const std::shared_ptr<const ZQError>& e) {
                                     ++calls->failures;
                                     calls->error = e;
                                   });
  }
  // Waits until no request is in flight.
  bool idle();
  // Replaces the next reply of `path` (also a line of a gateway request) with `body`.
  void answerNext(const QString& path, const QString& body) {
    failNext(path, QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(body)));
  }
  // Sets the screen size of the device profile (and a new window of that size).
  void setScreen(double width, double height);
  // A navigation controller in the window with a plain first screen, `top` pushed on it.
  ui::NavigationController* showPushed(ui::ViewController* top);
  // The home tab as the root of the window's navigation controller, its first replies in.
  ZQAllOnlineViewController* openHomeTab();
  // The home tab with its page `item` (推荐, 分类, 榜单 or 会员) chosen by a tap on the home's
  // bar, as the app shows its pages, and that page's replies in; null when it has no such
  // page. `beforeTap` scripts the page's replies once the home's first page has had its own.
  ui::ViewController* openHomePage(const QString& item, const std::function<void()>& beforeTap = {});
  // Expects the home opened by openHomePage on `item`, and nothing under the status bar.
  void expectShownAsHomePage(const QString& item, const QString& picture);
  QPointer<ZQAllOnlineViewController> home;
  // Saves the screen under the output folder's "categories" once its replies and the
  // pictures they name have come, with none of `placeholders` left on screen.
  QString save(const QString& name, const QStringList& placeholders = kCoverPlaceholders);

  ScopedVirtualClock clock;
  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  DeviceProfile savedProfile;
};

}  // namespace zq::test
