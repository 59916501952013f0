// The outside platforms' set-up at launch, the WeChat OAuth exchanges against the local
// service, and the nickname rule of the account forms.
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "account/NickName.h"
#include "account/ZQThirdPlatformManager.h"
#include "account/ZQWeChatOAuthExchange.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/net/HttpClient.h"
#include "platform/outside/FakeQQ.h"
#include "platform/outside/FakeWeChat.h"
#include "platform/outside/FakeWeibo.h"
#include "support/ActionTestSupport.h"
#include "support/TestSupport.h"

namespace zq::test {
namespace {

int countCalls(const std::vector<StandinCall>& calls, const QString& name) {
  return int(std::count_if(calls.begin(), calls.end(), [&](const StandinCall& c) { return c.name == name; }));
}

TEST(PlatformSetup, RegisteringTwiceKeepsTheFirstQQObject) {
  auto qq = std::make_shared<FakeQQ>();
  auto wechat = std::make_shared<FakeWeChat>();
  auto weibo = std::make_shared<FakeWeibo>();
  ServiceRegistry::install<QQApi>(qq);
  ServiceRegistry::install<WeChatApi>(wechat);
  ServiceRegistry::install<WeiboApi>(weibo);
  auto& manager = ZQThirdPlatformManager::defaultThirdPlatformManager();
  manager.setTecentOAuth(nullptr);

  ZQThirdPlatformManager::registerAllThirdPlatformKey();
  QQApi* first = manager.tecentOAuth();
  ASSERT_EQ(first, qq.get());
  ZQThirdPlatformManager::registerAllThirdPlatformKey();
  EXPECT_EQ(manager.tecentOAuth(), first);
  ASSERT_EQ(countCalls(qq->calls(), "setupOAuth"), 1);
  EXPECT_EQ(qq->calls().front().arguments.value(0).toString(), Config::value("qq.appId"));
  // WeChat and Weibo register again each time.
  EXPECT_EQ(wechat->appId(), Config::value("wechat.appId"));
  EXPECT_EQ(countCalls(weibo->calls(), "registerApp"), 2);

  manager.setTecentOAuth(nullptr);
  ServiceRegistry::install<QQApi>(nullptr);
  ServiceRegistry::install<WeChatApi>(nullptr);
  ServiceRegistry::install<WeiboApi>(nullptr);
}

TEST(NickName, AllowedUnitsOnly) {
  const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");  // one emoji, two UTF-16 units
  const std::vector<std::pair<QString, bool>> table = {
      {"", true},
      {"ab_-09XZ", true},
      {QString::fromUtf8("鲸鱼"), true},
      {QString(QChar(0x4E00)), true},
      {QString(QChar(0x9FA6)), true},
      {QString(QChar(0x9FA7)), false},
      {QString(QChar(0x4DFF)), false},
      {"a b", false},
      {"a.b", false},
      {QString::fromUtf8("é"), false},
      {QString::fromUtf8("ＡＢ"), false},  // full-width forms
      {pair, false},
      {QString(pair.at(0)), false},  // an unpaired half
      {QString::fromUtf8("ab\u202Ecd"), false},
      {"ab\ncd", false},
  };
  for (const auto& [text, valid] : table) EXPECT_EQ(isValidNickName(text), valid) << text.toStdString();
}

class WeChatExchangeTest : public ::testing::Test, protected ActionTestSupport {
 protected:
  void SetUp() override {
    service = &m_service;
    ASSERT_TRUE(m_service.isRunning());
    Config::set("wechat.apiBase", m_service.baseUrl());
  }
  void TearDown() override { Config::reload(); }

  // Runs one exchange to its end (a reply or a silent failure).
  std::optional<QJsonObject> exchange(const std::function<void(ZQWeChatOAuthExchange&, ZQWeChatOAuthExchange::Reply)>& go) {
    ZQWeChatOAuthExchange oauth;
    std::optional<QJsonObject> reply;
    go(oauth, [&](const QJsonObject& r) { reply = r; });
    EXPECT_TRUE(spinUntil([&] { return !oauth.isInFlight(); }));
    return reply;
  }

  // The next reply of `path` carries `body` (posted: it may be large).
  // The next reply of `path` carries `body`.
  void replaceNextBody(const QString& path, const QString& body) { test::replaceNextBody(m_service, path, body); }

  LocalService m_service;
};

TEST_F(WeChatExchangeTest, EveryValueIsEscapedAndTheSecretGoesOnlyInTheCodeExchange) {
  const QString code = QStringLiteral("c&d=e f/+%中");
  const auto token = exchange([&](auto& o, auto r) { o.getAccessTokenWithCode(code, r); });
  ASSERT_TRUE(token);
  EXPECT_EQ(token->value("openid").toString(), "o6_demo_wechat_openid_0001");
  const QVariantMap sent = lastParams("/sns/oauth2/access_token");
  EXPECT_TRUE(hasParams(sent, {{"appid", Config::value("wechat.appId")},
                               {"secret", Config::value("wechat.appSecret")},
                               {"code", code},
                               {"grant_type", "authorization_code"}}));
  EXPECT_EQ(sent.size(), 4);

  const QString hostileToken = QStringLiteral("t&openid=evil");
  const auto profile = exchange([&](auto& o, auto r) { o.getUserInfoWithAccessToken(hostileToken, "o6_x#y", r); });
  ASSERT_TRUE(profile);
  const QVariantMap asked = lastParams("/sns/userinfo");
  EXPECT_TRUE(hasParams(asked, {{"access_token", hostileToken}, {"openid", "o6_x#y"}}));
  EXPECT_EQ(asked.size(), 2);
  EXPECT_FALSE(asked.contains("secret"));
}

TEST_F(WeChatExchangeTest, RepliesThatAreNoObjectEndSilently) {
  const QByteArray big = "{\"openid\":\"" + QByteArray(1 << 20, 'x') + "\"}";
  const std::vector<std::pair<QString, bool>> bodies = {
      {"not json", false},
      {"[1,2,3]", false},
      {"\"text\"", false},
      {"", false},
      {QString::fromLatin1(big), true},
      {"{}", true},
  };
  for (const auto& [body, delivered] : bodies) {
    replaceNextBody("/sns/oauth2/access_token", body);
    const auto reply = exchange([](auto& o, auto r) { o.getAccessTokenWithCode("c", r); });
    EXPECT_EQ(reply.has_value(), delivered) << body.left(40).toStdString();
  }
  // A transport failure too.
  failNext("/sns/oauth2/access_token", "status=500");
  EXPECT_FALSE(exchange([](auto& o, auto r) { o.getAccessTokenWithCode("c", r); }));
}

TEST_F(WeChatExchangeTest, ANewExchangeCancelsTheOneInFlight) {
  ZQWeChatOAuthExchange oauth;
  QStringList replies;
  holdNext("/sns/oauth2/access_token");
  oauth.getAccessTokenWithCode("first", [&](const QJsonObject&) { replies << "first"; });
  oauth.getUserInfoWithAccessToken("t", "o", [&](const QJsonObject&) { replies << "second"; });
  ASSERT_TRUE(spinUntil([&] { return !oauth.isInFlight(); }));
  release("/sns/oauth2/access_token");
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  drainMainQueue();
  EXPECT_EQ(replies, QStringList{"second"});
}

}  // namespace
}  // namespace zq::test
