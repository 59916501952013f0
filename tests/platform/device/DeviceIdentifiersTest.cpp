// The host's identifiers: stable per install and machine, all zeros while tracking is
// limited, refreshed on return to the foreground.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/device/DeviceIdentifiers.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/NotificationCenter.h"

using namespace zq;

namespace {

// Only upper-case hex digits in groups of 8-4-4-4-12 pass, so the check also pins the letter case.
bool isUuidText(const QString& s) {
  static const QRegularExpression re("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");
  return re.match(s).hasMatch();
}

TEST(DeviceIdentifiers, HostIdentifiersAreStableAndFollowTheTrackingSetting) {
  HostDeviceIdentifiers first;
  const QString ad = first.advertisingIdentifier();
  EXPECT_TRUE(isUuidText(ad)) << ad.toStdString();
  EXPECT_NE(ad, kZeroIdentifier);
  EXPECT_TRUE(isUuidText(first.simulatedIdentifier()));
  EXPECT_NE(first.simulatedIdentifier(), ad);

  HostDeviceIdentifiers second;  // same install, same machine
  EXPECT_EQ(second.advertisingIdentifier(), ad);
  EXPECT_EQ(second.simulatedIdentifier(), first.simulatedIdentifier());

  Config::set("device.adTrackingEnabled", "false");
  EXPECT_TRUE(first.isAdvertisingTrackingEnabled());  // read again only on return to the foreground
  // The new setting must be taken over inside post() itself, because the next check runs without
  // turning an event loop.
  NotificationCenter::defaultCenter().post(kApplicationWillEnterForegroundNotification);
  EXPECT_FALSE(first.isAdvertisingTrackingEnabled());
  EXPECT_EQ(first.advertisingIdentifier(), kZeroIdentifier);
  // Limited tracking blanks the advertising identifier only; the simulated one must stay well
  // formed.
  EXPECT_TRUE(isUuidText(first.simulatedIdentifier()));
}

TEST(DeviceIdentifiers, FakeGivesZerosWhenTrackingIsLimitedAndUuidTextPadsShortInput) {
  auto fake = std::make_shared<FakeDeviceIdentifiers>();
  fake->setAdvertisingIdentifier("11111111-2222-3333-4444-555555555555");
  DeviceIdentifiers::install(fake);
  EXPECT_EQ(DeviceIdentifiers::shared().advertisingIdentifier(), "11111111-2222-3333-4444-555555555555");
  // shared() answers from the installed object, so a change made through `fake` after install
  // shows at the next call.
  fake->setTrackingEnabled(false);
  EXPECT_EQ(DeviceIdentifiers::shared().advertisingIdentifier(), kZeroIdentifier);
  EXPECT_EQ(DeviceIdentifiers::shared().machine(), "iPhone7,2");
  // The installed object is shared by the whole process, so the fake is taken out again before
  // other tests run.
  DeviceIdentifiers::install(nullptr);

  EXPECT_EQ(uuidTextFromBytes(QByteArray::fromHex("00112233445566778899aabbccddeeff")),
            "00112233-4455-6677-8899-AABBCCDDEEFF");
  // Two bytes give four hex digits of the 32 needed; the text must still come out full length.
  // Where the padding goes is not checked.
  EXPECT_TRUE(isUuidText(uuidTextFromBytes("ab")));
}

}  // namespace
