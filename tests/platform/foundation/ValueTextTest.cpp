/*
 * Checks how a variant value becomes plain text and how text is percent-escaped. Each sample goes
 * through both the function that returns the text and the one that appends it, so the two cannot
 * drift apart.
 */
#include "platform/foundation/ValueText.h"

#include <QVariant>
#include <gtest/gtest.h>
#include <limits>

TEST(ValueText, WritesEachValueKindAsTheServiceReadsIt) {
  struct Case { QVariant value; const char* text; };
  const Case cases[] = {
      {QVariant(QStringLiteral("a b&c")), "a b&c"}, {QVariant(12), "12"}, {QVariant(-3), "-3"},
      {QVariant(true), "1"}, {QVariant(false), "0"}, {QVariant(2.5), "2.5"}, {QVariant(0.5), "0.5"},
      {QVariant(12.0), "12"}, {QVariant(qint64(4294967297LL)), "4294967297"}, {QVariant(0.1), "0.1"},
      {QVariant(1e300), "1e+300"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zq::canonicalValueText(c.value), QString::fromUtf8(c.text)) << c.text;
    // The prefix must survive, which shows that the text is added to the string and does not
    // replace it.
    QString appended = QStringLiteral("k=");
    zq::appendCanonicalValueText(appended, c.value);
    EXPECT_EQ(appended, QStringLiteral("k=") + QString::fromUtf8(c.text)) << c.text;
  }
  // The extremes of the integer kinds, written in place.
  QString ends;
  // The smallest qint64 has no positive counterpart, and the largest quint64 does not fit a signed
  // type. Both texts run together in the one string.
  zq::appendCanonicalValueText(ends, QVariant(std::numeric_limits<qint64>::min()));
  zq::appendCanonicalValueText(ends, QVariant(std::numeric_limits<quint64>::max()));
  EXPECT_EQ(ends, "-922337203685477580818446744073709551615");
}

TEST(ValueText, PercentEscapeKeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(zq::percentEscape(QStringLiteral("a b&c")), "a%20b%26c");
  // Escaping works on the UTF-8 bytes, so this one character gives three escapes.
  EXPECT_EQ(zq::percentEscape(QStringLiteral("中")), "%E4%B8%AD");
  EXPECT_EQ(zq::percentEscape(QStringLiteral("-._~AZaz09")), "-._~AZaz09");
  EXPECT_EQ(zq::percentEscape(QStringLiteral(":/?&=;+!@#$()',* %")),
            "%3A%2F%3F%26%3D%3B%2B%21%40%23%24%28%29%27%2C%2A%20%25");
}
