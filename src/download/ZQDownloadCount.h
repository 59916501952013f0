#pragma once
// The daily chapter download quota of users who are not members: 100 chapters per
// calendar day, kept in the user defaults with the day it belongs to. Programme audios
// are not counted. A member is a logged-in user with any non-zero fee type.
#include <QDateTime>

namespace zq {

class ZQDownloadCount {
 public:
  static constexpr qint64 kDailyAllowance = 100;
  static constexpr qint64 kMemberAllowance = 10000;

  // Chapters the active user may still download today.
  static qint64 getLeftDownloadCount();
  // Stores `count` for today (non-members only; a negative count stores nothing).
  static void saveLeftDownloadCount(qint64 count);
  // Whether both dates fall on the same day of the device's calendar and time zone.
  static bool isSameDate(const QDateTime& a, const QDateTime& b);

 private:
  static bool activeUserIsMember();
};

}  // namespace zq
