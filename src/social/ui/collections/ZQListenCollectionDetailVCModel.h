#pragma once
// The state of a listen collection's page without its views: the record and its detail,
// the items with their selection flags, the page state and the kind (0 the active user's
// own collection, read from the store and refreshed from the server at most once a day;
// 1 anyone else's, read from the server in pages of 20). The page listens to the hooks and
// to viewShowType; tests drive it alone.
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

#include "API/ZQError.h"
#include "models/ZQBaseModel.h"
#include "platform/foundation/Observable.h"

namespace zq {

class ZQCollection;
class ZQListenCollection;
class ZQListenCollectionDetail;

class ZQListenCollectionDetailVCModel : public QObject {
 public:
  enum ShowType { ShowInitial = 0, ShowItems = 1, ShowLoading = 2, ShowFailed = 3, ShowEmpty = 4, ShowNotFound = 5 };
  // What the page does with its load-more footer.
  enum class Footer { Attach, ShowMore, Hide, StopRefreshing };

  static constexpr qint64 kPageSize = 20;
  static constexpr qint64 kOwnPageSize = 100;
  static constexpr double kPullThreshold = -35;
  static constexpr qint64 kRefreshRestDelayMs = 1500;
  static constexpr qint64 kNotFoundErrorCode = 3;

  explicit ZQListenCollectionDetailVCModel(QObject* parent = nullptr);

  std::shared_ptr<ZQListenCollection> curListenCollection;
  qint64 curFolderId = 0;
  qint64 detailViewType = 0;
  std::shared_ptr<ZQListenCollectionDetail> passDetail;
  ZQList<ZQCollection> collectionItems;
  QStringList flagArray;
  ZQList<ZQCollection> editingSelectedItems;
  Observable<int> viewShowType{ShowInitial};
  bool isForEditing = false;
  bool isLoading = false;
  qint64 curUserId = 0;

  // The head must show this detail (and the rename button be refreshed).
  std::function<void(const std::shared_ptr<ZQListenCollectionDetail>&)> onDetail;
  // The items changed: reload the list.
  std::function<void()> onItems;
  std::function<void(Footer)> onFooter;
  std::function<void(const QString&)> onTip;
  // The pull has ended and its indicator may rest (1.5 s after the answer).
  std::function<void()> onRefreshStopped;
  // A cover check finished.
  std::function<void()> onCoverChecked;

  void loadCollectionItemsData();
  // The load-more footer's step; nothing while editing.
  void loadMore();
  // A pull-to-refresh; false when one already runs (nothing happens then).
  bool pullToRefresh();
  void setupFlagsArray();
  // The positions whose flag is set, ascending.
  QList<int> getSelectedItems() const;
  // Flips the flag of item `index`; the new state, or none outside the list.
  std::optional<bool> toggleFlag(int index);
  // Takes the selected items off the page into editingSelectedItems; their positions.
  QList<int> removeSelection();
  // Whether the detail is known to belong to someone (a kind-1 page before its detail has
  // no section header).
  bool hasActionBar() const;
  // The cover check on `detail`: its coverValid becomes whether the record's cover loads.
  void checkCover(const std::shared_ptr<ZQListenCollectionDetail>& detail);

 private:
  void loadOwn();
  void loadOther();
  void requestFirstPage(bool fromPull);
  void applyFirstPage(const ZQList<ZQCollection>& page, bool fromPull);
  void stopRefresh();
  void setShow(int type) { viewShowType = type; }
  void itemsChanged();
};

}  // namespace zq
