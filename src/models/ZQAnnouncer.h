#pragma once
// A person as announcer lists, follow lists, search results, detail pages and personal
// centres show them: an announcer, or any user with a page of their own.
#include "models/ZQBaseModel.h"

#include <QJsonValue>
#include <QString>

namespace zq {

class ZQEntity;

class ZQAnnouncer : public ZQBaseModel {
 public:
  static const QString kDefaultNickName;  // "主播"
  static const QString kDefaultDesc;      // "懒到个人简介都没有"

  ZQAnnouncer();

  qint64 aId = 0;  // the person's user id
  QString account;
  QString nickName;
  QString cover;
  qint64 isFollow = 0;  // 1 when the logged-in user follows this person
  QString desc;
  qint64 flag = 0;  // role bits
  QString sign;
  qint64 isFollowLogin = 0;
  qint64 aReferId = 0;  // id of the list entry, for paging
  qint64 aType = 0;
  QString recentProgramme;
  QString recentListen;
  qint64 programmeCount = 0;
  qint64 bookCount = 0;
  qint64 fansCount = 0;
  qint64 followsCount = 0;
  QString announcerDescription;
  QString personalSign;
  QString aCover;
  bool memberNew = false;
  bool isMemberNew() const { return memberNew; }
  // The record stands for a user on a personal centre: flag holds a user's role bits.
  bool isShowForPersonalCenter = false;

  // A text, or the default for an absent value.
  void setNickName(const QString& value);
  void setDesc(const QString& value);

  bool isTrueOfStateType(qint64 mask) const { return (flag & mask) != 0; }
  virtual bool isVerifyAnnouncer() const;
  virtual bool isMemberAnnouncer() const;

  static std::shared_ptr<ZQAnnouncer> getAnnouncerWithDataSource(const QJsonValue& value);
  static ZQOptionalList<ZQAnnouncer> getAnnouncerListWithData(const QJsonValue& reply);
  static ZQOptionalList<ZQAnnouncer> getSearchAnnouncerListWithData(const QJsonValue& array);
  static std::shared_ptr<ZQAnnouncer> convertToAnnouncerFromEntity(const ZQEntity& entity);

 protected:
  // The keys that every announcer object carries (also read by derived records).
  void fillFromObject(const QJsonObject& object);
};

}  // namespace zq
