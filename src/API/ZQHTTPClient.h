#pragma once
// The shared legacy client on the legacy API host ("api.legacyHost"), and the uploads of
// images and recordings to the cloud file store ("upload.storeAddress"). Each upload runs
// on a client of its own, which lives until the upload ends. Callbacks run on the main
// thread; exactly one of them runs for every upload.
#include <QString>
#include <QVariantMap>
#include <functional>

#include "API/ZQError.h"
#include "API/ZQHTTPBaseClient.h"

namespace zq {

class ZQHTTPClient : public ZQHTTPBaseClient {
 public:
  using ZQHTTPBaseClient::ZQHTTPBaseClient;

  static ZQHTTPClient& sharedClient();

  using ImageSuccess = std::function<void(const QString& hash, const QString& key)>;
  using AudioSuccess = std::function<void(qint64 fileId)>;
  using Failure = std::function<void(const ZQErrorPtr& error)>;
  // Bytes of the upload sent so far and its size; runs on the main thread before the
  // success or failure callback.
  using Progress = std::function<void(qint64 sent, qint64 total)>;

  // `params`: "token", "key" (the object name) and "filePath" (the local file).
  static void uploadImageWithParamters(const QVariantMap& params, ImageSuccess success, Failure failure,
                                       Progress progress = nullptr);
  // `params`: "token" and "filePath".
  static void uploadAudioWithparams(const QVariantMap& params, AudioSuccess success, Failure failure,
                                    Progress progress = nullptr);
};

}  // namespace zq
