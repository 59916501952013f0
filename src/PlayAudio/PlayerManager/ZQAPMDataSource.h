#pragma once
// The play-list pager: tells from the play manager's state which page of the play list
// has to be fetched, runs at most one list load at a time (a new load cancels the running
// one) and hands the loader's detail and list to its caller unchanged. Main thread only.
#include <QList>
#include <memory>

#include "PlayAudio/PlayerManager/ZQPlayOriginalData.h"

namespace zq {

class ZQPlayItem;
class ZQPlayAlbum;
struct Notification;

// What the pager reads of the play manager, at the moment of each call.
struct ZQAPMState {
  qint64 entityType = 0;      // 4 book, 2 programme
  qint64 entityId = 0;
  qint64 subEntityIndex = 0;  // chapter number of the current chapter, from 1
  bool hasSubEntity = false;  // a current chapter or audio record is held
  qint64 listType = 0;        // 0 online, 1 downloaded
  qint64 listSequenceType = 0;  // 0 ascending, 1 descending
  QList<std::shared_ptr<ZQPlayItem>> playList;
  std::shared_ptr<ZQPlayItem> curPlayItem;
  std::shared_ptr<ZQPlayAlbum> curPlayAlbum;
};

class ZQAPMDataSource {
 public:
  // The pager's directions.
  enum Direction : qint64 { CurrentPage = 0, NextPage = 1, PreviousPage = 2 };
  using StateProvider = std::function<ZQAPMState()>;

  // Created on first use: registers for "LoginUserChangeNotice" and serves the list
  // player's page reload.
  static ZQAPMDataSource& shareInstance();
  // The play manager installs the reader of its state; with none the state is empty.
  static void setStateProvider(StateProvider provider);

  bool ampds_needLoadCurPage() const;
  bool ampds_needLoadNextPage() const;
  bool ampds_needLoadPrePage() const;

  void ampds_loadListWithDirection(qint64 direction, ZQPlayListSuccess success, ZQPlayListFailure failure);
  void ampds_loadListWithIndex(qint64 index, ZQPlayListSuccess success, ZQPlayListFailure failure);
  void ampds_cancelLoadEntityData();
  void changeUserSuccess(const Notification& notification);

  // The loaders' direction for a pager direction: 0 previous, 1 current, 2 next.
  static qint64 requestDirection(qint64 direction);

  std::shared_ptr<ZQPlayOriginalData> originalData();

 private:
  ZQAPMDataSource();
  ZQAPMState state() const;
  void installCompletions(ZQPlayListSuccess success, ZQPlayListFailure failure);
  void requestBookPage(const ZQAPMState& state, qint64 requestDirection);

  std::shared_ptr<ZQPlayOriginalData> m_originalData;
  ZQPlayListSuccess m_loadSuccess;
  ZQPlayListFailure m_loadFailure;
  // Lets completions see whether the pager is still there (it lives for the process,
  // but tests and shutdown may outlive it).
  std::shared_ptr<ZQAPMDataSource*> m_self;
};

}  // namespace zq
