#pragma once
// The data facade's store group: loads that send a request and so live above the data
// layer, next to the catalogue code that uses them.
#include "API/ZQError.h"
#include "models/ZQBaseModel.h"

#include <QJsonObject>
#include <QString>
#include <functional>

namespace zq {

class ZQProgramme;

// One page of recommended programmes of a kind. The last page fetched of each kind is
// kept in "programmes_summary"; a per-kind mark ("listenBar_program_cache_<kind>") holds
// the time of the last successful first-page load.
//  - allowCache: a mark at most a day old with stored rows answers without a request; a
//    failed request then falls back to the stored rows (if any).
//  - otherwise the request goes out at once; on failure the stored rows answer unless
//    isForSecondView is set.
// Only a first page (referId 0) replaces the stored rows and sets the mark, so a later
// page is never served as the first. Exactly one of the blocks runs, once, on the main
// thread (success possibly before the call returns).
void getListenBarRecommendProgramsWithOpenType(const QString& opType, qint64 referId, qint64 pageSize, qint64 type,
                                               qint64 verifyFlag, bool allowCache, bool isForSecondView,
                                               std::function<void(const ZQList<ZQProgramme>& programmes)> success,
                                               std::function<void(const ZQErrorPtr& error)> failure);

// The key of a kind's mark.
QString listenBarProgramCacheKey(qint64 type);

// The home page's notice list. The online parameter "homePage_roll_notice" is a fall-back
// when it is a JSON object whose "status" is 0 (or missing). A reply with at least one
// entry in "list" goes to success; a reply without entries gives the fall-back to success
// (or nothing); a failed request gives the fall-back to success, else the error to
// failure. At most one callback runs, later, on the main thread.
void getSlogenNificationWithSuccess(std::function<void(const QJsonObject& notice)> success,
                                    std::function<void(const ZQErrorPtr& error)> fail);

}  // namespace zq
