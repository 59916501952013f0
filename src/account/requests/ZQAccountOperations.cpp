#include "account/requests/ZQAccountOperations.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

#include "API/ZQAutoRegisterApi.h"
#include "API/ZQCheckAccountExistApi.h"
#include "API/ZQCheckPwdAnswerApi.h"
#include "API/ZQEditUserApi.h"
#include "API/ZQErrorManager.h"
#include "API/ZQFindPasswordApi.h"
#include "API/ZQGetQuestionApi.h"
#include "API/ZQGetUploadTokenApi.h"
#include "API/ZQHTTPClient.h"
#include "API/ZQHTTPParam.h"
#include "API/ZQLoginApi.h"
#include "API/ZQManualRegisterApi.h"
#include "API/ZQSendPasswordEmailApi.h"
#include "API/ZQSendVerifyEmailApi.h"
#include "API/ZQThirdPartLoginApi.h"
#include "API/ZQThirdPartRegisterApi.h"
#include "API/ZQUpdateUserInfoApi.h"
#include "API/ZQUserInfoApi.h"
#include "account/ZQUDIDTools.h"
#include "account/ZQUserManager.h"
#include "app/ZQStrategyManager.h"
#include "app/ZQStrategyStore.h"
#include "app/ZQTools.h"
#include "base/Security.h"
#include "models/ZQStrategy.h"
#include "models/ZQUser.h"
#include "platform/foundation/Paths.h"

namespace zq {
namespace {

ZQErrorPtr errorOf(const ZQRequest& request) {
  if (request.error()) return request.error();
  return ZQError::errorWithRequest(request);
}

QJsonObject replyObject(const ZQRequest& request) {
  const auto json = request.responseJSONObject();
  return json && json->isObject() ? json->toObject() : QJsonObject();
}

// The user of a reply; none when it holds no object or no user id.
std::shared_ptr<ZQUser> userOf(const QJsonObject& reply) {
  auto user = ZQUser::getUserWithDatasource(reply);
  return user && user->userId != 0 ? user : nullptr;
}

// Starts `api`; success hands the request to `onSuccess`, failure hands its error on.
template <typename Api>
void start(std::shared_ptr<Api> api, std::function<void(Api&)> onSuccess, ZQAccountOperations::Failure failure) {
  api->startWithProcessedCompletionBlockWithSuccess(
      [onSuccess = std::move(onSuccess)](ZQRequest& request) { onSuccess(static_cast<Api&>(request)); },
      [failure = std::move(failure)](ZQRequest& request) {
        if (failure) failure(errorOf(request));
      });
}

template <typename Api>
void startFlag(std::shared_ptr<Api> api, ZQAccountOperations::FlagSuccess success,
               ZQAccountOperations::Failure failure) {
  start<Api>(std::move(api), [success = std::move(success)](Api&) {
    if (success) success(true);
  }, std::move(failure));
}

// A login-type reply: the user it holds becomes the active one, persisted and announced,
// before the caller hears of it.
template <typename Api>
void startLogin(std::shared_ptr<Api> api, ZQAccountOperations::UserSuccess success,
                ZQAccountOperations::Failure failure) {
  start<Api>(std::move(api), [success = std::move(success), failure](Api& request) {
    const QJsonObject reply = replyObject(request);
    auto user = userOf(reply);
    if (!user) {
      // Accepted but no user came back: nobody was logged in, so say so.
      if (failure) failure(ZQErrorManager::errorWithCode(1000));
      return;
    }
    auto& session = ZQUserManager::shareUserManager();
    session.setActiveUser(user, reply.value(QStringLiteral("token")).isNull());
    session.setActiveUserChange(true);
    if (success) success(user);
  }, failure);
}

}  // namespace

ZQAccountOperations& ZQAccountOperations::shareDataManger() {
  static ZQAccountOperations operations;
  return operations;
}

void ZQAccountOperations::installSessionServices() {
  auto& session = ZQUserManager::shareUserManager();
  ZQSessionServices services = session.services();
  services.autoRegister = [](ZQSessionServices::TokenCallback success, std::function<void()> failure) {
    shareDataManger().autoRegisterWithSuccess(std::move(success), [failure](const ZQErrorPtr&) {
      if (failure) failure();
    });
  };
  services.checkStrategyVersion = [] { ZQStrategyManager::shareStrategyManager().checkStrategyVersion(); };
  services.coinRatioText = []() -> std::optional<QString> {
    // The first record is the ratio, wherever it is read.
    const auto list = ZQStrategyStore::shareStrategyStore().quaryStrategyWithStrategyMark(
        QStringLiteral("MoneyExchangeCoin"));
    if (list.isEmpty() || !list.first()) return std::nullopt;
    return list.first()->incDecValue;
  };
  services.launchState = [] { return ZQTools::getCurAppLaunchState(); };
  session.setServices(std::move(services));
}

void ZQAccountOperations::manualLoginWithAccount(const QString& account, const QString& pwd, UserSuccess success,
                                                 Failure failure) {
  startLogin(std::make_shared<ZQLoginApi>(ZQHTTPParam::buildManualLoginParamDicWithAccount(account, pwd)),
             std::move(success), std::move(failure));
}

void ZQAccountOperations::qqLoginWithOpenId(const QString& openId, UserSuccess success, Failure failure) {
  startLogin(std::make_shared<ZQThirdPartLoginApi>(ZQHTTPParam::buildThirdPartyLoginParamDicWithOpendId(openId)),
             std::move(success), std::move(failure));
}

void ZQAccountOperations::manualRegisterWithAccount(const QString& account, const QString& pwd, const QString& nick,
                                                    UserSuccess success, Failure failure) {
  startLogin(std::make_shared<ZQManualRegisterApi>(
                 ZQHTTPParam::buildManualRegisterParamDicWithAccount(account, pwd, nick)),
             std::move(success), std::move(failure));
}

void ZQAccountOperations::qqRegisterWithOpenId(const QString& openId, const QString& account, const QString& pwd,
                                               const QString& nick, const QString& cover, qint64 gender,
                                               const QString& accessToken, UserSuccess success, Failure failure) {
  startLogin(std::make_shared<ZQThirdPartRegisterApi>(ZQHTTPParam::buildThirdPartyRegisterParamDicWithAccount(
                 account, pwd, nick, openId, cover, gender, accessToken)),
             std::move(success), std::move(failure));
}

void ZQAccountOperations::autoRegisterWithSuccess(std::function<void(const QString& token)> success,
                                                  Failure failure) {
  auto api = std::make_shared<ZQAutoRegisterApi>(
      ZQHTTPParam::buildGetDefaultTokenParamDicWithImei(BASE64Encode(ZQUDIDTools::UDID()), QString()));
  start<ZQAutoRegisterApi>(api, [success, failure](ZQAutoRegisterApi& request) {
    if (request.token.isEmpty()) {
      if (failure) failure(ZQErrorManager::errorWithCode(110));
      return;
    }
    if (success) success(request.token);
  }, failure);
}

void ZQAccountOperations::checkExistWithAccount(const QString& account, const QString& nick, FlagSuccess success,
                                                Failure failure) {
  startFlag(std::make_shared<ZQCheckAccountExistApi>(
                ZQHTTPParam::buildCheckAccountExistParamDicWithAccount(account, nick)),
            std::move(success), std::move(failure));
}

void ZQAccountOperations::getPwdSecurityQWithAccount(const QString& account, ObjectSuccess success,
                                                     Failure failure) {
  start<ZQGetQuestionApi>(std::make_shared<ZQGetQuestionApi>(ZQHTTPParam::buildGetPwdQuestionParamDicWithAccount(account)),
                          [success = std::move(success)](ZQGetQuestionApi& request) {
                            if (success) success(replyObject(request));
                          },
                          std::move(failure));
}

void ZQAccountOperations::checkPwdSecurityQValidWithAccount(const QString& account, const QString& type,
                                                            const QString& questionA, const QString& answerA,
                                                            const QString& questionB, const QString& answerB,
                                                            FlagSuccess success, Failure failure) {
  startFlag(std::make_shared<ZQCheckPwdAnswerApi>(ZQHTTPParam::buildSetPwdQuestionParamDicWithAccount(
                account, type, questionA, answerA, questionB, answerB)),
            std::move(success), std::move(failure));
}

void ZQAccountOperations::backToPwdWithAccount(const QString& account, const QString& type, const QString& questionA,
                                               const QString& answerA, const QString& questionB,
                                               const QString& answerB, TextSuccess success, Failure failure) {
  // The request itself fails with 110 when the reply carries no password text.
  start<ZQFindPasswordApi>(std::make_shared<ZQFindPasswordApi>(ZQHTTPParam::buildBackToPwdParamDicWithAccount(
                               account, type, questionA, answerA, questionB, answerB)),
                           [success = std::move(success)](ZQFindPasswordApi& request) {
                             if (success) success(request.pwd);
                           },
                           std::move(failure));
}

void ZQAccountOperations::sendemailToResetPwdWithAccount(const QString& account, const QString& email,
                                                         FlagSuccess success, Failure failure) {
  startFlag(std::make_shared<ZQSendPasswordEmailApi>(
                ZQHTTPParam::buildSendPasswordEmailParamDicWithAccount(account, email)),
            std::move(success), std::move(failure));
}

void ZQAccountOperations::sendEmailToCheckValidWithEmail(const QString& email, FlagSuccess success, Failure failure) {
  startFlag(std::make_shared<ZQSendVerifyEmailApi>(0, email, QString()), std::move(success), std::move(failure));
}

void ZQAccountOperations::bindingEmailToCheckValidWithEmail(const QString& email, const QString& code,
                                                            FlagSuccess success, Failure failure) {
  startFlag(std::make_shared<ZQSendVerifyEmailApi>(1, email, code), std::move(success), std::move(failure));
}

void ZQAccountOperations::editUserPwdWithAccount(const QString& account, const QString& nick, const QString& oldPwd,
                                                 const QString& newPwd, FlagSuccess success, Failure failure) {
  startFlag(std::make_shared<ZQUpdateUserInfoApi>(
                ZQHTTPParam::buildModifyPwdParamDicWithAccount(account, nick, oldPwd, newPwd)),
            std::move(success), std::move(failure));
}

void ZQAccountOperations::editUserPwdQuestionWithUser(const ZQUser& user, FlagSuccess success, Failure failure) {
  startFlag(std::make_shared<ZQEditUserApi>(ZQHTTPParam::buildEditPwdQuestionParamDicWithQuestionA(
                user.questionA, user.anwserA, user.questionB, user.anwserB)),
            std::move(success), std::move(failure));
}

#define ZQ_EDIT_OPERATION(method, builder)                                                              \
  void ZQAccountOperations::method(const ZQUser& user, FlagSuccess success, Failure failure) {           \
    startFlag(std::make_shared<ZQEditUserApi>(ZQHTTPParam::builder(user)), std::move(success), std::move(failure)); \
  }
ZQ_EDIT_OPERATION(editUserNicknameWithUser, buildEditNicknameParamWithUser)
ZQ_EDIT_OPERATION(editUserEmailWithUser, buildEditEmailParamWithUser)
ZQ_EDIT_OPERATION(editUserGenderWithUser, buildEditGenderParamWithUser)
ZQ_EDIT_OPERATION(editUserBirthdayWithUser, buildEditBirthdayParamWithUser)
ZQ_EDIT_OPERATION(editUserAddressWithUser, buildEditAddressParamWithUser)
ZQ_EDIT_OPERATION(editUserDescriptionWithUser, buildEditMyDescriptinParamWithUser)
ZQ_EDIT_OPERATION(editUSerLetterStateWithUser, buildEditUserLetterStateParamWithUser)
#undef ZQ_EDIT_OPERATION

void ZQAccountOperations::getUserInfoWithUserId(qint64 userId, UserSuccess success, Failure failure) {
  if (userId == kAnonymousUserId) {
    if (failure) failure(ZQErrorManager::errorWithCode(2000));
    return;
  }
  start<ZQUserInfoApi>(
      std::make_shared<ZQUserInfoApi>(ZQHTTPParam::buildGetAccountInfoParamDicWithUserId(userId)),
      [userId, success = std::move(success), failure](ZQUserInfoApi& request) {
        auto user = userOf(replyObject(request));
        if (!user) {
          if (failure) failure(ZQErrorManager::errorWithCode(1000));
          return;
        }
        auto& session = ZQUserManager::shareUserManager();
        const auto active = session.activeUser();
        if (active && active->userId == userId) {
          user->bookCount = active->bookCount;
          user->token = active->token;
          session.setActiveUser(user);
        }
        if (success) success(user);
      },
      failure);
}

void ZQAccountOperations::uploadUserCoverWithType(qint64 type, const QString& fileName, const QImage& image,
                                                  FlagSuccess success, Failure failure) {
  Q_UNUSED(fileName);  // the service names the stored file itself
  const auto active = ZQUserManager::shareUserManager().activeUser();
  const QString account = active ? active->account : QString();
  // The account names the file: keep it to one harmless path component.
  QString safeName = account;
  safeName.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
  if (safeName.isEmpty() || safeName.startsWith(QLatin1Char('.'))) safeName.prepend(QLatin1String("avatar"));
  const QString path = QDir(Paths::temporary()).filePath(safeName + QStringLiteral(".jpg"));

  const auto jpeg = [&image](int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    return bytes;
  };
  QByteArray bytes = jpeg(100);
  if (bytes.size() > 150000) bytes = jpeg(20);
  if (bytes.isEmpty() || !files::atomicWrite(path, bytes)) {
    if (failure) failure(ZQErrorManager::errorWithCode(1100));
    return;
  }

  start<ZQGetUploadTokenApi>(
      std::make_shared<ZQGetUploadTokenApi>(ZQHTTPParam::buildGetUploadTokenParamDicWithType(type, QString())),
      [path, success, failure](ZQGetUploadTokenApi& request) {
        ZQHTTPClient::uploadImageWithParamters(
            ZQHTTPParam::buildUploadToQiniuParamDicWithToken(request.uploadToken, request.fileName, path),
            [success, failure](const QString&, const QString& key) {
              startFlag(std::make_shared<ZQEditUserApi>(ZQHTTPParam::buildEditUserAvatarParamWithNewUserCover(key)),
                        success, failure);
            },
            [failure](const ZQErrorPtr& error) {
              if (failure) failure(error);
            });
      },
      failure);
}

}  // namespace zq
