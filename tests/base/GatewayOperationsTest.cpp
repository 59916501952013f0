// The gateway's operation lines in their two forms, and the array that carries them.
#include "base/GatewayOperations.h"

#include <gtest/gtest.h>

namespace {

using zq::GatewayValues;

TEST(GatewayOperationsTest, EscapedLinesCarryAnyValuePlainLinesRefuseSeparators) {
  // Parameters come out in key order because QVariantMap is sorted. The escaped form writes a
  // space as %20, not as a plus sign. The plain form lets spaces and Chinese characters through
  // but refuses the whole line when a value contains '&', '=', '?' or '#', which could be taken
  // for part of the line's structure. Without parameters the question mark stays.
  const struct {
    QVariantMap params;
    const char* escaped;
    const char* plain;  // nullptr: refused
  } cases[] = {
      {{{"id", 7}, {"type", 1}}, "/a.action?id=7&type=1", "/a.action?id=7&type=1"},
      {{{"k", QStringLiteral("墨 鲸")}}, "/a.action?k=%E5%A2%A8%20%E9%B2%B8", "/a.action?k=墨 鲸"},
      {{{"k", "a&b"}}, "/a.action?k=a%26b", nullptr},
      {{{"k", "a=b"}}, "/a.action?k=a%3Db", nullptr},
      {{{"k", "why?"}}, "/a.action?k=why%3F", nullptr},
      {{{"k", "#top"}}, "/a.action?k=%23top", nullptr},
      {{}, "/a.action?", "/a.action?"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zq::gatewayOperationLine("/a.action", c.params, GatewayValues::Escaped), QString::fromUtf8(c.escaped));
    const auto plain = zq::gatewayOperationLine("/a.action", c.params, GatewayValues::Plain);
    if (c.plain) EXPECT_EQ(plain, QString::fromUtf8(c.plain));
    else EXPECT_FALSE(plain) << c.escaped;
  }
  // An empty path gives no line in either form.
  EXPECT_FALSE(zq::gatewayOperationLine(QString(), {}, GatewayValues::Escaped));
  EXPECT_FALSE(zq::gatewayOperationLine(QString(), {}, GatewayValues::Plain));
}

TEST(GatewayOperationsTest, LinesTravelAsACompactJsonArrayInOrder) {
  EXPECT_EQ(zq::gatewayOperationsText({}), "[]");
  // The order is the caller's, not sorted: "/b" stays ahead of "/a".
  EXPECT_EQ(zq::gatewayOperationsText({"/b?x=1", "/a?"}), R"(["/b?x=1","/a?"])");
  // A quote or backslash in a plain line cannot end its entry early.
  EXPECT_EQ(zq::gatewayOperationsText({R"(/a?k="1"\)", "/b?"}), R"(["/a?k=\"1\"\\","/b?"])");
}

}  // namespace
