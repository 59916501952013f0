#pragma once
// The model of a programme's audio list page: the programme, the audios as shown, the
// list codes (order 0 ascending / 1 descending by audio number, the same code as the
// request's "sortType", the stored user order and the player's list sequence; list type 0
// online / 1 downloaded, the player's list type), the check marks of batch delete, and an
// audio to start as soon as a non-empty list has been delivered.
//
// Loading the online list reads the stored copy first; an expired copy is delivered at
// once and again after the reply, so a load may deliver twice (the first time before
// loadDataWithSuccessListBlock returns). Everything runs on the main thread; request
// callbacks hold the model weakly, so a page closed during a request hears nothing.
#include "API/ZQError.h"
#include "models/ZQBaseModel.h"
#include "platform/foundation/Observable.h"
#include "screen/ui/ZQBaseVCModel.h"

#include <functional>
#include <memory>

namespace zq {

class ZQProgramme;
class ZQProgrammeAudio;

class ZQLProgrammeContentListVCModel : public ZQBaseVCModel {
 public:
  using ListSuccess =
      std::function<void(const ZQOptionalList<ZQProgrammeAudio>& list, ZQLProgrammeContentListVCModel* model)>;
  using ListFailure = std::function<void(const ZQErrorPtr& error, ZQLProgrammeContentListVCModel* model)>;

  explicit ZQLProgrammeContentListVCModel(QObject* parent = nullptr);

  std::shared_ptr<ZQProgramme> programme;
  // The list as shown, row i = element i; none until a load first puts a list in it.
  ZQOptionalList<ZQProgrammeAudio> audios;
  qint64 orderType = 0;
  qint64 displayListType = 0;
  qint64 actuallyListType = 0;
  // Started after the next non-empty delivery (only section, aId and playTime are read),
  // then cleared.
  std::shared_ptr<ZQProgrammeAudio> autoPlayingAudio;
  bool playHistoryOrFirst = false;
  qint64 selectedCount = 0;

  qsizetype audioCount() const { return audios ? audios->size() : 0; }
  bool isSectionLoaded() const { return audioCount() > 0; }

  // The one entry of a (re)load: takes the stored order, empties the list, then the
  // downloaded path (list type 1) or the online path.
  void loadDataWithSuccessListBlock(ListSuccess success, ListFailure failure);
  void loadDataWithSuccessListBlock(Success success, Failure failure) override;
  using ZQBaseVCModel::loadDataWithSuccessListBlock;
  void loadOnlineDataWithSuccessListBlock(ListSuccess success, ListFailure failure);
  // The finished downloads of the programme; none is a failure without an error.
  void loadLocalDataWithSuccessListBlock(ListSuccess success, ListFailure failure);
  // One request for the whole list. A non-empty reply replaces the stored rows and the
  // list is read back from the table (stored order, download states); an empty one
  // changes nothing.
  void getDataFromServerWithSuccess(std::function<void()> success, std::function<void(const ZQErrorPtr&)> failure);
  // What a reply's list does: a non-empty one replaces the stored rows in one transaction
  // and `audios` becomes the stored list read back; an empty or missing one changes nothing.
  void storeServerList(const ZQOptionalList<ZQProgrammeAudio>& list);
  // Wraps `success` with the auto-play step; a missing block stays missing.
  ListSuccess buildSuccessBlock(ListSuccess success);

  // Reads the stored list into `audios`; true when there was one.
  bool cachedData() override;
  // Answers whether the stored list has EXPIRED (true: older than the "resRefresh"
  // lifetime, 1800 s without one) and must be refreshed; an age equal to the lifetime is
  // still fresh. An empty list is never expired.
  bool isCacheValid() const override;

  // Reverses the list, flips the order and stores it for the programme.
  void reverseOrder();

  // The check marks of batch delete: element i is true when row i is checked. Created on
  // first read after a reset with one false per audio; its replacements are reported with
  // their old and new values.
  ObservableList<bool>& selectedIndexPaths();
  // Forgets the marks (observed as a setting change); the next read makes them anew.
  void resetSelectedIndexPaths();
  void replaceObjectInSelectedIndexPathsAtIndex(int index, bool checked);
  // Empties and resets the marks, count 0.
  void clearSelectedIndexPaths();
  bool isSelectedItemNeedDelete();
  // Observes the marks' changes without creating them.
  Observation observeSelectedIndexPaths(QObject* owner, ObservableList<bool>::Handler handler) {
    return m_selectedIndexPaths.observe(owner, std::move(handler));
  }

 private:
  ObservableList<bool> m_selectedIndexPaths;
  bool m_selectedValid = false;
};

}  // namespace zq
