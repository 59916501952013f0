#pragma once
// Loads a programme's detail and its whole audio list (never paged), cache first: whatever
// is stored is used however old, and only a missing part is fetched and stored. Only a
// load that found nothing stored can fail; a load that found half of the data ends in
// success, with the other half missing when its fetch failed.
//
// A loader keeps no state: requests in flight carry what they need to finish. Callbacks
// are optional and run on the main thread.
#include <functional>
#include <memory>

#include "API/ZQError.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQProgramme;
class ZQProgrammeAudio;

class ZQProgrammeOriginalData {
 public:
  using DataSuccess =
      std::function<void(const std::shared_ptr<ZQProgramme>& programme, const ZQList<ZQProgrammeAudio>& list)>;
  using DetailSuccess = std::function<void(const std::shared_ptr<ZQProgramme>& programme)>;
  using ListSuccess = std::function<void(const ZQList<ZQProgrammeAudio>& list)>;
  using Failure = std::function<void(const ZQErrorPtr& error)>;

  // List type 0: all audios; 1: the finished downloads (all stored audios when none).
  void requestPlayOriginalDataWithProgrammeId(qint64 programmeId, qint64 enterListType, DataSuccess originalData,
                                              Failure errorInfo) const;

  void getProgrommeDetailDataFromServerWithPId(qint64 programmeId, DetailSuccess success, Failure failure) const;
  // Takes the programme record; its id is asked for and its stored row receives the list.
  void getProgrammeAudioListDataFromServerWithPId(const std::shared_ptr<ZQProgramme>& programme,
                                                  ListSuccess success, Failure failure) const;
  // Detail and audios in one gateway request.
  void getProgrammeDetailAndAudiosListDataFromServerWithPId(qint64 programmeId, DataSuccess dataSuccess,
                                                            Failure errorInfo) const;

  // Present, stamped, and stamped less than the lifetime of cached details ago.
  bool checkProgrammeDetailCacheIsValid(const ZQProgramme* programme) const;
  bool checkProgrammeAudioCacheIsValid(const ZQProgrammeAudio* audio) const;

  // The audio order for requests and the downloaded list: the stored order, ascending (0)
  // when none is stored.
  static qint64 audioOrderOfProgramme(qint64 programmeId);
};

}  // namespace zq
