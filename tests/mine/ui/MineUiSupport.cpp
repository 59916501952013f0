/*
 * Gives each test of the mine tab a known start and puts users, rows and screens into it. Set-up
 * empties the local history and the Download table, resets the user manager's services and makes
 * user 2001 active; tear-down takes the web view factory out again. The store helpers write
 * straight to the shared database, so rows have to be in place before a screen loads, or the test
 * has to trigger a reload.
 */
#include "MineUiSupport.h"

#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSql.h"
#include "models/ZQUser.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/FakeWebView.h"
#include "support/PicturesArrived.h"
#include "support/TestSupport.h"

namespace zq::test {

void MineUiTest::SetUp() {
  SocialUiTest::SetUp();
  auto& db = ZQDBManager::shareDBManager();
  db.deleteAlLocallHistoryData();
  db.dbOperation().modifyRecordBySqlString(ZQStatement("delete from Download"));
  ZQUserManager::shareUserManager().setServices({});
  becomeMineUser(2001);
  // The help pages show their web view on the fake engine; the one engine test sets its own.
  web::FakeWebView::installFactory();
}

void MineUiTest::TearDown() {
  web::WebView::setFactory(nullptr);
  SocialUiTest::TearDown();
}

void MineUiTest::becomeMineUser(qint64 id, bool announcer, quint64 bbCount) {
  auto user = std::make_shared<ZQUser>();
  user->userId = id;
  user->token = QStringLiteral("tok-%1").arg(id);
  user->nickname = QStringLiteral("小鲸鱼");
  if (announcer) user->userState |= ZQUser::kStateAnnouncer;
  user->bookCount = 4;
  user->albumCount = 2;
  user->bbCount = bbCount;
  ZQUserManager::shareUserManager().setActiveUser(user);
}

// Signed out is still an active user here, one with the anonymous id and a device token, not a
// null user.
void MineUiTest::becomeAnonymous() {
  auto user = std::make_shared<ZQUser>();
  user->userId = kAnonymousUserId;
  user->token = QStringLiteral("device-token");
  ZQUserManager::shareUserManager().setActiveUser(user);
}

ui::NavigationController* MineUiTest::showRoot(ui::ViewController* root) {
  nav = new ui::NavigationController(root);
  ui::ViewController::setRootViewController(window.get(), nav);
  driver->settle();
  return nav;
}

// ASSERT_ needs a void function, so missing pictures mark the test as failed and the screenshot is
// still written.
QString MineUiTest::saveAs(const QString& folder, const QString& name) {
  EXPECT_TRUE(picturesLoaded(*driver)) << name.toStdString();
  return driver->savePng(outputDir() + QLatin1Char('/') + folder, name);
}

// The parameters take updateState before recordState, but the insert binds recordState first; keep
// the two orders apart when adding a column. Covers cycle through ten pictures: entity 1054 gives
// 1054 % 10 + 1, so cover-5.
void MineUiTest::storeHistory(qint64 entityId, qint64 type, double updateTime, qint64 audioId, qint64 index,
                              double progress, qint64 updateState, qint64 recordState, const QString& title) {
  EXPECT_TRUE(ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(ZQStatement(
      "insert into HistoryPlay (h_entityId, h_entityType, h_cover, h_title, h_announcer, h_countAudio, h_audioId, "
      "h_audioIndex, h_playProgress, h_recordState, h_updateState, h_updateTime, h_playEnterType) "
      "values (?, ?, ?, ?, '白露', 12, ?, ?, ?, ?, ?, ?, 0)",
      {entityId, type, QString(sharedService()->baseUrl() + QStringLiteral("/files/images/cover-%1.bmp").arg(entityId % 10 + 1)),
       title.isEmpty() ? QStringLiteral("听过的书%1").arg(entityId) : title, audioId, index, progress, recordState,
       updateState, updateTime})));
}

void MineUiTest::storeDownload(qint64 entityId, qint64 type, qint64 audioId) {
  EXPECT_TRUE(ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(
      ZQStatement("insert into Download (d_entityId, d_entityType, d_audioId, d_downloadState) values (?, ?, ?, 4)",
                  {entityId, type, audioId})));
}

// An update that matches no row is no error in SQL, so the folder must be stored first for the
// count to take hold.
void MineUiTest::setUpdateCount(qint64 folderId, qint64 count) {
  EXPECT_TRUE(ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(
      ZQStatement("update listenCollection set lc_updateCount = ? where lc_id = ?", {count, folderId})));
}

}  // namespace zq::test
