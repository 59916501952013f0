#include "models/ZQUser.h"

#include "models/ReplyReading.h"

#include <mutex>

namespace zq {

namespace {
using L = QLatin1String;
QString userTextOrEmpty(const QString& value) { return value.isNull() ? QStringLiteral("") : value; }

std::mutex g_ratioMutex;
std::function<double()>& ratioProvider() {
  static std::function<double()> provider;
  return provider;
}
}  // namespace

void ZQUser::setCover(const QString& value) { cover = userTextOrEmpty(value); }
void ZQUser::setAddress(const QString& value) { address = userTextOrEmpty(value); }
void ZQUser::setDesrc(const QString& value) { desrc = userTextOrEmpty(value); }

QString ZQUser::genderText() const {
  if (gender == 1) return QStringLiteral("男");
  if (gender == 2) return QStringLiteral("女");
  return QStringLiteral("请选择");
}

void ZQUser::setCoinRatioProvider(std::function<double()> provider) {
  std::lock_guard lock(g_ratioMutex);
  ratioProvider() = std::move(provider);
}

double ZQUser::ratioCoinToRMB() {
  std::function<double()> provider;
  {
    std::lock_guard lock(g_ratioMutex);
    provider = ratioProvider();
  }
  return provider ? provider() : 10.0;
}

double ZQUser::ticketConvertToRMB() const { return double(ticketBalance) / 100.0; }

double ZQUser::ticketConvertToCoin() const { return double(ticketBalance) / 100.0 * ratioCoinToRMB(); }

std::shared_ptr<ZQUser> ZQUser::getUserWithDatasource(const QJsonValue& value) {
  const auto object = read::object(value);
  if (!object) return nullptr;
  const QJsonObject& o = *object;
  auto u = std::make_shared<ZQUser>();
  u->userId = read::int64(o, L("userId"));
  u->account = read::text(o, L("account"));
  u->token = read::text(o, L("token"));
  u->sectionCount = read::int64(o, L("sectionCount"));
  u->nickname = read::text(o, L("nickname"));
  u->phone = read::text(o, L("phone"));
  u->email = read::text(o, L("email"));
  u->state = read::text(o, L("state"));
  u->point = read::int64(o, L("point"));
  u->purchaseTime = read::text(o, L("purchaseTime"));
  u->timeRemaining = read::int64(o, L("timeRemaining"));
  u->feeType = read::int64(o, L("feeType"));
  u->mSectionCount = read::int64(o, L("memberSectionCount"));
  u->grade = read::int64(o, L("grade"));
  u->coin = read::real(o, L("fcoin"));
  u->setDesrc(read::text(o, L("description")));
  u->setCover(read::text(o, L("cover")));
  u->isV = read::int64(o, L("isV"));
  u->gender = read::int64(o, L("sex"));
  u->setAddress(read::text(o, L("address")));
  u->areaIds = read::text(o, L("areaIds"));
  u->birthday = read::text(o, L("birthday"));
  u->userState = read::int64(o, L("userState"));
  u->receiveLetter = u->isTrueOfUserStateType(kStateReceiveLetter) ? 1 : 0;
  u->isFollowLogin = read::int64(o, L("isFollowLogin"));
  u->isFollow = read::int64(o, L("isFollow"));
  u->isShowGuide = read::int64(o, L("showGuide"));
  u->attentionCount = read::int64(o, L("attentionCount"));
  u->fansCount = read::int64(o, L("fansCount"));
  u->collectionCount = read::int64(o, L("collectFolderCount"));
  u->albumCount = read::int64(o, L("ablumnCount"));
  u->bbCount = quint64(read::int64(o, L("bbCount")));
  u->ticketBalance = quint64(read::int64(o, L("ticketBalance")));
  return u;
}

}  // namespace zq
