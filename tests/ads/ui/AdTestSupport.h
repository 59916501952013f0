#pragma once
// What the ad tests share: a signed-in listener who is no member (the user manager keeps
// its last user across tests), a stand-in network state, the ad-network stand-in and the
// analytics stand-in, all put back after the test, and a user of a given fee type.
#include <gtest/gtest.h>
#include <memory>

#include "account/ZQUserManager.h"
#include "models/ZQUser.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/net/NetworkInfo.h"
#include "platform/outside/FakeAdNetworks.h"
#include "platform/outside/FakeAnalytics.h"

namespace zq::test {

inline void signInWithFeeType(qint64 feeType) {
  auto user = std::make_shared<ZQUser>();
  user->userId = 5;
  user->feeType = feeType;
  ZQUserManager::shareUserManager().setActiveUser(user);
}

class AdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    signInWithFeeType(0);
    network = std::make_shared<FakeNetworkInfo>();
    NetworkInfo::install(network);
    networks = std::make_shared<FakeAdNetworks>();
    ServiceRegistry::install<AdNetworks>(networks);
    analytics = std::make_shared<FakeAnalytics>();
    ServiceRegistry::install<Analytics>(analytics);
  }
  void TearDown() override {
    signInWithFeeType(0);
    ServiceRegistry::install<Analytics>(nullptr);
    ServiceRegistry::install<AdNetworks>(nullptr);
    NetworkInfo::install(nullptr);
  }

  std::shared_ptr<FakeNetworkInfo> network;
  std::shared_ptr<FakeAdNetworks> networks;
  std::shared_ptr<FakeAnalytics> analytics;
};

}  // namespace zq::test
