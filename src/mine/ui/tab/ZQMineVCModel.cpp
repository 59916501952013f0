/*
 * Fills three section lists from the active user, the database and the local collection store, and
 * derives the tab's badges from them. Each init method replaces its list and writes that section's
 * row count in the same call, so the two agree only while lists are changed through these methods.
 * The server fetch does not use the reply's records directly: it rereads the local store. The
 * badge rule combines the loaded lists with a count kept in the user defaults.
 */
#include "mine/ui/tab/ZQMineVCModel.h"

#include <limits>

#include "account/ZQUserManager.h"
#include "account/requests/ZQPlayHistorySync.h"
#include "data/ZQDBManager.h"
#include "models/ZQEntityType.h"
#include "models/ZQListenCollection.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQUser.h"
#include "platform/foundation/UserDefaults.h"
#include "social/ZQListenCollectionManager.h"

namespace zq {

namespace {

struct MineEntryText {
  const char* icon;
  const char* title;
};

const QString kMineBoughtTitle = QStringLiteral("我购买的书籍");
const QString kMineBoughtIcon = QStringLiteral("mine_list_icon_pay");

// The entries before the bought books, by role.
QList<ZQMineRelative> mineEntries(bool announcer) {
  // The order is a contract with refreshMineRelativeCount(), which assigns counts by position: a
  // row added or moved here needs the same change there.
  static const MineEntryText announcerRows[] = {{"mine_download", "我的下载"},
                                                {"publish_book", "我发布的书籍"},
                                                {"uploading_program", "我上传的节目"},
                                                {"collect_ listen", "我收藏的听单"}};
  static const MineEntryText listenerRows[] = {
      {"mine_download", "我的下载"}, {"uploading_program", "我上传的节目"}, {"collect_ listen", "我收藏的听单"}};
  QList<ZQMineRelative> out;
  const auto add = [&out](const MineEntryText& row) {
    out.append(ZQMineRelative{QString::fromLatin1(row.icon), QString::fromUtf8(row.title), 0});
  };
  if (announcer) {
    for (const auto& row : announcerRows) add(row);
  } else {
    for (const auto& row : listenerRows) add(row);
  }
  return out;
}

}  // namespace

ZQMineVCModel::ZQMineVCModel() {
  initRelativeDataSurces();
  initHistoryDataSources();
  initFolderDataSources();
}

void ZQMineVCModel::initRelativeDataSurces() {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  // With no active user the listener rows are used.
  m_relative = mineEntries(user && user->isAnnounce());
  if (user && user->bbCount != 0) m_relative.append(ZQMineRelative{kMineBoughtIcon, kMineBoughtTitle, 0});
  refreshMineRelativeCount();
  m_indexPathDic[0] = int(m_relative.size());
}

void ZQMineVCModel::refreshMineRelativeCount() {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  // Holds the counts for the rows after the downloads row, so counts[i - 1] belongs to
  // m_relative[i]. For an announcer with bought books that is books, albums, collections, bought
  // books for rows 1 to 4; for a listener the albums move up to row 1.
  QList<qint64> counts;
  if (user) {
    if (user->isAnnounce()) counts << user->bookCount;
    counts << user->albumCount << user->collectionCount;
    // Capped before the cast, so a value above the signed range cannot turn negative.
    if (user->bbCount != 0) counts << qint64(qMin<quint64>(user->bbCount, quint64(std::numeric_limits<qint64>::max())));
  }
  if (m_relative.isEmpty()) return;
  m_relative[0].mrCount = ZQDBManager::shareDBManager().countAllDownloadedSection();
  for (qsizetype i = 1; i < m_relative.size(); ++i) {
    if (i - 1 < counts.size()) m_relative[i].mrCount = counts[i - 1];
  }
}

void ZQMineVCModel::initHistoryDataSources() {
  m_history = ZQDBManager::shareDBManager().queryUserPlayHistorysWithRecordCount(3);
  // The extra row is the header: three listens give 4 rows, none gives 0 and the header goes too.
  m_indexPathDic[1] = m_history.isEmpty() ? 0 : int(m_history.size()) + 1;
}

void ZQMineVCModel::initFolderDataSources() {
  m_folders = ZQListenCollectionManager::getAllListenCollectionsFromLocalWithType(1);
  m_indexPathDic[2] = m_folders.isEmpty() ? 0 : int(m_folders.size()) + 1;
}

void ZQMineVCModel::refreshIndexPathDic() {
  initRelativeDataSurces();
  initHistoryDataSources();
  initFolderDataSources();
}

void ZQMineVCModel::getFolderDataSourceFromServerWithBackBlock(std::function<void(int)> done) {
  // The callbacks hold their own reference to the flag, so it can still be read after the model is
  // destroyed; `done` is not called then either.
  auto alive = m_alive;
  ZQListenCollectionManager::getFolderListWithType(
      1, QStringLiteral("H"), 20, 0, ZQUserManager::shareUserManager().activeUserId(),
      [this, alive, done](const ZQList<ZQListenCollection>& list) {
        if (!*alive) return;
        // An empty reply leaves the folders as they were, yet still reports 1.
        if (!list.isEmpty()) initFolderDataSources();
        if (done) done(1);
      },
      [alive, done](const ZQErrorPtr&) {
        if (!*alive) return;
        if (done) done(0);
      });
}

bool ZQMineVCModel::needShowTabarBadge() const {
  return tabarBadgeFor(m_history, needShowMoreHistoryPlayBadge(), m_folders);
}

bool ZQMineVCModel::tabarBadgeFor(const ZQList<ZQPlayHistory>& history, bool moreBadge,
                                  const ZQList<ZQListenCollection>& folders) {
  bool show = false;
  if (!history.isEmpty()) {
    for (const auto& h : history) {
      if (h && h->entityType == ZQPlayerEntityBook && h->updateState != 0) show = true;
    }
    // The stored count matters only beside a non-empty history: with no listens, a count of 5
    // shows nothing unless a collection has updates.
    if (moreBadge) show = true;
  }
  if (!show) {
    for (const auto& c : folders) {
      if (c && c->updateCount > 0) show = true;
    }
  }
  return show;
}

bool ZQMineVCModel::needShowMoreHistoryPlayBadge() const {
  const auto value = UserDefaults::standard().objectForKey(QString::fromLatin1(ZQPlayHistorySync::kMoreUpdateCountKey));
  if (!value) return false;
  bool ok = false;
  const qint64 count = value->toLongLong(&ok);
  // A stored value that does not read as a number counts as no badge.
  return ok && count > 0;
}

void ZQMineVCModel::refreshMoreHistoryPlayBadgeWithCount(qint64 count) {
  auto& defaults = UserDefaults::standard();
  defaults.setInteger(count, QString::fromLatin1(ZQPlayHistorySync::kMoreUpdateCountKey));
  defaults.synchronize();
}

}  // namespace zq
