/*
 * Checks the application singleton, the URL opener and the local test service. Events go in
 * through the shared application, and the tests compare what the delegate, the observer and the
 * handlers wrote into local variables. The application outlives each test, so the delegate and
 * handlers that point at locals are taken off again before the test returns.
 */
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zq;

namespace {
struct RecordingDelegate : ApplicationDelegate {
  // Not owned: the list has to outlive the delegate.
  QStringList* log;
  QString text;  // the text the last URL came as, when given
  explicit RecordingDelegate(QStringList* l) : log(l) {}
  void didEnterBackground() override { *log << "delegate:background"; }
  void willEnterForeground() override { *log << "delegate:foreground"; }
  bool openURL(const QUrl& url, const QString& source, const QVariantMap& options) override {
    *log << "open:" + url.toString() + ":" + source;
    // Overwritten on each call. Without the option, value() gives an invalid QVariant and the text
    // becomes empty, so nothing lingers from an earlier URL.
    text = options.value(Application::kOpenUrlTextOption).toString();
    return url.scheme() == "dunecast";
  }
};
}  // namespace

TEST(Application, DelegateRunsBeforeTheNotificationAndBackgroundWritesDefaults) {
  QStringList log;
  RecordingDelegate delegate(&log);
  auto& app = Application::shared();
  app.setDelegate(&delegate);
  QObject owner;
  NotificationCenter::defaultCenter().addObserver(&owner, kApplicationDidEnterBackgroundNotification, nullptr,
                                                  [&](const Notification&) { log << "note:background"; });
  UserDefaults::standard().setString("v", "k");
  app.enterBackground();
  EXPECT_EQ(app.state(), Application::State::Background);
  // Compared before the URLs below are opened, because the delegate appends "open:" lines to the
  // same list.
  EXPECT_EQ(log, (QStringList{"delegate:background", "note:background"}));
  EXPECT_TRUE(QFile::exists(UserDefaults::standard().filePath()));

  EXPECT_TRUE(app.openUrl(QUrl("dunecast://bookstore?id=1"), "safari"));
  EXPECT_FALSE(app.openUrl(QUrl("other://x")));
  EXPECT_TRUE(delegate.text.isEmpty());
  // As text, the delegate also gets it letter for letter (the URL has the scheme lowered).
  EXPECT_TRUE(app.openUrlText("DUNECAST://bookstore?id=%E4%B8%AD", "safari"));
  EXPECT_EQ(delegate.text, "DUNECAST://bookstore?id=%E4%B8%AD");
  app.setDelegate(nullptr);
}

TEST(Application, BackgroundTasksExpireAndRemoteEventsReachResponders) {
  auto& app = Application::shared();
  int expired = 0;
  // Declared before the task begins because the expiry handler captures it by reference and reads
  // it only when it runs, after the assignment.
  quint64 id = 0;
  id = app.beginBackgroundTask([&] {
    ++expired;
    app.endBackgroundTask(id);
  });
  EXPECT_NE(id, 0u);
  EXPECT_EQ(app.backgroundTaskCount(), 1);
  // The handler ends its own task while the expiry is under way, so the count falls from 1 to 0.
  app.expireBackgroundTasksNow();
  EXPECT_EQ(expired, 1);
  EXPECT_EQ(app.backgroundTaskCount(), 0);

  QList<int> first, global;
  app.setFirstResponderRemoteHandler([&](int s) { first << s; return true; });
  app.setGlobalRemoteHandler([&](int s) { global << s; });
  // Dropped rather than held back: both lists below contain only the later toggle event.
  app.sendRemoteControlEvent(RemoteControlPause);  // not receiving yet
  app.beginReceivingRemoteControlEvents();
  app.sendRemoteControlEvent(RemoteControlTogglePlayPause);
  app.endReceivingRemoteControlEvents();
  EXPECT_EQ(first, QList<int>{RemoteControlTogglePlayPause});
  // The first responder returned true, and the global handler still gets the event.
  EXPECT_EQ(global, QList<int>{RemoteControlTogglePlayPause});
  app.setFirstResponderRemoteHandler(nullptr);
  app.setGlobalRemoteHandler(nullptr);
}

TEST(UrlOpener, RecordsCallsAndOpensOnlyKnownSchemes) {
  UrlOpener::clearRecord();
  UrlOpener::setOpenableSchemes({"http", "https", "weixin"});
  EXPECT_TRUE(UrlOpener::canOpen("weixin://"));
  EXPECT_FALSE(UrlOpener::canOpen("alipay://"));
  EXPECT_FALSE(UrlOpener::open(QUrl("alipay://pay")));
  EXPECT_TRUE(UrlOpener::open(QUrl("https://example.test/")));
  // Both open calls count, the refused alipay one included.
  EXPECT_EQ(UrlOpener::openedUrls().size(), 2);
  // The scheme list is static, so weixin would otherwise stay openable for later tests in this
  // process.
  UrlOpener::setOpenableSchemes({"http", "https"});
}

TEST(LocalService, StartsOnAFreePort) {
  test::LocalService service;
  ASSERT_TRUE(service.isRunning());
  EXPECT_GT(service.port(), 0);
}
