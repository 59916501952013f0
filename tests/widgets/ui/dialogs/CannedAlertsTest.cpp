// The canned alerts as one table: carrier, order, free-data switch and parameter, network,
// download setting, day of the month, marks and their ages, and a canned alert already on
// screen decide whether an alert shows, with which texts, buttons and variant, and which
// marks its buttons write. Then the marks across a reload of the user defaults and a month
// change, and the update prompt.
#include "DialogTestSupport.h"

#include "API/ZQFreeFlowManager.h"
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "app/ZQOnlineParams.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "mine/ZQSettingManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "screen/ui/ZQCannedAlerts.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQFFAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <cmath>
#include <optional>

namespace zq::test {
namespace {

// Decides case by case whether a canned alert shows and what answering it leaves behind. arrange()
// sets the conditions, a show call applies them and returns whether an alert came up, and
// tapButton() answers it; then the reported index and variant and the marks in the user defaults
// are compared. The user defaults, the managers and the current show type are shared by the whole
// process, so arrange() clears the marks and the tests tap away the alerts they show. show() comes
// before arrange(), which needs the driver's clock.
constexpr const char* kUnicom = "01";
constexpr const char* kMobile = "00";
const QString kFlowTitle = QStringLiteral("流量消耗提醒");

// The age is counted from the clock that arrange() sets: 3600 is an hour ago and -3600 an hour
// ahead.
struct Mark {
  const char* key;
  qint64 ageSeconds;  // negative: in the future
};

// Rows name just the fields that differ from the defaults. Designated initialisers must follow the
// order of declaration, so moving a field here means reordering the rows that use it.
struct Case {
  const char* name;
  unsigned type;
  // Conditions (defaults: an unordered China Unicom SIM on mobile data, free data on, the
  // 3rd of the month, no marks, nothing on screen).
  const char* mnc = kUnicom;
  bool ordered = false;
  bool closeFreeFlow = false;
  // No value means the parameter is missing from the online source, which is a different case from
  // "0". The free-data offer needs "1"; both others keep it away.
  std::optional<QString> condition = QStringLiteral("1");
  NetworkInfo::Status network = NetworkInfo::ReachableViaWWAN;
  bool wifiOnly = false;
  // The month offer shows up to and including the 5th, so the default day lies inside its window.
  int day = 3;
  QList<Mark> marks = {};
  bool newVersionShown = false;
  bool playing = false;         // the play manager is about to play
  unsigned occupiedBy = 0;      // a canned alert shown first
  // Expected.
  bool shown = false;
  // Rows that expect no alert leave this empty too, so it is read only after an alert has shown.
  QString title = {};  // "" for the picture-style free-data offer
  QStringList buttons = {};
  // The position of the button to press, and also the index the block must report. Without an
  // alert it has no effect.
  qint64 tap = 0;
  // The second number passed to the block; it says which form of the alert was shown. Type 3 uses
  // four: 0 and 1 for the Wi-Fi-only setting with and without the offer, 2 and 3 for the data
  // warning with and without it.
  qint64 variant = 0;
  // The marks expected after the tap. It stays empty for answers such as "not now", which leave
  // the question open for the next time.
  QStringList marksWritten = {};
};

class CannedAlertsTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    network = std::make_shared<FakeNetworkInfo>();
    // Installed before the play manager is made, so that anything it asks about the network meets
    // the fake.
    NetworkInfo::install(network);
    // A failed ASSERT leaves SetUp here, with no manager made; TearDown copes with that, since
    // resetting an empty pointer does nothing.
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    manager = std::make_unique<ZQAudioPlayManager>();
    // The screens get a plain pointer while the fixture keeps ownership.
    setScreensPlayManager(manager.get());
  }
  void TearDown() override {
    DialogTest::TearDown();
    // The screens' pointer is cleared before the manager is deleted, or it would be left dangling.
    // The calls below hand back the other process-wide settings, so that the next test does not
    // inherit this one's source, network or order.
    setScreensPlayManager(nullptr);
    manager.reset();
    ZQOnlineParams::setSource(nullptr);
    NetworkInfo::install(nullptr);
    ZQFreeFlowManager::shareManager().setLocalOrder(nullptr);
  }

  // Reads the installed clock and not the system's, so that the marks' ages match the time set by
  // the tests.
  QDateTime now() const { return Clock::current()->now(); }

  void arrange(const Case& c) {
    UserDefaults& d = UserDefaults::standard();
    // The user defaults outlive a row, so marks written by the previous one are removed before new
    // ones go in.
    for (const char* key : {kMonthBeginningAlertKey, kNewVersionAlertKey, kOnlineDownloadAlertKey,
                            kOnlineListeningAlertKey, kChangeNetworkAlertKey, kCloseFreeFlowKey})
      d.removeObjectForKey(QString::fromLatin1(key));
    // Noon in Shanghai on the chosen day of March.
    driver->clock().setNow(QDateTime(QDate(2026, 3, c.day), QTime(4, 0), Qt::UTC));
    network->setCarrier(QStringLiteral("460"), QString::fromLatin1(c.mnc));
    network->setStatus(c.network);
    // This comes before the marks are set, because the setter removes the download mark. In the
    // other order a row such as "answered an hour ago" would lose its mark and the alert would
    // show.
    ZQSettingManager::sharedSettingManager().setDownloadWithWifiOnly(c.wifiOnly);
    if (c.closeFreeFlow) d.setBool(true, QString::fromLatin1(kCloseFreeFlowKey));
    if (c.newVersionShown) d.setBool(true, QString::fromLatin1(kNewVersionAlertKey));
    // Uses the clock set above. An age of 86400 on 3 March gives noon on 2 March, still the same
    // month; 20 * 86400 goes back into February.
    for (const Mark& m : c.marks) d.setDate(now().addSecs(-m.ageSeconds), QString::fromLatin1(m.key));
    // The source stays installed after arrange() returns, and callers often pass a temporary Case,
    // so the block keeps its own copy and no reference to c.
    const std::optional<QString> condition = c.condition;
    ZQOnlineParams::setSource([condition](const QString& key) -> std::optional<QString> {
      if (key == QLatin1String("FreeFlowCondition")) return condition;
      return std::nullopt;
    });
    auto order = std::make_shared<ZQFreeFlowOrder>();
    order->authToken = QStringLiteral("carrier-token");
    // Having a local order at all is what counts as ordered; a null pointer takes away the one
    // left by the previous row.
    ZQFreeFlowManager::shareManager().setLocalOrder(c.ordered ? order : nullptr);
    manager->apm_state().set(c.playing ? quint64(APM_StatePlay) : quint64(APM_StatePause));
  }

  // The alerts on screen, lowest first.
  QList<ZQAlertView*> alerts() const { return driver->findAll<ZQAlertView>(window.get()); }

  // Taps button `index` of `alert` (the free-data offer: 0 close, 1 order).
  void tapButton(ZQAlertView* alert, qint64 index) {
    ui::Button* button = nullptr;
    // The picture-style offer keeps its buttons in a view of its own, so it is recognised by that
    // view and the index is mapped by hand.
    if (auto* offer = driver->findAll<ZQFFAlertView>(alert).value(0))
      button = index == 1 ? offer->orderButton() : offer->closeButton();
    else
      button = alert->buttons().value(index);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(driver->tap(button)) << driver->lastFailure().toStdString();
    // Moves the clock past the dismissal, so that the overlay is gone and the show type cleared
    // when this returns.
    driver->advance(500);
    driver->settle();
  }

  bool fresh(const char* key) const {
    const QDateTime date = UserDefaults::standard().dateForKey(QString::fromLatin1(key));
    // A mark written during the test carries the driver's time, so a second of leeway is enough.
    // The ages preset in the table are a minute or more, so an old mark cannot pass as fresh.
    return date.isValid() && std::abs(date.secsTo(now())) <= 1;
  }

  std::shared_ptr<FakeNetworkInfo> network;
  std::unique_ptr<ZQAudioPlayManager> manager;
};

// For the month offer the mark and the network work together: with no mark it shows even without a
// network, with one from an earlier month it needs mobile data, and with one from this month it
// stays away.
TEST_F(CannedAlertsTest, TableOfConditionsTextsButtonsAndMarks) {
  // The buttons' order depends on the offer. With it, going on is button 0 and "not now" button 2;
  // without it, "not now" is 0 and going on is 1. So "download: offer, download anyway" taps 0 and
  // reports (0, 2), while "download: no offer, download anyway" taps 1 and reports (1, 3); both
  // write the download mark.
  const Case cases[] = {
      // ---- 1: the free-data offer at the beginning of the month ----
      {.name = "month: first offer", .type = 1, .shown = true, .tap = 0, .variant = 2,
       .marksWritten = {kMonthBeginningAlertKey}},
      {.name = "month: ordered from the offer", .type = 1, .shown = true, .tap = 1, .variant = 2,
       .marksWritten = {kMonthBeginningAlertKey}},
      {.name = "month: the 6th", .type = 1, .day = 6},
      {.name = "month: the 5th", .type = 1, .day = 5, .shown = true, .variant = 2,
       .marksWritten = {kMonthBeginningAlertKey}},
      {.name = "month: another carrier", .type = 1, .mnc = kMobile},
      {.name = "month: ordered", .type = 1, .ordered = true},
      {.name = "month: free data closed", .type = 1, .closeFreeFlow = true},
      {.name = "month: parameter 0", .type = 1, .condition = QStringLiteral("0")},
      {.name = "month: parameter missing", .type = 1, .condition = std::nullopt},
      {.name = "month: last month's mark, mobile", .type = 1, .marks = {{kMonthBeginningAlertKey, 20 * 86400}},
       .shown = true, .variant = 2},
      {.name = "month: last month's mark, Wi-Fi", .type = 1, .network = NetworkInfo::ReachableViaWiFi,
       .marks = {{kMonthBeginningAlertKey, 20 * 86400}}},
      {.name = "month: last month's mark, no network", .type = 1, .network = NetworkInfo::NotReachable,
       .marks = {{kMonthBeginningAlertKey, 20 * 86400}}},
      {.name = "month: this month's mark", .type = 1, .marks = {{kMonthBeginningAlertKey, 86400}}},
      {.name = "month: never marked, no network", .type = 1, .network = NetworkInfo::NotReachable, .shown = true,
       .variant = 2, .marksWritten = {kMonthBeginningAlertKey}},
      {.name = "month: another alert up", .type = 1, .occupiedBy = 7},
      // ---- 2: the offer once after a new version ----
      {.name = "version: offer ordered", .type = 2, .shown = true, .tap = 1, .variant = 2,
       .marksWritten = {kNewVersionAlertKey, kMonthBeginningAlertKey}},
      {.name = "version: already shown", .type = 2, .newVersionShown = true},
      {.name = "version: another carrier", .type = 2, .mnc = kMobile},
      {.name = "version: ordered", .type = 2, .ordered = true},
      // ---- 3: downloading over mobile data ----
      {.name = "download: Wi-Fi only, offer", .type = 3, .wifiOnly = true, .shown = true, .title = "下载提示",
       .buttons = {"修改设置", "免流量下载", "暂不修改"}, .tap = 0, .variant = 0},
      {.name = "download: Wi-Fi only, free data closed", .type = 3, .closeFreeFlow = true, .wifiOnly = true,
       .shown = true, .title = "下载提示", .buttons = {"修改设置", "暂不修改"}, .tap = 1, .variant = 1},
      {.name = "download: offer, download anyway", .type = 3, .shown = true, .title = kFlowTitle,
       .buttons = {"继续下载", "免流量下载", "暂不下载"}, .tap = 0, .variant = 2,
       .marksWritten = {kOnlineDownloadAlertKey}},
      {.name = "download: offer, not now", .type = 3, .shown = true, .title = kFlowTitle,
       .buttons = {"继续下载", "免流量下载", "暂不下载"}, .tap = 2, .variant = 2},
      {.name = "download: no offer, download anyway", .type = 3, .mnc = kMobile, .shown = true, .title = kFlowTitle,
       .buttons = {"暂不下载", "继续下载"}, .tap = 1, .variant = 3, .marksWritten = {kOnlineDownloadAlertKey}},
      {.name = "download: no offer, not now", .type = 3, .mnc = kMobile, .shown = true, .title = kFlowTitle,
       .buttons = {"暂不下载", "继续下载"}, .tap = 0, .variant = 3},
      {.name = "download: Wi-Fi", .type = 3, .network = NetworkInfo::ReachableViaWiFi},
      {.name = "download: no network", .type = 3, .network = NetworkInfo::NotReachable},
      {.name = "download: answered an hour ago", .type = 3, .marks = {{kOnlineDownloadAlertKey, 3600}}},
      {.name = "download: answered two days ago", .type = 3, .marks = {{kOnlineDownloadAlertKey, 2 * 86400}},
       .shown = true, .title = kFlowTitle, .buttons = {"继续下载", "免流量下载", "暂不下载"}, .tap = 2, .variant = 2},
      {.name = "download: ordered", .type = 3, .ordered = true},
      {.name = "download: another alert up", .type = 3, .occupiedBy = 5},
      // ---- 4: listening over mobile data ----
      {.name = "listen: offer, listen anyway", .type = 4, .shown = true, .title = kFlowTitle,
       .buttons = {"继续收听", "免流量收听", "暂不收听"}, .tap = 0, .variant = 0,
       .marksWritten = {kOnlineListeningAlertKey}},
      {.name = "listen: parameter 0, listen anyway", .type = 4, .condition = QStringLiteral("0"), .shown = true,
       .title = kFlowTitle, .buttons = {"暂不收听", "继续收听"}, .tap = 1, .variant = 1,
       .marksWritten = {kOnlineListeningAlertKey}},
      {.name = "listen: no offer, not now", .type = 4, .mnc = kMobile, .shown = true, .title = kFlowTitle,
       .buttons = {"暂不收听", "继续收听"}, .tap = 0, .variant = 1},
      {.name = "listen: offer and ordered", .type = 4, .ordered = true},
      {.name = "listen: ordered without the offer", .type = 4, .mnc = kMobile, .ordered = true, .shown = true,
       .title = kFlowTitle, .buttons = {"暂不收听", "继续收听"}, .tap = 0, .variant = 1},
      {.name = "listen: mark an hour ahead", .type = 4, .marks = {{kOnlineListeningAlertKey, -3600}}},
      {.name = "listen: Wi-Fi", .type = 4, .network = NetworkInfo::ReachableViaWiFi},
      // ---- 5 and 7: re-activation ----
      {.name = "card changed", .type = 5, .shown = true, .title = "激活提示", .buttons = {"暂不激活", "我要激活"},
       .tap = 1, .variant = 2},
      {.name = "card changed: another carrier", .type = 5, .mnc = kMobile},
      {.name = "card changed: free data closed", .type = 5, .closeFreeFlow = true},
      {.name = "wrong number, any carrier", .type = 7, .mnc = kMobile, .shown = true, .title = "激活提示",
       .buttons = {"暂不激活", "我要激活"}, .tap = 0, .variant = 2},
      {.name = "wrong number: parameter 0", .type = 7, .condition = QStringLiteral("0")},
      // ---- 6: the network turned mobile while playing (no current item here) ----
      {.name = "network: not playing", .type = 6},
      {.name = "network: playing, no offer, go on", .type = 6, .mnc = kMobile, .playing = true, .shown = true,
       .title = "网络连接提醒", .buttons = {"暂不收听", "继续收听"}, .tap = 1, .variant = 2,
       .marksWritten = {kChangeNetworkAlertKey}},
      {.name = "network: playing, offer, not now", .type = 6, .playing = true, .shown = true, .title = "网络连接提醒",
       .buttons = {"继续收听", "免流量收听", "暂不收听"}, .tap = 2, .variant = 3},
      {.name = "network: playing, offer, go on", .type = 6, .playing = true, .shown = true, .title = "网络连接提醒",
       .buttons = {"继续收听", "免流量收听", "暂不收听"}, .tap = 0, .variant = 3,
       .marksWritten = {kChangeNetworkAlertKey}},
      {.name = "network: playing, Wi-Fi", .type = 6, .network = NetworkInfo::ReachableViaWiFi, .playing = true},
      {.name = "network: answered a minute ago", .type = 6, .marks = {{kChangeNetworkAlertKey, 60}}, .playing = true},
      {.name = "network: offer and ordered", .type = 6, .ordered = true, .playing = true},
      // ---- 9: long listening, shown whatever the free-data state ----
      {.name = "long listening", .type = 9, .shown = true, .title = "温馨提示", .buttons = {"继续播放", "休息一下"},
       .tap = 1, .variant = 0},
      {.name = "long listening: free data closed", .type = 9, .closeFreeFlow = true, .shown = true,
       .title = "温馨提示", .buttons = {"继续播放", "休息一下"}, .tap = 1, .variant = 0},
      {.name = "long listening: parameter 0, Wi-Fi", .type = 9, .condition = QStringLiteral("0"),
       .network = NetworkInfo::ReachableViaWiFi, .shown = true, .title = "温馨提示",
       .buttons = {"继续播放", "休息一下"}, .tap = 1, .variant = 0},
      {.name = "long listening over another alert", .type = 9, .occupiedBy = 5, .shown = true, .title = "温馨提示",
       .buttons = {"继续播放", "休息一下"}, .tap = 1, .variant = 0},
      // ---- types without a builder ----
      {.name = "type 0", .type = 0},
      {.name = "type 8 (only through the update call)", .type = 8},
      {.name = "type 10", .type = 10},
  };
  show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    arrange(c);
    // Checks that the previous row cleaned up: a show type left over would make most types refuse
    // to show.
    ASSERT_EQ(ZQCannedAlerts::currentShowType(), 0u);
    ZQAlertView* underneath = nullptr;
    if (c.occupiedBy) {
      // The first alert goes through the same conditions as any other, so a row that sets
      // occupiedBy must also allow that type.
      ASSERT_TRUE(ZQCannedAlerts::showAlertViewWithType(c.occupiedBy, nullptr));
      underneath = alerts().last();
    }
    // A new list for each row. The block refers to it, and the tap that runs the block comes
    // before the row ends.
    std::vector<std::pair<qint64, qint64>> reports;
    const bool shown = ZQCannedAlerts::showAlertViewWithType(c.type, [&](qint64 index, qint64 variant) {
      reports.emplace_back(index, variant);
    });
    driver->settle();
    EXPECT_EQ(shown, c.shown);
    const QList<ZQAlertView*> onScreen = alerts();
    // With an alert underneath, type 9 makes two, while types 1 and 3 are refused and leave one.
    // It is an ASSERT because last() below needs a list that is not empty.
    ASSERT_EQ(onScreen.size(), (c.shown ? 1 : 0) + (underneath ? 1 : 0));
    if (c.shown) {
      ZQAlertView* alert = onScreen.last();
      // With two alerts up, the show type is that of the newer one.
      EXPECT_EQ(ZQCannedAlerts::currentShowType(), c.type);
      EXPECT_TRUE(qobject_cast<ZQTranslucenceView*>(alert->superview()));
      EXPECT_TRUE(alert->layer().animationForKey(QStringLiteral("showAlert")));
      // The offer is a picture with its own two buttons, so its view, size and place are checked
      // in place of texts.
      if (c.title.isEmpty()) {
        ASSERT_EQ(driver->findAll<ZQFFAlertView>(alert).size(), 1);
        EXPECT_EQ(alert->frame().size(), QSizeF(319, 318));
        // The offer sits 6 points right of the screen's centre, at x = 193.5.
        EXPECT_EQ(alert->center(), QPointF(375 / 2.0 + 6, 667 / 2.0));
      } else {
        EXPECT_EQ(alert->title(), c.title);
        EXPECT_EQ(alert->buttonTitles(), c.buttons);
        EXPECT_FALSE(alert->message().isEmpty());
      }
      tapButton(alert, c.tap);
      // One tap must report exactly once, and reports[0] needs an entry.
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(reports[0], std::make_pair(c.tap, c.variant));
    }
    // Tapped last because the alert above covers it. Button 0 of types 5 and 7, the ones used
    // underneath, writes no mark, so the checks below see the upper alert's marks alone.
    if (underneath) tapButton(underneath, 0);
    EXPECT_EQ(ZQCannedAlerts::currentShowType(), 0u);
    EXPECT_TRUE(alerts().isEmpty());
    for (const char* key : {kMonthBeginningAlertKey, kOnlineDownloadAlertKey, kOnlineListeningAlertKey,
                            kChangeNetworkAlertKey}) {
      // A mark that the row itself set is in the defaults anyway, so the check for absence is for
      // the keys the row did not preset.
      const bool preset = std::any_of(c.marks.begin(), c.marks.end(), [&](const Mark& m) { return !qstrcmp(m.key, key); });
      if (c.marksWritten.contains(QString::fromLatin1(key))) {
        EXPECT_TRUE(fresh(key)) << key;
      } else if (!preset) {
        EXPECT_FALSE(UserDefaults::standard().contains(QString::fromLatin1(key))) << key;
      }
    }
    // This mark is a flag and not a date, so it is compared apart from the four above. It is true
    // if the row set it or the alert wrote it.
    EXPECT_EQ(UserDefaults::standard().boolForKey(QString::fromLatin1(kNewVersionAlertKey)),
              c.newVersionShown || c.marksWritten.contains(QString::fromLatin1(kNewVersionAlertKey)));
  }
}

TEST_F(CannedAlertsTest, TheMonthOfferComesBackNextMonthAcrossARestart) {
  show();
  arrange({.name = "", .type = 1});
  ASSERT_TRUE(ZQCannedAlerts::showAlertViewWithType(1, nullptr));
  // Closing the offer is enough to mark the month; it need not be ordered.
  tapButton(alerts().last(), 0);
  // The mark has to be written out before the reload, which drops what is held in memory.
  ASSERT_TRUE(UserDefaults::standard().synchronize());
  UserDefaults::standard().reload();  // a restart reads the stored marks back
  driver->clock().setNow(QDateTime(QDate(2026, 3, 4), QTime(4, 0), Qt::UTC));
  // A day later, still in March: the stored mark is from this month, so no offer.
  EXPECT_FALSE(ZQCannedAlerts::showAlertViewWithType(1, nullptr));
  // New month, mobile data: offered again on its first days, not after the 5th.
  driver->clock().setNow(QDateTime(QDate(2026, 4, 6), QTime(4, 0), Qt::UTC));
  // The mark is from an earlier month now, but the 6th is past the offer's days.
  EXPECT_FALSE(ZQCannedAlerts::showAlertViewWithType(1, nullptr));
  driver->clock().setNow(QDateTime(QDate(2026, 4, 1), QTime(4, 0), Qt::UTC));
  ASSERT_TRUE(ZQCannedAlerts::showAlertViewWithType(1, nullptr));
  tapButton(alerts().last(), 1);
  // Answering in April replaces the March mark. The clock stands at 04:00 UTC, noon in Shanghai,
  // so the date is the 1st in either zone.
  EXPECT_EQ(UserDefaults::standard().dateForKey(QString::fromLatin1(kMonthBeginningAlertKey)).date(), QDate(2026, 4, 1));
}

TEST_F(CannedAlertsTest, TheDayOfTheMonthIsTheDevicesOwn) {
  show();
  // 20:00 UTC on 5 March is already the 6th in Shanghai.
  arrange({.name = "", .type = 1, .day = 5});
  // Replaces the noon set by arrange(). In Shanghai it is 04:00 on the 6th, so an offer counting
  // days in UTC would wrongly show.
  driver->clock().setNow(QDateTime(QDate(2026, 3, 5), QTime(20, 0), Qt::UTC));
  EXPECT_FALSE(ZQCannedAlerts::showAlertViewWithType(1, nullptr));
  // 20:00 UTC on the last day of February is 1 March there.
  driver->clock().setNow(QDateTime(QDate(2026, 2, 28), QTime(20, 0), Qt::UTC));
  // Nothing was marked above because nothing was shown, so the day alone decides here.
  ASSERT_TRUE(ZQCannedAlerts::showAlertViewWithType(1, nullptr));
  tapButton(alerts().last(), 0);
}

TEST_F(CannedAlertsTest, TheDownloadMarkIsForgottenWhenTheSettingChanges) {
  show();
  arrange({.name = "", .type = 3});
  ASSERT_TRUE(ZQCannedAlerts::showAlertViewWithType(3, nullptr));
  tapButton(alerts().last(), 0);  // 继续下载
  EXPECT_FALSE(ZQCannedAlerts::showAlertViewWithType(3, nullptr));
  // The setting was already false: the call itself drops the mark, whether or not the value
  // changes.
  ZQSettingManager::sharedSettingManager().setDownloadWithWifiOnly(false);
  EXPECT_FALSE(UserDefaults::standard().contains(QString::fromLatin1(kOnlineDownloadAlertKey)));
  ASSERT_TRUE(ZQCannedAlerts::showAlertViewWithType(3, nullptr));
  // "Not now" closes the alert without writing a new mark.
  tapButton(alerts().last(), 2);
}

TEST_F(CannedAlertsTest, TheUpdatePromptShowsOverAnotherAlert) {
  show();
  arrange({.name = "", .type = 5});
  ASSERT_TRUE(ZQCannedAlerts::showAlertViewWithType(5, nullptr));
  std::vector<std::pair<qint64, qint64>> reports;
  // The update prompt has its own call, which takes the two versions; asking for type 8 in the
  // usual way shows nothing. An alert already on screen does not hold it back.
  ZQCannedAlerts::showUpdateAlertViewWithOlder(QStringLiteral("2.4.1"), QStringLiteral("2.5.0"),
                                           [&](qint64 i, qint64 v) { reports.emplace_back(i, v); });
  driver->settle();
  EXPECT_EQ(ZQCannedAlerts::currentShowType(), unsigned(ZQAlertShowTypeUpdate));
  ZQAlertView* update = alerts().last();
  EXPECT_EQ(update->title(), QStringLiteral("发现新版本"));
  EXPECT_EQ(update->message(), QStringLiteral("您当前安装的版本是v2.4.1，墨鲸听书已发布最新v2.5.0版本，是否现在升级？"));
  EXPECT_EQ(update->buttonTitles(), (QStringList{"暂不升级", "立即升级"}));
  save(QStringLiteral("canned_update_over_change_card.png"));
  tapButton(update, 1);
  EXPECT_EQ(reports, (std::vector<std::pair<qint64, qint64>>{{1, 0}}));
  // The show type is a single value: closing the prompt sets it to 0 and does not bring back the 5
  // of the alert still on screen.
  EXPECT_EQ(ZQCannedAlerts::currentShowType(), 0u);
  // The card alert was below the prompt and is closed here, so that nothing is left on the window.
  tapButton(alerts().last(), 0);
}

TEST_F(CannedAlertsTest, BuildersAloneNeitherShowNorMarkAndTheirBlockMayBeMissing) {
  show();
  arrange({.name = "", .type = 5});
  // A builder just returns the alert. It has no parent yet, so it belongs to the caller and is
  // deleted below.
  ZQAlertView* built = ZQCannedAlerts::showChangeCardAlertViewWithTapAction(nullptr);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->superview(), nullptr);
  EXPECT_EQ(ZQCannedAlerts::currentShowType(), 0u);
  delete built;
  // Shown without a block: the tap still clears the show type and writes the mark.
  arrange({.name = "", .type = 4});
  ASSERT_TRUE(ZQCannedAlerts::showAlertViewWithType(4, nullptr));
  tapButton(alerts().last(), 0);
  EXPECT_EQ(ZQCannedAlerts::currentShowType(), 0u);
  // The alert writes its mark itself, so a missing block does not lose the answer.
  EXPECT_TRUE(fresh(kOnlineListeningAlertKey));
}

TEST_F(CannedAlertsTest, RendersEveryVariant) {
  // Of the Case, only the conditions and the tap are used here; the expected texts and marks are
  // not read.
  struct Shot {
    const char* file;
    Case arrange;
  };
  const Shot shots[] = {
      {"canned_1_month_offer", {.name = "", .type = 1}},
      {"canned_3_wifi_only_offer", {.name = "", .type = 3, .wifiOnly = true}},
      {"canned_3_wifi_only", {.name = "", .type = 3, .mnc = kMobile, .wifiOnly = true}},
      {"canned_3_download_offer", {.name = "", .type = 3}},
      {"canned_3_download", {.name = "", .type = 3, .mnc = kMobile}},
      {"canned_4_listen_offer", {.name = "", .type = 4}},
      {"canned_4_listen", {.name = "", .type = 4, .mnc = kMobile}},
      {"canned_5_card_changed", {.name = "", .type = 5}},
      {"canned_6_network_offer", {.name = "", .type = 6, .playing = true, .tap = 2}},
      {"canned_6_network", {.name = "", .type = 6, .mnc = kMobile, .playing = true}},
      {"canned_7_wrong_number", {.name = "", .type = 7}},
      {"canned_9_long_listening", {.name = "", .type = 9, .tap = 1}},
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.file);
    // A new window and driver for each picture, made before arrange() because that sets the
    // driver's clock.
    show();
    arrange(s.arrange);
    ASSERT_TRUE(ZQCannedAlerts::showAlertViewWithType(s.arrange.type, nullptr));
    save(QStringLiteral("%1.png").arg(QLatin1String(s.file)));
    // The alert is answered before its window goes, so that the show type returns to 0 and the
    // next one is not refused. The default tap is 0; two of the shots name another button.
    tapButton(alerts().last(), s.arrange.tap);
    window.reset();
    driver.reset();
  }
  show(DeviceProfile::phone320x480());
  arrange({.name = "", .type = 2});
  ASSERT_TRUE(ZQCannedAlerts::showAlertViewWithType(2, nullptr));
  // On the 320 by 480 screen the offer has a size of its own: the width is nine tenths of 319,
  // which is 287.1, while the height is 340 and not 318.
  EXPECT_EQ(alerts().last()->frame().size(), QSizeF(287.1, 340));
  save(QStringLiteral("canned_2_version_offer_320.png"));
  tapButton(alerts().last(), 0);
}

}  // namespace
}  // namespace zq::test
