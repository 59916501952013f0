#pragma once
// The play history's side of the user session: the upload of what changed on this device
// (local deletions first, then the changed rows) and the download of the user's recent
// listens, merged into the local table.
//
// A run belongs to the user it was started for: its texts are built from the rows as they
// stand when it starts, every request is signed with the user id and token captured then,
// and a reply that comes after another user became active changes no local row and stamps
// no time. After a successful request exactly the rows that were sent are removed, and only
// where they are unchanged since (a row saved again meanwhile stays pending). Silent: a
// failure only reaches the completion; the next due activation tries again. Main thread.
#include <QJsonValue>
#include <QString>
#include <functional>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQPlayHistory;

class ZQPlayHistorySync {
 public:
  using Completion = std::function<void(bool succeeded)>;
  // How many marked books the downloaded list held beyond its first three (user defaults).
  static constexpr const char* kMoreUpdateCountKey = "MoreHistoryPlayUpdateStateCountKey";

  // {"list":[...]} with one element per record (keys in the service's order, "playpos"
  // with six decimals, the time in the device's zone); empty for no records.
  static QString buildUploadText(const ZQList<ZQPlayHistory>& records);
  // The history ids joined by ","; empty for no records.
  static QString buildDeletionText(const ZQList<ZQPlayHistory>& records);

  // Sends the pending deletions and then the pending rows of `userId` (at most 50 of each,
  // the newest), every request signed with `token`. The completion gets whether the run
  // completed (true also when nothing was pending).
  static void syncUserPlayHistory(qint64 userId, const QString& token, Completion completion = {});
  // The same for the active user and its token.
  static void syncUserPlayHistory(Completion completion = {});

  // Fetches the active user's recent listens and merges them into the local table (rows
  // still pending keep their place unless the list holds the same book or programme).
  static void saveUserServerPlayHistoryToLocal();
  // The download's second half: merges the reply's "list" into the local table, raises the
  // count of marked books beyond the first three and, for a non-empty list, posts the
  // update-state notice. A reply without a list changes nothing and answers false.
  static bool storeDownloadedList(const QJsonValue& reply);

  // Connects the session's user-change and activation steps to this sync, after the ones
  // already installed.
  static void installSessionServices();
};

}  // namespace zq
