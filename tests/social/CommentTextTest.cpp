// The checks every comment composer runs, and the cut of a text that grew past its limit:
// lengths in UTF-16 units, never splitting a surrogate pair or a combined sequence.
#include <gtest/gtest.h>

#include "social/Comment.h"

namespace zq::test::comment_text_test {
namespace {

// Feeds tables of texts to the three comment checks and to the function that cuts a text to a
// limit. The checks are compared separately, so one text can draw several messages, while the cut
// is compared with an exact result and then with rules that hold for every row.
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // two units

TEST(CommentChecks, AnswerTheirMessageOrNothing) {
  const struct {
    const char* name;
    QString text;
    // std::nullopt means the check has no objection. In the row with 167 characters and an emoji,
    // 167 + 2 makes 169 units, so the emoji and the length check both answer.
    std::optional<QString> emoji, validity, length;
  } cases[] = {
      {"empty", QString(), std::nullopt, QStringLiteral("评论不能为空"), std::nullopt},
      {"one unit", QStringLiteral("好"), std::nullopt, QStringLiteral("至少输入两个字"), std::nullopt},
      {"two units", QStringLiteral("好听"), std::nullopt, std::nullopt, std::nullopt},
      {"an emoji alone counts as two", kEmoji, QStringLiteral("目前暂不支持表情字符，请重新输入"), std::nullopt,
       std::nullopt},
      {"168 units", QString(168, QChar(0x597D)), std::nullopt, std::nullopt, std::nullopt},
      {"169 units", QString(169, QChar(0x597D)), std::nullopt, std::nullopt, QStringLiteral("输入字数超过限制")},
      {"167 and an emoji", QString(167, QChar(0x597D)) + kEmoji, QStringLiteral("目前暂不支持表情字符，请重新输入"),
       std::nullopt, QStringLiteral("输入字数超过限制")},
      {"markup is text", QStringLiteral("<b>粗</b>"), std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(checkComment(c.text), c.emoji);
    EXPECT_EQ(validateComment(c.text), c.validity);
    EXPECT_EQ(validateCommentLength(c.text), c.length);
  }
}

TEST(CommentCut, StopsAtTheLastWholeCharacterAtOrBelowTheLimit) {
  // Four units. After "ab", a limit of 4 falls between the two pairs; no pair is split there, yet
  // the whole flag must go, leaving 2 units.
  const QString flag = QString::fromUtf8("\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3");  // two pairs, one character
  const QString accented = QStringLiteral("e\u0301");                          // e and a combining mark
  const struct {
    const char* name;
    QString text;
    int limit;
    QString cut;
  } cases[] = {
      {"within the limit", QStringLiteral("好听"), 168, QStringLiteral("好听")},
      {"plain text", QString(200, QChar(0x597D)), 168, QString(168, QChar(0x597D))},
      {"a pair across the limit", QString(167, QChar(0x597D)) + kEmoji + QStringLiteral("尾"), 168,
       QString(167, QChar(0x597D))},
      {"a pair ending at the limit", QString(166, QChar(0x597D)) + kEmoji + QStringLiteral("尾"), 168,
       QString(166, QChar(0x597D)) + kEmoji},
      {"a flag across the limit", QStringLiteral("ab") + flag, 4, QStringLiteral("ab")},
      {"a combining mark across the limit", QStringLiteral("ab") + accented, 3, QStringLiteral("ab")},
      {"a limit of 0", QStringLiteral("好听"), 0, QString()},
      {"a limit below 0", QStringLiteral("好听"), -3, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString cut = commentTextCutToLimit(c.text, c.limit);
    EXPECT_EQ(cut, c.cut);
    // For a limit of -3 the bound is 0, since no size can be negative.
    EXPECT_LE(cut.size(), std::max(0, c.limit));
    // A high surrogate at the end would be half a pair. Emptiness is tested first because back()
    // needs at least one unit.
    EXPECT_TRUE(cut.isEmpty() || !cut.back().isHighSurrogate());
  }
}

}  // namespace
}  // namespace zq::test::comment_text_test
