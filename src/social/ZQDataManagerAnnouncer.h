#pragma once
// The data facade's recommended-announcer load: a request, so it lives above the data
// layer, beside the follow manager. The first page of each list kind is kept per user in
// the table Announcers (through the database manager); one freshness date in the user
// defaults ("listenBar_announcer_cache") serves every kind and every user.
#include "API/ZQError.h"
#include "models/ZQBaseModel.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace zq {

class ZQAnnouncer;

// The user-defaults key of the freshness date.
inline constexpr const char* kListenBarAnnouncerCacheKey = "listenBar_announcer_cache";
// How long a stored copy counts as fresh, in seconds.
inline constexpr qint64 kListenBarAnnouncerCacheLifetime = 86400;

// Fresh: a date exists and at most the lifetime has passed since it; a date in the future
// counts as fresh.
bool isListenBarAnnouncerCacheFresh(const std::optional<QDateTime>& date, const QDateTime& now);

// What answers one call, decided before anything is sent.
struct ZQAnnouncerLoadPlan {
  // The stored rows answer at once and nothing is sent.
  bool answerFromStore = false;
  // Otherwise the request goes out; a failure is answered by the kind's stored rows as
  // they are then, when there are any, instead of the error.
  bool fallBackOnFailure = false;

  bool operator==(const ZQAnnouncerLoadPlan&) const = default;
};
// allowCache with a fresh date: the stored rows when there are any, else the request
// with no fall-back. allowCache with a stale (or no) date: the request, falling back.
// No allowCache: the request, falling back unless isForSecondView.
ZQAnnouncerLoadPlan planListenBarRecommendAnnouncers(bool allowCache, bool fresh, bool hasStoredRows,
                                                     bool isForSecondView);

// One page of the announcers the service recommends for a list kind ("type": 1
// recommended, 2 new, 3 the chooser, 4 the listener dynamics), planned as above.
// A successful reply gives every record the requested type as aType and goes to success
// as the service sent it (an empty list included). Only a first page (referId 0) is
// stored as the kind's copy of the active user (an empty list keeps the stored rows) and,
// with isResetTime, renews the freshness date; a later page is never served as the first.
// Exactly one block runs, once, on the main thread: inside the call for a fresh stored
// answer, later otherwise.
void getListenBarRecommendAnnouncersWithOpenType(const QString& opType, qint64 referId, qint64 pageSize, qint64 type,
                                                 qint64 needAlbum, qint64 needFollow, bool allowCache,
                                                 bool isForSecondView, bool isResetTime,
                                                 std::function<void(const ZQList<ZQAnnouncer>& announcers)> success,
                                                 std::function<void(const ZQErrorPtr& error)> failure);

}  // namespace zq
