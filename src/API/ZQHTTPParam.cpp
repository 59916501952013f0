#include "API/ZQHTTPParam.h"

#include "base/MD5.h"
#include "base/ZQBase64.h"
#include "models/ZQCard.h"
#include "models/ZQServerCode.h"
#include "models/ZQUser.h"

namespace zq {

namespace {

// A text argument as sent: a missing (null) text goes as an empty one.
QString textOf(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

QVariantMap questions(const QVariant& account, const QVariant& type, const QVariant& questionA, const QVariant& answerA,
                      const QVariant& questionB, const QVariant& answerB) {
  return {{QStringLiteral("account"), account},     {QStringLiteral("type"), type},
          {QStringLiteral("question"), questionA},  {QStringLiteral("answer"), answerA},
          {QStringLiteral("question2"), questionB}, {QStringLiteral("answer2"), answerB}};
}

QVariantMap one(const char* key, const QVariant& value) { return {{QString::fromLatin1(key), value}}; }

}  // namespace

QString ZQHTTPParam::passwordDigest(const QString& password) {
  return ZQBase64::base64WithHexStr(MD5DigestToNSString(password));
}

QVariantMap ZQHTTPParam::buildGetSearchResultParamDicWithKey(const QString& key, qint64 type, qint64 pageNum,
                                                             qint64 pageSize) {
  QVariantMap params{{QStringLiteral("keyWord"), textOf(key)},
                     {QStringLiteral("pageNum"), pageNum},
                     {QStringLiteral("pageSize"), pageSize}};
  if (type <= 1) params.insert(QStringLiteral("type"), type);
  return params;
}

QVariantMap ZQHTTPParam::buildGetDefaultTokenParamDicWithImei(const QString& imei, const QString& imsi) {
  return {{QStringLiteral("regmei"), textOf(imei)}, {QStringLiteral("regid"), textOf(imsi)}};
}

QVariantMap ZQHTTPParam::buildManualRegisterParamDicWithAccount(const QString& account, const QString& pwd,
                                                                const QString& nickName) {
  return {{QStringLiteral("account"), textOf(account)},
          {QStringLiteral("pwd"), passwordDigest(pwd)},
          {QStringLiteral("nickname"), textOf(nickName)}};
}

QVariantMap ZQHTTPParam::buildCheckAccountExistParamDicWithAccount(const QString& account, const QString& nickName) {
  QVariantMap params;
  if (!account.isEmpty()) params.insert(QStringLiteral("account"), account);
  if (!nickName.isEmpty()) params.insert(QStringLiteral("nick"), nickName);
  return params;
}

QVariantMap ZQHTTPParam::buildManualLoginParamDicWithAccount(const QString& account, const QString& pwd) {
  return {{QStringLiteral("account"), textOf(account)}, {QStringLiteral("pwd"), passwordDigest(pwd)}};
}

QVariantMap ZQHTTPParam::buildThirdPartyRegisterParamDicWithAccount(const QString& account, const QString& pwd,
                                                                    const QString& nickName, const QString& opendId,
                                                                    const QString& cover, qint64 gender,
                                                                    const QString& accessToken) {
  return {{QStringLiteral("openId"), textOf(opendId)},
          {QStringLiteral("accessToken"), textOf(accessToken)},
          {QStringLiteral("account"), textOf(account)},
          {QStringLiteral("nickname"), textOf(nickName)},
          {QStringLiteral("pwd"), pwd.isEmpty() ? QStringLiteral("") : passwordDigest(pwd)},
          {QStringLiteral("cover"), textOf(cover)},
          {QStringLiteral("sex"), gender},
          {QStringLiteral("type"), 0}};
}

QVariantMap ZQHTTPParam::buildThirdPartyLoginParamDicWithOpendId(const QString& opendId) {
  return one("openId", textOf(opendId));
}

QVariantMap ZQHTTPParam::buildGetPwdQuestionParamDicWithAccount(const QString& account) {
  return one("account", textOf(account));
}

QVariantMap ZQHTTPParam::buildBackToPwdParamDicWithAccount(const QVariant& account, const QVariant& questionType,
                                                           const QVariant& questionA, const QVariant& answerA,
                                                           const QVariant& questionB, const QVariant& answerB) {
  return questions(account, questionType, questionA, answerA, questionB, answerB);
}

QVariantMap ZQHTTPParam::buildSetPwdQuestionParamDicWithAccount(const QVariant& account, const QVariant& questionType,
                                                                const QVariant& questionA, const QVariant& answerA,
                                                                const QVariant& questionB, const QVariant& answerB) {
  return questions(account, questionType, questionA, answerA, questionB, answerB);
}

QVariantMap ZQHTTPParam::buildModifyPwdParamDicWithAccount(const QString& account, const QString& nick,
                                                           const QString& oldPwd, const QString& newPwd) {
  return {{QStringLiteral("account"), textOf(account)},
          {QStringLiteral("nickname"), textOf(nick)},
          {QStringLiteral("oldpwd"), passwordDigest(oldPwd)},
          {QStringLiteral("newpwd"), passwordDigest(newPwd)}};
}

QVariantMap ZQHTTPParam::buildSendPasswordEmailParamDicWithAccount(const QString&, const QString& email) {
  return one("email", textOf(email));
}

QVariantMap ZQHTTPParam::buildGetAccountInfoParamDicWithUserId(qint64 userId) { return one("userId", userId); }

QVariantMap ZQHTTPParam::buildEditNicknameParamWithUser(const ZQUser& user) {
  return one("nickName", textOf(user.nickname));
}

QVariantMap ZQHTTPParam::buildEditGenderParamWithUser(const ZQUser& user) { return one("sex", user.gender); }

QVariantMap ZQHTTPParam::buildEditBirthdayParamWithUser(const ZQUser& user) {
  return one("birthday", textOf(user.birthday));
}

QVariantMap ZQHTTPParam::buildEditAddressParamWithUser(const ZQUser& user) {
  return one("areaIds", textOf(user.areaIds));
}

QVariantMap ZQHTTPParam::buildEditEmailParamWithUser(const ZQUser& user) { return one("email", textOf(user.email)); }

QVariantMap ZQHTTPParam::buildEditMyDescriptinParamWithUser(const ZQUser& user) {
  return one("description", textOf(user.desrc));
}

QVariantMap ZQHTTPParam::buildEditUserLetterStateParamWithUser(const ZQUser& user) {
  return one("receiveLetter", user.receiveLetter);
}

QVariantMap ZQHTTPParam::buildEditPwdQuestionParamDicWithQuestionA(const QString& questionA, const QString& answerA,
                                                                   const QString& questionB, const QString& answerB) {
  return {{QStringLiteral("questionA"), textOf(questionA)},
          {QStringLiteral("answerA"), textOf(answerA)},
          {QStringLiteral("questionB"), textOf(questionB)},
          {QStringLiteral("answerB"), textOf(answerB)}};
}

QVariantMap ZQHTTPParam::buildEditUserAvatarParamWithNewUserCover(const QString& cover) {
  return one("cover", textOf(cover));
}

QVariantMap ZQHTTPParam::buildGetUploadTokenParamDicWithType(qint64 type, const QString& fileName) {
  return {{QStringLiteral("type"), type}, {QStringLiteral("fileName"), textOf(fileName)}};
}

QVariantMap ZQHTTPParam::buildUploadToQiniuParamDicWithToken(const QString& token, const QString& key,
                                                             const QString& filePath) {
  return {{QStringLiteral("token"), textOf(token)},
          {QStringLiteral("key"), textOf(key)},
          {QStringLiteral("filePath"), textOf(filePath)}};
}

QVariantMap ZQHTTPParam::buildBalanceRecordParamDicWithType(qint64 type, qint64 pageNum, qint64 pageSize) {
  return {{QStringLiteral("type"), type}, {QStringLiteral("pageNum"), pageNum}, {QStringLiteral("pageSize"), pageSize}};
}

QVariantMap ZQHTTPParam::buildYeepayParamDicWithTradeName(const QString& tradeName, qint64 tradeType,
                                                          const ZQCard& card) {
  const bool membership = tradeType == ZQTradeTypeMembership;
  return {{QStringLiteral("tradeName"), textOf(tradeName)},
          {QStringLiteral("tradeType"), tradeType},
          {QStringLiteral("totalFee"), membership ? card.vipSeletedMoney : card.selectedMoney},
          {QStringLiteral("quantity"), membership ? card.vipMemberDays : qint64(0)},
          {QStringLiteral("cardAmt"), card.selectedMoney},
          {QStringLiteral("cardNo"), textOf(card.cardNo)},
          {QStringLiteral("cardPwd"), textOf(card.cardPwd)},
          {QStringLiteral("frpId"), textOf(card.frpId)}};
}

QVariantMap ZQHTTPParam::buildAddAskBookParamDicWithBook(const QString& book, const QString& announcer,
                                                         const QString& auchor, const QString& qq) {
  return {{QStringLiteral("bookName"), textOf(book)},
          {QStringLiteral("announcer"), textOf(announcer)},
          {QStringLiteral("author"), textOf(auchor)},
          {QStringLiteral("qq"), textOf(qq)}};
}

QVariantMap ZQHTTPParam::buildOldDownloadAndRecordCoverWithBookIds(const QString& bookIds) {
  return one("bookIds", textOf(bookIds));
}

QVariantMap ZQHTTPParam::buildMsgGetChatSessionDetailParamDicWithReferId(qint64 referId, qint64 size,
                                                                         const QString& opType, qint64 userId) {
  return {{QStringLiteral("referId"), referId},
          {QStringLiteral("size"), size},
          {QStringLiteral("opType"), textOf(opType)},
          {QStringLiteral("userId"), userId}};
}

QVariantMap ZQHTTPParam::buildMsgGetSystemNoticeParamDicWithReferId(qint64 referId, qint64 size,
                                                                    const QString& optype) {
  return {
      {QStringLiteral("referId"), referId}, {QStringLiteral("size"), size}, {QStringLiteral("opType"), textOf(optype)}};
}

QVariantMap ZQHTTPParam::buildMsgGetCommentNoticeParamDicWithReferId(qint64 referId, qint64 size,
                                                                     const QString& opType) {
  return {
      {QStringLiteral("referId"), referId}, {QStringLiteral("size"), size}, {QStringLiteral("opType"), textOf(opType)}};
}

std::optional<QVariantMap> ZQHTTPParam::buildMsgGetUnreadMessageParamDicWithMessageType(qint64 messageType) {
  if (messageType == 0) return std::nullopt;
  return one("msgType", QString::number(messageType));
}

QVariantMap ZQHTTPParam::buildMsgSendChatMessageParamDicWithOtherUserId(qint64 otherUserId, const QString& content) {
  return {{QStringLiteral("userId"), otherUserId}, {QStringLiteral("content"), textOf(content)}};
}

QVariantMap ZQHTTPParam::buildMsgDeleteChatSessionParamDicWithOtherUesrId(qint64 otherUesrId, qint64 msgId) {
  QVariantMap params = one("userId", otherUesrId);
  if (msgId != 0) params.insert(QStringLiteral("msgId"), msgId);
  return params;
}

}  // namespace zq
