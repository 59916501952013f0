#pragma once
// What the message screens' tests share: the demo user 2001 logged in, the message centre
// started over, a settle that waits out requests and what they queue, and a fixture that
// runs a test at a phone width.
#include <gtest/gtest.h>

#include "SocialUiSupport.h"
#include "platform/foundation/Device.h"
#include "platform/ui/TextMetrics.h"
#include "social/ZQMessageCenter.h"

namespace zq::test {

class MessagesUiTest : public SocialUiTest {
 protected:
  static constexpr qint64 kMessagesUser = 2001;
  void SetUp() override {
    SocialUiTest::SetUp();
    becomeUser(kMessagesUser);
    ZQMessageCenter::shareMessageCenter().resetState();
  }
  void TearDown() override {
    ZQMessageCenter::shareMessageCenter().resetState();
    EXPECT_TRUE(spinUntilNoRequestInFlight());
    if (m_fixedMetrics) ui::TextMetrics::install(nullptr);
    SocialUiTest::TearDown();
  }
  // Texts measured with the arithmetic metrics until the test ends.
  void useFixedMetrics() {
    ui::TextMetrics::install(std::make_shared<ui::FixedMetrics>());
    m_fixedMetrics = true;
  }
  // Requests start from queued work and answer into more: a few rounds of each.
  void settleAll() {
    for (int round = 0; round < 4; ++round) {
      driver->settle();
      drainMainQueue();
      EXPECT_TRUE(spinUntilNoRequestInFlight());
    }
    driver->settle();
  }

 private:
  bool m_fixedMetrics = false;
};

// `Base` at the phone width of the parameter (320 or 375 points).
template <class Base>
class AtPhoneWidth : public Base, public ::testing::WithParamInterface<double> {
 protected:
  void SetUp() override {
    m_saved = Device::profile();
    Device::setProfile(GetParam() > 320 ? DeviceProfile::phone375x667() : DeviceProfile::phone320x568());
    Base::SetUp();
  }
  void TearDown() override {
    Base::TearDown();
    Device::setProfile(m_saved);
  }

 private:
  DeviceProfile m_saved;
};

}  // namespace zq::test
