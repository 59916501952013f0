// Input validators and mail-address suggestions.
#include "base/MailString.h"
#include "base/ZQCheckDataTool.h"

#include <gtest/gtest.h>

namespace {

using Check = bool (*)(const QString&);

// Runs each input validator on texts just inside and just outside what it accepts, then checks the
// mail-address completion. The fixed validators share one signature, so a single table of function
// pointers drives them. Validators whose pattern depends on the caller's lengths are tested apart,
// together with patterns that cannot compile. The completion tests work on a short domain list and
// compare the order of the suggestions as well as their text.
TEST(ZQCheckDataToolTest, EachPatternOnBothSidesOfItsLimits) {
  // The whole text has to match, so a twelfth digit spoils a mobile number. The last part of a
  // mail domain takes 2 to 4 letters: "info" passes, "c" and "museum" fail. A phone number needs 3
  // or 4 digits, a hyphen, then 7 or 8 digits. An id has 15 or 18 characters, the longer form
  // ending in a digit or a capital X. The letter checks refuse an empty text, but checkForNumber
  // accepts it, and it takes ASCII digits only, unlike zq::isPureNumberStr.
  const struct {
    const char* name;
    Check check;
    const char* text;
    bool valid;
  } cases[] = {
      {"email", ZQCheckDataTool::checkForEmail, "li.ming+1@mail.example.cn", true},
      {"email", ZQCheckDataTool::checkForEmail, "a@b.info", true},
      {"email", ZQCheckDataTool::checkForEmail, "a@b.museum", false},
      {"email", ZQCheckDataTool::checkForEmail, "a@localhost", false},
      {"email", ZQCheckDataTool::checkForEmail, "a@b.c", false},
      {"email", ZQCheckDataTool::checkForEmail, "a b@c.com", false},
      {"mobile", ZQCheckDataTool::checkForMobilePhoneNo, "13812345678", true},
      {"mobile", ZQCheckDataTool::checkForMobilePhoneNo, "17012345678", true},
      {"mobile", ZQCheckDataTool::checkForMobilePhoneNo, "12812345678", false},
      {"mobile", ZQCheckDataTool::checkForMobilePhoneNo, "16812345678", false},
      {"mobile", ZQCheckDataTool::checkForMobilePhoneNo, "1381234567", false},
      {"mobile", ZQCheckDataTool::checkForMobilePhoneNo, "138123456789", false},
      // "|" is no digit.
      {"mobile", ZQCheckDataTool::checkForMobilePhoneNo, "1|123456789", false},
      {"phone", ZQCheckDataTool::checkForPhoneNo, "010-12345678", true},
      {"phone", ZQCheckDataTool::checkForPhoneNo, "0755-1234567", true},
      {"phone", ZQCheckDataTool::checkForPhoneNo, "01-12345678", false},
      {"phone", ZQCheckDataTool::checkForPhoneNo, "010-123456", false},
      {"phone", ZQCheckDataTool::checkForPhoneNo, "010-123456789", false},
      {"phone", ZQCheckDataTool::checkForPhoneNo, "01012345678", false},
      {"id", ZQCheckDataTool::checkForIdCard, "110101199001011234", true},
      {"id", ZQCheckDataTool::checkForIdCard, "11010119900101123X", true},
      {"id", ZQCheckDataTool::checkForIdCard, "11010119900101123x", false},
      {"id", ZQCheckDataTool::checkForIdCard, "110101900101123", true},
      {"id", ZQCheckDataTool::checkForIdCard, "11010190010112", false},
      {"id", ZQCheckDataTool::checkForIdCard, "1101011990010112", false},
      {"numberAndCase", ZQCheckDataTool::checkForNumberAndCase, "aZ09", true},
      {"numberAndCase", ZQCheckDataTool::checkForNumberAndCase, "", false},
      {"numberAndCase", ZQCheckDataTool::checkForNumberAndCase, "a-1", false},
      {"lower", ZQCheckDataTool::checkForLowerCase, "abc", true},
      {"lower", ZQCheckDataTool::checkForLowerCase, "aBc", false},
      {"upper", ZQCheckDataTool::checkForUpperCase, "ABC", true},
      {"upper", ZQCheckDataTool::checkForUpperCase, "", false},
      {"letters", ZQCheckDataTool::checkForLowerAndUpperCase, "aBc", true},
      {"letters", ZQCheckDataTool::checkForLowerAndUpperCase, "aB1", false},
      {"special", ZQCheckDataTool::checkForSpecialChar, "墨鲸 听书!", true},
      {"special", ZQCheckDataTool::checkForSpecialChar, "", false},
      {"special", ZQCheckDataTool::checkForSpecialChar, "a=b", false},
      {"special", ZQCheckDataTool::checkForSpecialChar, "say \"hi\"", false},
      {"special", ZQCheckDataTool::checkForSpecialChar, "5$", false},
      {"number", ZQCheckDataTool::checkForNumber, "", true},
      {"number", ZQCheckDataTool::checkForNumber, "0123", true},
      {"number", ZQCheckDataTool::checkForNumber, "１２", false},
  };
  for (const auto& c : cases) {
    // The table holds UTF-8 bytes; read as Latin-1, the Chinese and full-width samples would turn
    // into other characters.
    EXPECT_EQ(c.check(QString::fromUtf8(c.text)), c.valid) << c.name << " " << c.text;
  }
  // The table cannot express this case: its "" becomes an empty but non-null QString, which is
  // valid here.
  EXPECT_FALSE(ZQCheckDataTool::checkForNumber(QString()));  // a missing text matches nothing
}

TEST(ZQCheckDataToolTest, PatternsFilledByTheCaller) {
  // Fixes the limits at 6 and 16, both inclusive: the samples of 6 and 16 characters pass, those
  // of 5 and 17 fail. The underscore is refused at a permitted length.
  const auto password = [](const char* text) {
    return ZQCheckDataTool::checkForPasswordWithShortest(6, 16, QString::fromLatin1(text));
  };
  EXPECT_TRUE(password("abc123"));
  EXPECT_TRUE(password("abcdefgh12345678"));
  EXPECT_FALSE(password("abc12"));
  EXPECT_FALSE(password("abcdefgh123456789"));
  EXPECT_FALSE(password("abc_123"));

  // The length is a text because it goes into the pattern as a repeat count: "4" asks for exactly
  // four digits, "4,6" for four to six. A caller can thus pass either a number or a range.
  EXPECT_TRUE(ZQCheckDataTool::checkForNumberWithLength(QStringLiteral("4"), QStringLiteral("1234")));
  EXPECT_FALSE(ZQCheckDataTool::checkForNumberWithLength(QStringLiteral("4"), QStringLiteral("12345")));
  EXPECT_TRUE(ZQCheckDataTool::checkForNumberWithLength(QStringLiteral("4,6"), QStringLiteral("123456")));
  EXPECT_FALSE(ZQCheckDataTool::checkForNumberWithLength(QStringLiteral("4,6"), QStringLiteral("123")));
  // A length that makes no valid pattern matches nothing.
  EXPECT_FALSE(ZQCheckDataTool::checkForNumberWithLength(QStringLiteral("4}("), QStringLiteral("1234")));
  // The unclosed bracket cannot compile, and the base check reports that as no match, so a caller
  // cannot tell a bad pattern from a text that fails.
  EXPECT_FALSE(ZQCheckDataTool::baseCheckForRegEx(QStringLiteral("[a-"), QStringLiteral("a")));
}

TEST(MailStringTest, SuggestionsFromTheDomainList) {
  const QStringList domains{QStringLiteral("d1.com"), QStringLiteral("d2.com"), QStringLiteral("qq.com")};
  // What follows the "@" is compared as a case-sensitive prefix of each domain, and hits keep the
  // order of the list. "li@d" finds d1.com and d2.com, "li@D1" nothing. A domain typed in full
  // gets no suggestion, since nothing is left to complete, and a second "@" rules out all of them.
  const struct {
    const char* typed;
    QStringList expected;
  } cases[] = {
      {"li@", {"li@d1.com", "li@d2.com", "li@qq.com"}},
      {"li@d", {"li@d1.com", "li@d2.com"}},
      {"li@d1", {"li@d1.com"}},
      {"li@d1.com", {}},
      {"li@D1", {}},
      {"li@x", {}},
      {"li@d@", {}},
      {"li@d1@d", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zq::matchMailListWithMailList(QString::fromLatin1(c.typed), domains), c.expected) << c.typed;
  }
  // The list is offered only once there is an "@" with at least one character before it; "l@" is
  // the shortest text that qualifies.
  EXPECT_FALSE(zq::showMailList(QStringLiteral("@qq.com")));
  EXPECT_FALSE(zq::showMailList(QStringLiteral("li")));
  EXPECT_TRUE(zq::showMailList(QStringLiteral("l@")));
}

}  // namespace
