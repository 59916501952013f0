/*
 * Prepares and observes the posting of picture topics for the composer tests. SetUp points uploads
 * at the local service and registers observers that append to notices and begun while a test runs;
 * TearDown removes them and restores the address. The helpers supply what a composer draws on,
 * pictures in the post folder and play history in the database, and read back unsent rows and
 * tips.
 */
#include "ComposerTestSupport.h"

#include <QFile>
#include <QFileInfo>

#include "data/ZQDBManager.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQListenerGroupDynamic.h"
#include "models/ZQPlayHistory.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "social/ui/groups/ZQPostTopicManager.h"

namespace zq::test {

// The base SetUp goes first, because the service it may provide is used below.
void LGComposerTest::SetUp() {
  SocialUiTest::SetUp();
  // The pictures go to the local service's cloud file store.
  m_storeAddress = Config::value(QStringLiteral("upload.storeAddress"));
  if (service) Config::set(QStringLiteral("upload.storeAddress"), service->baseUrl() + kLGStorePath);
  auto& center = NotificationCenter::defaultCenter();
  // One recorder serves success and failure; the stored name tells them apart.
  const auto record = [this](const Notification& n) {
    PublishNotice notice;
    notice.name = n.name;
    if (n.userInfo) {
      notice.republish = n.userInfo->value(QStringLiteral("republish")).toBool();
      notice.frame = n.userInfo->value(QStringLiteral("imageTopicFrame")).value<std::shared_ptr<ZQLGDynamicFrame>>();
    }
    // Counted while the notice is being delivered, so a test can tell whether the unsent row was
    // stored or removed by that moment.
    notice.storedRows = storedRows(noticeGroup);
    notices.append(notice);
  };
  successToken = center.addObserver(QString::fromLatin1(kPostImageTopicSuccessNotification), nullptr, record);
  failedToken = center.addObserver(QString::fromLatin1(kPostImageTopicFailedNotification), nullptr, record);
  beginToken = center.addObserver(QStringLiteral("ZQLGBeginPostTopic"), nullptr,
                                  [this](const Notification& n) { begun.append(n.object); });
  // Both values outlast a test, so they are cleared for a known start.
  UserDefaults::standard().removeObjectForKey(QStringLiteral("LGRecommendListendReasonCache"));
  UserDefaults::standard().removeObjectForKey(QStringLiteral("ShareTopicIndex"));
}

// The observers capture this fixture, so they go before the base is torn down.
void LGComposerTest::TearDown() {
  auto& center = NotificationCenter::defaultCenter();
  center.removeObserver(successToken);
  center.removeObserver(failedToken);
  center.removeObserver(beginToken);
  SocialUiTest::TearDown();
  Config::set(QStringLiteral("upload.storeAddress"), m_storeAddress);
}

QString LGComposerTest::postImageFolder() { return QDir(Paths::documents()).filePath(QStringLiteral("lg_postImage")); }

// A failed save is recorded, yet the path is still returned.
QString LGComposerTest::writePicture(const QString& name, const QSize& size) {
  QDir().mkpath(postImageFolder());
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor(90, 160, 140));
  const QString path = QDir(postImageFolder()).filePath(name);
  EXPECT_TRUE(image.save(path, "JPG", 90)) << path.toStdString();
  return path;
}

QStringList LGComposerTest::postImageFiles() {
  return QDir(postImageFolder()).entryList(QDir::Files, QDir::Name);
}

void LGComposerTest::storeHistory(const QList<HistoryRow>& rows) {
  ZQList<ZQPlayHistory> list;
  for (const HistoryRow& r : rows) {
    auto h = std::make_shared<ZQPlayHistory>();
    h->historyId = r.entityId;
    h->entityId = r.entityId;
    h->entityType = r.type;
    h->title = r.title;
    // Covers cycle through ten files by id: entity 104 gets cover-5, and its audioId is 1040.
    h->cover = sharedService()->baseUrl() + QStringLiteral("/files/images/cover-%1.bmp").arg(r.entityId % 10 + 1);
    h->author = QStringLiteral("上传者%1").arg(r.entityId);
    h->announcer = QStringLiteral("主播%1").arg(r.entityId);
    h->audioId = r.entityId * 10;
    h->audioIndex = 1;
    h->updateTime = r.updateTime;
    list.append(h);
  }
  EXPECT_TRUE(ZQDBManager::shareDBManager().savePlayHistorys(list));
}

int LGComposerTest::storedRows(qint64 groupId) {
  return int(ZQDBManager::shareDBManager().queryAllNonePostImageTopicWithGroupId(groupId).size());
}

// The result is taken before the clock moves on, since the advance gives the tip time to leave
// before the next one is looked for.
bool LGComposerTest::tipShown(const QString& text) {
  const bool shown = driver->runUntil([&] { return driver->findByText(text) != nullptr; });
  driver->advance(5000);
  driver->settle();
  return shown;
}


}  // namespace zq::test
