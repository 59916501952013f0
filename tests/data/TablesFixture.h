#pragma once
// A fresh database under the test's own root, reached through the shared manager, with a
// stand-in for the session's active user and a virtual clock. RawDb reads and seeds rows
// directly, independent of the code under test.
#include "RawDb.h"

#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace zq::test {

class TablesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db().dbOperation().createOrUpdateDatabase());
    signIn(1001);
    db().setActiveUserProvider([this] { return m_activeUser; });
    raw = std::make_unique<RawDb>(db().dbOperation().dbFilePath());
  }
  void TearDown() override { db().setActiveUserProvider(nullptr); }

  static ZQDBManager& db() { return ZQDBManager::shareDBManager(); }
  // Makes `userId` the session's active user.
  void signIn(qint64 userId, const QString& nickname = QStringLiteral("听众")) {
    m_activeUser = std::make_shared<ZQUser>();
    m_activeUser->userId = userId;
    m_activeUser->nickname = nickname;
  }
  double now() { return clock->nowSeconds(); }

  ScopedVirtualClock clock;
  std::unique_ptr<RawDb> raw;

 private:
  std::shared_ptr<ZQUser> m_activeUser;
};

}  // namespace zq::test
