// The open-screen ad manager on the virtual clock against the local service: intervals
// from the online parameters, the own list's rotation and pick, the picture passes, and
// the fall-back to the partner's ads.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <gtest/gtest.h>
#include <map>

#include "ApiTestSupport.h"
#include "ads/ZQOpenAdManager.h"
#include "app/ZQOnlineParams.h"
#include "app/ZQTools.h"
#include "base/MD5.h"
#include "data/ZQKeyValueStore.h"
#include "data/ZQKeyValueStoreHelper.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQLaunchAd.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/image/ImageCache.h"
#include "platform/image/ImageCodec.h"
#include "platform/net/NetworkInfo.h"
#include "support/TestSupport.h"

namespace zq::test {
namespace {

// Each test sets params and the service's replies, runs refresh() and then looks at the table, the
// picture files, the request counts and the pick. Much of that state lives outside the manager, in
// the store, the defaults and the documents folder, so releasing the instance does not clear it;
// TearDown has to.
class OpenAdManagerTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    service = sharedService();
    // A fatal failure here leaves SetUp before the null pointer is used.
    ASSERT_NE(service, nullptr);
    const QString host = QStringLiteral("127.0.0.1:%1").arg(service->port());
    startRoles(host, host, host);
    Config::set("adPartner.bidUrl", service->baseUrl() + "/lb/api/sumaro");
    network->setDetail(2);
    // Looks into params at each call, so a test can change a parameter while the manager lives. A
    // key that is not in the map is reported as absent, which differs from an empty text.
    ZQOnlineParams::setSource([this](const QString& key) -> std::optional<QString> {
      const auto found = params.find(key);
      if (found == params.end()) return std::nullopt;
      return found->second;
    });
    // A fetch stores the list from a random starting point; the fixed seed makes a run repeatable.
    Random::seed(7);
    // The next manager() call then creates an instance that sees this test's source and addresses.
    ZQOpenAdManager::releaseSharedInstance();
    // Files served before this point must not count for the test, so the baseline is taken last.
    markServed();
  }
  void TearDown() override {
    // The manager goes first, so it is not there to act while its table, pictures and parameters
    // are taken away. The source must be removed as well, since it captures this fixture.
    ZQOpenAdManager::releaseSharedInstance();
    ZQOnlineParams::setSource(nullptr);
    Config::set("adPartner.bidUrl", QString());
    const auto store = ZQKeyValueStoreHelper::store();
    // A test may end without having touched the table, so it is created before it is cleared.
    store->createTableWithName(QString::fromLatin1(kLaunchAdTable));
    store->clearTable(QString::fromLatin1(kLaunchAdTable));
    ZQSimpleDBCache::shareSimpleDBCache().deleteCacheWithKey(QString::fromLatin1(kPartnerAdCacheKey));
    QDir(Paths::documents() + QStringLiteral("/launchAd")).removeRecursively();
    UserDefaults::standard().removeObjectForKey(QString::fromLatin1(kNextAppLaunchShowAdOrderKey));
    // Undoes the small screen that one of the tests sets.
    Device::setProfile(DeviceProfile::phone375x667());
    ApiTest::TearDown();
  }

  ZQOpenAdManager& manager() { return ZQOpenAdManager::shareInstance(); }
  // Milliseconds of the virtual clock, the unit in which the ads' startTime and endTime are
  // compared.
  double nowMs() { return static_cast<double>(clock->now().toMSecsSinceEpoch()); }

  // An own ad dictionary whose picture is the service's ad picture under its own address.
  QJsonObject ownAd(const QString& id, double start, double end) const {
    // The id after the question mark gives each ad its own picture address, and with it its own
    // file, while the service still serves one path. Three such ads therefore count as three
    // requests for the same file name.
    return QJsonObject{{"id", id},
                       {"name", QString("ad " + id)},
                       {"action", 7},
                       {"url", QString(service->baseUrl() + "/files/ad/landing.html")},
                       {"icon", QString(service->baseUrl() + "/files/ad/splash.png?" + id)},
                       {"text", ""},
                       {"startTime", start},
                       {"endTime", end},
                       {"showTime", 3},
                       {"type", 3}};
  }
  // The own list the service answers from now on.
  void serveOwnList(const QJsonArray& list) {
    // The reply travels inside a query string, so its JSON is percent-encoded; a bare & or # in it
    // would cut it off.
    const QByteArray body = QJsonDocument(QJsonObject{{"status", 0}, {"list", list}}).toJson(QJsonDocument::Compact);
    control(*service, "/_test/fail?path=/zzharu/advertclient/ClientAdvertList.action&status=200&content=" +
                          QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(body))));
  }
  // Stores rows straight into the own-ad table, with or without their pictures.
  void storeRows(const std::vector<std::pair<QJsonObject, bool>>& rows) {
    const auto store = ZQKeyValueStoreHelper::store();
    store->createTableWithName(QString::fromLatin1(kLaunchAdTable));
    // Old rows and pictures go first, so that the table holds exactly the given rows and a row
    // marked false really has no picture. The order of the rows matters, as the stored index
    // counts along it.
    store->clearTable(QString::fromLatin1(kLaunchAdTable));
    QDir(Paths::documents() + QStringLiteral("/launchAd")).removeRecursively();
    for (const auto& [row, picture] : rows) {
      store->putObject(row, row["id"].toString(), QString::fromLatin1(kLaunchAdTable));
      if (picture) savePicture(row["icon"].toString());
    }
  }
  static void savePicture(const QString& icon) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(ZQTools::saveLaunchAdCoverWithName(icon, image));
  }
  QString picked() {
    // Asking has a side effect: a pick of an own ad moves the stored index on. Two calls in a row
    // therefore stand for two launches and may give different ads.
    const auto ad = manager().currentShowOpenAd();
    return ad ? ad->adId : QStringLiteral("none");
  }
  qint64 storedIndex() const {
    return UserDefaults::standard().integerForKey(QString::fromLatin1(kNextAppLaunchShowAdOrderKey));
  }
  QStringList tableIds() const {
    QStringList ids;
    // Keeps the order in which the table returns its rows, which is the order the picks walk.
    for (const auto& item : ZQKeyValueStoreHelper::store()->getAllItemsFromTable(QString::fromLatin1(kLaunchAdTable)))
      ids << item.itemId;
    return ids;
  }
  int received(const QString& path) const {
    return static_cast<int>(control(*service, "/_test/received?path=" + path)["list"].toArray().size());
  }
  std::map<QString, int> servedCounts() const {
    std::map<QString, int> counts;
    for (const auto& r : control(*service, "/_test/requests")["list"].toArray()) ++counts[r.toObject()["path"].toString()];
    return counts;
  }
  // Requests for /files/ad/<name> since the last markServed().
  int servedFiles(const QString& name) const {
    const QString path = "/files/ad/" + name;
    const auto now = servedCounts();
    const auto found = now.find(path);
    const auto before = servedBefore.find(path);
    // A path missing on either side counts as 0, so a file first requested after the baseline
    // gives its full count.
    return (found == now.end() ? 0 : found->second) - (before == servedBefore.end() ? 0 : before->second);
  }
  void markServed() { servedBefore = servedCounts(); }
  // Runs a data refresh and waits until its requests and picture writes are done.
  void refresh() {
    // The wait for the writes comes last because a finished download is what starts one. Without
    // it a test could look for a picture file that is still being written. If the wait for quiet
    // fails, just this helper returns; the test itself goes on.
    manager().requestOpenAdDataSource();
    ASSERT_TRUE(spinUntilQuiet());
    manager().waitForPictureWrites();
  }

  LocalService* service = nullptr;
  // Being a member, the clock is in place before SetUp runs and stays until after TearDown.
  ScopedVirtualClock clock;
  std::map<QString, QString> params;
  std::map<QString, int> servedBefore;
};

// The expected fetch intervals are whole hours, 24 divided by the count: 5 gives 4 hours (14400),
// 7 gives 3 (10800) and 48 gives 0. The show interval is the minutes times 60. A count of 0, text
// that is no number, minutes of 0 or less and an absent parameter give the defaults.
TEST_F(OpenAdManagerTest, IntervalsComeFromTheOnlineParameters) {
  const struct {
    const char* perDay;  // nullptr: absent
    double fetch;
  } fetches[] = {{"5", 14400}, {"7", 10800}, {"48", 0}, {"0", 14400}, {nullptr, 14400}, {"x", 14400}};
  for (const auto& c : fetches) {
    SCOPED_TRACE(c.perDay ? c.perDay : "absent");
    params.clear();
    if (c.perDay) params["openAd_getData_interal"] = c.perDay;
    // A fresh manager for each row, so that no interval worked out for an earlier one can carry
    // over.
    ZQOpenAdManager::releaseSharedInstance();
    EXPECT_EQ(manager().openAdGetDataInteral(), c.fetch);
  }
  const struct {
    const char* minutes;
    double show;
  } shows[] = {{"30", 1800}, {"0", 3600}, {"-5", 3600}, {nullptr, 3600}};
  for (const auto& c : shows) {
    SCOPED_TRACE(c.minutes ? c.minutes : "absent");
    params.clear();
    if (c.minutes) params["openAd_showTime_interal"] = c.minutes;
    ZQOpenAdManager::releaseSharedInstance();
    // The first check of a process always finds the interval passed.
    EXPECT_TRUE(manager().checkIsTimeToShowOpenAd());
    EXPECT_EQ(manager().launchAdShowIntervaltTime(), c.show);
  }
  // 10 s after a show, with the default interval: not yet.
  params.clear();
  ZQOpenAdManager::releaseSharedInstance();
  // The instance has to exist before the date is stored. The rows above show that a new manager's
  // first check passes; here the first check must say no.
  manager();
  UserDefaults::standard().setDate(clock->now(), QString::fromLatin1(kShowLaunchAdImageIntervalKey));
  clock->advance(10000);
  EXPECT_FALSE(manager().checkIsTimeToShowOpenAd());
  // Together with the 10 s before, this is exactly 3600 s, so the interval counts as passed at its
  // end and not one moment later.
  clock->advance(3590 * 1000);
  EXPECT_TRUE(manager().checkIsTimeToShowOpenAd());
}

// Follows one list through storing, loading of the pictures and four picks.
TEST_F(OpenAdManagerTest, AFetchStoresARotationOfTheListAndPicksWalkIt) {
  const double now = nowMs();
  serveOwnList({ownAd("A", now - 1000, now + 86400000), ownAd("B", now - 1000, now + 86400000),
                ownAd("C", now - 1000, now + 86400000)});
  const qint64 picturesInMemory = ImageCache::shared().memoryCost();
  refresh();
  EXPECT_TRUE(manager().successSumaroOpenAd());
  // The pictures go to their files for later launches; none stays decoded in memory.
  EXPECT_EQ(ImageCache::shared().memoryCost(), picturesInMemory);
  EXPECT_TRUE(manager().hasSumaroAdData());
  const QStringList rotated = tableIds();
  ASSERT_EQ(rotated.size(), 3);
  const QString joined = rotated.join(QString());
  // ABCABC contains ABC, BCA and CAB but not, say, ACB: the list may start anywhere but must keep
  // its order.
  EXPECT_TRUE(QStringLiteral("ABCABC").contains(joined)) << joined.toStdString();
  // A 750 × 1334 phone loads the large variant, under the ad's own address.
  EXPECT_EQ(servedFiles("splash_1080x1530.png"), 3);
  EXPECT_EQ(servedFiles("splash_640x765.png"), 0);
  // The file is looked up under the address from the list, although the picture was loaded from
  // the address of its large variant.
  for (const QString& id : rotated) {
    EXPECT_TRUE(ZQTools::checkCoverIsExistInLocal(service->baseUrl() + "/files/ad/splash.png?" + id));
  }
  // Pictures were not there yet at the success path's own pick: the walk starts at 0.
  EXPECT_EQ(storedIndex(), 0);
  EXPECT_EQ(picked(), rotated[0]);
  EXPECT_EQ(picked(), rotated[1]);
  EXPECT_EQ(picked(), rotated[2]);
  // After three picks the index is past the last row, and the walk begins again.
  EXPECT_EQ(picked(), rotated[0]);
  // Within the fetch interval a second activation only fills in pictures.
  refresh();
  // Both counts are unchanged: the list is still fresh, and the pictures are already on disk.
  EXPECT_EQ(received("/zzharu/advertclient/ClientAdvertList.action"), 1);
  EXPECT_EQ(servedFiles("splash_1080x1530.png"), 3);
}

TEST_F(OpenAdManagerTest, APictureIsSavedAsFetchedAndShowsFromItsFile) {
  // The large variant comes as a JPEG under its PNG name, as picture hosts send them.
  QImage photo(36, 51, QImage::Format_RGB32);
  photo.fill(QColor(20, 120, 220));
  const QByteArray jpeg = encodeJpeg(photo, 0.8);
  control(*service, "/_test/fail?path=/files/ad/splash_1080x1530.png&status=200&content=" +
                        QString::fromLatin1(jpeg.toPercentEncoding()));
  const double now = nowMs();
  serveOwnList({ownAd("J", now - 1000, now + 86400000)});
  refresh();
  const QString icon = service->baseUrl() + "/files/ad/splash.png?J";
  // The file is named after the MD5 of the ad's own address. Equal bytes mean that the JPEG was
  // not decoded and encoded again on its way to disk.
  EXPECT_EQ(files::readAll(Paths::documents() + "/launchAd/" + MD5DigestToNSString(icon)).value_or(QByteArray()), jpeg)
      << "the picture was not saved as its bytes";
  // Reading must go by the content and not by the name, as the address ends in .png.
  EXPECT_EQ(ZQTools::getLaunchAdWithCover(icon).size(), photo.size());
  EXPECT_EQ(picked(), "J");
}

TEST_F(OpenAdManagerTest, SmallScreensLoadTheSmallVariant) {
  // The profile must be set before the refresh, which chooses the picture variant by the screen.
  Device::setProfile(DeviceProfile::phone320x480());
  const double now = nowMs();
  serveOwnList({ownAd("S", now - 1000, now + 86400000)});
  refresh();
  EXPECT_EQ(servedFiles("splash_640x765.png"), 1);
  EXPECT_EQ(picked(), "S");
}

TEST_F(OpenAdManagerTest, PickTakesTheValidAdAtTheIndexOrTheNextOrTheLastBefore) {
  const double now = nowMs();
  const QJsonObject expired = ownAd("A", now - 7200000, now - 3600000);
  const QJsonObject b = ownAd("B", now - 1000, now + 3600000), c = ownAd("C", now - 1000, now + 3600000);
  storeRows({{expired, true}, {b, true}, {c, true}});
  // The index starts at 0, where A has expired, so the pick moves on to B in row 1 and stores 2,
  // the row after it.
  EXPECT_EQ(picked(), "B");
  EXPECT_EQ(storedIndex(), 2);
  EXPECT_EQ(picked(), "C");
  EXPECT_EQ(storedIndex(), 3);
  EXPECT_EQ(picked(), "B");  // past the end: from the start again

  const QJsonObject a = ownAd("A", now - 1000, now + 3600000);
  storeRows({{a, true}, {b, true}, {c, false}});
  // Row 2 is C, which has no picture, and no row follows it. The pick therefore goes back to the
  // nearest usable one before it, B.
  UserDefaults::standard().setInteger(2, QString::fromLatin1(kNextAppLaunchShowAdOrderKey));
  EXPECT_EQ(picked(), "B");
  // The stored 4 lies beyond the three rows, so the next pick starts over and finds A.
  EXPECT_EQ(storedIndex(), 4);
  EXPECT_EQ(picked(), "A");
  // A negative index counts as past the end.
  UserDefaults::standard().setInteger(-1, QString::fromLatin1(kNextAppLaunchShowAdOrderKey));
  EXPECT_EQ(picked(), "A");
  // Both window bounds belong to the window.
  storeRows({{ownAd("E", now, now), true}});
  EXPECT_EQ(picked(), "E");
}

// An error reply must not be taken for an empty list: that would clear the table and ask the
// partner. It does not start the fetch interval either, so the second refresh asks again at once,
// and the stored ad can still be shown.
TEST_F(OpenAdManagerTest, FailedFetchChangesNothingAndFetchesAgain) {
  const double now = nowMs();
  storeRows({{ownAd("K", now - 1000, now + 3600000), true}});
  control(*service, "/_test/fail?path=/zzharu/advertclient/ClientAdvertList.action&code=9");
  refresh();
  EXPECT_FALSE(manager().successSumaroOpenAd());
  EXPECT_EQ(tableIds(), QStringList{"K"});
  EXPECT_EQ(received("/lb/api/sumaro"), 0);
  refresh();
  EXPECT_EQ(received("/zzharu/advertclient/ClientAdvertList.action"), 2);
  EXPECT_EQ(picked(), "K");
}

TEST_F(OpenAdManagerTest, EmptyListClearsEverythingAndFallsBackToThePartner) {
  const double now = nowMs();
  storeRows({{ownAd("K", now - 1000, now + 3600000), true}});
  // This picture belongs to no row, so it disappears only if the whole folder is removed.
  savePicture("http://partner.example/old.png");
  serveOwnList({});
  refresh();
  EXPECT_TRUE(tableIds().isEmpty());
  EXPECT_FALSE(QDir(Paths::documents() + "/launchAd").exists());
  EXPECT_EQ(received("/lb/api/sumaro"), 1);
  // The partner's ads are kept as indented JSON; their pictures sit on other hosts, so
  // one is saved here as its download would.
  const QString stored = ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey(kPartnerAdCacheKey);
  EXPECT_TRUE(stored.contains("\n"));
  const QJsonObject entry = QJsonDocument::fromJson(stored.toUtf8()).object();
  ASSERT_EQ(entry["list"].toArray().size(), 3);
  EXPECT_EQ(picked(), "none");  // the switch is off
  savePicture(entry["list"].toArray()[0].toObject()["icon"].toString());
  // The picture is there now and the answer is the same, so it is the switch that holds the
  // partner's ad back.
  EXPECT_EQ(picked(), "none");
  // Takes effect without a new manager, as the switch is looked up when an ad is picked.
  params["openAd_vendor_switch"] = "1";
  EXPECT_EQ(picked(), "tt-1");
  EXPECT_EQ(picked(), "tt-1");  // partner ads do not rotate
  // Once the fetch interval since the own fetch has run out, no partner ad is picked.
  clock->advance(14400 * 1000);
  EXPECT_EQ(picked(), "none");

  // A partner reply other than 200 keeps the entry.
  params["openAd_getData_interal"] = "48";
  control(*service, "/_test/fail?path=/lb/api/sumaro&status=503");
  // The service still answers with the empty own list, so this refresh reaches the partner a
  // second time and gets the 503.
  refresh();
  EXPECT_EQ(received("/lb/api/sumaro"), 2);
  EXPECT_EQ(ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey(kPartnerAdCacheKey), stored);
}

TEST_F(OpenAdManagerTest, AnOwnAdInItsWindowWithoutPictureKeepsPartnersAway) {
  // The switch is on from the start, so it cannot be the reason why no partner ad appears.
  params["openAd_vendor_switch"] = "1";
  const double now = nowMs();
  // The own ad's picture cannot be loaded: the file holds no picture.
  QJsonObject ad = ownAd("N", now - 1000, now + 3600000);
  ad["icon"] = QString(service->baseUrl() + "/files/ad/broken.png");
  serveOwnList({ad});
  refresh();
  // An own ad in its window is enough for this answer, with or without a picture, and it stops the
  // request to the partner.
  EXPECT_TRUE(manager().hasSumaroAdData());
  EXPECT_EQ(received("/lb/api/sumaro"), 0);
  EXPECT_EQ(servedFiles("broken_1080x1530.png"), 1);
  // The file was requested once, but bytes that do not decode as a picture are not saved.
  EXPECT_FALSE(ZQTools::checkCoverIsExistInLocal(ad["icon"].toString()));
  EXPECT_EQ(picked(), "none");
}

// T begins in one day and X ended a day ago, so neither is in its window. T's picture is loaded
// all the same, to be ready when its time comes.
TEST_F(OpenAdManagerTest, FutureAdsAreFetchedAheadAndExpiredPicturesRemoved) {
  const double now = nowMs();
  const double day = 86400000;
  serveOwnList({ownAd("T", now + day, now + 2 * day), ownAd("X", now - 2 * day, now - day)});
  // Saved beforehand, so that the check below sees a removal and not just a picture that was never
  // loaded.
  savePicture(service->baseUrl() + "/files/ad/splash.png?X");
  refresh();
  EXPECT_FALSE(manager().hasSumaroAdData());
  EXPECT_EQ(received("/lb/api/sumaro"), 1);  // no own ad in its window yet
  EXPECT_TRUE(ZQTools::checkCoverIsExistInLocal(service->baseUrl() + "/files/ad/splash.png?T"));
  EXPECT_FALSE(ZQTools::checkCoverIsExistInLocal(service->baseUrl() + "/files/ad/splash.png?X"));
  EXPECT_EQ(picked(), "none");
  // Lands one second inside T's window. The fetch interval has long run out by then, which ends
  // the partner's ads but not the stored own ones.
  clock->advance(static_cast<qint64>(day) + 1000);
  EXPECT_EQ(picked(), "T");
}

TEST_F(OpenAdManagerTest, SlowConnectionsWaitAMinuteForPictures) {
  const struct {
    int detail;
    bool atOnce;
  } cases[] = {{2, true}, {5, true}, {4, false}, {3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.detail);
    // Each pass needs a new manager; otherwise the fetch interval of the pass before would hold
    // back the list request.
    ZQOpenAdManager::releaseSharedInstance();
    QDir(Paths::documents() + "/launchAd").removeRecursively();
    // Forgets the replies and requests of the pass before, so the new list is set after it and the
    // baseline is taken again.
    control(*service, "/_test/reset");
    network->setDetail(c.detail);
    const double now = nowMs();
    const QString id = QStringLiteral("W%1").arg(c.detail);
    serveOwnList({ownAd(id, now - 1000, now + 86400000)});
    markServed();
    refresh();
    EXPECT_EQ(servedFiles("splash_1080x1530.png"), c.atOnce ? 1 : 0);
    // Stops one millisecond short of the minute, and the next step adds it, which pins the delay
    // to exactly 60000 ms.
    clock->advance(59999);
    ASSERT_TRUE(spinUntilQuiet());
    EXPECT_EQ(servedFiles("splash_1080x1530.png"), c.atOnce ? 1 : 0);
    clock->advance(1);
    ASSERT_TRUE(spinUntilQuiet());
    manager().waitForPictureWrites();
    // Holds for the quick connections too: the passing of the minute must not load their picture a
    // second time.
    EXPECT_EQ(servedFiles("splash_1080x1530.png"), 1);
    EXPECT_EQ(picked(), id);
  }
}

TEST_F(OpenAdManagerTest, HostileEntriesGiveNoAdAndNothingCrashes) {
  const double now = nowMs();
  // Entries of the wrong types, an entry without a picture, one whose picture address
  // is not an address.
  QJsonObject noIcon = ownAd("P", now - 1000, now + 3600000);
  noIcon["icon"] = "";
  QJsonObject badIcon = ownAd("Q", now - 1000, now + 3600000);
  badIcon["icon"] = "::not a url";
  // Mixes entries that are no objects with objects whose fields have unusable types. The two ads
  // in their window have no picture that could be loaded, so no pick can come out of this list.
  serveOwnList({QJsonValue(5), QJsonValue("text"), QJsonValue(QJsonArray{1}), noIcon, badIcon,
                QJsonObject{{"id", QJsonArray{}}, {"startTime", "soon"}, {"icon", 3}}});
  refresh();
  EXPECT_EQ(picked(), "none");
  // A stored row that is not an ad dictionary, and a partner entry that is not JSON.
  const auto store = ZQKeyValueStoreHelper::store();
  store->putString(QStringLiteral("garbage"), QStringLiteral("G"), QString::fromLatin1(kLaunchAdTable));
  ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey(kPartnerAdCacheKey, QStringLiteral("{not json"));
  // With the switch on, the setting itself cannot be what leaves the pick empty.
  params["openAd_vendor_switch"] = "1";
  EXPECT_EQ(picked(), "none");
  // This refresh also has to get past the broken row that now sits in the table.
  refresh();
  EXPECT_EQ(picked(), "none");
}

// Releasing the instance stands in for a restart, so the mark must be kept outside the manager.
// Consuming it must reach the same place, or the mark would be back after the second restart.
TEST_F(OpenAdManagerTest, TerminatedMarkSurvivesARestartUntilConsumed) {
  manager().recordAppTerminatedEvent();
  ZQOpenAdManager::releaseSharedInstance();
  EXPECT_TRUE(manager().isApplicationBeTerminated());
  manager().consumeAppTerminateEventOnce();
  ZQOpenAdManager::releaseSharedInstance();
  EXPECT_FALSE(manager().isApplicationBeTerminated());
}

TEST_F(OpenAdManagerTest, ShowsAreReportedThroughTheInstalledReporter) {
  std::vector<std::pair<qint64, QString>> reports;
  // The reporter is set on the class and not on the instance. It holds a reference to the local
  // list, so it must be taken out before the test ends.
  ZQOpenAdManager::setStatisticsReporter(
      [&reports](qint64 type, const std::shared_ptr<ZQLaunchAd>& ad) { reports.emplace_back(type, ad->adId); });
  auto ad = std::make_shared<ZQLaunchAd>();
  ad->adId = QStringLiteral("9");
  manager().statisticsWithType(1, ad);
  ZQOpenAdManager::setStatisticsReporter(nullptr);
  // Without a reporter the call does nothing, which is why the list still holds one entry.
  manager().statisticsWithType(1, ad);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], std::make_pair(qint64(1), QStringLiteral("9")));
}

}  // namespace
}  // namespace zq::test
