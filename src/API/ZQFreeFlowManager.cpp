#include "API/ZQFreeFlowManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QUrl>
#include <cstdlib>
#include <limits>
#include <mutex>

#include "API/ZQBaseUrlManager.h"
#include "API/ZQFreeFlowApis.h"
#include "API/ZQNetManager.h"
#include "API/ZQProxyManager.h"
#include "base/DeviceAddition.h"
#include "base/InternalNullExtention.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkInfo.h"

namespace zq {

Q_LOGGING_CATEGORY(lcFreeFlow, "zq.api.freeflow")

namespace {

// A stored order is a few hundred bytes; anything far larger is not ours.
constexpr qint64 kMaxOrderFileSize = 64 * 1024;
// Return links are short; a longer one is refused whole.
constexpr qsizetype kMaxReturnLinkLength = 16 * 1024;
constexpr qsizetype kMaxPhoneLength = 20;
constexpr qsizetype kMaxTokenLength = 512;
constexpr qint64 kOneDaySeconds = 86400;

std::mutex g_hookMutex;
std::function<void()>& convertPlayItemHook() {
  static std::function<void()> hook;
  return hook;
}

QString key(const char* name) { return QString::fromLatin1(name); }

// A phone number as the carrier gives it: digits, possibly masked with "*", possibly with
// a leading "+". Anything else (control characters, huge values) is not stored.
bool isUsablePhoneNumber(const QString& phone) {
  if (phone.isEmpty() || phone.size() > kMaxPhoneLength) return false;
  for (qsizetype i = 0; i < phone.size(); ++i) {
    const QChar c = phone[i];
    if (c.isDigit() && c.unicode() < 0x80) continue;
    if (c == QLatin1Char('*') || (c == QLatin1Char('+') && i == 0)) continue;
    return false;
  }
  return true;
}

// A carrier token: printable ASCII without spaces, of a sane length.
bool isUsableToken(const QString& token) {
  if (token.isEmpty() || token.size() > kMaxTokenLength) return false;
  for (const QChar c : token) {
    if (c.unicode() <= 0x20 || c.unicode() >= 0x7f) return false;
  }
  return true;
}

}  // namespace

// ---- the return link --------------------------------------------------------------------

void ZQFFOrderResult::parseWithUrl(const QString& url) {
  if (url.size() > kMaxReturnLinkLength) return;
  const qsizetype mark = url.indexOf(QLatin1Char('?'));
  if (mark < 0) return;
  QStringView query = QStringView(url).mid(mark + 1);
  if (const qsizetype hash = query.indexOf(QLatin1Char('#')); hash >= 0) query = query.left(hash);
  // Split first, decode each key and value after: an escaped "&" or "=" stays inside its value.
  for (const QStringView piece : query.split(u'&')) {
    const auto parts = piece.split(u'=');
    if (parts.size() < 2) continue;
    const QString name = QUrl::fromPercentEncoding(parts[0].toUtf8());
    const QString value = QUrl::fromPercentEncoding(parts[1].toUtf8());
    bool ok = false;
    if (name == QLatin1String("access_token")) {
      token = isUsableToken(value) ? value : QString();
    } else if (name == QLatin1String("imsi")) {
      imsi = isUsablePhoneNumber(value) ? value : QString();
    } else if (name == QLatin1String("state")) {
      const qint64 v = value.toLongLong(&ok);
      result = ok ? v : 0;
    } else if (name == QLatin1String("trialState")) {
      const qint64 v = value.toLongLong(&ok);
      result = ok ? (v == 2 ? 1 : v) : 0;
    } else if (name == QLatin1String("phone")) {
      phoneNum = isUsablePhoneNumber(value) ? value : QString();
    }
  }
}

// ---- the stored order ---------------------------------------------------------------------

QString ZQFFOrderStore::filePath() { return QDir(Paths::documents()).filePath(QStringLiteral("LocalOrder")); }

bool ZQFFOrderStore::saveWithLocalOrder(const ZQFreeFlowOrder& order) {
  const QString path = filePath();
  QDir().mkpath(QFileInfo(path).absolutePath());
  QJsonObject mobileInfo;
  if (order.mobileInfo) mobileInfo.insert(QStringLiteral("phoneNumber"), order.mobileInfo->phoneNumber);
  const QJsonObject object{{QStringLiteral("authToken"), order.authToken}, {QStringLiteral("mobileInfo"), mobileInfo}};
  // Owner-only from the first byte: the file holds the token.
  if (!files::atomicWrite(path, QJsonDocument(object).toJson(QJsonDocument::Compact), true)) {
    qCWarning(lcFreeFlow) << "free flow: cannot write the order file";
    return false;
  }
  return true;
}

std::shared_ptr<ZQFreeFlowOrder> ZQFFOrderStore::readLoackOrder() {
  QFile file(filePath());
  if (!file.exists() || file.size() > kMaxOrderFileSize || !file.open(QIODevice::ReadOnly)) return nullptr;
  const QJsonDocument document = QJsonDocument::fromJson(file.read(kMaxOrderFileSize));
  if (!document.isObject()) return nullptr;
  const QJsonObject object = document.object();
  const QJsonValue token = object.value(QStringLiteral("authToken"));
  const QJsonValue info = object.value(QStringLiteral("mobileInfo"));
  if (!token.isString() || !isUsableToken(token.toString())) return nullptr;
  auto order = std::make_shared<ZQFreeFlowOrder>();
  order->authToken = token.toString();
  if (info.isObject()) {
    const QJsonValue phone = info.toObject().value(QStringLiteral("phoneNumber"));
    if (phone.isString() && !phone.toString().isEmpty()) {
      if (!isUsablePhoneNumber(phone.toString())) return nullptr;
      order->mobileInfo = std::make_shared<ZQMobileInfo>(ZQMobileInfo{phone.toString()});
    }
  }
  return order;
}

void ZQFFOrderStore::removeLoacalOrder() { QFile::remove(filePath()); }

// ---- the manager --------------------------------------------------------------------------

ZQFreeFlowManager::ZQFreeFlowManager() {
  m_localOrder = ZQFFOrderStore::readLoackOrder();
  registerNotification();
}

ZQFreeFlowManager& ZQFreeFlowManager::shareManager() {
  static ZQFreeFlowManager* manager = new ZQFreeFlowManager();  // lives for the process
  return *manager;
}

void ZQFreeFlowManager::setConvertPlayItemHook(std::function<void()> hook) {
  std::lock_guard lock(g_hookMutex);
  convertPlayItemHook() = std::move(hook);
}

void ZQFreeFlowManager::registerNotification() {
  auto& center = NotificationCenter::defaultCenter();
  center.addObserver(this, key(kApplicationWillEnterForegroundNotification), nullptr,
                     [this](const Notification& n) { applicationWillEnterForeground(n); });
  center.addObserver(this, key(kReachabilityChangedNotification), nullptr,
                     [this](const Notification& n) { networkDidChange(n); });
  center.addObserver(this, key(kZQSIMCardChangedNotification), nullptr,
                     [this](const Notification& n) { changeCard(n); });
}

void ZQFreeFlowManager::reset() {
  m_localOrder = ZQFFOrderStore::readLoackOrder();
  m_currentMobileInfo.reset();
  m_authToken.clear();
  m_unikey.clear();
  m_currentPhoneState = 0;
  m_checkRunning = false;
}

void ZQFreeFlowManager::applicationWillEnterForeground(const Notification&) {
  handleFreeFlowIgnoreExpire(false, nullptr);
}

void ZQFreeFlowManager::networkDidChange(const Notification&) {
  handleFreeFlowIgnoreExpire(false, [] {
    if (!ZQProxyManager::shareManager().isProxyOn() || ZQNetManager::getNetworkStatus() != ZQNetworkMobile) return;
    std::function<void()> hook;
    {
      std::lock_guard lock(g_hookMutex);
      hook = convertPlayItemHook();
    }
    if (hook) hook();
  });
}

void ZQFreeFlowManager::changeCard(const Notification&) { handleFreeFlowIgnoreExpire(true, nullptr); }

void ZQFreeFlowManager::finishCheck(const Completion& completion) {
  m_checkRunning = false;
  if (completion) completion();
}

void ZQFreeFlowManager::handleFreeFlowIgnoreExpire(bool ignoreExpire, Completion completion) {
  if (m_checkRunning) return;
  m_checkRunning = true;

  const int status = ZQNetManager::getNetworkStatus();
  if (ZQNetManager::shareManager().currentCarrierType() != ZQCarrierChinaUnicom || status == ZQNetworkNone ||
      status == ZQNetworkWiFi) {
    setupFreeFlowProxy(false);
    finishCheck(completion);
    return;
  }
  auto& defaults = UserDefaults::standard();
  if (defaults.boolForKey(key(kCloseFreeFlowKey))) {
    setupFreeFlowProxy(false);
    finishCheck(completion);
    return;
  }
  const QDateTime last = defaults.dateForKey(key(kLastRequestPhoneNumKey));
  if (!ignoreExpire && last.isValid() &&
      std::abs(last.secsTo(Clock::current()->now())) <= kOneDaySeconds) {
    setupFreeFlowByLocalOrder();
    finishCheck(completion);
    return;
  }

  requestMobileInfoWithSuccess(
      [this, completion] {
        requestOrderWithToken(
            m_authToken,
            [this, completion] {
              UserDefaults::standard().setDate(Clock::current()->now(), key(kLastRequestPhoneNumKey));
              if (m_currentPhoneState == 1) {
                replaceLocalOrder();
                setupFreeFlowProxy(true);
              } else {
                if (m_localOrder) removeLocalOrder();
                setupFreeFlowProxy(false);
              }
              finishCheck(completion);
            },
            [this, completion](const ZQErrorPtr&) {
              if (m_localOrder) {
                replaceLocalOrder();
                setupFreeFlowProxy(true);
              } else {
                setupFreeFlowProxy(false);
              }
              finishCheck(completion);
            });
      },
      [this, completion](const ZQErrorPtr&) {
        if (!m_localOrder) {
          setupFreeFlowProxy(false);
          finishCheck(completion);
          return;
        }
        requestOrderWithToken(
            m_localOrder->authToken,
            [this, completion] {
              if (m_currentPhoneState == 1) {
                setupFreeFlowProxy(true);
              } else {
                removeLocalOrder();
                setupFreeFlowProxy(false);
              }
              finishCheck(completion);
            },
            [this, completion](const ZQErrorPtr&) {
              setupFreeFlowProxy(true);
              finishCheck(completion);
            });
      });
}

void ZQFreeFlowManager::requestMobileInfoWithSuccess(Completion success, Failure failure) {
  if (!m_unikey.isEmpty()) {
    requestPhoneNumberAndTokenWithSuccess(std::move(success), std::move(failure));
    return;
  }
  auto api = std::make_shared<ZQFFGetUnikeyApi>();
  api->startWithFreeFlowSuccess(
      [this, success, failure](ZQRequest& done) {
        const QString unikey = static_cast<ZQFFGetUnikeyApi&>(done).unikey;
        if (!isUsableToken(unikey)) {
          // A reply without a usable key cannot start the token request.
          if (failure) failure(ZQError::errorWithFreeFlowRequest(done.responseJSONObject()));
          return;
        }
        m_unikey = unikey;
        requestPhoneNumberAndTokenWithSuccess(success, failure);
      },
      [failure](ZQRequest& done) {
        if (failure) failure(done.error());
      });
}

void ZQFreeFlowManager::requestPhoneNumberAndTokenWithSuccess(Completion success, Failure failure) {
  auto api = ZQFFGetAuthTokenApi::initWithUnikey(m_unikey);
  api->startWithFreeFlowSuccess(
      [this, success, failure](ZQRequest& done) {
        const auto& reply = static_cast<ZQFFGetAuthTokenApi&>(done);
        // No usable token (or a number that cannot be one) is a failed token flow: an order
        // is never made of it.
        if (!isUsableToken(reply.token) || (!reply.callNumber.isEmpty() && !isUsablePhoneNumber(reply.callNumber))) {
          m_currentMobileInfo.reset();
          if (failure) failure(ZQError::errorWithFreeFlowRequest(done.responseJSONObject()));
          return;
        }
        m_currentMobileInfo = std::make_shared<ZQMobileInfo>(ZQMobileInfo{reply.callNumber});
        m_authToken = reply.token;
        const QString number = reply.callNumber;
        if (success) success();
        // A masked number is the current info but is not kept on the server.
        if (!number.isEmpty() && !number.contains(QLatin1Char('*'))) {
          auto save = ZQFFSaveTokenApi::initWithAccessToken(m_authToken, number);
          save->startWithParsedCompletionBlockWithSuccess(nullptr, nullptr);
        }
      },
      [this, failure](ZQRequest& done) {
        m_currentMobileInfo.reset();
        if (failure) failure(done.error());
      });
}

void ZQFreeFlowManager::requestOrderWithToken(const QString& token, Completion success, Failure failure) {
  auto api = ZQFFQueryProductApi::initWithAccessToken(token);
  api->startWithParsedCompletionBlockWithSuccess(
      [this, success](ZQRequest& done) {
        m_currentPhoneState = static_cast<ZQFFQueryProductApi&>(done).state;
        if (success) success();
      },
      [failure](ZQRequest& done) {
        if (failure) failure(done.error());
      });
}

void ZQFreeFlowManager::setupFreeFlowProxy(bool on) {
  if (!on) {
    ZQProxyManager::shareManager().setProxyOn(false);
    return;
  }
  if (ZQNetManager::getNetworkStatus() == ZQNetworkMobile &&
      ZQNetManager::shareManager().currentCarrierType() == ZQCarrierChinaUnicom) {
    ZQProxyManager::shareManager().setProxyOn(true);
  }
}

void ZQFreeFlowManager::setupFreeFlowByLocalOrder() { setupFreeFlowProxy(m_localOrder != nullptr); }

void ZQFreeFlowManager::replaceLocalOrder() {
  auto order = std::make_shared<ZQFreeFlowOrder>();
  order->authToken = m_authToken;
  if (m_currentMobileInfo) order->mobileInfo = std::make_shared<ZQMobileInfo>(*m_currentMobileInfo);
  ZQFFOrderStore::saveWithLocalOrder(*order);
  m_localOrder = std::move(order);
}

void ZQFreeFlowManager::removeLocalOrder() {
  ZQFFOrderStore::removeLoacalOrder();
  m_localOrder.reset();
}

void ZQFreeFlowManager::saveLocalWithOrderResult(const ZQFFOrderResult& result) {
  auto order = std::make_shared<ZQFreeFlowOrder>();
  order->authToken = result.token;
  order->mobileInfo = std::make_shared<ZQMobileInfo>(ZQMobileInfo{result.phoneNum});
  ZQFFOrderStore::saveWithLocalOrder(*order);
  m_localOrder = std::move(order);
}

// ---- the order page -----------------------------------------------------------------------

QString ZQFreeFlowManager::wapEntranceUrlWithToken(const QString& token,
                                                   const std::shared_ptr<ZQMobileInfo>& mobileInfo) const {
  QString url = Config::value(QStringLiteral("host.mobileWeb")) + QLatin1String("/freeflow");
  url += QLatin1Char('?');
  url += QStringLiteral("os=%1&").arg(QStringLiteral("IOS%1").arg(double(Device::systemVersionFloat()), 0, 'f', 1));
  url += QStringLiteral("app_version=%1&").arg(Bundle::info().shortVersion);
  url += QStringLiteral("token=%1&").arg(UserDefaults::standard().stringForKey(QStringLiteral("token")));
  url += QStringLiteral("phoneType=%1&").arg(machineModelName());
  url += QStringLiteral("netType=%1&").arg(ZQNetManager::getNetworkDetailStatus());
  url += QLatin1String("source=header-footer-search&");
  if (!token.isEmpty() || mobileInfo) {
    url += QStringLiteral("access_token=%1&").arg(token);
    url += QStringLiteral("phone=%1&").arg(mobileInfo ? mobileInfo->phoneNumber : QString());
  }
  return url;
}

void ZQFreeFlowManager::handleOrderWithCompletion(UrlCompletion completion) {
  const auto fromStoredOrder = [this, completion] {
    if (!completion) return;
    if (m_localOrder) {
      completion(wapEntranceUrlWithToken(m_localOrder->authToken, m_localOrder->mobileInfo));
    } else {
      completion(wapEntranceUrlWithToken(QString(), nullptr));
    }
  };
  const int status = ZQNetManager::getNetworkStatus();
  if (status == ZQNetworkNone || status == ZQNetworkWiFi) {
    fromStoredOrder();
    return;
  }
  requestMobileInfoWithSuccess(
      [this, completion] {
        const QString current = m_currentMobileInfo ? m_currentMobileInfo->phoneNumber : QString();
        if (m_localOrder) {
          const QString stored = m_localOrder->mobileInfo ? m_localOrder->mobileInfo->phoneNumber : QString();
          if (stored != current) removeLocalOrder();
        }
        if (completion) completion(wapEntranceUrlWithToken(m_authToken, m_currentMobileInfo));
      },
      [fromStoredOrder](const ZQErrorPtr&) { fromStoredOrder(); });
}

void ZQFreeFlowManager::handleReceiveOrderFinishNotificationWithUrl(const QString& url) {
  if (!url.startsWith(QLatin1String("dunecast://flowfree"), Qt::CaseInsensitive)) return;
  const ZQFFOrderResult result(url);
  if (result.result == 0 || result.result == 2) return;
  // The link is outside input: only the service's answer may store an order or switch
  // the proxy on, and only a usable token and number are ever stored.
  if (result.token.isEmpty() || result.phoneNum.isEmpty()) return;
  requestOrderWithToken(
      result.token,
      [this, result] {
        if (m_currentPhoneState == 1) {
          saveLocalWithOrderResult(result);
          setupFreeFlowProxy(true);
        } else {
          removeLocalOrder();
          setupFreeFlowProxy(false);
        }
      },
      [](const ZQErrorPtr&) {
        // Nothing is confirmed: keep the state and let the next check ask the carrier.
        UserDefaults::standard().removeObjectForKey(key(kLastRequestPhoneNumKey));
      });
}

bool ZQFreeFlowManager::showFreeFlowEntrance() const {
  if (ZQNetManager::shareManager().currentCarrierType() != ZQCarrierChinaUnicom) return false;
  if (m_localOrder) return true;
  const qint64 condition = leadingInteger(ZQBaseUrlManager::onlineParameter(QStringLiteral("FreeFlowCondition")),
                                          std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
  return condition != 0 && !UserDefaults::standard().boolForKey(key(kCloseFreeFlowKey));
}

}  // namespace zq
