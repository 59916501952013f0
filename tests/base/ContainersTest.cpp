// Stack, queue, the skipping dictionary insert and attributed-text builders.
#include "base/Add.h"
#include "base/AddAttribute.h"
#include "base/LineSpace.h"
#include "base/Queue.h"
#include "base/Stack.h"

#include <gtest/gtest.h>

namespace {

TEST(ContainersTest, StackAndQueueEnds) {
  QStringList list;
  EXPECT_FALSE(zq::Stack::pop(list).has_value());
  EXPECT_FALSE(zq::Queue::dequeue(list).has_value());
  EXPECT_FALSE(zq::Stack::peek(list).has_value());
  EXPECT_TRUE(list.isEmpty());

  for (const char* s : {"A", "B", "C"}) zq::Stack::push(list, QString::fromLatin1(s));
  EXPECT_EQ(zq::Stack::peek(list), QStringLiteral("C"));
  EXPECT_EQ(zq::Queue::peek(list), QStringLiteral("A"));
  EXPECT_EQ(zq::Stack::pop(list), QStringLiteral("C"));
  EXPECT_EQ(zq::Queue::dequeue(list), QStringLiteral("A"));
  EXPECT_EQ(list, QStringList{QStringLiteral("B")});
  zq::Queue::enqueue(list, QStringLiteral("D"));
  EXPECT_EQ(zq::Queue::dequeue(list), QStringLiteral("B"));
  EXPECT_EQ(zq::Queue::dequeue(list), QStringLiteral("D"));
  EXPECT_FALSE(zq::Queue::dequeue(list).has_value());
}

TEST(ContainersTest, AddSkipsMissingKeyOrValue) {
  QVariantMap map{{QStringLiteral("a"), 1}};
  zq::addObject(map, QVariant(), QStringLiteral("b"));
  zq::addObject(map, 2, QString());
  EXPECT_EQ(map, (QVariantMap{{QStringLiteral("a"), 1}}));
  zq::addObject(map, QString(""), QStringLiteral("e"));  // an empty text is a value
  zq::addObject(map, 0, QStringLiteral("a"));
  EXPECT_EQ(map, (QVariantMap{{QStringLiteral("a"), 0}, {QStringLiteral("e"), QString("")}}));
}

TEST(AttributedTextTest, RangesSplitAndMerge) {
  zq::AttributedText text(QStringLiteral("abcdef"));
  zq::TextAttributes red;
  red.foregroundColor = QColor(Qt::red);
  text.addAttributes(red, 2, 2);
  ASSERT_EQ(text.runs().size(), 3u);
  EXPECT_EQ(text.runs()[1].start, 2);
  EXPECT_EQ(text.runs()[1].length, 2);
  EXPECT_EQ(text.attributesAt(3).foregroundColor, QColor(Qt::red));
  EXPECT_FALSE(text.attributesAt(4).foregroundColor.has_value());
  EXPECT_FALSE(text.attributesAt(99).foregroundColor.has_value());

  text.addAttributes(red, 0, 6);  // equal neighbours merge back into one run
  EXPECT_EQ(text.runs().size(), 1u);
  text.addAttributes(red, 4, 100);  // clamped to the text
  text.setAttributes({}, 5, -3);    // an empty range changes nothing
  EXPECT_EQ(text.runs().size(), 1u);

  text.append(zq::AttributedText::fromImage(QImage(4, 4, QImage::Format_ARGB32), QSizeF(12, 12)));
  EXPECT_EQ(text.length(), 7);
  EXPECT_EQ(text.string().back(), QChar(0xFFFC));
  ASSERT_TRUE(text.attributesAt(6).attachment.has_value());
  EXPECT_EQ(text.attributesAt(6).attachment->size, QSizeF(12, 12));
}

TEST(AttributedTextTest, BuildersCopyAndChain) {
  const zq::AttributedText plain(QStringLiteral("价格 12 币"));
  const zq::AttributedText styled = zq::addStrikeStyleAttribute(
      zq::addForeColorAttribute(zq::addFontAttribute(plain)(QFont(QStringLiteral("Sans"), 13)))(QColor(0x25, 0xBF, 0xA0)))(
      zq::kStrikethroughSingle);
  EXPECT_TRUE(plain.runs()[0].attributes == zq::TextAttributes{});  // the receiver never changes
  ASSERT_EQ(styled.runs().size(), 1u);
  const zq::TextAttributes& a = styled.runs()[0].attributes;
  EXPECT_EQ(a.font->pointSize(), 13);
  EXPECT_EQ(a.foregroundColor, QColor(0x25, 0xBF, 0xA0));
  EXPECT_EQ(a.strikethroughStyle, zq::kStrikethroughSingle);

  const zq::AttributedText spaced =
      zq::addLineBreakAttribute(zq::addLineSpaceAttribute(styled)(4))(zq::LineBreakMode::TruncatingTail);
  const zq::ParagraphStyle style = *spaced.attributesAt(0).paragraphStyle;
  EXPECT_EQ(style.lineSpacing, 4);
  EXPECT_EQ(style.lineBreakMode, zq::LineBreakMode::TruncatingTail);
  EXPECT_EQ(spaced.attributesAt(0).font, a.font);  // other attributes stay

  EXPECT_TRUE(zq::addLineSpaceAttribute(zq::AttributedText())(4).isEmpty());
  EXPECT_EQ(zq::attributedString(QStringLiteral("ab"), 6).attributesAt(1).paragraphStyle->lineSpacing, 6);
}

TEST(AttributedTextTest, FirstCharactersParagraphStyleSpreads) {
  zq::AttributedText text(QStringLiteral("标题\n正文"));
  zq::ParagraphStyle centred;
  centred.alignment = zq::TextAlignment::Center;
  zq::TextAttributes head;
  head.paragraphStyle = centred;
  text.addAttributes(head, 0, 2);
  zq::ParagraphStyle right;
  right.alignment = zq::TextAlignment::Right;
  right.paragraphSpacing = 9;
  zq::TextAttributes body;
  body.paragraphStyle = right;
  text.addAttributes(body, 3, 2);

  const zq::AttributedText spaced = zq::addLineSpaceAttribute(text)(8);
  ASSERT_EQ(spaced.runs().size(), 1u);
  const zq::ParagraphStyle style = *spaced.attributesAt(4).paragraphStyle;
  EXPECT_EQ(style.alignment, zq::TextAlignment::Center);
  EXPECT_EQ(style.paragraphSpacing, 0);
  EXPECT_EQ(style.lineSpacing, 8);
}

}  // namespace
