#pragma once
// One ad: an open-screen ad of the service's own list or of the outside ad partner, a
// banner ad of a store page, or the ad of a mission. Read from and written back to the ad
// dictionary of the service's replies and the ad caches.
#include "models/ZQBaseModel.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace zq {

class ZQEntity;

class ZQLaunchAd : public ZQBaseModel {
 public:
  QString adName = QStringLiteral("");
  qint64 adAction = 0;         // mapped to the router's entity type
  // 3 own open-screen ad, 4 listen-bar banner, 5 category / charge-zone banner, 11 mission
  // ad, 1001 open-screen ad of the outside ad partner.
  qint64 adType = 0;
  QString adOpenUrl = QStringLiteral("");
  qint64 openUrlAddParam = 0;  // 1: the device identifier is added to adOpenUrl
  QVariantMap openArguDic;     // "imei" names the URL parameter carrying the identifier
  QString openArgName = QStringLiteral("");  // "key=value;…", the text openArguDic comes from
  QString adIcon = QStringLiteral("");
  QString adTitle = QStringLiteral("");
  double adShowStartTime = 0;  // milliseconds since 1970
  double adShowEndTime = 0;
  qint64 sort = 0;
  QString adId = QStringLiteral("");
  QStringList showStatisticUrls;
  QVariantMap showArguDic;
  QString showArgName = QStringLiteral("");
  qint64 showUrlAddParam = 0;  // 1: the show URLs receive the device identifier
  QStringList clickStatisticUrls;

  qint64 adStayTime() const { return m_adStayTime; }
  // Seconds on screen; anything above 6 is stored as 6.
  void setAdStayTime(qint64 seconds) { m_adStayTime = seconds > 6 ? 6 : seconds; }

  // The records of an ad list reply ("list"); none when the reply is not a JSON object.
  static std::optional<ZQList<ZQLaunchAd>> getLaunchAdWithData(const QJsonValue& data);
  static std::shared_ptr<ZQLaunchAd> getLaunchAdWithDic(const QJsonObject& dic);
  // The ad dictionary of the record, all seventeen keys present.
  QJsonObject dicFromZQLaunchAd() const;
  // "k=v;k2=v2" → {k: v, k2: v2}; pieces that are not exactly one pair are skipped.
  static QVariantMap parserURLArguFromString(const QString& text);

  // The address with the device identifier added (see the source for the exact form).
  static QString addParamByUrl(const QString& url, const QVariantMap& argu);
  static std::shared_ptr<ZQEntity> convertToEntityFromAd(const std::shared_ptr<ZQLaunchAd>& ad);
  // The banners with the ads whose show window holds the present moment, sorted by et_sort
  // (ads first among equals); the banners unchanged when there are no ads.
  static ZQList<ZQEntity> combineRawBanner(const ZQList<ZQEntity>& banners,
                                           const ZQList<ZQLaunchAd>& ads);
  // The router's entity type for an ad action.
  static qint64 entityTypeForAdAction(qint64 adAction);

  // The device identifier added to ad addresses; the account area registers its device id
  // at start-up (until then the install's vendor identifier stands in).
  static void setDeviceIdentifierProvider(std::function<QString()> provider);

 private:
  qint64 m_adStayTime = 1;
};

}  // namespace zq
