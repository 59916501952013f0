// The canonical request string and its escaped form.
#include "base/URLString.h"

#include <gtest/gtest.h>

namespace {

// Builds a path plus sorted key=value pairs in two forms from the same parameters and compares
// both. The canonical form keeps values as they are, while the escaped form percent-encodes them;
// pair order and number texts agree in both. The last tests cover paths, missing input and keys
// outside the BMP.
TEST(URLStringTest, SortedPairsInBothForms) {
  // Uppercase keys sort before lowercase ones, so "Zb" precedes "a". Booleans become 1 and 0. Of
  // the punctuation listed, only ~ - . _ stay unescaped. Without parameters the "?" remains.
  const struct {
    QVariantMap params;
    const char* canonical;
    const char* escaped;
  } cases[] = {
      {{{"token", "t1"}, {"q", 5}, {"imei", "QUJD"}}, "/p?imei=QUJD&q=5&token=t1", "/p?imei=QUJD&q=5&token=t1"},
      {{{"b", 1}, {"B", 2}}, "/p?B=2&b=1", "/p?B=2&b=1"},
      {{{"Zb", 1}, {"a", 2}}, "/p?Zb=1&a=2", "/p?Zb=1&a=2"},
      {{{"k", "a b&c"}}, "/p?k=a b&c", "/p?k=a%20b%26c"},
      {{{"k", QStringLiteral("中")}}, "/p?k=中", "/p?k=%E4%B8%AD"},
      {{{"t", true}, {"f", false}, {"d", 2.5}, {"h", 0.5}}, "/p?d=2.5&f=0&h=0.5&t=1", "/p?d=2.5&f=0&h=0.5&t=1"},
      {{{"id", QVariant::fromValue<qint64>(4294967297LL)}, {"n", -3}}, "/p?id=4294967297&n=-3",
       "/p?id=4294967297&n=-3"},
      {{{"s", ":/?&=;+!@#$()',* %~-._"}}, "/p?s=:/?&=;+!@#$()',* %~-._",
       "/p?s=%3A%2F%3F%26%3D%3B%2B%21%40%23%24%28%29%27%2C%2A%20%25~-._"},
      {{{"a", "x?"}, {"b", "?"}}, "/p?a=x?&b=?", "/p?a=x%3F&b=%3F"},
      {{}, "/p?", "/p?"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zq::createURLStringWithPath(QStringLiteral("/p"), c.params), QString::fromUtf8(c.canonical));
    EXPECT_EQ(zq::createEncodeURLStringWithPath(QStringLiteral("/p"), c.params), QString::fromUtf8(c.escaped));
  }
}

TEST(URLStringTest, PathIsNeverEscapedAndMissingPathGivesNothing) {
  const QVariantMap params{{"k", "v w"}};
  EXPECT_EQ(zq::createEncodeURLStringWithPath(QStringLiteral("/a b/c?"), params), QStringLiteral("/a b/c??k=v%20w"));
  // An empty path is still a path and gets its "?"; only a null one gives no value.
  EXPECT_EQ(zq::createURLStringWithPath(QStringLiteral(""), {}), QStringLiteral("?"));
  EXPECT_FALSE(zq::createURLStringWithPath(QString(), params).has_value());
  EXPECT_FALSE(zq::createEncodeURLStringWithPath(QString(), params).has_value());
}

TEST(URLStringTest, KeysSortByCodePoint) {
  // U+FF21 (a BMP character above the surrogates) sorts before U+1F600 by code point,
  // although its UTF-16 unit is larger than the high surrogate's.
  const QString emoji = QString::fromUcs4(U"\U0001F600");
  // QVariantMap itself iterates by UTF-16 unit and would yield the emoji first (0xD83D before
  // 0xFF21), so its own order is not enough.
  const QVariantMap params{{emoji, 1}, {QStringLiteral("\uFF21"), 2}};
  EXPECT_EQ(zq::createURLStringWithPath(QStringLiteral("/p"), params),
            QStringLiteral("/p?\uFF21=2&") + emoji + QStringLiteral("=1"));
}

}  // namespace
