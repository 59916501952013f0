// Number, size and text utilities.
#include "base/Calculate.h"
#include "base/Emoji.h"
#include "base/FileSize.h"
#include "base/FormatNumber.h"
#include "base/ImageURL.h"
#include "base/Length.h"
#include "base/ZQAddition.h"
#include "platform/ui/TextMetrics.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Checks the helpers that turn numbers, byte counts, texts and image addresses into display or
// request strings, mostly through tables of input and expected output. Several helpers return an
// optional, and the tests tell "no value" apart from an empty text. The decimal test changes the
// process-wide locale and sets it to C at its end. The layout test works in stages: it measures
// one line first and derives the wrapped, clipped and broken cases from that size.
TEST(FormatNumberTest, CountsWithChineseUnits) {
  // The unit is chosen from the unrounded number, with steps at 10^4 and 10^8. 99999999 therefore
  // stays in the smaller unit: 9999.9999 rounds to 10000.0 and does not move up to 亿. Without the
  // decimal, 1.5 rounds to 2. Negative numbers lie below the first step and are printed plain.
  const struct {
    qint64 number;
    const char* withDecimal;
    const char* without;
  } cases[] = {
      {0, "0", "0"},
      {9999, "9999", "9999"},
      {10000, "1.0万", "1万"},
      {123456, "12.3万", "12万"},
      {99999999, "10000.0万", "10000万"},
      {100000000, "1.0亿", "1亿"},
      {150000000, "1.5亿", "2亿"},
      {-20000, "-20000", "-20000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zq::formatStringWithNumber(c.number), QString::fromUtf8(c.withDecimal)) << c.number;
    EXPECT_EQ(zq::formatStringWithNumber(c.number, false), QString::fromUtf8(c.without)) << c.number;
  }
}

TEST(FormatNumberTest, DecimalTextsByRoundingMode) {
  // The function takes no locale, and the expected "1,234.5" needs one that groups thousands; the
  // C locale of QLocale leaves the separators out.
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  using M = zq::RoundingMode;
  // Down and Up work toward and away from zero, Floor and Ceiling toward the lower and higher
  // value, so -1.21 at one digit is -1.3 with Floor but -1.2 with Ceiling. 1.005 must give 1.01
  // although the nearest double lies slightly below it, so rounding has to start from the decimal
  // text and not from the binary value. Digits are a maximum: trailing zeros go, 9.999 carries to
  // 10, and a negative value rounded to zero loses its sign.
  const struct {
    double value;
    int digits;
    M mode;
    const char* text;
  } cases[] = {
      {3.14159, 2, M::Down, "3.14"},   {3.149, 2, M::Down, "3.14"},     {3.149, 2, M::HalfUp, "3.15"},
      {2.5, 0, M::HalfEven, "2"},      {3.5, 0, M::HalfEven, "4"},      {2.5, 0, M::HalfDown, "2"},
      {2.51, 0, M::HalfDown, "3"},     {2.5, 0, M::HalfUp, "3"},        {1.005, 2, M::HalfUp, "1.01"},
      {1234.5, 2, M::Down, "1,234.5"}, {1.10, 2, M::Down, "1.1"},       {2.0, 2, M::Down, "2"},
      {1.21, 1, M::Ceiling, "1.3"},    {-1.21, 1, M::Ceiling, "-1.2"},  {1.29, 1, M::Floor, "1.2"},
      {-1.21, 1, M::Floor, "-1.3"},    {1.21, 1, M::Up, "1.3"},         {-1.29, 1, M::Down, "-1.2"},
      {9.999, 2, M::HalfUp, "10"},     {999999.5, 0, M::HalfUp, "1,000,000"},
      {-0.001, 2, M::Down, "0"},       {0.125, 2, M::HalfEven, "0.12"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zq::formatDoubleValue(c.value, c.digits, c.mode), QString::fromUtf8(c.text))
        << c.value << " digits " << c.digits << " mode " << int(c.mode);
  }
  EXPECT_EQ(zq::formatDoubleValue(3.149, 2), QStringLiteral("3.14"));  // toward zero by default
  EXPECT_FALSE(zq::formatDoubleValue(std::nullopt, 2).has_value());
  // Later tests in the same process would otherwise inherit the Chinese locale.
  QLocale::setDefault(QLocale::c());
}

TEST(FileSizeTest, DividesBy976562Point5) {
  // The quotient is shown with one decimal: 1048576 / 976562.5 is about 1.07 and gives 1.1M, while
  // 976562 falls just short of 1 and is rounded up to 1.0M.
  const struct {
    qint64 bytes;
    const char* text;
  } cases[] = {{0, "0.0M"}, {1048576, "1.1M"}, {976562, "1.0M"}, {48828125, "50.0M"}, {1024000000000LL, "1048576.0M"},
               {1024000000001LL, "1024.0M"}};
  for (const auto& c : cases) EXPECT_EQ(zq::formatStringWithFileSize(c.bytes), QLatin1String(c.text)) << c.bytes;
}

TEST(TextTest, LengthDigitsAndBlankLines) {
  // ASCII characters count 1 and other UTF-16 units 2, so "a2中" is 1 + 1 + 2. The emoji is a
  // surrogate pair and counts 2 + 2.
  EXPECT_EQ(zq::unicodeLength(QStringLiteral("a2中")), 4);
  EXPECT_EQ(zq::unicodeLength(QString::fromUcs4(U"\U0001F600")), 4);  // two UTF-16 units

  // Any Unicode decimal digit passes, also full-width ones and one outside the BMP, so a pure text
  // need not be ASCII. An empty text passes too; a sign, dot or space does not.
  const struct {
    QString text;
    bool pure;
  } digits[] = {{QString(), true}, {QStringLiteral("0123"), true}, {QStringLiteral("１２３"), true},
                {QStringLiteral("12.5"), false}, {QStringLiteral("12a34"), false}, {QStringLiteral(" 1"), false},
                {QString::fromUcs4(U"\U0001D7CE"), true}};  // mathematical bold zero
  for (const auto& c : digits) EXPECT_EQ(zq::isPureNumberStr(c.text), c.pure) << c.text.toStdString();

  EXPECT_EQ(zq::stringByRemoveBlankLins(QStringLiteral("a\n\n\nb")), QStringLiteral("a\nb"));
  // Leading and trailing breaks go, but a line holding a space is not blank and stays. In the next
  // case "\r" separates the two "\n", so there is no run to collapse.
  EXPECT_EQ(zq::stringByRemoveBlankLins(QStringLiteral("\na\n \n")), QStringLiteral("a\n "));
  EXPECT_EQ(zq::stringByRemoveBlankLins(QStringLiteral("a\r\n\r\nb")), QStringLiteral("a\r\n\r\nb"));
  const QString nothing = zq::stringByRemoveBlankLins(QStringLiteral("\n\n"));
  EXPECT_TRUE(nothing.isEmpty());
  EXPECT_FALSE(nothing.isNull());
}

TEST(TextTest, EmojiByCharacterSequence) {
  // Size alone must not decide: U+20000 is a surrogate pair like U+1F600, and "e" with its accent
  // is two units like the keycap "1". The first case has its emoji after another character, so the
  // search cannot stop at the start.
  const struct {
    QString text;
    bool emoji;
  } cases[] = {
      {QStringLiteral("好") + QString::fromUcs4(U"\U0001F600"), true},
      {QStringLiteral("\u00A9"), true},
      {QStringLiteral("1\u20E3"), true},
      {QStringLiteral("\u2122"), true},
      {QStringLiteral("\u2B50"), true},
      {QString::fromUcs4(U"\U0001F44D\U0001F3FB"), true},  // with a skin tone, one sequence
      {QStringLiteral("墨鲸听书，好听！"), false},
      {QString::fromUcs4(U"\U00020000"), false},  // a CJK ideograph outside the emoji block
      {QStringLiteral("e\u0301"), false},          // a combining mark that is no keycap
      {QStringLiteral("\u2665\uFE0F"), false},     // two units whose second is not a keycap
      {QString(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(zq::stringContainsEmoji(c.text), c.emoji) << c.text.toStdString();
}

TEST(TextTest, JoinsNumbersOnly) {
  // The text element is skipped without leaving an empty place between separators, and true is
  // written as 1.
  const QVariantList mixed{1, QStringLiteral("x"), 2.5, QVariant::fromValue<qint64>(4294967297LL), true};
  EXPECT_EQ(zq::componentsUnionStrArray(mixed, QStringLiteral(",")), QStringLiteral("1,2.5,4294967297,1"));
  // With no number left the answer is no value, not an empty text. A separator that is not a text
  // has the same effect, even with numbers to join.
  EXPECT_FALSE(zq::componentsUnionStrArray({QStringLiteral("x")}, QStringLiteral(",")).has_value());
  EXPECT_FALSE(zq::componentsUnionStrArray({1, 2}, 5).has_value());
}

TEST(TextTest, CoverSizeVariant) {
  EXPECT_EQ(zq::regularBookCoverSizeWithPath(QStringLiteral("http://img.a.b.com/covers/cover.jpg")),
            QStringLiteral("http://img.a.b.com/covers/cover_180x254.jpg"));
  // The address is escaped as well as given its tail. The replace only builds the expected text,
  // which has a single ".png".
  EXPECT_EQ(zq::regularBookCoverSizeWithPath(QStringLiteral("http://h.com/封面 1.png?x=1")),
            QStringLiteral("http://h.com/%E5%B0%81%E9%9D%A2%201.png?x=1").replace(QStringLiteral(".png"), QStringLiteral("_180x254.png")));
  EXPECT_EQ(zq::regularBookCoverSizeWithPath(QString()), QString(""));
  // Without a size the address comes back as it was, its space unescaped.
  EXPECT_EQ(zq::imageUrlWithSizeTail(QString(), QStringLiteral("a b.jpg")), QStringLiteral("a b.jpg"));

  // Only a "." of the file name takes the tail; hosts, folders and queries never do.
  const struct {
    const char* url;
    const char* sized;
  } cases[] = {
      {"http://img.a.com/c/cover", "http://img.a.com/c/cover"},
      {"http://img.a.com/c.d/cover?v=1.2", "http://img.a.com/c.d/cover?v=1.2"},
      {"http://img.a.com/c/cover.png?v=1.2", "http://img.a.com/c/cover_60x60.png?v=1.2"},
      {"http://img.a.com/c/cover.png#a.b", "http://img.a.com/c/cover_60x60.png#a.b"},
      {"http://img.a.com", "http://img.a.com"},
      {"http://img.a.com/", "http://img.a.com/"},
      {"http://img.a.com?x=1.2", "http://img.a.com?x=1.2"},
      {"cover.jpg", "cover_60x60.jpg"},
      {"a.b/cover", "a.b/cover"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zq::imageUrlWithSizeTail(QStringLiteral("60x60"), QString::fromUtf8(c.url)), QString::fromUtf8(c.sized))
        << c.url;
  }
}

TEST(TextTest, SizeOfLaidOutText) {
  zq::ui::TextAttributes attributes;
  attributes.font = QFont(QStringLiteral("Noto Sans CJK SC"), 15);
  const QString text = QStringLiteral("墨鲸听书");

  // Measured as the view layer lays text out, so a label of that size shows it whole.
  const QSizeF one = zq::sizeWithAttributes(text, attributes, QSizeF(1000, 1000));
  EXPECT_NEAR(one.width(), zq::ui::TextMetrics::shared().singleLineSize(text, *attributes.font).width(), 1.0);
  EXPECT_GT(one.height(), 0);

  // Half the width wraps to two lines; the spacing stands between them only.
  zq::ui::ParagraphStyle style;
  style.lineSpacing = 4;
  attributes.paragraph = style;
  // Four glyphs of equal width: half the line holds two of them, and the extra point absorbs
  // rounding that would otherwise push the second one down.
  const QSizeF two = zq::sizeWithAttributes(text, attributes, QSizeF(one.width() / 2 + 1, 1000));
  EXPECT_NEAR(two.height(), 2 * one.height() + 4, 0.01);
  EXPECT_LE(two.width(), one.width() / 2 + 1);

  // A height limit keeps only the lines that fit.
  const QSizeF clipped = zq::sizeWithAttributes(text, attributes, QSizeF(one.width() / 2 + 1, one.height() + 2));
  // The limit leaves 2 points under the first line, so the second is dropped whole, and its
  // spacing with it.
  EXPECT_NEAR(clipped.height(), one.height(), 0.01);

  // "\n" breaks lines.
  EXPECT_NEAR(zq::sizeWithAttributes(QStringLiteral("墨鲸\n听书"), attributes, QSizeF(1000, 1000)).height(),
              2 * one.height() + 4, 0.01);
  // Empty text measures nothing at all, not the height of one line.
  EXPECT_EQ(zq::sizeWithAttributes(QString(), attributes, QSizeF(100, 100)), QSizeF(0, 0));
}

}  // namespace
