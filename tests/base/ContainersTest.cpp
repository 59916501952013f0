// Stack, queue, the skipping dictionary insert and attributed-text builders.
#include "base/Add.h"
#include "base/AddAttribute.h"
#include "base/LineSpace.h"
#include "base/Queue.h"
#include "base/Stack.h"

#include <gtest/gtest.h>

namespace {

// Stack and queue work on the same plain list, which is why they can be mixed here. Both add at
// the back; pop takes from the back and dequeue from the front. On an empty list each returns
// nothing and leaves the list as it was.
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
  // D joins behind the remaining B, so B leaves first.
  zq::Queue::enqueue(list, QStringLiteral("D"));
  EXPECT_EQ(zq::Queue::dequeue(list), QStringLiteral("B"));
  EXPECT_EQ(zq::Queue::dequeue(list), QStringLiteral("D"));
  EXPECT_FALSE(zq::Queue::dequeue(list).has_value());
}

TEST(ContainersTest, AddSkipsMissingKeyOrValue) {
  QVariantMap map{{QStringLiteral("a"), 1}};
  // An invalid QVariant counts as a missing value and a null QString as a missing key. Either one
  // makes the call a no-op, so the map stays equal to its starting state.
  zq::addObject(map, QVariant(), QStringLiteral("b"));
  zq::addObject(map, 2, QString());
  EXPECT_EQ(map, (QVariantMap{{QStringLiteral("a"), 1}}));
  zq::addObject(map, QString(""), QStringLiteral("e"));  // an empty text is a value
  // Zero is a value like any other, and an existing key is overwritten: "a" goes from 1 to 0.
  zq::addObject(map, 0, QStringLiteral("a"));
  EXPECT_EQ(map, (QVariantMap{{QStringLiteral("a"), 0}, {QStringLiteral("e"), QString("")}}));
}

TEST(AttributedTextTest, RangesSplitAndMerge) {
  zq::ui::AttributedString text(QStringLiteral("abcdef"));
  zq::ui::TextAttributes red;
  red.color = QColor(Qt::red);
  // The arguments are a start and a length, so this colours "cd" and splits the text into the runs
  // "ab", "cd" and "ef".
  text.addAttributes(2, 2, red);
  ASSERT_EQ(text.runs().size(), 3u);
  EXPECT_EQ(text.runs()[1].start, 2);
  EXPECT_EQ(text.runs()[1].length, 2);
  EXPECT_EQ(text.attributesAt(3).color, QColor(Qt::red));
  EXPECT_FALSE(text.attributesAt(4).color.has_value());
  // An index past the end yields empty attributes instead of an out-of-range access.
  EXPECT_FALSE(text.attributesAt(99).color.has_value());

  text.addAttributes(0, 6, red);  // equal neighbours merge back into one run
  EXPECT_EQ(text.runs().size(), 1u);
  // Characters 4 and 5 are red already, so the clamped call must not leave an extra run behind.
  // Had the next call been applied, its empty attributes would have removed the colour from part
  // of the text and split the run.
  text.addAttributes(4, 100, red);  // clamped to the text
  text.setAttributes(5, -3, {});    // an empty range changes nothing
  EXPECT_EQ(text.runs().size(), 1u);

  auto image = std::make_shared<zq::ui::TextAttachment>();
  image->image = QImage(4, 4, QImage::Format_ARGB32);
  image->bounds = QRectF(0, 0, 12, 12);
  // An attachment takes up one placeholder character, U+FFFC. The length therefore goes from 6 to
  // 7, and the image is found at index 6. Its bounds of 12 x 12 are independent of the image's 4 x
  // 4 pixels.
  text.append(zq::ui::AttributedString::attachment(image));
  EXPECT_EQ(text.length(), 7);
  EXPECT_EQ(text.text().back(), QChar(0xFFFC));
  ASSERT_TRUE(text.attributesAt(6).attachment);
  EXPECT_EQ(text.attributesAt(6).attachment->bounds.size(), QSizeF(12, 12));
}

TEST(AttributedTextTest, BuildersCopyAndChain) {
  const zq::ui::AttributedString plain(QStringLiteral("价格 12 币"));
  // Each builder takes the text and returns a function that takes the value, so the calls nest and
  // the innermost, the font, is applied first. Each one covers the whole text, which is why a
  // single run is left.
  const zq::ui::AttributedString styled = zq::addStrikeStyleAttribute(
      zq::addForeColorAttribute(zq::addFontAttribute(plain)(QFont(QStringLiteral("Sans"), 13)))(QColor(0x25, 0xBF, 0xA0)))(
      zq::kStrikethroughSingle);
  EXPECT_TRUE(plain.runs()[0].attributes == zq::ui::TextAttributes{});  // the receiver never changes
  ASSERT_EQ(styled.runs().size(), 1u);
  const zq::ui::TextAttributes& a = styled.runs()[0].attributes;
  EXPECT_EQ(a.font->pointSize(), 13);
  EXPECT_EQ(a.color, QColor(0x25, 0xBF, 0xA0));
  EXPECT_EQ(a.strikethrough, zq::ui::UnderlineStyle::Single);
  // The strikethrough builder replaces the style: "none" takes a line away again.
  EXPECT_EQ(zq::addStrikeStyleAttribute(styled)(zq::kStrikethroughNone).attributesAt(0).strikethrough,
            zq::ui::UnderlineStyle::None);

  // Both builders write to the same paragraph style. The second must start from the existing
  // style, or the line spacing of 4 would be lost when the break mode is set.
  const zq::ui::AttributedString spaced =
      zq::addLineBreakAttribute(zq::addLineSpaceAttribute(styled)(4))(zq::ui::LineBreakMode::TruncateTail);
  const zq::ui::ParagraphStyle style = *spaced.attributesAt(0).paragraph;
  EXPECT_EQ(style.lineSpacing, 4);
  EXPECT_EQ(style.lineBreakMode, zq::ui::LineBreakMode::TruncateTail);
  EXPECT_EQ(spaced.attributesAt(0).font, a.font);  // other attributes stay

  // An empty text has no character to carry the spacing and stays empty.
  EXPECT_TRUE(zq::addLineSpaceAttribute(zq::ui::AttributedString())(4).isEmpty());
  EXPECT_EQ(zq::attributedString(QStringLiteral("ab"), 6).attributesAt(1).paragraph->lineSpacing, 6);
}

TEST(AttributedTextTest, FirstCharactersParagraphStyleSpreads) {
  zq::ui::AttributedString text(QStringLiteral("标题\n正文"));
  zq::ui::ParagraphStyle centred;
  centred.alignment = zq::ui::TextAlignment::Center;
  zq::ui::TextAttributes head;
  head.paragraph = centred;
  // The text has five characters: the centred heading at 0 and 1, a line break at 2 without a
  // paragraph style, and the right-aligned body at 3 and 4.
  text.addAttributes(0, 2, head);
  zq::ui::ParagraphStyle right;
  right.alignment = zq::ui::TextAlignment::Right;
  right.paragraphSpacing = 9;
  zq::ui::TextAttributes body;
  body.paragraph = right;
  text.addAttributes(3, 2, body);

  const zq::ui::AttributedString spaced = zq::addLineSpaceAttribute(text)(8);
  // The style of the first character, with the new line spacing, replaces the paragraph style of
  // the whole text. At index 4 the body has therefore lost its right alignment and its paragraph
  // spacing of 9, and a single run remains.
  ASSERT_EQ(spaced.runs().size(), 1u);
  const zq::ui::ParagraphStyle style = *spaced.attributesAt(4).paragraph;
  EXPECT_EQ(style.alignment, zq::ui::TextAlignment::Center);
  EXPECT_EQ(style.paragraphSpacing, 0);
  EXPECT_EQ(style.lineSpacing, 8);
}

}  // namespace
