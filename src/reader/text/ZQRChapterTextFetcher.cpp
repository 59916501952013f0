/*
 * Fetches one chapter's text in a fixed order: check the address, send a blocking request, check
 * the size, decrypt. The first step that fails ends the work, and the result holds either a text
 * or an error, never both. Only a failed request gives the network code; every other failure gives
 * the no-text code.
 */
#include "reader/text/ZQRChapterTextFetcher.h"

#include <QUrl>

#include "platform/net/HttpClient.h"
#include "reader/text/ZQRDownloadError.h"
#include "reader/text/ZQREncryptHelper.h"
#include "reader/text/ZQRTextLog.h"

namespace zq {

bool ZQRChapterTextFetcher::isFetchableAddress(const QString& url) {
  // Strict parsing refuses a malformed address where Qt's tolerant mode would try to correct it.
  const QUrl u(url, QUrl::StrictMode);
  const QString scheme = u.scheme().toLower();
  return u.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !u.host().isEmpty();
}

ZQRChapterTextFetcher::Result ZQRChapterTextFetcher::fetchText(const ZQRSourcePath& path) {
  if (!isFetchableAddress(path.url)) {
    return {std::nullopt, ZQRDownloadError::downloadErrorWithCode(ZQRDownloadError::kNoTextCode)};
  }
  HttpRequest request;
  request.path = path.url;
  request.method = HttpMethod::Get;
  request.jsonMode = JsonMode::None;
  request.timeoutMs = kTimeoutMs;
  request.useCookies = false;
  const SyncResult result = HttpClient::sendSync(request);
  if (!result.ok()) {
    return {std::nullopt, ZQRDownloadError::downloadErrorWithCode(ZQRDownloadError::kNetworkCode)};
  }
  // The limit is inclusive: a body of exactly 8388608 bytes still goes on to decryption.
  if (result.response.body.size() > kMaxBodyBytes) {
    qCWarning(lcReaderText) << "a chapter text of" << result.response.body.size() << "bytes was refused";
    return {std::nullopt, ZQRDownloadError::downloadErrorWithCode(ZQRDownloadError::kNoTextCode)};
  }
  const ZQREncryptHelper::Decrypted decrypted = ZQREncryptHelper::decryptChapterText(result.response.body, path.key);
  // Tests whether a text is present, not its length, so an empty text counts as success.
  if (!decrypted.text) {
    qCWarning(lcReaderText).noquote() << "chapter" << path.chapterId << ":" << decrypted.failure;
    return {std::nullopt, ZQRDownloadError::downloadErrorWithCode(ZQRDownloadError::kNoTextCode)};
  }
  return {decrypted.text, std::nullopt};
}

}  // namespace zq
