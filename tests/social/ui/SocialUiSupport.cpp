/*
 * Builds the environment that the listen-collection screen tests run in, and gives them helpers
 * for scripting replies, seeding local rows and inspecting the screen. Set-up leaves a user logged
 * in, a recording login presenter installed and an empty key window; a test then puts its screen
 * there through showPushed. The driver drives the interface: helpers settle it after a change, so
 * that later checks read finished layout. Seeded folders take their owner from the active user, so
 * a test that needs another owner must switch users before storing them.
 */
#include "SocialUiSupport.h"

#include <QRegularExpression>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSql.h"
#include "models/ZQCollection.h"
#include "models/ZQListenCollection.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ZQListenCollectionManager.h"
#include "social/ui/groups/ZQListenerGroupTopVC.h"
#include "platform/ui/TableView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/segments/ZQSegement.h"
#include "support/PicturesArrived.h"
#include "support/TestSupport.h"

namespace zq::test {

void SocialUiTest::SetUp() {
  // Read before the base set-up or any test can change the profile, because tear-down puts this
  // value back.
  savedProfile = Device::profile();
  ActionTest::SetUp();
  ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
  ZQListenCollectionManager::cleanCollectioinsTable();
  ZQListenCollectionManager::cleanListenCollectionTable();
  network->setDetail(2);
  login = std::make_shared<RecordingLogin>();
  setLoginPresenter(login);
  becomeUser(3001);
  driver = std::make_unique<ui::UiDriver>();
  window = std::make_unique<ui::Window>();
  window->makeKeyAndVisible();
  driver->settle();
}

// Undoes set-up from the screen inwards. The controllers leave the window while the driver can
// still settle what their removal starts, then the window goes, and the driver only after a last
// settle. The device profile returns last, after the base tear-down.
void SocialUiTest::TearDown() {
  ui::ViewController::setRootViewController(window.get(), nullptr);
  driver->settle();
  window.reset();
  driver->settle();
  driver.reset();
  drainMainQueue();
  setLoginPresenter(nullptr);
  ZQUserManager::shareUserManager().forgetInMemorySession();
  ActionTest::TearDown();
  Device::setProfile(savedProfile);
}

void SocialUiTest::useProfile(const DeviceProfile& profile) {
  // The old screen is taken down under the old profile, and the new window is built only once the
  // new profile is set. Nothing here reassigns nav, so call showPushed afterwards to get a
  // controller in the new window.
  ui::ViewController::setRootViewController(window.get(), nullptr);
  driver->settle();
  Device::setProfile(profile);
  window = std::make_unique<ui::Window>();
  window->makeKeyAndVisible();
  driver->settle();
}

// With first 3001 and count 2, the list holds 3001 with cover-2 and a null albumName, then 3002
// with cover-3 and "节目3002". Cover numbers run from 1 to 10 by the id's last digit. A count of
// zero gives a successful reply with an empty list.
QString recommendedUsersReply(qint64 first, int count, const QList<qint64>& followed) {
  QJsonArray list;
  for (int i = 0; i < count; ++i) {
    const qint64 id = first + i;
    list.append(QJsonObject{{"userId", id},
                            {"nickName", QStringLiteral("主播%1").arg(id)},
                            {"desc", QStringLiteral("简介%1").arg(id)},
                            {"cover", QStringLiteral("${BASE_URL}/files/images/cover-%1.bmp").arg(id % 10 + 1)},
                            {"albumName", i % 2 ? QJsonValue(QStringLiteral("节目%1").arg(id)) : QJsonValue()},
                            {"isFollow", followed.contains(id) ? 1 : 0}});
  }
  return QString::fromUtf8(QJsonDocument(QJsonObject{{"status", 0}, {"list", list}}).toJson(QJsonDocument::Compact));
}

void SocialUiTest::becomeUser(qint64 id) {
  auto user = std::make_shared<ZQUser>();
  user->userId = id;
  user->token = QStringLiteral("tok-%1").arg(id);
  ZQUserManager::shareUserManager().setActiveUser(user);
  ZQUserManager::shareUserManager().setActiveUserChange(true);
}

// Each call builds a fresh navigation controller and makes it the window's root, replacing the one
// before. A null top leaves just the plain first screen. The push is not animated.
ui::NavigationController* SocialUiTest::showPushed(ui::ViewController* top) {
  nav = new ui::NavigationController(new ZQBaseVC);
  ui::ViewController::setRootViewController(window.get(), nav);
  driver->settle();
  if (top) nav->pushViewController(top, false);
  driver->settle();
  return nav;
}

QString SocialUiTest::save(const QString& name, ui::View* view, const QStringList& placeholders) {
  // Replies may be held at the service here: the picture waits on the covers and avatars alone.
  return savePicture(*driver, QStringLiteral("/social"), name, placeholders, view);
}

bool SocialUiTest::scrollGroupPageToEnd(ZQListenerGroupTopVC* group, ui::TableView* table) {
  const double pinned = 64;  // the segment bar's place under the navigation bar
  // The target is an absolute offset worked out from where the bar stands now: a bar at 264 asks
  // for offset 200, which should bring it to 64. A page too short to scroll that far fails the
  // check below.
  driver->dragTo(group->scrollView(), QPointF(0, group->segTabBar()->frame().y() - pinned));
  driver->settle();
  if (group->segTabBar()->frame().y() != pinned) return false;
  // Each round drags to the current end and lets load-more finish. An unchanged content height
  // means no rows were added, so the list is at its true end if its offset is also the maximum.
  // The limit of 20 stops a list that keeps growing from looping forever.
  for (int round = 0; round < 20; ++round) {
    const double height = table->contentSize().height();
    driver->dragTo(table, table->maximumContentOffset());
    driver->settle();
    const ZQRefreshFooter* more = footer(table);
    // A table without a footer has nothing to wait for and passes at once.
    if (!driver->runUntil([&] { return !more || !more->isRefreshing(); })) return false;
    driver->settle();
    if (table->contentSize().height() == height)
      return table->contentOffset().y() == table->maximumContentOffset().y();
  }
  return false;
}

QString SocialUiTest::saveGroups(const QString& name, ui::View* view, const QStringList& placeholders) {
  return savePicture(*driver, QStringLiteral("/social/groups"), name, placeholders, view);
}

::testing::AssertionResult SocialUiTest::earlierReplyLandsLast(const QString& path, const QString& heldRule,
                                                               const std::function<void()>& earlier,
                                                               const QString& newerBody,
                                                               const std::function<void()>& newer,
                                                               const std::function<bool()>& newerShown) {
  // The hold has to be in place before the earlier request starts, and the arrival count is read
  // before it too, so that only a new arrival ends the wait.
  holdNext(path, heldRule);
  const int before = arrived(path);
  earlier();
  if (!driver->runUntil([&] { return arrived(path) > before; }))
    return ::testing::AssertionFailure() << "the earlier request did not reach the service";
  // Scripted only after the earlier request has arrived; sooner, that request could take the reply
  // meant for the newer one.
  answerNext(path, newerBody);
  newer();
  if (!driver->runUntil(newerShown)) return ::testing::AssertionFailure() << "the newer reply was not shown";
  release(path);
  if (!spinUntilQuiet()) return ::testing::AssertionFailure() << "the held reply was not handled";
  driver->settle();
  // Asked a second time because the first check ran while the older reply was still held. This one
  // shows whether its late landing overwrote the newer content.
  if (!newerShown()) return ::testing::AssertionFailure() << "the earlier reply changed what the newer one showed";
  return ::testing::AssertionSuccess();
}

bool SocialUiTest::tipShown(const QString& text) {
  // The result is fixed here, before the clock moves on five seconds, so it tells whether the tip
  // appeared and not whether it left.
  const bool shown = driver->runUntil([&] { return driver->findByText(text) != nullptr; });
  driver->advance(5000);
  driver->settle();
  return shown;
}

bool SocialUiTest::onScreen(const QString& text) const {
  // Escaping makes the text match literally, so a dot or bracket in a title is not read as a
  // pattern.
  for (ui::View* v : driver->findAllByText(QRegularExpression(QRegularExpression::escape(text))))
    if (driver->isVisibleOnScreen(v)) return true;
  return false;
}

::testing::AssertionResult SocialUiTest::placeholdersOnlyBeside(const QStringList& names) {
  QStringList shown = picturesShown(*driver, kCoverPlaceholders);
  QStringList beside;
  for (const QString& name : names) {
    ui::View* label = nullptr;
    // Several views may carry the name, for example on a covered screen; the last visible one is
    // used.
    for (ui::View* v : driver->findAllByText(name))
      if (driver->isVisibleOnScreen(v)) label = v;
    if (!label || !label->superview()) return ::testing::AssertionFailure() << "no row shows " << name.toStdString();
    const QStringList own = placeholdersShown(*driver, kCoverPlaceholders, label->superview());
    if (own.size() != 1)
      return ::testing::AssertionFailure() << name.toStdString() << " has " << own.size() << " placeholders beside it";
    beside += own;
  }
  // Both lists are sorted and compared with their repeats, so two rows showing the same
  // placeholder need two entries. An empty list of names passes only when no placeholder is on
  // screen.
  shown.sort();
  beside.sort();
  if (shown != beside)
    return ::testing::AssertionFailure() << "shown: " << shown.join(QStringLiteral("; ")).toStdString()
                                         << "; by rule: " << beside.join(QStringLiteral("; ")).toStdString();
  return ::testing::AssertionSuccess();
}

NoticeRecorder::NoticeRecorder(const QString& name) {
  NotificationCenter::defaultCenter().addObserver(this, name, nullptr, [this](const Notification& n) { seen.append(n); });
}

std::shared_ptr<ZQListenCollection> SocialUiTest::storeOwnFolder(qint64 folderId, const QString& name, int items,
                                                                 qint64 backFolderType) {
  auto c = std::make_shared<ZQListenCollection>();
  c->folderId = folderId;
  c->collectionName = name;
  c->colectionType = 1;
  c->authorId = ZQUserManager::shareUserManager().activeUserId();
  c->backFolderType = backFolderType;
  c->itemsCount = items;
  // With items, the cover of its first, as the service gives it; an empty one has none.
  if (items > 0) c->collectionCover = sharedService()->baseUrl() + QStringLiteral("/files/images/cover-1.bmp");
  c->updateTime = Clock::current()->nowSeconds() - 30;
  EXPECT_TRUE(ZQListenCollectionManager::addOneListenCollectionToLocal(*c));
  // Writes as many item rows as itemsCount claims, keeping the folder's count and its contents in
  // agreement.
  storeItems(folderId, items);
  return c;
}

void SocialUiTest::storeItems(qint64 folderId, int count) {
  auto& db = ZQDBManager::shareDBManager().dbOperation();
  for (int i = 0; i < count; ++i) {
    // The title column holds the item's title and description as the collection stores them.
    const QString title = ZQCollection::unionTitleWithEntityTitle(QStringLiteral("收藏的书%1").arg(i + 1),
                                                                  QStringLiteral("听单里的一本书。"));
    // Each with a cover the local service serves.
    const QString cover = sharedService()->baseUrl() + QStringLiteral("/files/images/cover-%1.bmp").arg(i % 10 + 1);
    // Ids are spaced by folder: item 2 of folder 7 gets 107002, so folders do not collide while
    // each holds at most 1000 items. The bound values fill the question marks in order: entity id,
    // folder id, title, hot value, cover.
    EXPECT_TRUE(db.modifyRecordBySqlString(ZQStatement(
        "insert into Collection (c_entityId, c_entityType, c_listenCollect_id, c_recordState, c_title, c_hot, "
        "c_announcer, c_countAudio, c_cover) values (?, 4, ?, 1, ?, ?, '青禾', 12, ?)",
        {100000 + folderId * 1000 + i, folderId, title, 100 + i, cover})));
  }
}

// Folder 5 gets collectFolderId 15 and author 4005, which differs from the default user 3001. No
// item rows are written, although itemsCount says 3; a test that needs them calls storeItems
// itself.
std::shared_ptr<ZQListenCollection> SocialUiTest::storeCollectedFolder(qint64 folderId, const QString& name) {
  auto c = std::make_shared<ZQListenCollection>();
  c->folderId = folderId;
  c->collectFolderId = folderId + 10;
  c->collectionName = name;
  c->colectionType = 2;
  c->authorId = 4000 + folderId;
  c->nickName = QStringLiteral("别人");
  c->itemsCount = 3;
  c->collectedCount = 8;
  c->collectionCover = sharedService()->baseUrl() + QStringLiteral("/files/images/cover-4.bmp");
  EXPECT_TRUE(ZQListenCollectionManager::addOneListenCollectionToLocal(*c));
  return c;
}

}  // namespace zq::test
