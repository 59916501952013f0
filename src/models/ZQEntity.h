#pragma once
// The item every list row, banner, recommendation, ad slot and app link hands to the router:
// what to open (et_id), its title, description, cover, banner position and the router's
// entity type code.
#include "models/ZQBaseModel.h"

#include <QJsonValue>
#include <QString>

namespace zq {

class ZQLaunchAd;

class ZQEntity : public ZQBaseModel {
 public:
  QString et_id;     // an id as text, or a URL for web pages and outside links
  QString et_name;
  QString et_desc;
  QString et_cover;
  qint64 et_sort = 0;
  qint64 et_type = 0;
  std::shared_ptr<ZQLaunchAd> et_attatchAd;  // the ad the entity was made from
  QString et_umCountName;                    // where the entity was shown (analytics label)

  // Any JSON value: a string is stored, anything else stores absent (et_id) or "".
  void setEt_id(const QJsonValue& value);
  void setEt_name(const QJsonValue& value);
  void setEt_desc(const QJsonValue& value);
  void setEt_cover(const QJsonValue& value);
  // The same for a text that may be absent (a null QString).
  void setEt_id(const QString& value) { et_id = value; }
  void setEt_name(const QString& value);
  void setEt_desc(const QString& value);
  void setEt_cover(const QString& value);

  // et_id read as a 64-bit integer: its leading digits; 0 when absent or not numeric.
  qint64 idAsInt64() const;

  static ZQList<ZQEntity> parseDataFromRecommendBanner(const QJsonValue& reply);
  static ZQList<ZQEntity> parseDataFromPerDayRecommend(const QJsonValue& reply);
  static ZQList<ZQEntity> parseDataFromTopicRecommend(const QJsonValue& reply);
};

}  // namespace zq
