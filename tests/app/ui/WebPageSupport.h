#pragma once
// Driving a web screen's page from a test: waiting with the screens' posted work turning,
// and running script in the page.
#include <QVariant>
#include <functional>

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
inline QVariant evaluate(ui::UiDriver& driver, ZQWebViewController* screen, const QString& script) {
  QVariant result;
  bool done = false;
  screen->webView()->evaluateScript(script, [&](const QVariant& v) {
    result = v;
    done = true;
  });
  settleUntil(driver, [&] { return done; });
  return result;
}

}  // namespace zq::test
