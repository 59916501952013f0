// Account and user endpoints against the local service: what each sends, where, and what
// its reply gives.
#include <gtest/gtest.h>

#include <QCryptographicHash>

#include "API/ZQAutoRegisterApi.h"
#include "API/ZQCheckAccountExistApi.h"
#include "API/ZQCheckPwdAnswerApi.h"
#include "API/ZQEditUserApi.h"
#include "API/ZQFindPasswordApi.h"
#include "API/ZQForIAPRegisterApi.h"
#include "API/ZQGetQuestionApi.h"
#include "API/ZQGetStrategyApi.h"
#include "API/ZQGetUploadTokenApi.h"
#include "API/ZQHTTPParam.h"
#include "API/ZQLoginApi.h"
#include "API/ZQManualRegisterApi.h"
#include "API/ZQSendPasswordEmailApi.h"
#include "API/ZQSendVerifyEmailApi.h"
#include "API/ZQUnBindingSocialAccontApi.h"
#include "API/ZQThirdPartLoginApi.h"
#include "API/ZQThirdPartRegisterApi.h"
#include "API/ZQThirdPartShareApi.h"
#include "API/ZQUpdateUserInfoApi.h"
#include "API/ZQUserExtralInfoApi.h"
#include "API/ZQUserInfoApi.h"
#include "ApiTestSupport.h"
#include "account/ZQUDIDTools.h"
#include "models/ZQStrategy.h"
#include "models/ZQUser.h"

namespace zq::test::account_api_test {
namespace {

// Adds nothing to ActionTest; it gives the tests below their suite name.
class AccountApiTest : public ActionTest {};

// One row of the endpoint table. The request comes from a factory, so it is built only when its
// turn in the loop comes.
struct EndpointCase {
  const char* name;
  std::function<std::shared_ptr<ZQRequest>()> make;
  QString path;
  const char* method;
  // Only the parameters this case is about. The common ones, such as sc and token, are checked
  // separately in the loop.
  QVariantMap params;
};

// Sends one request per row and compares what the local service received with the row: method,
// path, parameters, and whether each parameter travelled in the URL or in the body.
TEST_F(AccountApiTest, EachEndpointSendsItsParametersToItsPath) {
  const std::vector<EndpointCase> cases = {
      {"auto register",
       [] {
         // The value ends in equals signs, which have to survive the trip through the query
         // string; regid is expected even though it is empty.
         return std::make_shared<ZQAutoRegisterApi>(ZQHTTPParam::buildGetDefaultTokenParamDicWithImei("aW1laQ==", ""));
       },
       "/zzharu/usercenter/AutoRegister.action",
       "GET",
       {{"regmei", "aW1laQ=="}, {"regid", ""}}},
      {"account check",
       [] {
         // The second argument is empty, and the row makes no demand about it.
         return std::make_shared<ZQCheckAccountExistApi>(
             ZQHTTPParam::buildCheckAccountExistParamDicWithAccount("demo", ""));
       },
       "/zzharu/usercenter/CheckAccountExist.action",
       "GET",
       {{"account", "demo"}}},
      {"answers check",
       [] {
         // The non-ASCII answer shows that text is encoded and decoded correctly in a URL. The two
         // questions are passed in too, but only the type and the answers are compared.
         return std::make_shared<ZQCheckPwdAnswerApi>(
             ZQHTTPParam::buildSetPwdQuestionParamDicWithAccount("demo", 1, "q1", "答1", "q2", "a2"));
       },
       "/zzharu/usercenter/checkPwdAnswer.action",
       "GET",
       {{"account", "demo"}, {"type", 1}, {"answer", "答1"}, {"answer2", "a2"}}},
      {"questions",
       [] { return std::make_shared<ZQGetQuestionApi>(ZQHTTPParam::buildGetPwdQuestionParamDicWithAccount("demo")); },
       "/zzharu/usercenter/ClientGetQuestion.action",
       "GET",
       {{"account", "demo"}}},
      {"manual register",
       [] {
         // The password must not go out as typed: 123456 is expected as the same encoded text that
         // the change password row expects for the same input.
         return std::make_shared<ZQManualRegisterApi>(
             ZQHTTPParam::buildManualRegisterParamDicWithAccount("new", "123456", "新人"));
       },
       "/zzharu/usercenter/ManualRegister.action",
       "POST",
       {{"account", "new"}, {"pwd", "4QrcOUm6Wau+VuBX8g+IPg=="}, {"nickname", "新人"}}},
      {"password mail",
       [] {
         // The account is given to the builder as well, but only the address is compared.
         return std::make_shared<ZQSendPasswordEmailApi>(
             ZQHTTPParam::buildSendPasswordEmailParamDicWithAccount("demo", "d@e.f"));
       },
       "/zzharu/usercenter/SendPasswordEmail.action",
       "GET",
       {{"email", "d@e.f"}}},
      {"social login",
       [] {
         return std::make_shared<ZQThirdPartLoginApi>(ZQHTTPParam::buildThirdPartyLoginParamDicWithOpendId("Sina_77"));
       },
       "/zzharu/usercenter/ThirdPartyLogin.action",
       "POST",
       {{"openId", "Sina_77"}}},
      {"social register",
       [] {
         // The argument 1 has to arrive as sex, while type is expected to be 0 although no
         // argument is 0. The empty password must still be sent as a key, since the loop looks for
         // every listed name in the body.
         return std::make_shared<ZQThirdPartRegisterApi>(
             ZQHTTPParam::buildThirdPartyRegisterParamDicWithAccount("a", "", "n", "QQ_1", "c", 1, "t"));
       },
       "/zzharu/usercenter/ThirdPartyRegister.action",
       "POST",
       {{"openId", "QQ_1"}, {"pwd", ""}, {"type", 0}, {"sex", 1}}},
      {"find password",
       [] {
         // Checks the second question and answer, so a builder that filled in only the first pair
         // would fail here.
         return std::make_shared<ZQFindPasswordApi>(
             ZQHTTPParam::buildBackToPwdParamDicWithAccount("demo", 1, "q1", "a1", "q2", "a2"));
       },
       "/zzharu/usercenter/ClientBackToPwd.action",
       "POST",
       {{"account", "demo"}, {"question2", "q2"}, {"answer2", "a2"}}},
      {"edit user",
       [] { return std::make_shared<ZQEditUserApi>(ZQHTTPParam::buildEditUserAvatarParamWithNewUserCover("k/1.jpg")); },
       "/zzharu/userclient/ClientEditUser.action",
       "POST",
       {{"cover", "k/1.jpg"}}},
      {"strategy",
       [] {
         // This request takes its parameters as a plain map, without a builder.
         return std::make_shared<ZQGetStrategyApi>(QVariantMap{{"strategyType", 3}, {"strategyMark", "m"}});
       },
       "/zzharu/userclient/ClientGetStrategy.action",
       "GET",
       {{"strategyType", 3}, {"strategyMark", "m"}}},
      {"change password",
       [] {
         // Old and new password are the same input on purpose: both must come out as the same
         // encoded text, each under its own key.
         return std::make_shared<ZQUpdateUserInfoApi>(
             ZQHTTPParam::buildModifyPwdParamDicWithAccount("demo", "n", "123456", "123456"));
       },
       "/zzharu/userclient/UpdateUserInfo.action",
       "POST",
       {{"oldpwd", "4QrcOUm6Wau+VuBX8g+IPg=="}, {"newpwd", "4QrcOUm6Wau+VuBX8g+IPg=="}}},
      {"user info",
       [] { return std::make_shared<ZQUserInfoApi>(ZQHTTPParam::buildGetAccountInfoParamDicWithUserId(2001)); },
       "/zzharu/userclient/ClientGetUserInfo.action",
       "GET",
       {{"userId", 2001}}},
      {"upload token",
       [] { return std::make_shared<ZQGetUploadTokenApi>(ZQHTTPParam::buildGetUploadTokenParamDicWithType(1, "")); },
       "/zzharu/usercenter/ClientGetUploadToken.action",
       "GET",
       {{"type", 1}, {"fileName", ""}}},
      {"extra info",
       [] {
         // The type is a field set after construction, so it has to be read when the request is
         // sent and not when it is created.
         auto api = std::make_shared<ZQUserExtralInfoApi>();
         api->type = 1;
         return api;
       },
       "/zzharu/userclient/userExtInfo.action",
       "GET",
       {{"type", 1}}},
      {"verify mail",
       [] { return ZQSendVerifyEmailApi::initWithType(1, "d@e.f", "6789"); },
       "/zzharu/userclient/SendVerifyEmail.action",
       "GET",
       {{"type", 1}, {"email", "d@e.f"}, {"code", "6789"}}},
  };
  for (const EndpointCase& c : cases) {
    const Outcome outcome = run(c.make());
    // The error may be absent, so its message is added to the output only when there is one.
    EXPECT_TRUE(outcome.succeeded) << c.name
                                   << (outcome.error ? " " + outcome.error->errorMessage().toStdString() : "");
    const QJsonArray got = received(c.path);
    // An assertion that ends the whole test, because the next line reads the first element. It
    // also catches a request that was sent more than once.
    ASSERT_EQ(got.size(), 1) << c.name;
    const QJsonObject request = got[0].toObject();
    EXPECT_EQ(request["method"].toString(), c.method) << c.name;
    EXPECT_TRUE(hasParams(lastParams(c.path), c.params)) << c.name;
    // A POST keeps the device id and token in its URL and everything else in its body.
    const QJsonObject query = request["query"].toObject();
    const QJsonObject form = request["form"].toObject();
    // Wrapped so that the characters are compared; two plain char pointers would be compared by
    // address.
    if (QLatin1String(c.method) == QLatin1String("POST")) {
      EXPECT_TRUE(query.contains("imei") && query.contains("token")) << c.name;
      // Every listed parameter has to be in the body and absent from the URL. For the register and
      // change password rows this also keeps the password texts out of the query.
      for (const QString& key : c.params.keys())
        EXPECT_TRUE(form.contains(key) && !query.contains(key)) << c.name << " " << key.toStdString();
      for (const char* key : {"q", "nwt", "sc"}) EXPECT_TRUE(form.contains(key)) << c.name << " " << key;
      EXPECT_FALSE(form.contains("token") || form.contains("imei")) << c.name;
    } else {
      // A GET has nothing in its body, so the common parameters must be in the query.
      EXPECT_TRUE(form.isEmpty()) << c.name;
      EXPECT_TRUE(query.contains("sc") && query.contains("token")) << c.name;
    }
  }
}

// Follows a login from the request to the ZQUser read from its reply, then checks a refused login
// and the strategy list.
TEST_F(AccountApiTest, LoginAndUserRepliesReadIntoUserRecords) {
  auto login = std::make_shared<ZQLoginApi>(ZQHTTPParam::buildManualLoginParamDicWithAccount("demo", "demo1234"));
  ASSERT_TRUE(run(login).succeeded);
  // A reply without JSON becomes a null value, so the reader is called either way and the
  // assertion below reports the result.
  const auto user = ZQUser::getUserWithDatasource(login->responseJSONObject().value_or(QJsonValue()));
  ASSERT_TRUE(user);
  EXPECT_EQ(user->userId, 2001);
  EXPECT_EQ(user->token, "demo-user-token-2001");
  EXPECT_EQ(user->nickname, "小鲸鱼");

  // A wrong password is a failure with the service's text.
  auto wrong = std::make_shared<ZQLoginApi>(ZQHTTPParam::buildManualLoginParamDicWithAccount("nobody", "x"));
  const Outcome refused = run(wrong);
  // Checked apart from success, because a request that never came back would also count as not
  // succeeded.
  ASSERT_TRUE(refused.done);
  EXPECT_FALSE(refused.succeeded);
  // The error is dereferenced next, so the test has to stop here if there is none.
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->errorCode(), 1);
  EXPECT_EQ(refused.error->errorMessage(), "帐号或密码错误");

  auto strategies = std::make_shared<ZQGetStrategyApi>(QVariantMap{{"strategyType", 1}});
  ASSERT_TRUE(run(strategies).succeeded);
  // Only asks that a list could be read from the reply; its contents are not compared.
  EXPECT_TRUE(
      ZQStrategy::getStrategyListWithDatasource(strategies->responseJSONObject().value_or(QJsonValue())).has_value());
}

// Covers the requests that parse their own reply: after a successful run the values are read from
// fields of the request object itself.
TEST_F(AccountApiTest, RepliesGiveTheirFields) {
  auto token = std::make_shared<ZQAutoRegisterApi>(ZQHTTPParam::buildGetDefaultTokenParamDicWithImei("x", ""));
  ASSERT_TRUE(run(token).succeeded);
  EXPECT_EQ(token->token, "demo-device-token");

  auto upload = std::make_shared<ZQGetUploadTokenApi>(ZQHTTPParam::buildGetUploadTokenParamDicWithType(3, ""));
  ASSERT_TRUE(run(upload).succeeded);
  EXPECT_EQ(upload->uploadToken, "demo-upload-token");
  EXPECT_EQ(upload->fileName, "upload/demo-file");

  auto recovered = std::make_shared<ZQFindPasswordApi>(
      ZQHTTPParam::buildBackToPwdParamDicWithAccount("demo", 1, "q", "a", "q", "a"));
  // The recovered password is compared as plain text, unlike the encoded form in which passwords
  // are sent.
  ASSERT_TRUE(run(recovered).succeeded);
  EXPECT_EQ(recovered->pwd, "demo1234");

  // Runs without setting a type, so this also covers the field's default.
  auto extra = std::make_shared<ZQUserExtralInfoApi>();
  ASSERT_TRUE(run(extra).succeeded);
  ASSERT_TRUE(extra->extralInfo);
  EXPECT_EQ(extra->extralInfo->point, 125);
  EXPECT_EQ(extra->extralInfo->receivedCouponCount, 1);
  EXPECT_EQ(extra->extralInfo->sign, 1);
  // Has to hold before the first platform is read below.
  ASSERT_EQ(extra->extralInfo->platforms.size(), 1);
  EXPECT_EQ(extra->extralInfo->platforms[0]->nickName, "小满的QQ");
  // Every reply gives a record: one without "data", or with values of the wrong kind, a
  // blank one.
  for (const QJsonValue& reply : {QJsonValue(), QJsonValue(QJsonObject{{"data", QJsonObject{{"thirdNick", "x"},
                                                                                            {"point", "abc"}}}})}) {
    // Parses into the same object that has just held 125 points and one platform, so any value
    // left over from the earlier reply would show. The text "abc" must give 0 points, and a
    // thirdNick that is a string must give no platforms.
    extra->parseResponseWithJSONObject(reply);
    ASSERT_TRUE(extra->extralInfo);
    EXPECT_EQ(extra->extralInfo->point, 0);
    EXPECT_TRUE(extra->extralInfo->platforms.isEmpty());
  }
}

// A status of 0 is not enough for password recovery: the reply must also carry the password as
// text.
TEST_F(AccountApiTest, PasswordRecoveryWithoutAPasswordTextFailsWith110) {
  const QString path = QStringLiteral("/zzharu/usercenter/ClientBackToPwd.action");
  // Three ways of having no text: a number, which must not be turned into "1234", no key at all,
  // and null.
  for (const char* body : {R"({"status":0,"pwd":1234})", R"({"status":0})", R"({"status":0,"pwd":null})"}) {
    // Replaces the content of the next reply on this path. The body is percent-encoded because its
    // quotes and braces travel inside a key=value string.
    failNext(path, "content=" + QString::fromLatin1(QUrl::toPercentEncoding(body)));
    auto api = std::make_shared<ZQFindPasswordApi>(
        ZQHTTPParam::buildBackToPwdParamDicWithAccount("demo", 1, "q", "a", "q", "a"));
    const Outcome outcome = run(api);
    ASSERT_TRUE(outcome.done) << body;
    EXPECT_FALSE(outcome.succeeded) << body;
    ASSERT_TRUE(outcome.error) << body;
    EXPECT_EQ(outcome.error->errorCode(), 110) << body;
    EXPECT_EQ(outcome.error->errorMessage(), "请求的数据为空！") << body;
  }
}

// The expected value is computed from the device id of the machine running the test, so no fixed
// digest is needed.
TEST_F(AccountApiTest, GuestAccountPasswordIsTheDigestOfTheDeviceId) {
  const QString path = QStringLiteral("/zzharu/usercenter/appstoreBuyRegister.action");
  ASSERT_TRUE(run(std::make_shared<ZQForIAPRegisterApi>()).succeeded);
  const QString pwd = lastParams(path).value("pwd").toString();
  EXPECT_EQ(pwd, QString::fromLatin1(
                     QCryptographicHash::hash(ZQUDIDTools::UDID().toUtf8(), QCryptographicHash::Md5).toHex()));
  // An MD5 digest is 16 bytes, which makes 32 hex digits.
  EXPECT_EQ(pwd.size(), 32);
  // The password must not appear in the URL.
  EXPECT_FALSE(received(path)[0].toObject()["query"].toObject().contains("pwd"));
}

// The counterpart of the verify mail row above, where type 1 sends the code. Here a code is passed
// in as well, and type 0 has to leave it out.
TEST_F(AccountApiTest, VerifyMailOfType0SendsNoCode) {
  auto api = ZQSendVerifyEmailApi::initWithType(0, "d@e.f", "6789");
  ASSERT_TRUE(run(api).succeeded);
  const QVariantMap sent = lastParams("/zzharu/userclient/SendVerifyEmail.action");
  EXPECT_TRUE(hasParams(sent, {{"type", 0}, {"email", "d@e.f"}}));
  EXPECT_FALSE(sent.contains("code"));
}

TEST_F(AccountApiTest, UnbindingSucceedsOnlyOnAStatusOfZero) {
  const QString path = QStringLiteral("/zzharu/userclient/unBund.action");
  const Outcome done = run(ZQUnBindingSocialAccontApi::initWithRequestType(3));
  EXPECT_TRUE(done.succeeded);
  // Asserted before the element is read, and before the further requests to the same path below.
  ASSERT_EQ(received(path).size(), 1);
  EXPECT_EQ(received(path)[0].toObject()["method"].toString(), "GET");
  EXPECT_TRUE(hasParams(lastParams(path), {{"type", 3}}));
  // The service's refusal (its fixture refuses Weibo), and replies that do not say 0.
  const Outcome refused = run(ZQUnBindingSocialAccontApi::initWithRequestType(2));
  // Both are needed: the request has to have finished, and the error is dereferenced below.
  ASSERT_TRUE(refused.done && refused.error);
  EXPECT_FALSE(refused.succeeded);
  EXPECT_EQ(refused.error->errorMessage(), "解绑失败，请稍后再试");
  // No status, a status that is not a number, a reply that is not an object, and 0.5, which would
  // pass as 0 if it were cut to an integer.
  for (const char* body : {R"({"msg":"ok"})", R"({"status":"abc"})", R"([0])", R"({"status":0.5})"}) {
    failNext(path, "content=" + QString::fromLatin1(QUrl::toPercentEncoding(body)));
    const Outcome outcome = run(ZQUnBindingSocialAccontApi::initWithRequestType(1));
    ASSERT_TRUE(outcome.done) << body;
    EXPECT_FALSE(outcome.succeeded) << body;
  }
}

// The request has two modes: built without a map it sends its own fields, built with a map it
// sends the map and leaves the fields out.
TEST_F(AccountApiTest, ShareReportSendsItsFieldsUnlessGivenParameters) {
  const QString path = QStringLiteral("/zzharu/userclient/ClientAddShare.action");
  auto share = std::make_shared<ZQThirdPartShareApi>();
  share->entityId = "101";
  share->entityType = 1;
  share->sonId = 1011;
  share->shareFlag = 2;
  share->opType = 1;
  // Sent under another name: the check below expects this value as reqId.
  share->uniqueTag = "1700000000.123456";
  ASSERT_TRUE(run(share).succeeded);
  EXPECT_TRUE(hasParams(lastParams(path), {{"entityId", "101"},
                                           {"entityType", 1},
                                           {"sonId", 1011},
                                           {"shareFlag", 2},
                                           {"opType", 1},
                                           {"reqId", "1700000000.123456"}}));
  // The points come from the reply, since the test never sets them on this request.
  EXPECT_EQ(share->point, 5);

  auto group =
      std::make_shared<ZQThirdPartShareApi>(QVariantMap{{"entityId", 55}, {"entityType", 10}, {"shareFlag", 3}});
  // Set only to show that it is not sent: the map has no sonId, and the check below expects none
  // in the request.
  group->sonId = 9;
  ASSERT_TRUE(run(group).succeeded);
  const QVariantMap sent = lastParams(path);
  EXPECT_TRUE(hasParams(sent, {{"entityId", 55}, {"entityType", 10}, {"shareFlag", 3}}));
  EXPECT_FALSE(sent.contains("sonId") || sent.contains("reqId") || sent.contains("opType"));

  failNext(path, "content=" + QString::fromLatin1(QUrl::toPercentEncoding(R"({"status":0})")));
  auto none = std::make_shared<ZQThirdPartShareApi>(QVariantMap{{"entityId", 1}});
  // Starts at 9, so that the 0 expected below can only come from handling a reply without points.
  none->point = 9;
  ASSERT_TRUE(run(none).succeeded);
  EXPECT_EQ(none->point, 0);
}

// The same request succeeds in the endpoint table, so the 503 arranged here is what makes it fail.
TEST_F(AccountApiTest, AnHttpFailureReachesTheFailureCallback) {
  const QString path = QStringLiteral("/zzharu/userclient/ClientGetUserInfo.action");
  failNext(path, "status=503");
  const Outcome outcome =
      run(std::make_shared<ZQUserInfoApi>(ZQHTTPParam::buildGetAccountInfoParamDicWithUserId(2001)));
  // The failure has to be reported: a request left hanging must not pass this test.
  ASSERT_TRUE(outcome.done);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_TRUE(outcome.error);
}

}  // namespace
}  // namespace zq::test::account_api_test
