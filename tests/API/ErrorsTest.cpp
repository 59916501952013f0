// The error records: the rewriting of server messages per action, the client's own
// table, replies of the carrier and the order and payment result texts.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "API/ZQError.h"
#include "API/ZQErrorManager.h"
#include "ApiTestSupport.h"

namespace zq::test {
namespace {

// Checks which code and which text the error classes give for server replies, bare status numbers,
// carrier replies and order or payment codes. The tests call the functions directly on literal
// JSON, so no service takes part. This text is the fallback expected where a reply offers nothing
// fit to show, usually together with code 404 in the service table.
const QString kNetwork = QStringLiteral("无法连接服务器，请检查您的网络设置！");

// Null stands for no JSON at all and gives an empty optional. Text that is neither an object nor
// an array ends as an empty array, so a typing slip in a literal would be tested as `[]` without
// notice.
std::optional<QJsonValue> json(const char* text) {
  if (!text) return std::nullopt;
  const QJsonDocument doc = QJsonDocument::fromJson(text);
  return doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
}

TEST(ErrorsTest, ServiceRepliesAreRewrittenPerAction) {
  struct Case {
    const char* reply;  // nullptr: no JSON at all
    QString path;
    qint64 code;
    QString message;
  };
  // `other` serves the rows without a rewrite of their own. `reg` carries a query string on
  // purpose: the action must still be recognised with parameters behind it.
  const QString other = QStringLiteral("/zzharu/bookclient/ClientGetBookDetail.action");
  const QString reg = QStringLiteral("/zzharu/usercenter/ManualRegister.action?imei=QUJD&token=t");
  const QString group = QStringLiteral("/zzharu/group/addGroupAudio.action");
  // Status may be text: "8" gives 8, while "zz" or no status gives 0 and keeps the message. For
  // the group action the server's text is kept and extended, and 声音描述 becomes 声音简介 where it opens
  // the message but stays as it is at the end of 含有声音描述.
  const std::vector<Case> cases = {
      {R"({"status":3,"msg":"书籍已下架"})", other, 3, "书籍已下架"},
      {R"({"status":5,"msg":"服务器系统异常了"})", other, 404, kNetwork},
      {R"({"status":7})", other, 404, kNetwork},
      {R"({"status":7,"msg":""})", other, 404, kNetwork},
      {R"({"status":"8","msg":"文本状态"})", other, 8, "文本状态"},
      {R"({"msg":"无状态"})", other, 0, "无状态"},
      {R"([1,2])", other, 404, kNetwork},
      {R"({"status":1e300,"msg":{"a":1}})", other, 404, kNetwork},
      {R"({"status":"zz","msg":"非数字状态"})", other, 0, "非数字状态"},
      {nullptr, other, 404, kNetwork},
      {R"({"status":1,"msg":"x"})", reg, 404, kNetwork},
      {R"({"status":1007,"msg":"x"})", reg, kZQNoErrorCode, "该邮箱已被注册过了！"},
      {R"({"status":1004,"msg":"x"})", reg, kZQNoErrorCode, "此昵称太受欢迎，已有人抢了！"},
      {R"({"status":5,"msg":"注册太频繁"})", reg, 5, "注册太频繁"},
      {R"({"status":2,"msg":"标题过长"})", group, kZQNoErrorCode, "标题过长，请修改后重新发布"},
      {R"({"status":3,"msg":"声音描述含敏感词"})", group, kZQNoErrorCode, "声音简介含敏感词，请修改后重新发布"},
      {R"({"status":3,"msg":"含有声音描述"})", group, kZQNoErrorCode, "含有声音描述，请修改后重新发布"},
      {R"({"status":6,"msg":"x"})", "/zzharu/usercenter/ClientBackToPwd.action", kZQNoErrorCode,
       "回答密保问题错误，请重新输入！"},
      {R"({"status":999,"msg":"x"})", "/zzharu/userclient/UpdateUserInfo.action", 999, "输入数据非法，请重新输入！"},
      {R"({"status":1003,"msg":"x"})", "/zzharu/userclient/UpdateUserInfo.action", kZQNoErrorCode,
       "更新信息失败，请检查输入是否正确！"},
  };
  for (const Case& c : cases) {
    const ZQErrorPtr error = ZQError::errorWithReply(json(c.reply), c.path);
    // The lines below dereference the error, so a null one has to stop the test here.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorCode(), c.code) << (c.reply ? c.reply : "none") << " " << c.path.toStdString();
    EXPECT_EQ(error->errorMessage(), c.message) << (c.reply ? c.reply : "none") << " " << c.path.toStdString();
  }
}

TEST(ErrorsTest, LibraryAndConstructors) {
  // An unknown code gives null and not a default error, so callers must test the result.
  EXPECT_EQ(ZQErrorManager::errorWithCode(12), nullptr);
  ASSERT_TRUE(ZQErrorManager::errorWithCode(2000));
  EXPECT_EQ(ZQErrorManager::errorWithCode(2000)->errorMessage(), "请登录后操作！");
  // Pins the size of the client's table: adding or removing an entry means changing this number.
  EXPECT_EQ(ZQErrorManager::sharedManager().errorLibrary().size(), 9);

  // Without a code a null message stays null; with code 5 the same null message becomes the
  // network text.
  EXPECT_TRUE(ZQError::errorWithMessage(QString())->errorMessage().isNull());
  EXPECT_EQ(ZQError::errorWithMessage(QString(), 5)->errorMessage(), kNetwork);
  EXPECT_EQ(ZQError::defaultNetworkError()->errorCode(), kZQNoErrorCode);

  const QJsonObject noStatus{{"msg", "x"}};
  // The caller's own text wins over the reply's "x" when the reply has no status.
  EXPECT_EQ(ZQErrorManager::errorWithResponse(noStatus, "自定义")->errorMessage(), "自定义");
  EXPECT_EQ(ZQErrorManager::errorWithResponse(noStatus, "自定义")->errorCode(), kZQNoErrorCode);
  const auto both = ZQErrorManager::errorWithResponse(QJsonObject{{"status", 4}, {"msg", "余额不足"}});
  EXPECT_EQ(both->errorCode(), 4);
  EXPECT_EQ(both->errorMessage(), "余额不足");
  const auto statusOnly = ZQErrorManager::errorWithResponse(QJsonObject{{"status", 4}});
  EXPECT_EQ(statusOnly->errorMessage(), kNetwork);

  // Status 482 has a text of its own that replaces the one passed in, whereas 503 keeps the
  // caller's text.
  EXPECT_EQ(ZQErrorManager::errorFromStatus(482, "x")->errorMessage(), "您的帐号已过期，请重新登录！");
  EXPECT_EQ(ZQErrorManager::errorFromStatus(503, "x")->errorMessage(), "x");
  EXPECT_EQ(ZQErrorManager::errorFromStatus(503, "x")->errorCode(), 503);
}

TEST(ErrorsTest, CarrierReplies) {
  // Even without a reply the caller gets an error object, never null.
  EXPECT_EQ(ZQError::errorWithFreeFlowRequest(std::nullopt)->errorCode(), kZQNoErrorCode);
  const auto described = ZQError::errorWithFreeFlowRequest(json(R"({"resultCode":"12","description":"未订购"})"));
  EXPECT_EQ(described->errorCode(), 12);
  EXPECT_EQ(described->errorMessage(), "未订购");
  // "resultDescription" takes precedence when both descriptions are present.
  const auto preferred =
      ZQError::errorWithFreeFlowRequest(json(R"({"resultCode":3,"resultDescription":"A","description":"B"})"));
  EXPECT_EQ(preferred->errorMessage(), "A");
  EXPECT_EQ(ZQError::errorWithFreeFlowRequest(json(R"({"resultCode":3})"))->errorMessage(), kNetwork);
  EXPECT_EQ(ZQError::errorWithFreeFlowRequest(json("[]"))->errorMessage(), kNetwork);
}

TEST(ErrorsTest, OrderAndPaymentTexts) {
  struct Case {
    qint64 code;
    QString order;
    QString pay;
  };
  // The same code can mean different things in the two columns, as 5 and 6 show. Codes such as 9
  // and -1 share the general system text.
  const std::vector<Case> cases = {
      {0, "成功", "成功"},           {3, "商品信息不匹配", "商品价格已变动"},
      {5, "下单失败", "墨鲸币余额不足"}, {6, "存在已购商品", "订单已关闭"},
      {8, "系统异常", "订单已支付"},     {9, "系统异常", "系统异常"},
      {20, "商品已下线", "商品已下线"},   {-1, "系统异常", "系统异常"},
  };
  for (const Case& c : cases) {
    // The placeholder text must be replaced by both tables. For the third conversion only the code
    // is checked.
    const ZQError error(QStringLiteral("x"), c.code);
    EXPECT_EQ(error.errorAddMsgWithTovuOrderError()->errorMessage(), c.order) << c.code;
    EXPECT_EQ(error.errorAddMsgWithTovuPayError()->errorMessage(), c.pay) << c.code;
    EXPECT_EQ(error.errorAddMsgWithAliPayError()->errorCode(), c.code);
  }
}

}  // namespace
}  // namespace zq::test
