/*
 * Keeps the number of downloads left today in the user defaults, together with the date it was
 * saved. Nothing resets it at midnight: a count from another day is ignored on reading and
 * replaced by the next save. Members get a fixed allowance, and nothing is stored for them.
 */
#include "download/ZQDownloadCount.h"

#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"

namespace zq {

namespace {
const QString kLeftDownloadCount = QStringLiteral("kLeftDownloadCount");
const QString kLastDownloadDate = QStringLiteral("kLastDownloadDate");
}  // namespace

bool ZQDownloadCount::activeUserIsMember() {
  const auto user = ZQDBManager::shareDBManager().activeUser();
  if (!user || user->userId == kAnonymousUserId) return false;
  return user->feeType != ZQUser::kFeeTypeNone;
}

qint64 ZQDownloadCount::getLeftDownloadCount() {
  if (activeUserIsMember()) return kMemberAllowance;
  auto& defaults = UserDefaults::standard();
  if (isSameDate(defaults.dateForKey(kLastDownloadDate), Clock::current()->now())) {
    return defaults.integerForKey(kLeftDownloadCount);
  }
  return kDailyAllowance;
}

void ZQDownloadCount::saveLeftDownloadCount(qint64 count) {
  // A negative count is dropped, so the stored value and its date stay.
  if (count < 0 || activeUserIsMember()) return;
  auto& defaults = UserDefaults::standard();
  defaults.setInteger(count, kLeftDownloadCount);
  defaults.setDate(Clock::current()->now(), kLastDownloadDate);
  defaults.synchronize();
}

bool ZQDownloadCount::isSameDate(const QDateTime& a, const QDateTime& b) {
  // A date that was never saved is invalid and matches no day, which gives the full daily
  // allowance.
  if (!a.isValid() || !b.isValid()) return false;
  return a.toLocalTime().date() == b.toLocalTime().date();
}

}  // namespace zq
