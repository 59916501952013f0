#include "API/ZQErrorManager.h"

#include "API/ZQReplyValues.h"
#include "models/ZQServerCode.h"
#include "platform/net/HttpClient.h"

namespace zq {

ZQErrorManager::ZQErrorManager()
    : m_errorLibrary{{key(ZQErrorCodeNoNetwork), QStringLiteral("无可用网络，请检查您的网络！")},
                     {key(ZQErrorCodeCannotConnect), QStringLiteral("无法连接服务器，请检查您的网络设置！")},
                     {key(ZQErrorCodeLoginExpired), QStringLiteral("您的帐号已过期，请重新登录！")},
                     {key(ZQErrorCodeLoggedInElsewhere), QStringLiteral("您的帐号已在别的移动设备登录，请检查帐号密码是否泄露！")},
                     {key(ZQErrorCodeNoData), QStringLiteral("请求的数据为空！")},
                     {key(ZQErrorCodeBadInput), QStringLiteral("输入数据非法，请重新输入！")},
                     {key(ZQErrorCodeBadReply), QStringLiteral("服务器数据格式不正确！")},
                     {key(ZQErrorCodeUploadFailed), QStringLiteral("上传失败！")},
                     {key(ZQErrorCodeNotLoggedIn), QStringLiteral("请登录后操作！")}} {}

ZQErrorManager& ZQErrorManager::sharedManager() {
  static ZQErrorManager manager;
  return manager;
}

ZQErrorPtr ZQErrorManager::errorWithCode(qint64 code) {
  const auto& library = sharedManager().m_errorLibrary;
  const auto it = library.constFind(key(code));
  if (it == library.constEnd()) return nullptr;
  return ZQError::errorWithMessage(it.value(), code);
}

ZQErrorPtr ZQErrorManager::reworkErrorCode(qint64 code, const QString& message, const QString& mark) {
  if (message.isNull() || message.contains(QStringLiteral("系统异常"))) return ZQError::errorWithCode(404);
  // The action is the last part of the path, without any query.
  const QString action = mark.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('/'), -1);
  const auto fixed = [](const QString& text) { return ZQError::errorWithMessage(text, kZQNoErrorCode); };
  if (action == QLatin1String("ManualRegister.action")) {
    switch (code) {
      case 1: return ZQError::errorWithCode(404);
      case 999: case 1004: case 1006: return fixed(QStringLiteral("此昵称太受欢迎，已有人抢了！"));
      case 1001: case 1002: case 1007: case 1008: return fixed(QStringLiteral("该邮箱已被注册过了！"));
      default: break;
    }
  } else if (action == QLatin1String("addGroupAudio.action")) {
    const QString suffix = QStringLiteral("，请修改后重新发布");
    if (code == 2) return fixed(message + suffix);
    if (code == 3) {
      QString text = message;
      const QString before = QStringLiteral("声音描述");
      if (text.startsWith(before)) text.replace(0, before.size(), QStringLiteral("声音简介"));
      return fixed(text + suffix);
    }
  } else if (action == QLatin1String("UpdateUserInfo.action")) {
    switch (code) {
      case 1: case 2: case 1003: return fixed(QStringLiteral("更新信息失败，请检查输入是否正确！"));
      case 999: return errorWithCode(999);
      case 1006: return fixed(QStringLiteral("此昵称太受欢迎，已有人抢了！"));
      case 1007: return fixed(QStringLiteral("邮箱格式不正确，请输入正确邮箱！"));
      case 1008: return fixed(QStringLiteral("该邮箱已被注册，请重新输入！"));
      default: break;
    }
  } else if (action == QLatin1String("ClientBackToPwd.action")) {
    switch (code) {
      case 1: return ZQError::errorWithCode(404);
      case 4: case 6: return fixed(QStringLiteral("回答密保问题错误，请重新输入！"));
      default: break;
    }
  }
  if (!message.isEmpty()) return ZQError::errorWithMessage(message, code);
  return errorWithCode(404);
}

ZQErrorPtr ZQErrorManager::errorWithResponse(const QJsonObject& response) {
  return errorWithResponse(response, ZQError::defaultNetworkErrorMessage());
}

ZQErrorPtr ZQErrorManager::errorWithResponse(const QJsonObject& response, const QString& customMessage) {
  const QString status = replyText(response.value(QStringLiteral("status")));
  if (status.isNull()) return ZQError::errorWithMessage(customMessage);
  const qint64 code = replyInteger(response.value(QStringLiteral("status"))).value_or(kZQNoErrorCode);
  const QString message = replyText(response.value(QStringLiteral("msg")));
  if (!message.isNull()) return ZQError::errorWithMessage(message, code);
  return ZQError::errorWithCode(code);
}

ZQErrorPtr ZQErrorManager::errorFromOperation(const HttpOperation& operation) {
  return errorFromOperation(operation, ZQError::defaultNetworkErrorMessage());
}

ZQErrorPtr ZQErrorManager::errorFromOperation(const HttpOperation& operation, const QString& customMessage) {
  return errorFromStatus(operation.response().status, customMessage);
}

ZQErrorPtr ZQErrorManager::errorFromStatus(int httpStatus, const QString& customMessage) {
  if (auto known = errorWithCode(httpStatus)) return known;
  return ZQError::errorWithMessage(customMessage, httpStatus);
}

}  // namespace zq
