#pragma once
// A phone-sized window with the test driver, on top of the request layer's set-up against
// the local service, for the search screens and pages.
#include <QJsonArray>
#include <QUrl>
#include <memory>

#include "ApiTestSupport.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Window.h"

namespace zq::ui {
class NavigationController;
class ViewController;
}  // namespace zq::ui

namespace zq::test {

// The session of the search tests: the local service answers its searches and hot words
// from scripted fixtures.
inline const QString kSearchToken = QStringLiteral("tok-search");

class SearchUiTest : public ActionTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A navigation controller in the window with a plain first screen, `top` pushed on it.
  ui::NavigationController* showPushed(ui::ViewController* top);
  // Replaces the next reply of `path` with `body`.
  void answerNext(const QString& path, const QString& body) {
    failNext(path, QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(body)));
  }
  // Saves the screen as <name>.png under the output folder's "search" and returns its path.
  QString save(const QString& name);

  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
};

}  // namespace zq::test
