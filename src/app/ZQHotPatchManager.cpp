#include "app/ZQHotPatchManager.h"

#include "app/ZQOnlineParams.h"
#include "app/ZQStrategyStore.h"
#include "app/ZQTools.h"
#include "base/InternalNullExtention.h"
#include "base/MD5.h"
#include "base/RSA.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpClient.h"
#include "platform/script/ScriptEngine.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QStringDecoder>

Q_LOGGING_CATEGORY(lcHotPatch, "zq.app.hotpatch")

namespace zq {

namespace {

constexpr double kDefaultUpdateInterval = 21600;  // seconds

const QString kInfoFile = QStringLiteral("info");
const QString kContentFile = QStringLiteral("content");

void complete(const ZQHotPatchManager::Completion& completion, const std::optional<ZQHotPatchError>& error) {
  if (completion) completion(error);
}

std::optional<QString> strictUtf8(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) return std::nullopt;
  return text;
}

// An online parameter's text read as the service's values are meant (leading number, flag).
std::optional<ReplyValue> onlineParam(const char* key) {
  const auto text = ZQOnlineParams::value(QString::fromLatin1(key));
  if (!text) return std::nullopt;
  return ReplyValue(QJsonValue(*text));
}

// A plain GET on the app's HTTP client. The status is not examined: a reply that arrived
// is handed on with its body; only a failed exchange is an error.
void httpDownload(const QUrl& url, std::function<void(const std::optional<QByteArray>&,
                                                      const std::optional<ZQHotPatchError>&)> reply) {
  HttpRequest request;
  request.path = url.toString();
  request.jsonMode = JsonMode::None;
  request.useCookies = false;
  request.cachePolicy = CachePolicy::ReloadIgnoringCache;
  HttpClient::shared().start(
      request, [reply](const HttpOperation&, const HttpResponse& response) { reply(response.body, std::nullopt); },
      [reply](const HttpOperation& operation, const NetError& error) {
        if (error.kind == NetError::Kind::Status || error.kind == NetError::Kind::Decoding) {
          reply(operation.response().body, std::nullopt);
          return;
        }
        reply(std::nullopt, ZQHotPatchError{QStringLiteral("transport"), error.code, error.message});
      });
}

}  // namespace

ZQHotPatchManager::ZQHotPatchManager() : m_download(httpDownload) {}

ZQHotPatchManager& ZQHotPatchManager::shareManager() {
  static ZQHotPatchManager* manager = new ZQHotPatchManager;  // lives until the process ends
  return *manager;
}

void ZQHotPatchManager::setDownload(Download download) {
  m_download = download ? std::move(download) : Download(httpDownload);
}

void ZQHotPatchManager::setupDevelopment() {
#ifndef NDEBUG
  m_developmentMode = true;
#endif
}

void ZQHotPatchManager::exaluateLocalScriptForDevelopmentMode() {
#ifndef NDEBUG
  ScriptEngine::shared().evaluateFile(Paths::resource(QStringLiteral("hotpatch/test.js")));
#endif
}

void ZQHotPatchManager::asyncUpdateAndexExcuteScriptWithForceUpdate(bool force, Completion completion) {
  ScriptEngine::shared().start();
  if (m_developmentMode) {
    exaluateLocalScriptForDevelopmentMode();
    return;
  }
  const auto enabled = onlineParam("HotPatch_switch");
  if (enabled && !enabled->boolValue()) return;
  if (force) {
    loadRemoteScriptWithCompletion(std::move(completion));
    return;
  }
  const auto interval = onlineParam("HotPatchUpdateTime");
  const double seconds = interval ? interval->doubleValue() : kDefaultUpdateInterval;
  const auto stored = UserDefaults::standard().objectForKey(QLatin1String(kUpdateTimeKey));
  const QDateTime last = stored && stored->toDateTime().isValid() ? stored->toDateTime()
                                                                  : QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
  const double elapsed = last.msecsTo(Clock::current()->now()) / 1000.0;
  if (elapsed > seconds) loadRemoteScriptWithCompletion(std::move(completion));
}

void ZQHotPatchManager::loadRemoteScriptWithCompletion(Completion completion) {
  auto& store = ZQStrategyStore::shareStrategyStore();
  ZQStrategyList hosts = store.quaryStrategyWithStrategyMark(QStringLiteral("iosFile"));
  if (hosts.isEmpty()) hosts = store.quaryStrategyLocalWithStrategyMark(QStringLiteral("iosFile"));
  const QString host = hosts.isEmpty() ? QString() : hosts.first()->incDecValue;
  if (host.isEmpty()) return;
  const QString version = ZQTools::getBundleShortVersionString();
  const QUrl infoUrl(QStringLiteral("http://%1/%2/version.js").arg(host, version));
  const QUrl contentUrl(QStringLiteral("http://%1/%2/content.js").arg(host, version));
  if (!infoUrl.isValid() || !contentUrl.isValid()) {
    qCWarning(lcHotPatch) << "unusable file host";
    return;
  }
  m_download(infoUrl, [this, completion, contentUrl](const std::optional<QByteArray>& body,
                                                     const std::optional<ZQHotPatchError>& error) {
    if (error || !body) {
      complete(completion, error.value_or(ZQHotPatchError{QStringLiteral("transport"), -1, {}}));
      return;
    }
    handleInfoReply(*body, completion, contentUrl);
  });
}

void ZQHotPatchManager::handleInfoReply(const QByteArray& body, const Completion& completion, const QUrl& contentUrl) {
  const auto info = scriptInfoWithData(body);
  auto& defaults = UserDefaults::standard();
  defaults.setDate(Clock::current()->now(), QLatin1String(kUpdateTimeKey));
  defaults.synchronize();
  if (!info) return;
  if (!checkValidWithScript(info->infoJson, info->infoSC)) {
    complete(completion, RSACheckInvalidError());
    return;
  }
  const auto local = readLocalScriptInfo();
  if (local && info->version <= local->version) {
    // The stored script, verified against what the host says now.
    exaluateScriptWithContent(readLocalScriptContent().value_or(QString()), *info, completion);
    return;
  }
  m_download(contentUrl, [this, completion, info, body](const std::optional<QByteArray>& content,
                                                        const std::optional<ZQHotPatchError>& error) {
    if (error || !content) {
      complete(completion, error.value_or(ZQHotPatchError{QStringLiteral("transport"), -1, {}}));
      return;
    }
    handleContentReply(body, info, *content, completion);
  });
}

void ZQHotPatchManager::handleContentReply(const QByteArray& infoBytes, const std::shared_ptr<ZQPatchScriptInfo>& info,
                                           const QByteArray& body, const Completion& completion) {
  // Bytes that are not UTF-8 give no text, whose digest matches nothing.
  const QString text = strictUtf8(body).value_or(QString());
  auto& defaults = UserDefaults::standard();
  defaults.removeObjectForKey(QLatin1String(kGrayValueResultKey));  // new content, new draw
  defaults.synchronize();
  exaluateScriptWithContent(text, *info, completion);

  const QString folder = scriptFilePath();
  const bool infoSaved = !saveWithData(infoBytes, folder, kInfoFile);
  const bool contentSaved = !saveWithData(body, scriptFilePath(), kContentFile);
  if (!infoSaved || !contentSaved) qCWarning(lcHotPatch) << "save script failed";
}

bool ZQHotPatchManager::exaluateScriptWithContent(const QString& script, const ZQPatchScriptInfo& info,
                                                  const Completion& completion) {
  if (!checkValidWithScript(script, info.contentSC)) {
    complete(completion, RSACheckInvalidError());
    return false;
  }
  if (!checkValidWithConditions(info.conditions)) {
    complete(completion, conditionsCheckInvalidError());
    return false;
  }
  if (!checkValidWithGrayValue(info.grayValue)) {
    complete(completion, grayValueCheckInvalidError());
    return false;
  }
  if (script.isEmpty()) return false;
  auto& defaults = UserDefaults::standard();
  const qint64 highest = defaults.integerForKey(QLatin1String(kHighestVersionKey));
  if (info.version < highest) {
    qCWarning(lcHotPatch) << "refused script version" << info.version << "below accepted" << highest;
    complete(completion, versionCheckInvalidError());
    return false;
  }
  if (info.version > highest) {
    defaults.setInteger(info.version, QLatin1String(kHighestVersionKey));
    defaults.synchronize();
  }
  ScriptEngine::shared().evaluate(script, QStringLiteral("hotpatch-%1.js").arg(info.version));
  complete(completion, std::nullopt);
  return true;
}

bool ZQHotPatchManager::checkValidWithScript(const QString& text, const QString& signature) {
  if (signature.isEmpty()) return false;
  const QString publicKey = Config::value(QLatin1String(kPublicKeyConfig));
  if (publicKey.isEmpty()) {
    qCWarning(lcHotPatch) << "no public key configured for hot-patch signatures";
    return false;
  }
  const auto opened = decryptStringWithRSAPublicKey(signature, publicKey);
  return opened && *opened == MD5DigestToNSString(text);
}

bool ZQHotPatchManager::checkValidWithConditions(const QList<ZQPatchCondition>& conditions) {
  const QVariantMap kinds = ZQPatchCondition::conditionKeys();
  for (const ZQPatchCondition& condition : conditions) {
    const int kind = kinds.value(condition.key).toInt();
    if (kind == 1 && !checkOSWithCondition(condition)) return false;
    if (kind == 2 && !checkDeviceWithCondition(condition)) return false;
  }
  return true;
}

bool ZQHotPatchManager::checkOSWithCondition(const ZQPatchCondition& condition) {
  // The system version as single precision, widened: 9.3 does not equal the double 9.3.
  const double device = double(Device::systemVersionFloat());
  return compareWithFirstItem(device, condition.value, condition.relation);
}

bool ZQHotPatchManager::checkDeviceWithCondition(const ZQPatchCondition& condition) {
  if (condition.value.typeId() != QMetaType::QString) return false;
  const QString family = Device::profile().idiom;
  const QStringList pieces = condition.value.toString().split(QLatin1Char(','));
  return std::any_of(pieces.begin(), pieces.end(), [&](const QString& piece) {
    return !family.isEmpty() && piece.contains(family, Qt::CaseInsensitive);
  });
}

bool ZQHotPatchManager::compareWithFirstItem(const QVariant& first, const QVariant& second, uint relation) {
  // Both must be numbers (a text that is a number counts as one).
  bool ok1 = false;
  bool ok2 = false;
  const double a = first.toDouble(&ok1);
  const double b = second.toDouble(&ok2);
  if (!ok1 || !ok2 || !first.isValid() || !second.isValid()) return false;
  switch (relation) {
    case 1: return a == b;
    case 2: return a > b;
    case 3: return a >= b;
    case 4: return a < b;
    case 5: return a <= b;
    default: return false;
  }
}

bool ZQHotPatchManager::checkValidWithGrayValue(double grayValue) {
  if (grayValue == 0) return true;
  auto& defaults = UserDefaults::standard();
  if (const auto stored = defaults.objectForKey(QLatin1String(kGrayValueResultKey))) return stored->toBool();
  const quint32 draw = Random::uniform(100);
  const bool in = double(draw) <= grayValue * 100;
  defaults.setBool(in, QLatin1String(kGrayValueResultKey));
  defaults.synchronize();
  qCDebug(lcHotPatch).noquote() << (in ? "=====灰度命中=====" : "=====灰度未命中=====");
  return in;
}

std::shared_ptr<ZQPatchScriptInfo> ZQHotPatchManager::scriptInfoWithData(const QByteArray& data) {
  const QJsonDocument doc = QJsonDocument::fromJson(data);
  if (!doc.isObject()) return nullptr;
  return ZQPatchScriptInfo::initWithDictionary(doc.object().toVariantMap());
}

std::shared_ptr<ZQPatchScriptInfo> ZQHotPatchManager::readLocalScriptInfo() {
  const auto bytes = files::readAll(scriptFilePath() + QLatin1Char('/') + kInfoFile);
  return bytes ? scriptInfoWithData(*bytes) : nullptr;
}

std::optional<QString> ZQHotPatchManager::readLocalScriptContent() {
  const auto bytes = files::readAll(scriptFilePath() + QLatin1Char('/') + kContentFile);
  if (!bytes) return std::nullopt;
  return strictUtf8(*bytes);
}

std::optional<ZQHotPatchError> ZQHotPatchManager::saveWithData(const QByteArray& data, const QString& folder,
                                                               const QString& fileName) {
  if (files::atomicWrite(folder + QLatin1Char('/') + fileName, data)) return std::nullopt;
  removeScriptContentAndInfoFile();
  return ZQHotPatchError{QStringLiteral("file"), -1, QStringLiteral("cannot write %1").arg(fileName)};
}

void ZQHotPatchManager::removeScriptContentAndInfoFile() {
  QDir(Paths::documents() + QStringLiteral("/HotPatch")).removeRecursively();
}

QString ZQHotPatchManager::scriptFilePath() {
  const QString path = Paths::documents() + QStringLiteral("/HotPatch");
  files::makeDir(path);
  return path;
}

}  // namespace zq
