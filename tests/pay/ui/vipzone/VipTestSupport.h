#pragma once
// Shared set-up of the VIP zone, store and list tests: the category pages' fixture with
// the router's record on, the paths the VIP screens ask, and a member or user to log in.
#include "CategoryTestSupport.h"
#include "RadioTestSupport.h"
#include "account/ZQUserManager.h"
#include "app/ui/ZQPushVCManager.h"
#include "models/ZQUser.h"
#include "support/PicturesArrived.h"

namespace zq::test {

inline const QString kVipListPath = QStringLiteral("/zzharu/bookclient/bookRecommendList.action");
inline const QString kReadListPath = QStringLiteral("/zzharu/read/bookRecommendList.action");
inline const QString kUserInfoPath = QStringLiteral("/zzharu/userclient/ClientGetUserInfo.action");

class VipTest : public CategoryTest {
 protected:
  void SetUp() override {
    CategoryTest::SetUp();
    ZQPushVCManager::setRecording(true);
    ZQPushVCManager::clearRecord();
  }
  void TearDown() override {
    ZQPushVCManager::setRecording(false);
    ZQPushVCManager::clearRecord();
    ZQUserManager::shareUserManager().setActiveUserId(kAnonymousUserId);
    ZQUserManager::shareUserManager().forgetInMemorySession();
    CategoryTest::TearDown();
  }
  static std::shared_ptr<ZQUser> logIn(qint64 id, qint64 feeType) {
    auto user = std::make_shared<ZQUser>();
    user->userId = id;
    user->feeType = feeType;
    user->token = QStringLiteral("tok-%1").arg(id);
    user->bookCount = 7;
    ZQUserManager::shareUserManager().setActiveUser(user);
    return user;
  }
  // The "ids" and "p" of each request of `path` from index `from` on.
  QList<QPair<QString, QString>> pagesAsked(const QString& path, qsizetype from) {
    QList<QPair<QString, QString>> out;
    const QJsonArray all = received(path);
    for (qsizetype i = from; i < all.size(); ++i) {
      const QJsonObject query = all.at(i).toObject().value("query").toObject();
      out.append({query.value("ids").toString(), query.value("p").toVariant().toString()});
    }
    return out;
  }
  // The screen once its replies and the covers and banners they name have come.
  QString savePng(const QString& name) {
    EXPECT_TRUE(picturesArrived(*driver)) << name.toStdString();
    return driver->savePng(outputDir() + QStringLiteral("/vipzone"), name);
  }
};

}  // namespace zq::test
