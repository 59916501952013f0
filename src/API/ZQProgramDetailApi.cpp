#include "API/ZQProgramDetailApi.h"

#include <QJsonObject>

#include "models/ZQAnnouncer.h"
#include "models/ZQProgramme.h"

namespace zq {

std::shared_ptr<ZQProgramDetailApi> ZQProgramDetailApi::initWithProgramId(qint64 programId) {
  return std::make_shared<ZQProgramDetailApi>(QVariantMap{{QStringLiteral("id"), programId}});
}

bool ZQProgramDetailApi::parseResponseWithJSONObject(const QJsonValue& json) {
  const QJsonObject reply = json.toObject();
  programe = ZQProgramme::getProgrammeDetailWithDataSource(reply.value(QLatin1String("ablumn")));
  if (auto announcer = ZQAnnouncer::getAnnouncerWithDataSource(reply.value(QLatin1String("user")))) {
    announcerIds = QList<qint64>{announcer->aId};
    announcers = ZQList<ZQAnnouncer>{std::move(announcer)};
  }
  return true;
}

}  // namespace zq
