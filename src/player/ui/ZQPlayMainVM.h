#pragma once
// The main player page's questions about the book or programme the player has loaded:
// its stored detail, whether it is in the user's collection, whether its chapters may be
// downloaded, and a refresh of the detail from the server when the stored copy is stale.
// It keeps nothing: every answer is read from the player and the database when asked.
#include <QtGlobal>
#include <functional>
#include <memory>

#include "API/ZQError.h"

namespace zq {

class ZQBookDetail;
class ZQProgramme;

class ZQPlayMainVM {
 public:
  using Success = std::function<void(bool updated)>;
  using Failure = std::function<void(const ZQErrorPtr& error)>;

  static std::shared_ptr<ZQBookDetail> getCurrentBookDetailForBookId(qint64 bookId);
  static std::shared_ptr<ZQProgramme> getCurrentProgrammeDetailForProgrammeId(qint64 programmeId);

  // In the user's collection (books) or marked (programmes); NO with nothing loaded.
  bool isLiked() const;
  // YES only for a book whose stored detail forbids downloads.
  bool checkEntityAudioSourceIsForbiddenDownload() const;

  // With a fresh stored detail: success(NO) at once. Otherwise fetches the detail and
  // merges it into the player's record: success(YES); a failure is handed on, and code 20
  // (no longer offered) pauses playback first. While the first page loads, with nothing
  // loaded, or when the player has moved to another item by the time the answer comes,
  // neither callback runs.
  void updateBookOrProgrammeDetailIfNeedsSuccess(Success success, Failure failure);
};

}  // namespace zq
