/*
 * Reads ad dictionaries into records, writes them back under the same keys and turns ads into
 * entities the router can open. A reply passes through getLaunchAdWithData to getLaunchAdWithDic.
 * combineRawBanner later picks the ads that are current, converts them with convertToEntityFromAd
 * and sorts them in among the banners. The conversion maps the action code and may add the device
 * identifier to the address. That identifier comes from one provider shared by the whole process,
 * so an address built before the provider is registered carries the vendor identifier instead.
 */
#include "models/ZQLaunchAd.h"

#include "models/ReplyReading.h"
#include "models/ZQEntity.h"
#include "platform/foundation/Device.h"

#include <algorithm>
#include <mutex>

namespace zq {

namespace {
std::mutex g_providerMutex;
// Created on first use, so it can be registered from any start-up code without depending on the
// order in which statics are built. The reference leads to shared state: hold g_providerMutex
// while reading or assigning it.
std::function<QString()>& identifierProvider() {
  static std::function<QString()> provider;
  return provider;
}

QString deviceIdentifier() {
  std::function<QString()> provider;
  {
    // The provider is copied under the lock and called after its release. The mutex is not
    // recursive, so a provider that registered another one while the lock was held would deadlock,
    // and a slow one would block other threads.
    std::lock_guard lock(g_providerMutex);
    provider = identifierProvider();
  }
  return provider ? provider() : Device::identifierForVendor();
}
}  // namespace

void ZQLaunchAd::setDeviceIdentifierProvider(std::function<QString()> provider) {
  std::lock_guard lock(g_providerMutex);
  identifierProvider() = std::move(provider);
}

QString ZQLaunchAd::addParamByUrl(const QString& url, const QVariantMap& argu) {
  if (url.isEmpty()) return QStringLiteral("");
  const QString identifier = deviceIdentifier();
  // An address ending in "=" already names its parameter, so the identifier is simply appended and
  // argu is not consulted: "page?d=" becomes "page?d=ID".
  if (url.endsWith(u'=')) return url + identifier;
  QString joined;
  const auto imei = argu.constFind(QStringLiteral("imei"));
  // The value stored under "imei" is the parameter's name, not its content. With imei → idfa,
  // "page" becomes "page?idfa=ID" and "page?a=1" becomes "page?a=1&idfa=ID".
  if (imei != argu.constEnd()) joined = imei->toString() + u'=' + identifier;
  return url + (url.contains(u'?') ? u'&' : u'?') + joined;
}

QVariantMap ZQLaunchAd::parserURLArguFromString(const QString& text) {
  QVariantMap result;
  if (text.isEmpty()) return result;
  for (const QString& piece : text.split(u';')) {
    const QStringList pair = piece.split(u'=');
    // "a=" is kept with an empty value, while "a=b=c" splits into three and is skipped. When a key
    // occurs twice, the later value replaces the earlier one.
    if (pair.size() == 2) result.insert(pair[0], pair[1]);
  }
  return result;
}

namespace {

QLatin1String launchAdL(const char* key) { return QLatin1String(key); }

// A single text becomes a one-element list; a list keeps its texts; anything else is empty.
QStringList urlList(const QJsonValue& value) {
  if (value.isString()) return {value.toString()};
  QStringList out;
  if (value.isArray()) {
    for (const QJsonValue& element : value.toArray()) {
      // Elements that are not texts are left out; the others keep their order.
      if (element.isString()) out << element.toString();
    }
  }
  return out;
}

// The argument text of a flag set to 1: the value sent, or "imei=idfa" when it is absent or
// empty; the dictionary is parsed from the value as sent.
void readArguments(const QJsonValue& value, QString* name, QVariantMap* dic) {
  const QString sent = value.isString() ? value.toString() : QString();
  *name = sent.isEmpty() ? QStringLiteral("imei=idfa") : sent;
  *dic = ZQLaunchAd::parserURLArguFromString(sent);
}

QJsonArray jsonList(const QStringList& list) {
  QJsonArray out;
  for (const QString& url : list) out.append(url);
  return out;
}

}  // namespace

std::shared_ptr<ZQLaunchAd> ZQLaunchAd::getLaunchAdWithDic(const QJsonObject& dic) {
  auto ad = std::make_shared<ZQLaunchAd>();
  ad->adId = read::textOrNumber(dic, launchAdL("id"));
  ad->adName = read::text(dic, launchAdL("name"));
  ad->adAction = read::int64(dic, launchAdL("action"));
  ad->adOpenUrl = read::text(dic, launchAdL("url"));
  ad->adIcon = read::text(dic, launchAdL("icon"));
  ad->adTitle = read::text(dic, launchAdL("text"));
  ad->adShowStartTime = read::real(dic, launchAdL("startTime"));
  ad->adShowEndTime = read::real(dic, launchAdL("endTime"));
  // Goes through the setter so that its upper limit holds for replies too: a showTime of 10 is
  // stored as 6.
  ad->setAdStayTime(read::int64(dic, launchAdL("showTime")));
  ad->showStatisticUrls = urlList(dic.value(launchAdL("viewNotify")));
  ad->showUrlAddParam = read::int64(dic, launchAdL("viewParam"));
  // The argument text and dictionary are filled only when the flag is exactly 1; otherwise both
  // keep their empty defaults.
  if (ad->showUrlAddParam == 1) readArguments(dic.value(launchAdL("viewName")), &ad->showArgName, &ad->showArguDic);
  ad->openUrlAddParam = read::int64(dic, launchAdL("clickParam"));
  if (ad->openUrlAddParam == 1) readArguments(dic.value(launchAdL("clickName")), &ad->openArgName, &ad->openArguDic);
  ad->clickStatisticUrls = urlList(dic.value(launchAdL("clickUrl")));
  if (dic.contains(launchAdL("type"))) ad->adType = read::int64(dic, launchAdL("type"));
  ad->sort = read::int64(dic, launchAdL("sort"));
  return ad;
}

std::optional<ZQList<ZQLaunchAd>> ZQLaunchAd::getLaunchAdWithData(const QJsonValue& data) {
  if (!data.isObject()) return std::nullopt;
  ZQList<ZQLaunchAd> ads;
  const auto list = read::array(data.toObject(), launchAdL("list"));
  // An object without a readable list gives an empty list, which callers can tell from the nullopt
  // of a reply that is no object at all.
  if (!list) return ads;
  for (const QJsonValue& element : *list) {
    // Elements that are not ad dictionaries are skipped.
    if (element.isObject()) ads.append(getLaunchAdWithDic(element.toObject()));
  }
  return ads;
}

QJsonObject ZQLaunchAd::dicFromZQLaunchAd() const {
  // A text that was never set is written as the empty text, so every key is present.
  const auto text = [](const QString& value) { return value.isNull() ? QStringLiteral("") : value; };
  // The keys must stay the same as in getLaunchAdWithDic, which reads this form back. The parsed
  // argument dictionaries are not written, only their texts. The stay time goes out as limited,
  // not as first received.
  return QJsonObject{
      {launchAdL("id"), text(adId)},
      {launchAdL("name"), text(adName)},
      {launchAdL("action"), adAction},
      {launchAdL("url"), text(adOpenUrl)},
      {launchAdL("icon"), text(adIcon)},
      {launchAdL("text"), text(adTitle)},
      {launchAdL("startTime"), adShowStartTime},
      {launchAdL("endTime"), adShowEndTime},
      {launchAdL("showTime"), m_adStayTime},
      {launchAdL("viewNotify"), jsonList(showStatisticUrls)},
      {launchAdL("viewParam"), showUrlAddParam},
      {launchAdL("viewName"), text(showArgName)},
      {launchAdL("clickParam"), openUrlAddParam},
      {launchAdL("clickName"), text(openArgName)},
      {launchAdL("clickUrl"), jsonList(clickStatisticUrls)},
      {launchAdL("type"), adType},
      {launchAdL("sort"), sort},
  };
}

qint64 ZQLaunchAd::entityTypeForAdAction(qint64 adAction) {
  // Actions and router types are separate code sets that agree only in places: 3 stays 3 (a
  // topic), but 7 becomes 1 (a web page) and 13 becomes 2 (a programme). The results are
  // ZQRouteType values, so a new action needs a case here or it opens as an outside link.
  switch (adAction) {
    case 0: return 0;
    case 3: return 3;
    case 4: return 4;
    case 5: return 5;
    case 6: return 6;
    case 7: return 1;
    case 8: return 8;
    case 9: return 9;
    case 12: return 12;
    case 13: return 2;
    case 14: return 21;
    case 15: return 19;
    case 16: return 23;
    case 17: return 22;
    case 18: return 31;
    case 19: return 34;
    case 20: return 35;
    case 21: return 44;
    case 22: return 45;
    case 23: return 46;
    case 24: return 27;
    default: return 7;  // outside link (actions 1, 2, 10, 11 and every unknown one)
  }
}

std::shared_ptr<ZQEntity> ZQLaunchAd::convertToEntityFromAd(const std::shared_ptr<ZQLaunchAd>& ad) {
  auto entity = std::make_shared<ZQEntity>();
  // A null ad gives a blank entity rather than a null pointer.
  if (!ad) return entity;
  entity->setEt_id(ad->openUrlAddParam != 0 ? addParamByUrl(ad->adOpenUrl, ad->openArguDic)
                                             : ad->adOpenUrl);
  entity->setEt_name(ad->adName);
  entity->setEt_cover(ad->adIcon);
  entity->et_sort = ad->sort;
  entity->et_type = entityTypeForAdAction(ad->adAction);
  // The entity shares ownership of its ad, and combineRawBanner recognises ads among the banners
  // by this pointer.
  entity->et_attatchAd = ad;
  return entity;
}

ZQList<ZQEntity> ZQLaunchAd::combineRawBanner(const ZQList<ZQEntity>& banners,
                                              const ZQList<ZQLaunchAd>& ads) {
  if (ads.isEmpty()) return banners;
  ZQList<ZQEntity> result = banners;
  // The show window is in milliseconds, so the clock's seconds are scaled to match.
  const double nowMs = read::nowSeconds() * 1000.0;
  for (const auto& ad : ads) {
    if (!ad) continue;
    // Both ends of the window count as inside. An ad whose end time stayed 0 is left out, since
    // that moment is long past.
    if (ad->adShowStartTime > nowMs || ad->adShowEndTime < nowMs) continue;
    result.append(convertToEntityFromAd(ad));
  }
  // The sort must be stable so that banners with equal et_sort keep the order they came in.
  // Banners A (1) and B (2) with an ad X (2) give A, X, B.
  std::stable_sort(result.begin(), result.end(),
                   [](const std::shared_ptr<ZQEntity>& a, const std::shared_ptr<ZQEntity>& b) {
                     // Null entries go last. Two nulls compare as equal, which keeps the ordering
                     // consistent, as the sort requires.
                     if (!a || !b) return bool(a) && !b;
                     if (a->et_sort != b->et_sort) return a->et_sort < b->et_sort;
                     return a->et_attatchAd != nullptr && b->et_attatchAd == nullptr;
                   });
  return result;
}

}  // namespace zq
