#pragma once
// Driving a web screen's page from a test: waiting with the screens' posted work turning,
// and running script in the page.
#include <QVariant>
#include <functional>
#include <memory>

#include "app/ui/ZQWebViewController.h"
#include "platform/testing/UiDriver.h"
#include "platform/web/WebView.h"
#include "support/TestSupport.h"

namespace zq::test {

// Spins the event loop until `condition` holds, settling the driver's posted work each turn.
inline bool settleUntil(ui::UiDriver& driver, const std::function<bool()>& condition, int timeoutMs = 20000) {
  return spinUntil(
      [&] {
        driver.settle();
        return condition();
      },
      timeoutMs);
}

// Evaluates `script` in the screen's page and waits for its result (invalid when none came).
// The result lands in state the callback holds, so one that comes after the wait gave up
// finds it alive.
inline QVariant evaluate(ui::UiDriver& driver, ZQWebViewController* screen, const QString& script) {
  struct Result {
    bool done = false;
    QVariant value;
  };
  const auto result = std::make_shared<Result>();
  screen->webView()->evaluateScript(script, [result](const QVariant& v) {
    result->value = v;
    result->done = true;
  });
  settleUntil(driver, [&] { return result->done; });
  return result->value;
}

}  // namespace zq::test
