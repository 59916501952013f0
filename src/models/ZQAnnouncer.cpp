/*
 * Builds person records from three sources: announcer objects, search result rows and generic
 * entities. Each path sets the name and description through the setters, so an absent text becomes
 * the default, and takes the other fields directly. The role checks read the bits of flag, and
 * which bits count depends on isShowForPersonalCenter, which no parser here sets.
 */
#include "models/ZQAnnouncer.h"

#include "models/ReplyList.h"
#include "models/ZQEntity.h"

namespace zq {

const QString ZQAnnouncer::kDefaultNickName = QStringLiteral("主播");
const QString ZQAnnouncer::kDefaultDesc = QStringLiteral("懒到个人简介都没有");

namespace {
using L = QLatin1String;

// "cover", or "headPic" when the cover is absent or empty.
QString coverOrHeadPic(const QJsonObject& o) {
  const QString cover = read::text(o, L("cover"));
  if (!cover.isEmpty()) return cover;
  return read::text(o, L("headPic"));
}
}  // namespace

ZQAnnouncer::ZQAnnouncer()
    : account(QStringLiteral("墨鲸听书")), nickName(kDefaultNickName), desc(kDefaultDesc) {}

// The test is for null, not for empty: an empty name sent by the service stays empty, and only an
// absent one gets the default.
void ZQAnnouncer::setNickName(const QString& value) {
  nickName = value.isNull() ? kDefaultNickName : value;
}

void ZQAnnouncer::setDesc(const QString& value) { desc = value.isNull() ? kDefaultDesc : value; }

// On a personal centre only the high bit counts; elsewhere either bit is enough. A flag of 8 is
// therefore verified in a list but not on a personal centre, while 0x8000 is verified in both. The
// member check follows the same scheme.
bool ZQAnnouncer::isVerifyAnnouncer() const {
  if (isShowForPersonalCenter) return isTrueOfStateType(0x8000);
  return isTrueOfStateType(0x8000) || isTrueOfStateType(8);
}

bool ZQAnnouncer::isMemberAnnouncer() const {
  if (isShowForPersonalCenter) return isTrueOfStateType(0x4000);
  return isTrueOfStateType(0x4000) || isTrueOfStateType(4);
}

void ZQAnnouncer::fillFromObject(const QJsonObject& o) {
  aId = read::int64(o, L("userId"));
  setNickName(read::text(o, L("nickName")));
  cover = coverOrHeadPic(o);
  aReferId = read::int64(o, L("id"));
  setDesc(read::text(o, L("desc")));
  flag = read::int64(o, L("flag"));
  isFollow = read::int64(o, L("isFollow"));
  recentProgramme = read::text(o, L("albumName"));
  recentListen = read::text(o, L("entityName"));
}

std::shared_ptr<ZQAnnouncer> ZQAnnouncer::getAnnouncerWithDataSource(const QJsonValue& value) {
  const auto object = read::object(value);
  if (!object) return nullptr;
  auto a = std::make_shared<ZQAnnouncer>();
  a->fillFromObject(*object);
  return a;
}

ZQOptionalList<ZQAnnouncer> ZQAnnouncer::getAnnouncerListWithData(const QJsonValue& reply) {
  const auto object = read::object(reply);
  if (!object) return std::nullopt;
  ZQList<ZQAnnouncer> announcers;
  const auto list = read::array(*object, L("list"));
  // A valid object without "list" gives an empty list, while a reply that is not an object gives
  // no list at all. Elements that are not objects are skipped below, so the result can be shorter
  // than the array.
  if (!list) return announcers;
  announcers.reserve(list->size());
  for (const QJsonValue& element : *list) {
    if (auto a = getAnnouncerWithDataSource(element)) announcers.append(std::move(a));
  }
  return announcers;
}

ZQOptionalList<ZQAnnouncer> ZQAnnouncer::getSearchAnnouncerListWithData(const QJsonValue& array) {
  return read::listOfArray<ZQAnnouncer>(array, [](ZQAnnouncer& a, const QJsonObject& o) {
    a.aId = read::int64(o, L("userId"));
    a.setNickName(read::text(o, L("nickName")));
    a.cover = coverOrHeadPic(o);
    a.bookCount = read::int64(o, L("bookCount"));
    a.setDesc(read::text(o, L("desc")));
    a.flag = read::int64(o, L("flag"));
    a.isFollow = read::int64(o, L("isFollow"));
    a.fansCount = read::int64(o, L("followerCount"));
    a.programmeCount = read::int64(o, L("ablumnCount"));
  });
}

// The entity supplies only these four values; flag stays 0, so both role checks answer false for
// the new record.
std::shared_ptr<ZQAnnouncer> ZQAnnouncer::convertToAnnouncerFromEntity(const ZQEntity& entity) {
  auto a = std::make_shared<ZQAnnouncer>();
  a->aId = entity.idAsInt64();
  a->setNickName(entity.et_name);
  a->cover = entity.et_cover;
  a->setDesc(entity.et_desc);
  return a;
}

}  // namespace zq
