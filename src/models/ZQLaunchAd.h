#pragma once
// An open-screen or banner ad, as far as the routing entities use it: what it opens, its
// action, icon, show window and banner position. The advertising area completes the record.
#include "models/ZQBaseModel.h"

#include <QString>
#include <QVariantMap>
#include <functional>

namespace zq {

class ZQEntity;

class ZQLaunchAd : public ZQBaseModel {
 public:
  QString adName;
  qint64 adAction = 0;         // mapped to the router's entity type
  QString adOpenUrl;
  qint64 openUrlAddParam = 0;  // non-zero: the device identifier is added to adOpenUrl
  QVariantMap openArguDic;     // "imei" names the URL parameter carrying the identifier
  QString adIcon;
  double adShowStartTime = 0;  // milliseconds since 1970
  double adShowEndTime = 0;
  qint64 sort = 0;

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
};

}  // namespace zq
