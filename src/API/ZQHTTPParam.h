#pragma once
// The parameter dictionaries of the data facade's server calls, one builder per call.
// Integers are stored as numbers, texts as they are given. Passwords never travel in
// the clear: "pwd", "oldpwd" and "newpwd" carry the password digest (passwordDigest).
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace zq {

class ZQCard;
class ZQUser;

class ZQHTTPParam {
 public:
  // The form the service checks passwords in: the MD5 digest of the UTF-8 text, as Base64.
  static QString passwordDigest(const QString& password);

  // Search. "type" goes only with the types that share the book search (0 and 1).
  static QVariantMap buildGetSearchResultParamDicWithKey(const QString& key, qint64 type, qint64 pageNum,
                                                         qint64 pageSize);

  // Device account, login and registration, password recovery.
  static QVariantMap buildGetDefaultTokenParamDicWithImei(const QString& imei, const QString& imsi);
  static QVariantMap buildManualRegisterParamDicWithAccount(const QString& account, const QString& pwd,
                                                            const QString& nickName);
  // Each of "account" and "nick" only when non-empty.
  static QVariantMap buildCheckAccountExistParamDicWithAccount(const QString& account, const QString& nickName);
  static QVariantMap buildManualLoginParamDicWithAccount(const QString& account, const QString& pwd);
  // An empty password is sent as an empty text, not as the digest of one.
  static QVariantMap buildThirdPartyRegisterParamDicWithAccount(const QString& account, const QString& pwd,
                                                                const QString& nickName, const QString& opendId,
                                                                const QString& cover, qint64 gender,
                                                                const QString& accessToken);
  static QVariantMap buildThirdPartyLoginParamDicWithOpendId(const QString& opendId);
  static QVariantMap buildGetPwdQuestionParamDicWithAccount(const QString& account);
  static QVariantMap buildBackToPwdParamDicWithAccount(const QVariant& account, const QVariant& questionType,
                                                       const QVariant& questionA, const QVariant& answerA,
                                                       const QVariant& questionB, const QVariant& answerB);
  static QVariantMap buildSetPwdQuestionParamDicWithAccount(const QVariant& account, const QVariant& questionType,
                                                            const QVariant& questionA, const QVariant& answerA,
                                                            const QVariant& questionB, const QVariant& answerB);
  static QVariantMap buildModifyPwdParamDicWithAccount(const QString& account, const QString& nick,
                                                       const QString& oldPwd, const QString& newPwd);
  // The account is not sent.
  static QVariantMap buildSendPasswordEmailParamDicWithAccount(const QString& account, const QString& email);
  static QVariantMap buildGetAccountInfoParamDicWithUserId(qint64 userId);

  // Profile edits, each from one field of the user.
  static QVariantMap buildEditNicknameParamWithUser(const ZQUser& user);
  static QVariantMap buildEditGenderParamWithUser(const ZQUser& user);
  static QVariantMap buildEditBirthdayParamWithUser(const ZQUser& user);
  static QVariantMap buildEditAddressParamWithUser(const ZQUser& user);
  static QVariantMap buildEditEmailParamWithUser(const ZQUser& user);
  static QVariantMap buildEditMyDescriptinParamWithUser(const ZQUser& user);
  static QVariantMap buildEditUserLetterStateParamWithUser(const ZQUser& user);
  static QVariantMap buildEditPwdQuestionParamDicWithQuestionA(const QString& questionA, const QString& answerA,
                                                               const QString& questionB, const QString& answerB);
  static QVariantMap buildEditUserAvatarParamWithNewUserCover(const QString& cover);
  static QVariantMap buildGetUploadTokenParamDicWithType(qint64 type, const QString& fileName);
  static QVariantMap buildUploadToQiniuParamDicWithToken(const QString& token, const QString& key,
                                                         const QString& filePath);

  // Consumption records, book requests, covers and messages.
  static QVariantMap buildBalanceRecordParamDicWithType(qint64 type, qint64 pageNum, qint64 pageSize);
  // A prepaid-card recharge: trade type 3 (a membership) pays vipSeletedMoney for
  // vipMemberDays; any other pays selectedMoney with quantity 0. The card amount is always
  // selectedMoney.
  static QVariantMap buildYeepayParamDicWithTradeName(const QString& tradeName, qint64 tradeType, const ZQCard& card);
  static QVariantMap buildAddAskBookParamDicWithBook(const QString& book, const QString& announcer,
                                                     const QString& auchor, const QString& qq);
  static QVariantMap buildOldDownloadAndRecordCoverWithBookIds(const QString& bookIds);
  // A missing operation type (a null text) is sent as an empty text.
  static QVariantMap buildMsgGetChatSessionDetailParamDicWithReferId(qint64 referId, qint64 size, const QString& opType,
                                                                     qint64 userId);
  static QVariantMap buildMsgGetSystemNoticeParamDicWithReferId(qint64 referId, qint64 size, const QString& optype);
  static QVariantMap buildMsgGetCommentNoticeParamDicWithReferId(qint64 referId, qint64 size, const QString& opType);
  // None for message type 0; otherwise "msgType" as decimal text.
  static std::optional<QVariantMap> buildMsgGetUnreadMessageParamDicWithMessageType(qint64 messageType);
  static QVariantMap buildMsgSendChatMessageParamDicWithOtherUserId(qint64 otherUserId, const QString& content);
  // "msgId" only when not 0.
  static QVariantMap buildMsgDeleteChatSessionParamDicWithOtherUesrId(qint64 otherUesrId, qint64 msgId);
};

}  // namespace zq
