#pragma once
// The data of the mine tab, free of views: three lists, one per section (the entries with
// their counts, the three newest recent listens, the user's own listen collections), the
// row count of each section (a non-empty list gets a header row before its items), and
// the two badge rules. It holds no timers and observes nothing: the screen says when to
// rebuild. Main thread.
#include <QList>
#include <QMap>
#include <functional>
#include <memory>

#include "mine/ui/tab/ZQMineRelative.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQPlayHistory;
class ZQListenCollection;

class ZQMineVCModel {
 public:
  ZQMineVCModel();
  ~ZQMineVCModel() { *m_alive = false; }
  ZQMineVCModel(const ZQMineVCModel&) = delete;
  ZQMineVCModel& operator=(const ZQMineVCModel&) = delete;

  // Section number → rows (always the three sections).
  const QMap<int, int>& indexPathDic() const { return m_indexPathDic; }
  QList<ZQMineRelative>& relativeDataSurces() { return m_relative; }
  const ZQList<ZQPlayHistory>& historyDataSources() const { return m_history; }
  ZQList<ZQListenCollection>& folderDataSources() { return m_folders; }

  // Rebuilds the entries from the active user (four or three, the bought books last while
  // any are bought) and fills their counts.
  void initRelativeDataSurces();
  // The three newest listens not marked deleted.
  void initHistoryDataSources();
  // The user's own collections from the local store.
  void initFolderDataSources();
  // All three, in that order.
  void refreshIndexPathDic();
  void refreshHistoryPlayDataSources() { initHistoryDataSources(); }
  // Refills the counts of the entries as they stand (downloads from the database, the rest
  // from the user record); an entry without a count now keeps the one it had.
  void refreshMineRelativeCount();
  // Refreshes the own collections from the server (first page of 20); `done` gets 1 on
  // success, 0 on failure. A non-empty list rereads the local store.
  void getFolderDataSourceFromServerWithBackBlock(std::function<void(int)> done);

  // The "我的" tab item's badge: a marked book among the recent listens, the stored count
  // of marked listens beyond them, or an own collection with new items.
  bool needShowTabarBadge() const;
  // The same rule over given lists and the "更多" badge.
  static bool tabarBadgeFor(const ZQList<ZQPlayHistory>& history, bool moreBadge,
                            const ZQList<ZQListenCollection>& folders);
  // The "更多" button's badge: a stored count greater than 0.
  bool needShowMoreHistoryPlayBadge() const;
  void refreshMoreHistoryPlayBadgeWithCount(qint64 count);

 private:
  QMap<int, int> m_indexPathDic;
  QList<ZQMineRelative> m_relative;
  ZQList<ZQPlayHistory> m_history;
  ZQList<ZQListenCollection> m_folders;
  // Cleared when the model goes, so a late server reply touches nothing.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace zq
