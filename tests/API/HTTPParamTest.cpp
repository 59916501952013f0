// The parameter builders of the facade's calls: which keys go, in which form.
#include <gtest/gtest.h>

#include "API/ZQHTTPParam.h"
#include "ApiTestSupport.h"
#include "models/ZQCard.h"
#include "models/ZQUser.h"

namespace zq::test {
namespace {

// MD5("123456") = e10adc3949ba59abbe56e057f20f883e, as Base64 of its 16 bytes.
const QString kDigest123456 = QStringLiteral("4QrcOUm6Wau+VuBX8g+IPg==");

// The digest function is pinned to fixed texts first, so the table after it can use its results as
// expected values and only has to show which key each value lands under.
TEST(HTTPParamTest, PasswordsTravelAsTheBase64OfTheirMd5) {
  // The 16 raw digest bytes are encoded, which gives 24 characters ending in "==". Encoding the
  // 32-character hex text instead would give 44 characters and fail here.
  EXPECT_EQ(ZQHTTPParam::passwordDigest("123456"), kDigest123456);
  // The UTF-8 bytes are digested.
  EXPECT_EQ(ZQHTTPParam::passwordDigest(QStringLiteral("密码")), "qBECXCCXXuVjXwKBsb83Bk==");

  struct Case {
    const char* name;
    QVariantMap params;
    // Compared as a whole map: a key too many fails the row just as a missing or misnamed one
    // does, while the order of the keys plays no part.
    QVariantMap expected;
  };
  // The builders run while this list is being filled, before the first comparison. In the two
  // social rows the sixth argument comes back as "sex", whereas "type" 0 is not passed in and has
  // to come from the builder.
  const std::vector<Case> cases = {
      {"login",
       ZQHTTPParam::buildManualLoginParamDicWithAccount("demo", "123456"),
       {{"account", "demo"}, {"pwd", kDigest123456}}},
      {"register",
       ZQHTTPParam::buildManualRegisterParamDicWithAccount("demo", "123456", "昵称"),
       {{"account", "demo"}, {"pwd", kDigest123456}, {"nickname", "昵称"}}},
      // Manual forms digest even an empty password.
      {"login, empty password",
       ZQHTTPParam::buildManualLoginParamDicWithAccount("demo", ""),
       {{"account", "demo"}, {"pwd", "1B2M2Y8AsgTpgAmY7PhCfg=="}}},
      {"modify",
       ZQHTTPParam::buildModifyPwdParamDicWithAccount("demo", "n", "123456", "654321"),
       {{"account", "demo"},
        {"nickname", "n"},
        {"oldpwd", kDigest123456},
        {"newpwd", ZQHTTPParam::passwordDigest("654321")}}},
      {"social, password",
       ZQHTTPParam::buildThirdPartyRegisterParamDicWithAccount("a", "123456", "n", "QQ_1", "c", 2, "t"),
       {{"openId", "QQ_1"},
        {"accessToken", "t"},
        {"account", "a"},
        {"nickname", "n"},
        {"pwd", kDigest123456},
        {"cover", "c"},
        {"sex", 2},
        {"type", 0}}},
      // A social registration without a password sends an empty text, not a digest.
      {"social, no password",
       ZQHTTPParam::buildThirdPartyRegisterParamDicWithAccount("a", "", "n", "QQ_1", "c", 1, "t"),
       {{"openId", "QQ_1"},
        {"accessToken", "t"},
        {"account", "a"},
        {"nickname", "n"},
        {"pwd", ""},
        {"cover", "c"},
        {"sex", 1},
        {"type", 0}}},
  };
  // EXPECT lets the remaining rows run after a mismatch, and the streamed name tells which row
  // failed.
  for (const Case& c : cases) EXPECT_EQ(c.params, c.expected) << c.name;
}

// Two kinds of rule are told apart here. Some values drop their key, such as an empty account or
// nick, a message id of 0 or a search type of 2. A missing letter text or op type keeps its key
// and sends an empty text.
TEST(HTTPParamTest, ConditionalKeysAreLeftOutExactlyWhenTheirRuleSays) {
  struct Case {
    const char* name;
    QVariantMap params;
    QVariantMap expected;
  };
  // Filled before the table because its last four rows read this user as they are built. Each edit
  // builder must pick out one field and ignore the others that are set, so the one user yields
  // four different single-key maps.
  ZQUser user;
  user.nickname = "小鲸";
  // Differs from receiveLetter below, so a builder that read the wrong number would be noticed.
  user.gender = 2;
  user.desrc = "简介";
  user.receiveLetter = 1;
  const std::vector<Case> cases = {
      {"check account only", ZQHTTPParam::buildCheckAccountExistParamDicWithAccount("a", ""), {{"account", "a"}}},
      {"check nick only", ZQHTTPParam::buildCheckAccountExistParamDicWithAccount("", "n"), {{"nick", "n"}}},
      {"check both",
       ZQHTTPParam::buildCheckAccountExistParamDicWithAccount("a", "n"),
       {{"account", "a"}, {"nick", "n"}}},
      {"search type 1",
       ZQHTTPParam::buildGetSearchResultParamDicWithKey("鲸", 1, 2, 20),
       {{"keyWord", "鲸"}, {"type", 1}, {"pageNum", 2}, {"pageSize", 20}}},
      {"search type 2",
       ZQHTTPParam::buildGetSearchResultParamDicWithKey("鲸", 2, 1, 20),
       {{"keyWord", "鲸"}, {"pageNum", 1}, {"pageSize", 20}}},
      {"password mail", ZQHTTPParam::buildSendPasswordEmailParamDicWithAccount("acc", "a@b.c"), {{"email", "a@b.c"}}},
      {"delete, no message", ZQHTTPParam::buildMsgDeleteChatSessionParamDicWithOtherUesrId(8, 0), {{"userId", 8}}},
      {"delete, message",
       ZQHTTPParam::buildMsgDeleteChatSessionParamDicWithOtherUesrId(8, 9),
       {{"userId", 8}, {"msgId", 9}}},
      {"letter, missing text",
       ZQHTTPParam::buildMsgSendChatMessageParamDicWithOtherUserId(8, QString()),
       {{"userId", 8}, {"content", ""}}},
      {"notice, missing op type",
       ZQHTTPParam::buildMsgGetSystemNoticeParamDicWithReferId(5, 20, QString()),
       {{"referId", 5}, {"size", 20}, {"opType", ""}}},
      {"security answers",
       ZQHTTPParam::buildSetPwdQuestionParamDicWithAccount("a", 1, "q1", "a1", "q2", "a2"),
       {{"account", "a"}, {"type", 1}, {"question", "q1"}, {"answer", "a1"}, {"question2", "q2"}, {"answer2", "a2"}}},
      {"nickname", ZQHTTPParam::buildEditNicknameParamWithUser(user), {{"nickName", "小鲸"}}},
      {"gender", ZQHTTPParam::buildEditGenderParamWithUser(user), {{"sex", 2}}},
      {"description", ZQHTTPParam::buildEditMyDescriptinParamWithUser(user), {{"description", "简介"}}},
      {"letter state", ZQHTTPParam::buildEditUserLetterStateParamWithUser(user), {{"receiveLetter", 1}}},
  };
  // QVariant compares integers by value across their widths, so a plain 8 in a row also matches an
  // id held as a 64-bit number. The stored type therefore needs checks of its own, which follow.
  for (const Case& c : cases) EXPECT_EQ(c.params, c.expected) << c.name;

  // Type 0 yields no parameter map at all, not an empty one, so callers must test the optional
  // before using it.
  EXPECT_FALSE(ZQHTTPParam::buildMsgGetUnreadMessageParamDicWithMessageType(0).has_value());
  const auto unread = ZQHTTPParam::buildMsgGetUnreadMessageParamDicWithMessageType(2);
  // ASSERT ends the test here if there is no map, since reading through an empty optional is
  // undefined.
  ASSERT_TRUE(unread.has_value());
  // The type travels as text.
  EXPECT_EQ(unread->value("msgType").typeId(), QMetaType::QString);
  // A stored number 2 would also convert to "2", so this pins only the value; the type check
  // before it is what proves the text form.
  EXPECT_EQ(unread->value("msgType").toString(), "2");
  // Integers are stored as numbers.
  EXPECT_EQ(ZQHTTPParam::buildGetAccountInfoParamDicWithUserId(2001).value("userId").typeId(), QMetaType::LongLong);
}

// One card serves both purchases, so any difference between the two results comes from the trade
// type and name alone.
TEST(HTTPParamTest, CardRechargePaysTheMembershipTotalOnlyForTradeType3) {
  ZQCard card;
  card.frpId = "SZX";
  card.cardNo = "1234";
  // The & and = must come out unchanged: the builder leaves escaping to later steps.
  card.cardPwd = "p&w=d";
  // The two amounts differ on purpose of the check: 50 must appear as "cardAmt" in both maps,
  // while "totalFee" shows which of them was charged.
  card.selectedMoney = 50;
  card.vipSeletedMoney = 180;
  card.vipMemberDays = 90;
  const QVariantMap common{{"cardAmt", 50}, {"cardNo", "1234"}, {"cardPwd", "p&w=d"}, {"frpId", "SZX"}};
  QVariantMap vip = common;
  // Trade type 3 takes its total, 180, from vipSeletedMoney and its quantity, 90, from
  // vipMemberDays, though the card amount stays 50.
  vip.insert({{"tradeName", "会员"}, {"tradeType", 3}, {"totalFee", 180}, {"quantity", 90}});
  QVariantMap coins = common;
  // With trade type 1 the total falls back to selectedMoney, 50, and the quantity is 0 even though
  // the card still carries 90 days.
  coins.insert({{"tradeName", "充值"}, {"tradeType", 1}, {"totalFee", 50}, {"quantity", 0}});
  EXPECT_EQ(ZQHTTPParam::buildYeepayParamDicWithTradeName("会员", 3, card), vip);
  EXPECT_EQ(ZQHTTPParam::buildYeepayParamDicWithTradeName("充值", 1, card), coins);
  // Absent texts go as empty texts, never as a missing value.
  const QVariantMap blank = ZQHTTPParam::buildYeepayParamDicWithTradeName(QString(), 2, ZQCard());
  // value() on an absent key returns an invalid QVariant, which does not equal one holding an
  // empty string, so this also proves that the key is present.
  EXPECT_EQ(blank.value("cardNo"), QVariant(QString("")));
  EXPECT_EQ(blank.value("tradeName"), QVariant(QString("")));
}

}  // namespace
}  // namespace zq::test
