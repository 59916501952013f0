#pragma once
// The account actions of the screens, one request to the user centre each. The login-type
// actions (logins and registrations) make the returned user the active one before the
// caller hears of it; nothing else here changes the session. Every call ends in exactly
// one of its callbacks, except where the session itself asks otherwise (none here: the
// user refresh and device registration report a failure rather than staying silent).
// Main thread; callbacks run there.
#include <QJsonObject>
#include <QString>
#include <functional>
#include <memory>

#include "API/ZQError.h"

class QImage;

namespace zq {

class ZQUser;

class ZQAccountOperations {
 public:
  using UserSuccess = std::function<void(const std::shared_ptr<ZQUser>& user)>;
  using FlagSuccess = std::function<void(bool)>;
  using ObjectSuccess = std::function<void(const QJsonObject& reply)>;
  using TextSuccess = std::function<void(const QString& text)>;
  using Failure = std::function<void(const ZQErrorPtr& error)>;

  static ZQAccountOperations& shareDataManger();

  // Device registration of the anonymous account, and the session's services that rest
  // on the request layer and the strategy store, installed into the user manager.
  static void installSessionServices();

  void manualLoginWithAccount(const QString& account, const QString& pwd, UserSuccess success, Failure failure);
  void qqLoginWithOpenId(const QString& openId, UserSuccess success, Failure failure);
  void manualRegisterWithAccount(const QString& account, const QString& pwd, const QString& nick,
                                 UserSuccess success, Failure failure);
  void qqRegisterWithOpenId(const QString& openId, const QString& account, const QString& pwd, const QString& nick,
                            const QString& cover, qint64 gender, const QString& accessToken, UserSuccess success,
                            Failure failure);
  // Success gets the issued token; the active user is not touched here.
  void autoRegisterWithSuccess(std::function<void(const QString& token)> success, Failure failure);

  void checkExistWithAccount(const QString& account, const QString& nick, FlagSuccess success, Failure failure);
  void getPwdSecurityQWithAccount(const QString& account, ObjectSuccess success, Failure failure);
  void checkPwdSecurityQValidWithAccount(const QString& account, const QString& type, const QString& questionA,
                                         const QString& answerA, const QString& questionB, const QString& answerB,
                                         FlagSuccess success, Failure failure);
  void backToPwdWithAccount(const QString& account, const QString& type, const QString& questionA,
                            const QString& answerA, const QString& questionB, const QString& answerB,
                            TextSuccess success, Failure failure);
  // Only the e-mail address is sent.
  void sendemailToResetPwdWithAccount(const QString& account, const QString& email, FlagSuccess success,
                                      Failure failure);
  void sendEmailToCheckValidWithEmail(const QString& email, FlagSuccess success, Failure failure);
  void bindingEmailToCheckValidWithEmail(const QString& email, const QString& code, FlagSuccess success,
                                         Failure failure);

  void editUserPwdWithAccount(const QString& account, const QString& nick, const QString& oldPwd,
                              const QString& newPwd, FlagSuccess success, Failure failure);
  void editUserPwdQuestionWithUser(const ZQUser& user, FlagSuccess success, Failure failure);
  void editUserNicknameWithUser(const ZQUser& user, FlagSuccess success, Failure failure);
  void editUserEmailWithUser(const ZQUser& user, FlagSuccess success, Failure failure);
  void editUserGenderWithUser(const ZQUser& user, FlagSuccess success, Failure failure);
  void editUserBirthdayWithUser(const ZQUser& user, FlagSuccess success, Failure failure);
  void editUserAddressWithUser(const ZQUser& user, FlagSuccess success, Failure failure);
  void editUserDescriptionWithUser(const ZQUser& user, FlagSuccess success, Failure failure);
  void editUSerLetterStateWithUser(const ZQUser& user, FlagSuccess success, Failure failure);

  // The anonymous id fails with the login-required error (2000) and sends nothing; a reply
  // that is no user fails with the bad-data error (1000). For the active user's id the
  // record becomes the active user, keeping the session's token and book count.
  void getUserInfoWithUserId(qint64 userId, UserSuccess success, Failure failure);

  // The image goes up as "<account>.jpg" from the temporary folder (quality 0.2 when the
  // full-quality file exceeds 150,000 bytes), then becomes the user's avatar.
  void uploadUserCoverWithType(qint64 type, const QString& fileName, const QImage& image, FlagSuccess success,
                               Failure failure);

 private:
  ZQAccountOperations() = default;
};

}  // namespace zq
