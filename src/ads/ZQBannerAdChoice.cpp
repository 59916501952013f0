/*
 * Reads the networks and weights from the online parameters, decides whether a banner may show and
 * draws a network by weight. readConfig fills the state that mayShow and drawNetwork work from;
 * before it has run there are no networks and a draw gives none. drawNetwork does not consult
 * mayShow, so a caller has to ask both.
 */
#include "ads/ZQBannerAdChoice.h"

#include "API/ZQNetManager.h"
#include "account/ZQUserManager.h"
#include "app/ZQOnlineParams.h"
#include "app/ZQTools.h"
#include "base/JSONParser.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/UserDefaults.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

namespace zq {

namespace {

QString bannerOnlineText(const char* key) {
  return ZQOnlineParams::value(QString::fromLatin1(key)).value_or(QString());
}

// Accepts a number or its text, so 30 and " 30 " both give 30; anything else counts as 0.
double bannerNumberOf(const QJsonValue& value) {
  if (value.isString()) return value.toString().trimmed().toDouble();
  return value.toDouble(0);
}

}  // namespace

ZQBannerAdChoice& ZQBannerAdChoice::shared() {
  static ZQBannerAdChoice* choice = new ZQBannerAdChoice;
  return *choice;
}

void ZQBannerAdChoice::reset() { *this = ZQBannerAdChoice(); }

int compareVersionTexts(const QString& a, const QString& b) {
  // An empty text splits into one empty part, which is no number and sorts as text before "2", so
  // an entry without a version loses to a numbered one.
  const QStringList left = a.split(QLatin1Char('.'));
  const QStringList right = b.split(QLatin1Char('.'));
  for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
    // A missing part sorts before any present one ("2.1" < "2.1.0").
    if (i >= left.size()) return -1;
    if (i >= right.size()) return 1;
    bool leftNumber = false, rightNumber = false;
    const qulonglong l = left[i].toULongLong(&leftNumber);
    const qulonglong r = right[i].toULongLong(&rightNumber);
    if (leftNumber && rightNumber) {
      if (l != r) return l < r ? -1 : 1;
      continue;
    }
    const int text = QString::compare(left[i], right[i]);
    if (text != 0) return text;
  }
  return 0;
}

void ZQBannerAdChoice::readConfig() {
  const QString text = bannerOnlineText("Ads_switch_config");
  // These two are set before the configuration is checked, so they change even when it is
  // unreadable. A missing switch reads as 0, which bars banners off Wi-Fi.
  m_adFreePeriod = bannerOnlineText("Ads_FreeTime").trimmed().toDouble();
  m_cellularSwitch = bannerOnlineText("WWAN_Ad_Switch").trimmed().toInt();
  if (text.isEmpty()) return;
  const auto parsed = JSONObject(text);
  if (!parsed.value || !parsed.value->isObject()) return;
  const QJsonObject object = parsed.value->toObject();
  if (!object.contains(QLatin1String("status"))) return;
  const std::optional<QJsonValue> confs = configOfRunningVersion(object.value(QLatin1String("list")));
  // Past this point the old networks are gone, so a configuration with "status" but no usable list
  // leaves none.
  m_weightKeys.clear();
  m_weights.clear();
  if (!confs || !confs->isArray()) return;
  for (const QJsonValue& element : confs->toArray()) {
    // An entry without a name ends the reading; the pairs before it stay.
    const QJsonValue name = element.toObject().value(QLatin1String("name"));
    if (!element.isObject() || !name.isString()) return;
    m_weightKeys << name.toString();
    m_weights.push_back(bannerNumberOf(element.toObject().value(QLatin1String("weight"))));
  }
}

std::optional<QJsonValue> ZQBannerAdChoice::configOfRunningVersion(const QJsonValue& list) {
  if (!list.isArray()) return std::nullopt;
  const QString current = ZQTools::getBundleShortVersionString();
  std::optional<QString> best;
  std::optional<QJsonValue> result;
  for (const QJsonValue& element : list.toArray()) {
    if (!element.isObject()) continue;
    const QJsonObject entry = element.toObject();
    const QString version = entry.value(QLatin1String("appversion")).toString();
    const qint64 type = static_cast<qint64>(bannerNumberOf(entry.value(QLatin1String("adstype"))));
    if (version == current && type == 0) return entry.value(QLatin1String("confs"));
    // Without an exact match the entry with the highest version wins, whatever its "adstype" and
    // even if it is newer than the running one; of equal versions the first stays.
    if (!best || compareVersionTexts(*best, version) < 0) {
      best = version;
      result = entry.value(QLatin1String("confs"));
    }
  }
  return result;
}

bool ZQBannerAdChoice::mayShow() const {
  if (!ZQNetManager::networkIsAvailable()) return false;
  if (ZQNetManager::getNetworkStatus() != ZQNetworkWiFi && m_cellularSwitch == 0) return false;
  const QDateTime installed = UserDefaults::standard().dateForKey(QStringLiteral("InstallDate"));
  if (!installed.isValid()) return false;
  // The distance in seconds without its sign, so a clock set back before the installation still
  // gives a positive age.
  const double age = std::abs(installed.msecsTo(Clock::current()->now()) / 1000.0);
  if (age < m_adFreePeriod) return false;
  const auto user = ZQUserManager::shareUserManager().activeUser();
  return !(user && user->isVipMember());
}

std::optional<QString> ZQBannerAdChoice::drawNetwork() const {
  const quint32 draw = Random::next32() % 100;
  double sum = 0;
  for (size_t i = 0; i < m_weights.size() && i < static_cast<size_t>(m_weightKeys.size()); ++i) {
    // With weights 30 and 50 a draw of 0 to 29 takes the first, 30 to 79 the second, and 80 to 99
    // none.
    sum += m_weights[i];
    if (draw < sum) return m_weightKeys[static_cast<qsizetype>(i)];
  }
  return std::nullopt;
}

}  // namespace zq
