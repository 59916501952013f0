#pragma once
// A user account: the logged-in user (or the anonymous device account), and other users
// whose pages the app shows.
#include "models/ZQBaseModel.h"

#include <QJsonValue>
#include <QString>
#include <functional>

namespace zq {

class ZQUser : public ZQBaseModel {
 public:
  static constexpr qint64 kAnonymousUserId = -10000;
  // Role bits of userState read by the record itself.
  static constexpr qint64 kStateAnnouncer = 0x100;
  static constexpr qint64 kStateReceiveLetter = 0x800;
  static constexpr qint64 kStateVerifiedAnnouncer = 0x8000;
  static constexpr qint64 kStateCommunityAnnouncer = 0x20000;
  // Membership states (feeType).
  static constexpr qint64 kFeeTypeNone = 0;
  static constexpr qint64 kFeeTypeVip = 3;

  qint64 userId = 0;
  qint64 userState = 0;  // role bits
  QString account;
  QString token;
  qint64 gender = 0;  // 1 male, 2 female, anything else not chosen
  QString nickname;
  QString cover;
  QString backCover;
  QString areaIds;
  QString address;
  QString desrc;
  QString birthday;
  QString phone;
  QString email;
  QString state;
  QString purchaseTime;
  qint64 point = 0;
  qint64 timeRemaining = 0;  // days of membership left
  qint64 feeType = 0;        // membership state, kFeeTypeNone or kFeeTypeVip
  qint64 mSectionCount = 0;
  qint64 sectionCount = 0;
  qint64 grade = 0;
  double coin = 0;
  qint64 isV = 0;
  qint64 newPoint = 0;
  qint64 receiveLetter = 0;
  QString questionA;
  QString anwserA;
  QString questionB;
  QString anwserB;
  qint64 isFollowLogin = 0;
  qint64 isFollow = 0;
  qint64 attentionCount = 0;
  qint64 fansCount = 0;
  qint64 collectionCount = 0;
  qint64 albumCount = 0;
  qint64 bookCount = 0;
  quint64 bbCount = 0;
  quint64 ticketBalance = 0;  // hundredths of a yuan
  qint64 isShowGuide = 0;

  // A text, or "" for an absent value.
  void setCover(const QString& value);
  void setAddress(const QString& value);
  void setDesrc(const QString& value);

  bool isTrueOfUserStateType(qint64 mask) const { return (userState & mask) != 0; }
  bool isAnnounce() const { return isTrueOfUserStateType(kStateAnnouncer); }
  bool isVerifyAnn() const { return isTrueOfUserStateType(kStateVerifiedAnnouncer); }
  bool isCommunityAnn() const { return isTrueOfUserStateType(kStateCommunityAnnouncer); }
  // The one test of VIP membership.
  bool isVipMember() const { return feeType == kFeeTypeVip; }
  // "男", "女" or "请选择".
  QString genderText() const;

  double ticketConvertToRMB() const;
  double ticketConvertToCoin() const;

  // Coins per yuan; the account area registers the server's ratio at start-up (10 until then).
  static void setCoinRatioProvider(std::function<double()> provider);
  static double ratioCoinToRMB();

  static std::shared_ptr<ZQUser> getUserWithDatasource(const QJsonValue& value);
};

}  // namespace zq
