#pragma once
// The data of a list of listen collections of one kind:
//   1 created by a user, 2 collected by a user, 3 as 1 (server, 20 / 200 a page, one page);
//   4 collected by the logged-in user (the local store, reloaded from the server on pull);
//   5 recommended, 6 newest, 7 well-rated (public lists, 20 a page, load more).
// Where each page comes from is a pure rule of the kind and the rows held (pageRequest).
#include <QObject>
#include <QString>
#include <functional>

#include "API/ZQError.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQListenCollection;

class ZQListenFolderListVCModel : public QObject {
 public:
  enum class Source { LocalCollected, CreatedFolders, CollectedFolders, PublicFolders };
  struct PageRequest {
    Source source = Source::LocalCollected;
    qint64 managerType = 0;  // the collection manager's folder-list type (kinds 1 to 4)
    qint64 pageSize = 0;     // 0: every local row
    qint64 referId = 0;
    QString opType;
    qint64 publicType = 0;   // "type" of a public list (kinds above 4)
    bool operator==(const PageRequest&) const = default;
  };
  using PageBlock = std::function<void(const ZQList<ZQListenCollection>* page, const ZQErrorPtr& error)>;

  explicit ZQListenFolderListVCModel(QObject* parent = nullptr) : QObject(parent) {}

  // The next page of `kind` after `rows` (the first when there are none). Kind 4 reads the
  // local store for its first page; its later pages come from the server like kind 2's.
  static PageRequest pageRequest(qint64 kind, const ZQList<ZQListenCollection>& rows);

  ZQList<ZQListenCollection> dataSource;
  qint64 folderUserId = 0;  // 0: the active user, fixed at the first server request
  qint64 folderType = 0;

  // Loads one page into dataSource; the completion gets the page's rows, or the error with
  // dataSource unchanged.
  void requstListenFolderListData(PageBlock completion);
  // The logged-in user's collected collections from the server: a page with rows replaces
  // dataSource, an empty one leaves it.
  void refreshLoginUserCollectionFolderListData(PageBlock completion);
  // Empties dataSource and fills it from the local store's collected collections.
  void reloadLocalCollectedFolders();

  bool checkNeedShowHeadRefreshView() const { return folderType == 4; }
  bool checkNeedShowTailRefreshView() const { return folderType > 4; }
  bool checkIsHotFolder() const { return folderType > 4; }
};

}  // namespace zq
