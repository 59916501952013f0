#include "API/ZQHTTPClient.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <memory>

#include "API/ZQErrorManager.h"
#include "API/ZQReplyValues.h"
#include "models/FreeFlowUrl.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Dispatch.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Multipart.h"

namespace zq {

namespace {

Q_LOGGING_CATEGORY(lcLegacyHttp, "zq.api.legacy")

constexpr qint64 kUploadFailedCode = 1100;

// The reply body as a JSON object; an empty one when it is not JSON.
QJsonObject replyObject(const HttpResponse& response) {
  const QJsonDocument document = QJsonDocument::fromJson(response.body);
  return document.isObject() ? document.object() : QJsonObject();
}

ZQErrorPtr replyError(const QJsonObject& reply) {
  const QString message = replyText(reply.value(QLatin1String("error")));
  return ZQError::errorWithMessage(message.isNull() ? QStringLiteral("") : message);
}

// Posts the parameters as text parts, then the file at "filePath" as the part "file", to
// the store; `finish` reads the reply of a completed upload.
void upload(const QVariantMap& params, std::function<void(const QJsonObject&)> finish, ZQHTTPClient::Failure failure,
            ZQHTTPClient::Progress progress) {
  const QString storeAddress = freeFlowSourceUrl(Config::value(QStringLiteral("upload.storeAddress")));
  auto client = std::make_shared<ZQHTTPClient>(storeAddress);
  HttpRequest request = client->requestWithMethod(HttpMethod::Post, QString());
  request.jsonMode = JsonMode::None;
  request.useCookies = false;

  MultipartForm form;
  for (auto it = params.constBegin(); it != params.constEnd(); ++it)
    form.fields.append({it.key(), it.value().toString()});
  form.filePath = params.value(QStringLiteral("filePath")).toString();

  auto failed = [failure](const NetError& error) {
    if (error.kind == NetError::Kind::RequestBuild) {
      qCWarning(lcLegacyHttp).noquote() << QStringLiteral("上传图片到七牛创建 request 错误:%1").arg(error.message);
    }
    if (failure) failure(ZQErrorManager::errorWithCode(kUploadFailedCode));
  };
  if (!request.url().isValid() || storeAddress.isEmpty()) {
    // Answered on a later turn, as every other outcome of an upload.
    dispatchMain([failed] {
      failed(NetError{NetError::Kind::RequestBuild, kNetErrorUnknown, QStringLiteral("invalid upload address")});
    });
    return;
  }
  // The client is kept by its own callbacks until the upload ends, and let go on a later
  // turn: it must not be destroyed while it is calling back.
  auto keep = std::make_shared<std::shared_ptr<ZQHTTPClient>>(client);
  const auto release = [keep] { dispatchMain([client = std::move(*keep)] {}); };
  client->operationQueue().upload(
      request, form,
      [release, finish](const HttpOperation&, const HttpResponse& response) {
        release();
        finish(replyObject(response));
      },
      [release, failed](const HttpOperation&, const NetError& error) {
        release();
        failed(error);
      },
      std::move(progress));
}

}  // namespace

ZQHTTPClient& ZQHTTPClient::sharedClient() {
  static ZQHTTPClient client(Config::value(QStringLiteral("api.legacyHost")));
  return client;
}

void ZQHTTPClient::uploadImageWithParamters(const QVariantMap& params, ImageSuccess success, Failure failure,
                                            Progress progress) {
  upload(
      params,
      [success, failure](const QJsonObject& reply) {
        if (reply.contains(QLatin1String("hash"))) {
          if (success) {
            success(replyText(reply.value(QLatin1String("hash"))), replyText(reply.value(QLatin1String("key"))));
          }
        } else if (failure) {
          failure(replyError(reply));
        }
      },
      failure, progress);
}

void ZQHTTPClient::uploadAudioWithparams(const QVariantMap& params, AudioSuccess success, Failure failure,
                                         Progress progress) {
  upload(
      params,
      [success, failure](const QJsonObject& reply) {
        if (reply.contains(QLatin1String("fileId"))) {
          const QJsonObject data = reply.value(QLatin1String("data")).toObject();
          if (success) success(replyInteger(data.value(QLatin1String("fileId"))).value_or(0));
        } else if (failure) {
          failure(replyError(reply));
        }
      },
      failure, progress);
}

}  // namespace zq
