#pragma once
// What the detail tab's model and screen tests share: the local service under the token
// whose fixtures hold the tab's books (7001 in its free period with an audiobook edition,
// 7002 sold whole, 7003 with one chapter, 7098 hostile, 7099 unknown) and book 7001's
// comment pages, with an empty reading history and shelf.
#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "platform/foundation/NotificationCenter.h"
#include "reader/framework/base/ZQRCommand.h"
#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "reader/bookshelf/ZQRBookShelfStoreHelper.h"
#include "support/TestSupport.h"

namespace zq::test {

inline const QString kBookInfoTabInfoPath = QStringLiteral("/zzharu/read/bookInfo.action");

class BookInfoTabTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-rtab"));
    ZQRBookHistoryInfo::resetStore();
    ZQRBookShelfStoreHelper::resetStore();
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
  }
  void TearDown() override {
    EXPECT_TRUE(spinUntilNoRequestInFlight());
    NotificationCenter::defaultCenter().removeObserver(&observer);
    ZQRBookHistoryInfo::resetStore();
    ZQRBookShelfStoreHelper::resetStore();
    ActionTest::TearDown();
  }
  // Runs a command and waits for its end; its result.
  static ZQRCommandResult run(const std::shared_ptr<ZQRCommand>& command, const QVariant& input = QVariant()) {
    command->execute(input);
    EXPECT_TRUE(spinUntil([&] { return !command->isExecuting(); }));
    return command->result().get() ? *command->result().get() : ZQRCommandResult{};
  }

  // Owns the tests' notification observers.
  QObject observer;
};

}  // namespace zq::test
