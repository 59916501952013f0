#pragma once
// The entities the service puts beside a given one (the reading screen asks it for the
// book being read: type 19, size 8), its parser, and one related entity.
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <memory>

#include "reader/framework/network/ZQRBaseParser.h"
#include "reader/framework/network/ZQRRequest.h"

namespace zq {

class ZQRRelationRecommendEntity : public ZQRModel {
 public:
  qint64 enetityId = 0;  // "id"
  qint64 type = 0;
  qint64 playCount = 0;  // "play"
  QString cover;
  QString name;
  QString announcer;

  void setPropertyValueFromDict(const QJsonObject& dict) override;
};

using ZQRRelationRecommendEntityPtr = std::shared_ptr<ZQRRelationRecommendEntity>;

class ZQREntityRelationRecommendApi : public ZQRRequest {
 public:
  static std::shared_ptr<ZQREntityRelationRecommendApi> initWithTpye(qint64 type, qint64 entityId, qint64 size);
  qint64 type = 0;
  qint64 entityId = 0;
  qint64 size = 0;
  QString roughUrl() const override { return QStringLiteral("/zzharu/bookclient/getRecommendByEntity.action"); }
  std::optional<QVariantMap> roughArgument() const override;
};

// Accepts any reply that carries a "list" (its status is not read here): `datas` holds
// one ZQRRelationRecommendEntityPtr per element.
class ZQREntityRelationRecommendParser : public ZQRBaseParser {
 public:
  bool parseWithAPI(const ZQRRequest& api) override;
  bool parseWithJSONObject(const QJsonValue& reply) override;
};

}  // namespace zq

Q_DECLARE_METATYPE(zq::ZQRRelationRecommendEntityPtr)
