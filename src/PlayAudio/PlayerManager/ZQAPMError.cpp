/*
 * Builds the play errors that the play manager acts on. errorWithPlayCode takes its text from
 * textForPlayCode, where a handed-over message can replace the fixed text for some codes only.
 */
#include "PlayAudio/PlayerManager/ZQAPMError.h"

#include "API/ZQError.h"

namespace zq {

QString ZQAPMError::textForPlayCode(qint64 code, const QString& handedMessage) {
  switch (code) {
    case Other:
      return handedMessage.isEmpty() ? ZQError::defaultNetworkErrorMessage() : handedMessage;
    case AudioUnavailable:
      return QStringLiteral("系统音频不可用");
    case NotBought:
      return handedMessage.isEmpty() ? QStringLiteral("章节未购买") : handedMessage;
    case MembersOnly:
      return handedMessage.isEmpty() ? QStringLiteral("成为会员才能抢先听") : handedMessage;
    case Deleted:
      return QStringLiteral("章节或声音已删除");
    case InvalidUrl:
      return QStringLiteral("无效Url");
    case NetworkFailure:
      return QStringLiteral("网络异常，无法继续播放。");
    case MobileNetwork:
      return QStringLiteral("移动网络不可播放");
    case NothingToPlay:
      return QStringLiteral("无可播放内容");
    default:
      return QStringLiteral("未知错误");
  }
}

ZQAPMErrorPtr ZQAPMError::errorWithPlayCode(qint64 code, const QString& handedMessage,
                                            std::optional<qint64> handedCode) {
  auto error = std::make_shared<ZQAPMError>();
  error->errorMessage = textForPlayCode(code, handedMessage);
  // The two codes may differ: play code 6 with a handed-over code of 10 gives errorCode 10 and
  // amp_errorCode 6. Without a handed-over code both are 6.
  error->errorCode = handedCode.value_or(code);
  error->amp_errorCode = code;
  return error;
}

}  // namespace zq
