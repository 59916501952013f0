// Hex colours both ways, the label measures through the text metrics service, and the
// screen class, family and model name read from the device profile.
#include <gtest/gtest.h>

#include "base/ColorHEX.h"
#include "base/DeviceAddition.h"
#include "base/LabelMeasure.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

using namespace zq;

namespace {

// ASSERT_TRUE returns only from this helper, so an empty colour is reported without being
// dereferenced and the calling loop goes on to its next case. The tolerance of 1e-4 lets through
// the rounding of a stored channel but not an error of one byte step, which is about 0.0039.
void expectColor(const std::optional<QColor>& c, double r, double g, double b, double a, const char* text) {
  ASSERT_TRUE(c.has_value()) << text;
  EXPECT_NEAR(c->redF(), r, 1e-4) << text;
  EXPECT_NEAR(c->greenF(), g, 1e-4) << text;
  EXPECT_NEAR(c->blueF(), b, 1e-4) << text;
  EXPECT_NEAR(c->alphaF(), a, 1e-4) << text;
}

class DeviceProfiles : public testing::Test {
 protected:
  // The profile is process-wide state. It is copied into the fixture before the test body runs and
  // put back here, even after a failed assertion, so no profile set by one test reaches the next.
  ~DeviceProfiles() override { Device::setProfile(saved); }
  DeviceProfile saved = Device::profile();
};

TEST(ColorHEX, TextForms) {
  struct Case {
    const char* text;
    double r, g, b, a;
  };
  // Every '#' is dropped wherever it stands, so "#1f#1f1f" reads as 1f1f1f. Three or four digits
  // are doubled one by one: F60 becomes FF6600, and 8F60 becomes 88FF6600. With four or eight
  // digits the alpha comes first, not last.
  const Case cases[] = {
      {"#FF6600", 1, 0.4, 0, 1},        {"ff6600", 1, 0.4, 0, 1},           {"##ff6600", 1, 0.4, 0, 1},
      {"F60", 1, 0.4, 0, 1},            {"8F60", 1, 0.4, 0, 0x88 / 255.0}, {"80FF6600", 1, 0.4, 0, 0x80 / 255.0},
      {"#1f#1f1f", 0x1f / 255.0, 0x1f / 255.0, 0x1f / 255.0, 1},
  };
  for (const Case& c : cases) expectColor(colorWithHexString(QString::fromLatin1(c.text)), c.r, c.g, c.b, c.a, c.text);
  // Once '#' is dropped, these have 0, 0, 2, 5, 7 and 9 digits, none of which is an accepted
  // length.
  for (const char* bad : {"", "#", "FF", "FF660", "FF66001", "FF6600112"})
    EXPECT_FALSE(colorWithHexString(QString::fromLatin1(bad)).has_value()) << bad;
  expectColor(colorWithHexString(QStringLiteral("ff6600"), 0.8), 1, 0.4, 0, 0.8, "with alpha");
  EXPECT_FALSE(colorWithHexString(QStringLiteral("12345"), 0.8).has_value());
}

TEST(ColorHEX, NumbersAndBackToText) {
  expectColor(colorWithHex(0xFF6600), 1, 0.4, 0, 1, "0xFF6600");
  // The number carries no alpha, so the second argument supplies it. The leading zero byte must
  // still count as red: 00 red, 80 green, FF blue.
  expectColor(colorWithHex(0x0080FF, 0.25), 0, 0x80 / 255.0, 1, 0.25, "0x0080FF");
  expectColor(colorWithWholeRed(255, 102, 0), 1, 0.4, 0, 1, "whole");
  // Channels are cut down to a byte, not rounded: 0.5 * 255 is 127.5, which gives 7F where
  // rounding would give 80.
  EXPECT_EQ(HEXString(QColor::fromRgbF(0.5f, 0.5f, 0.5f)), "#7F7F7F");
  EXPECT_EQ(HEXString(*colorWithHexString(QStringLiteral("ff6600"))), "#FF6600");
  // Every byte value survives the round trip.
  for (int v = 0; v < 256; ++v) {
    // The three channels take different values, so swapped channels show up: v = 1 gives #01FE07.
    // Because 7 is odd, the blue byte also runs through all 256 values. Since the way back
    // truncates, a channel that came out slightly too small would lose a whole step here.
    const QString text = QString::asprintf("#%02X%02X%02X", v, 255 - v, (v * 7) & 0xFF);
    EXPECT_EQ(HEXString(*colorWithHexString(text)), text);
  }
  // An invalid colour has a text too, and it is white.
  EXPECT_EQ(HEXString(QColor()), "#FFFFFF");
}

TEST(LabelMeasure, LineRangesAndOneLineHeight) {
  // The metrics must be installed before the font is taken from them, because the widths and
  // heights expected below hold for these fixed metrics only.
  ui::TextMetrics::install(std::make_shared<ui::FixedMetrics>());
  ui::Label label;
  label.setFont(ui::TextMetrics::shared().font(10));
  label.setFrame(QRectF(0, 0, 50, 20));  // five CJK characters of 10 points a line
  label.setNumberOfLines(1);             // the label's own settings do not count
  label.setText(QStringLiteral("一二三四五六七八"));
  // Each pair is a start and a length, not an end: eight characters at five a line give {0, 5} and
  // {5, 3}. Both lines are listed although two lines of 12 points need more than the frame's
  // height of 20.
  EXPECT_EQ(getSeparatedLinesRange(label), (QList<std::pair<int, int>>{{0, 5}, {5, 3}}));
  label.setText(QString());
  EXPECT_TRUE(getSeparatedLinesRange(label).isEmpty());
  // Under the fixed metrics a line is 1.2 times the font size: 20 gives 24, and 10 gives 12 below.
  EXPECT_DOUBLE_EQ(referHeightInSystemFontSize(20), 24);
  EXPECT_DOUBLE_EQ(referHeightInFont(ui::TextMetrics::shared().font(10)), 12);
  // The service is shared by the whole process, so the fixed metrics are taken out again. The
  // checks above are EXPECTs, which do not return early, so this line is reached even when one
  // fails.
  ui::TextMetrics::install(nullptr);
}

TEST_F(DeviceProfiles, ScreenClassTable) {
  struct Case {
    DeviceProfile profile;
    int expected;
  };
  auto make = [](const char* idiom, double w, double h, double scale) {
    DeviceProfile p;
    p.idiom = QString::fromLatin1(idiom);
    p.width = w, p.height = h, p.scale = scale;
    return p;
  };
  // On the iPad the scale alone decides: 1 gives 6, while 2 and 3 give 7 even for a 200 x 200
  // screen. On phones the height decides, and at 480 the scale then separates 1 from 2. Heights
  // that match no known phone, such as 1000 or 240, fall back to 1.
  const Case cases[] = {
      {make("iPhone", 375, 667, 2), 4},   {make("iPhone", 414, 736, 3), 5}, {make("iPhone", 320, 568, 2), 3},
      {make("iPhone", 320, 480, 1), 1},   {make("iPhone", 320, 480, 2), 2}, {make("iPhone", 600, 1000, 1), 1},
      {make("iPod touch", 320, 240, 2), 1}, {make("iPad", 768, 1024, 2), 7}, {make("iPad", 768, 1024, 1), 6},
      {make("iPad", 200, 200, 3), 7},
  };
  for (const Case& c : cases) {
    Device::setProfile(c.profile);
    EXPECT_EQ(currentResolution(), c.expected) << c.profile.idiom.toStdString() << " " << c.profile.height << "@"
                                               << c.profile.scale;
  }
}

TEST_F(DeviceProfiles, PhoneSizeClassByLongerSide) {
  using C = ZQScreenSizeClass;
  struct Case {
    double w, h, scale;
    C expected;
  };
  // 480 x 320 gives the same class as 320 x 480, since the longer side is what counts. At 667 the
  // scale decides as well: 3 moves the screen up to Inch5_5, while 2.9 still leaves it at Inch4_7.
  const Case cases[] = {
      {320, 480, 1, C::Inch3_5}, {480, 320, 2, C::Inch3_5}, {320, 568, 2, C::Inch4},   {375, 667, 2, C::Inch4_7},
      {375, 667, 3, C::Inch5_5}, {375, 667, 2.9, C::Inch4_7}, {414, 736, 3, C::Inch5_5}, {768, 1024, 2, C::Other},
  };
  for (const Case& c : cases) {
    // Only the three size fields change; the rest of the current profile is kept. Each case sets
    // all three, so nothing carries over from the case before.
    DeviceProfile p = Device::profile();
    p.width = c.w, p.height = c.h, p.scale = c.scale;
    Device::setProfile(p);
    EXPECT_EQ(currentScreenSizeClass(), c.expected) << c.w << "x" << c.h << "@" << c.scale;
  }
  Device::setProfile(DeviceProfile::phone320x480());
  EXPECT_TRUE(is3Dot5InchScreen());
  Device::setProfile(DeviceProfile::phone414x736());
  EXPECT_TRUE(is5Dot5InchScreen());
}

TEST_F(DeviceProfiles, FamilyAndModelName) {
  struct Case {
    const char* idiom;
    const char* machine;
    int family;
    const char* familyText;
    const char* name;
  };
  // The family follows the idiom, not the machine: "AppleTV" is neither iPhone nor iPod and lands
  // in family 3 with the text "iPad". A machine missing from the name table, such as iPhone99,9,
  // comes back unchanged as its own name.
  const Case cases[] = {
      {"iPhone", "iPhone7,2", 1, "iPhone", "iPhone6"},    {"iPhone", "iPhone7,1", 1, "iPhone", "iPhone6Plus"},
      {"iPod touch", "iPod7,1", 2, "iPod", "iPodtouch6"}, {"iPad", "iPad2,6", 3, "iPad", "iPadmini1"},
      {"AppleTV", "x86_64", 3, "iPad", "Simulatorx64"},   {"iPhone", "iPhone99,9", 1, "iPhone", "iPhone99,9"},
      {"iPhone", "", 1, "iPhone", ""},
  };
  for (const Case& c : cases) {
    DeviceProfile p;
    p.idiom = QString::fromLatin1(c.idiom);
    p.machine = QString::fromLatin1(c.machine);
    Device::setProfile(p);
    EXPECT_EQ(currentDeviceType(), c.family) << c.machine;
    EXPECT_EQ(getCurrentDeviceTypeStr(), c.familyText) << c.machine;
    EXPECT_EQ(machineModel(), c.machine);
    EXPECT_EQ(machineModelName(), c.name);
  }
}

}  // namespace
