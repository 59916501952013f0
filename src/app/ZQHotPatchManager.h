#pragma once
// Hot-patch scripts: for the running app version the file host publishes a signed script
// description ("<host>/<version>/version.js") and the script ("content.js"). The manager
// fetches both, checks the signatures with the configured RSA public key, the device
// conditions and the staged roll-out draw, keeps both files under documents/HotPatch and
// hands the script to the script engine. A script whose version is lower than the highest
// this install has accepted is never run again (a replayed old pair is refused).
//
// Main thread only; downloads are asynchronous with their callbacks on the main thread.
#include "app/ZQPatchScriptInfo.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace zq {

struct ZQHotPatchError {
  QString domain;
  qint64 code = 0;
  QString message;  // transport failures only
};

class ZQHotPatchManager {
 public:
  static constexpr const char* kErrorDomain = "com.dunecast.hotpatch.error";
  static constexpr const char* kUpdateTimeKey = "kUserDefaultsPatchScriptUpdateTime";
  static constexpr const char* kGrayValueResultKey = "kUserDefaultsPatchGrayValueResult";
  static constexpr const char* kHighestVersionKey = "kUserDefaultsPatchHighestAcceptedVersion";
  // The configuration key of the Base64 X.509 public key that verifies the signatures.
  static constexpr const char* kPublicKeyConfig = "hotpatch.rsaPublicKey";

  using Completion = std::function<void(const std::optional<ZQHotPatchError>& error)>;
  // Fetches `url` with a plain GET and answers with the body, or with the transport's error.
  using Download = std::function<void(const QUrl& url,
                                      std::function<void(const std::optional<QByteArray>& body,
                                                         const std::optional<ZQHotPatchError>& error)>)>;

  static ZQHotPatchManager& shareManager();

  // The transport for the two files; none restores the app's HTTP client.
  void setDownload(Download download);

  // Starts the engine, then (unless switched off online, or throttled when not forced)
  // fetches and runs the current script. `completion` runs at most once.
  void asyncUpdateAndexExcuteScriptWithForceUpdate(bool force, Completion completion = nullptr);
  void loadRemoteScriptWithCompletion(Completion completion);
  // Checks the script against the info and hands it to the engine; true when it ran.
  bool exaluateScriptWithContent(const QString& script, const ZQPatchScriptInfo& info, const Completion& completion);

  static bool checkValidWithScript(const QString& text, const QString& signature);
  static bool checkValidWithConditions(const QList<ZQPatchCondition>& conditions);
  static bool checkOSWithCondition(const ZQPatchCondition& condition);
  static bool checkDeviceWithCondition(const ZQPatchCondition& condition);
  static bool compareWithFirstItem(const QVariant& first, const QVariant& second, uint relation);
  static bool checkValidWithGrayValue(double grayValue);

  static std::shared_ptr<ZQPatchScriptInfo> scriptInfoWithData(const QByteArray& data);
  static std::shared_ptr<ZQPatchScriptInfo> readLocalScriptInfo();
  static std::optional<QString> readLocalScriptContent();
  static std::optional<ZQHotPatchError> saveWithData(const QByteArray& data, const QString& folder,
                                                     const QString& fileName);
  static void removeScriptContentAndInfoFile();
  static QString scriptFilePath();

  static ZQHotPatchError RSACheckInvalidError() { return {QString::fromLatin1(kErrorDomain), 102, {}}; }
  static ZQHotPatchError conditionsCheckInvalidError() { return {QString::fromLatin1(kErrorDomain), 103, {}}; }
  static ZQHotPatchError grayValueCheckInvalidError() { return {QString::fromLatin1(kErrorDomain), 104, {}}; }
  // The script's version is below the highest this install has accepted.
  static ZQHotPatchError versionCheckInvalidError() { return {QString::fromLatin1(kErrorDomain), 105, {}}; }

  // Development builds only: run the bundled "test.js" instead of fetching.
  void setupDevelopment();
  bool developmentMode() const { return m_developmentMode; }

 private:
  ZQHotPatchManager();
  void exaluateLocalScriptForDevelopmentMode();
  void handleInfoReply(const QByteArray& body, const Completion& completion, const QUrl& contentUrl);
  void handleContentReply(const QByteArray& infoBytes, const std::shared_ptr<ZQPatchScriptInfo>& info,
                          const QByteArray& body, const Completion& completion);

  bool m_developmentMode = false;
  Download m_download;
};

}  // namespace zq
