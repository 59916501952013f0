// Text measurement: the arithmetic of FixedMetrics, Unicode line breaking, grapheme
// char-wrap, truncation, attachments, the cache, and the bundled fonts giving the same
// numbers in every process.
#include "UiTestFixture.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRawFont>

namespace zq::ui::test {
namespace {

class FixedText : public ::testing::Test {
 protected:
  void SetUp() override {
    metrics = std::make_shared<FixedMetrics>();
    TextMetrics::install(metrics);
    font = metrics->font(10);
  }
  void TearDown() override { TextMetrics::install(nullptr); }
  AttributedString text(const QString& s) const {
    TextAttributes a;
    a.font = font;
    return AttributedString(s, a);
  }
  // The text in one justified paragraph style.
  AttributedString justified(const QString& s) const {
    AttributedString t = text(s);
    TextAttributes p;
    ParagraphStyle ps;
    ps.alignment = TextAlignment::Justified;
    p.paragraph = ps;
    t.addAttributes(0, t.length(), p);
    return t;
  }
  QString shown(const TextLayout& l, int line) const {
    QString out;
    for (const auto& f : l.lines[line].fragments) out += f.display;
    return out;
  }
  std::shared_ptr<FixedMetrics> metrics;
  QFont font;
};

// Whichever metrics measure, the fonts handed out are of the app's one family, so no
// digit or Latin letter is drawn in the system's fallback face.
TEST_F(FixedText, EveryMetricsHandsOutTheAppsFamily) {
  const QString family = FontTextMetrics::family();
  ASSERT_FALSE(family.isEmpty());
  const FontTextMetrics real;
  for (const TextMetrics* m : {static_cast<const TextMetrics*>(metrics.get()), static_cast<const TextMetrics*>(&real)})
    for (const FontWeight w : {FontWeight::Regular, FontWeight::Medium, FontWeight::Semibold, FontWeight::Bold}) {
      const QFont f = m->font(14, w);
      EXPECT_EQ(f.family(), family);
      // The face the font database picks for it is of that family too.
      EXPECT_EQ(QFontInfo(f).family(), family);
    }
}

// Drawn, each character stands in the middle of the cell the arithmetic gave it: a
// run of narrow "(" or "i" neither leaves a growing gap nor lets the text drift.
TEST_F(FixedText, EachCharacterIsDrawnInTheMiddleOfItsMeasuredCell) {
  const QString chars = QStringLiteral("((原ii1");
  const QFont big = metrics->font(20);
  QImage image(400, 60, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(4, 4);
  metrics->drawText(painter, chars, big, Qt::black, QPointF(0, 0));
  painter.end();
  QList<double> inked;  // in points
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) < 128) {
        inked.append((x + 0.5) / 4);
        break;
      }
  double cellStart = 0;
  for (int i = 0; i < chars.size(); ++i) {
    const double cell = metrics->advance(chars.mid(i, 1), big, 0);
    double first = 1e9, last = -1e9;
    for (double x : inked)
      if (x >= cellStart && x < cellStart + cell) first = std::min(first, x), last = std::max(last, x);
    ASSERT_LE(first, last) << "ink in the cell of " << chars.mid(i, 1).toStdString();
    // Centred by advance: a glyph's ink may sit a little to one side of its own advance.
    EXPECT_NEAR((first + last) / 2, cellStart + cell / 2, 2.5) << chars.mid(i, 1).toStdString();
    cellStart += cell;
  }
}

// A word of narrow letters stands as a word: no letter's ink runs over into its
// neighbour's cell (a wide "w" or "W" into the ideograph beside it), so the gaps between
// letters are only what their cells leave.
TEST_F(FixedText, NarrowLettersKeepToTheirCells) {
  const QString chars = QStringLiteral("非wifi网WIFI");
  const QFont big = metrics->font(20);
  QImage image(800, 60, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(4, 4);
  metrics->drawText(painter, chars, big, Qt::black, QPointF(0, 0));
  painter.end();
  const auto inkedColumn = [&](int x) {
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) < 160) return true;
    return false;
  };
  double edge = 0;
  for (int i = 0; i + 1 < chars.size(); ++i) {
    edge += metrics->advance(chars.mid(i, 1), big, 0);
    SCOPED_TRACE(chars.mid(i, 2).toStdString());
    // The columns a quarter point either side of the edge between two cells are blank.
    for (int x = int(std::floor((edge - 0.25) * 4)); x <= int(std::ceil((edge + 0.25) * 4)); ++x)
      EXPECT_FALSE(inkedColumn(x)) << "ink at " << x / 4.0;
  }
}

TEST_F(FixedText, ArithmeticOfWidthsAndLineHeight) {
  EXPECT_EQ(metrics->advance(QStringLiteral("中文ab"), font, 0), 31);
  EXPECT_EQ(metrics->advance(QStringLiteral("ab"), font, 1.5), 14);
  EXPECT_EQ(metrics->lineHeight(font), 12);
  EXPECT_EQ(metrics->singleLineSize(QStringLiteral("中文"), metrics->font(37.4)), QSizeF(74.8, 37.4 * 1.2));
  EXPECT_EQ(metrics->boundingRect(text(QString()), QSizeF(100, 100)), QRectF());
}

TEST_F(FixedText, LineRangesBreakBetweenIdeographsAndAtWordsInUtf16Units) {
  using Ranges = QList<std::pair<int, int>>;
  EXPECT_EQ(metrics->lineRanges(QStringLiteral("一二三四五六七"), font, 35), (Ranges{{0, 3}, {3, 3}, {6, 1}}));
  EXPECT_EQ(metrics->lineRanges(QStringLiteral("hello world foo"), font, 70), (Ranges{{0, 12}, {12, 3}}));
  // A word longer than the line breaks between graphemes.
  EXPECT_EQ(metrics->lineRanges(QStringLiteral("abcdefgh"), font, 20), (Ranges{{0, 3}, {3, 3}, {6, 2}}));
  // Surrogate pairs count two units and never split.
  EXPECT_EQ(metrics->lineRanges(QStringLiteral("\U0001F600\U0001F600\U0001F600"), font, 12),
            (Ranges{{0, 4}, {4, 2}}));
  // Explicit newlines end lines.
  EXPECT_EQ(metrics->lineRanges(QStringLiteral("ab\ncd"), font, 100), (Ranges{{0, 2}, {3, 2}}));
}

TEST_F(FixedText, CharWrapBreaksAtGraphemesNotCodePoints) {
  TextLayoutOptions o;
  o.maxSize = QSizeF(12, 1000);
  o.lineBreak = LineBreakMode::CharWrap;
  const TextLayout l = metrics->layout(text(QStringLiteral("ae\u0301bc")), o);
  ASSERT_EQ(l.lines.size(), 3);
  EXPECT_EQ(l.lines[0].length, 1);
  EXPECT_EQ(l.lines[1].length, 2) << "e + combining accent stay together";
  EXPECT_EQ(l.lines[2].length, 2);
}

TEST_F(FixedText, TruncationUsesTheEllipsisAtTheRightPlace) {
  struct Case {
    LineBreakMode mode;
    QString expected;
  };
  const Case cases[] = {
      {LineBreakMode::TruncateTail, QStringLiteral("abcd…")},
      {LineBreakMode::TruncateHead, QStringLiteral("…ghij")},
      {LineBreakMode::TruncateMiddle, QStringLiteral("ab…ij")},
      {LineBreakMode::Clip, QStringLiteral("abcde")},  // whole characters, no ellipsis
  };
  for (const Case& c : cases) {
    TextLayoutOptions o;
    o.maxSize = QSizeF(30, 1000);
    o.lineBreak = c.mode;
    o.maxLines = 1;
    const TextLayout l = metrics->layout(text(QStringLiteral("abcdefghij")), o);
    ASSERT_EQ(l.lines.size(), 1);
    EXPECT_EQ(shown(l, 0), c.expected);
    EXPECT_TRUE(l.truncated);
    EXPECT_LE(l.size.width(), 30);
  }
  // Two lines: the second takes the rest and is cut.
  TextLayoutOptions o;
  o.maxSize = QSizeF(35, 1000);
  o.lineBreak = LineBreakMode::TruncateTail;
  o.maxLines = 2;
  const TextLayout l = metrics->layout(text(QStringLiteral("一二三四五六七八")), o);
  ASSERT_EQ(l.lines.size(), 2);
  EXPECT_EQ(shown(l, 0), QStringLiteral("一二三"));
  EXPECT_EQ(shown(l, 1), QStringLiteral("四五…"));
  EXPECT_EQ(l.size.height(), 24);
}

TEST_F(FixedText, ParagraphSpacingAttachmentsAndHitTesting) {
  AttributedString s = text(QStringLiteral("ab\ncd"));
  TextAttributes p;
  ParagraphStyle ps;
  ps.lineSpacing = 4;
  ps.paragraphSpacing = 10;
  p.paragraph = ps;
  s.addAttributes(0, s.length(), p);
  EXPECT_EQ(metrics->boundingRect(s, QSizeF(100, 1000)).height(), 12 + 14 + 12);

  // An image on the baseline of an 11-pt line: 14 high, 2 below the baseline.
  auto att = std::make_shared<TextAttachment>();
  att->bounds = QRectF(0, -2, 14, 14);
  TextAttributes eleven;
  eleven.font = metrics->font(11);
  AttributedString line(QStringLiteral("x"), eleven);
  line.append(AttributedString::attachment(att));
  const TextLayout l = metrics->layout(line, TextLayoutOptions());
  ASSERT_EQ(l.lines.size(), 1);
  EXPECT_DOUBLE_EQ(l.lines[0].rect.height(), 12 + 2.2);
  EXPECT_DOUBLE_EQ(l.size.width(), 6.05 + 14);
  EXPECT_EQ(l.indexAt(QPointF(8, 5)), 1);
  EXPECT_EQ(l.indexAt(QPointF(3, 5)), 0);
  EXPECT_EQ(l.indexAt(QPointF(30, 5)), -1);
}

TEST_F(FixedText, JustifiedLinesFillTheWidthExceptEachParagraphsLast) {
  AttributedString s = text(QStringLiteral("一二三四五六七\n八九"));
  TextAttributes p;
  ParagraphStyle ps;
  ps.alignment = TextAlignment::Justified;
  p.paragraph = ps;
  s.addAttributes(0, s.length(), p);
  TextLayoutOptions options;
  options.maxSize = QSizeF(35, 1000);
  const TextLayout l = metrics->layout(s, options);
  ASSERT_EQ(l.lines.size(), 4);
  // Full lines: each character placed 2.5 further than the one before; a paragraph's last
  // line keeps its own width.
  const double used[] = {35, 35, 10, 20};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(l.lines[i].usedWidth, used[i]);
    EXPECT_DOUBLE_EQ(l.lines[i].fragments.last().x + l.lines[i].fragments.last().width, used[i]);
  }
  ASSERT_EQ(l.lines[0].fragments.size(), 3);
  EXPECT_DOUBLE_EQ(l.lines[0].fragments[1].x, 12.5);
  EXPECT_EQ(shown(l, 1), QStringLiteral("四五六"));
  // Left alignment leaves the lines as they are.
  ps.alignment = TextAlignment::Left;
  p.paragraph = ps;
  s.addAttributes(0, s.length(), p);
  EXPECT_DOUBLE_EQ(metrics->layout(s, options).lines[0].usedWidth, 30);
}

TEST_F(FixedText, JustifiedLinesSpreadAcrossRunsOfDifferentSizes) {
  // 三四 are twice the size: the lines are 一二三 and 四五六 (40 of 45 each), 七 is the last.
  AttributedString s = justified(QStringLiteral("一二三四五六七"));
  TextAttributes big;
  big.font = metrics->font(20);
  s.addAttributes(2, 2, big);
  TextLayoutOptions options;
  options.maxSize = QSizeF(45, 1000);
  const TextLayout l = metrics->layout(s, options);
  ASSERT_EQ(l.lines.size(), 3);
  struct Placed { double x, width; };
  const QList<QList<Placed>> expected = {{{0, 10}, {12.5, 10}, {25, 20}}, {{0, 20}, {22.5, 10}, {35, 10}}, {{0, 10}}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(l.lines[i].fragments.size(), expected[i].size());
    for (int k = 0; k < expected[i].size(); ++k) {
      EXPECT_DOUBLE_EQ(l.lines[i].fragments[k].x, expected[i][k].x) << k;
      EXPECT_DOUBLE_EQ(l.lines[i].fragments[k].width, expected[i][k].width) << k;
      EXPECT_EQ(l.lines[i].fragments[k].display, s.text().mid(l.lines[i].fragments[k].start, 1)) << k;
    }
  }
  EXPECT_EQ(shown(l, 1), QStringLiteral("四五六"));
}

// Mixed text opens up only beside its ideographs: a Latin word and a version number stay
// whole, each one fragment at its natural width, and the room goes to the places around
// them. A line with only one such place stays ragged.
TEST_F(FixedText, JustifiedLinesKeepLatinWordsAndNumbersWhole) {
  AttributedString s = justified(QStringLiteral("非wifi网v2.4.1好一二三\nab cdefghijkl mnopqrstu"));
  TextLayoutOptions options;
  options.maxSize = QSizeF(90, 1000);
  const TextLayout l = metrics->layout(s, options);
  ASSERT_GE(l.lines.size(), 3);
  // 85 of 90 used: four places open (before w, 网, v and 好), 1.25 each.
  struct Placed {
    QString display;
    double x, width;
  };
  const QList<Placed> expected = {{QStringLiteral("非"), 0, 10},
                                  {QStringLiteral("wifi"), 11.25, 22},
                                  {QStringLiteral("网"), 34.5, 10},
                                  {QStringLiteral("v2.4.1"), 45.75, 33},
                                  {QStringLiteral("好"), 80, 10}};
  ASSERT_EQ(l.lines[0].fragments.size(), expected.size()) << shown(l, 0).toStdString();
  for (int k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(l.lines[0].fragments[k].display, expected[k].display);
    EXPECT_DOUBLE_EQ(l.lines[0].fragments[k].x, expected[k].x);
    EXPECT_DOUBLE_EQ(l.lines[0].fragments[k].width, expected[k].width);
  }
  EXPECT_DOUBLE_EQ(l.lines[0].usedWidth, 90);
  // Two words and one space between them: no place to tear open.
  EXPECT_EQ(shown(l, 2), QStringLiteral("ab cdefghijkl "));
  EXPECT_DOUBLE_EQ(l.lines[2].usedWidth, 71.5);
}

// A line that would open gaps wider than half a character (a long word sent on to the next
// line) keeps its normal spacing; one with a little room left still fills the width.
TEST_F(FixedText, JustifiedLinesOpenNoGapWiderThanHalfACharacter) {
  AttributedString s = justified(QStringLiteral("一二三四五abcdefghij好\n一二三四五六七八九十"));
  TextLayoutOptions options;
  options.maxSize = QSizeF(95, 1000);
  const TextLayout l = metrics->layout(s, options);
  ASSERT_EQ(l.lines.size(), 4);
  // 一二三四五 with 45 of room over four places would open 11.25 a gap: it stays as it is.
  EXPECT_EQ(shown(l, 0), QStringLiteral("一二三四五"));
  EXPECT_DOUBLE_EQ(l.lines[0].usedWidth, 50);
  for (int k = 0; k < l.lines[0].fragments.size(); ++k)
    EXPECT_DOUBLE_EQ(l.lines[0].fragments[k].x, 10.0 * k) << k;
  // Nine characters with 5 of room over eight places: 0.625 a gap, spread to the width.
  EXPECT_EQ(shown(l, 2), QStringLiteral("一二三四五六七八九"));
  EXPECT_DOUBLE_EQ(l.lines[2].usedWidth, 95);
  EXPECT_DOUBLE_EQ(l.lines[2].fragments.last().x, 85);
}

TEST_F(FixedText, HeightLimitKeepsWholeLinesOnly) {
  const QRectF r = metrics->boundingRect(text(QStringLiteral("一二三四五六七八九")), QSizeF(35, 30));
  EXPECT_EQ(r, QRectF(0, 0, 30, 24));
}

TEST_F(FixedText, CacheIsBounded) {
  metrics->clearCache();
  for (int i = 0; i < 2000; ++i) metrics->boundingRect(text(QString::number(i)), QSizeF(100, 100));
  EXPECT_LE(metrics->cacheSize(), 512);
  EXPECT_GT(metrics->cacheSize(), 0);
}

TEST_F(FixedText, RunsAndKeptLayoutsKeepTheirOwnUnderlineColours) {
  TextAttributes red;
  red.font = font;
  red.underline = UnderlineStyle::Single;
  red.underlineColor = QColor(Qt::red);
  TextAttributes blue = red;
  blue.underlineColor = QColor(Qt::blue);
  // Runs that differ in nothing but that colour stay two runs.
  AttributedString s(QStringLiteral("甲"), red);
  s.append(QStringLiteral("乙"), blue);
  EXPECT_EQ(s.runs().size(), 2u);
  // A layout asked for in the other colour is not the one kept for the first: it draws its own.
  metrics->layout(AttributedString(QStringLiteral("丙"), red), TextLayoutOptions());
  const TextLayout second = metrics->layout(AttributedString(QStringLiteral("丙"), blue), TextLayoutOptions());
  EXPECT_EQ(second.source.runs().front().attributes.underlineColor, QColor(Qt::blue));
}

TEST_F(FixedText, CopiesOfAnAttributedStringAndItsLayoutsKeepTheirOwnRuns) {
  // Copies share their runs until one changes: the change never reaches the others.
  const AttributedString original = text(QStringLiteral("甲乙丙"));
  const TextLayout laidOut = metrics->layout(original, TextLayoutOptions());
  TextAttributes red;
  red.color = QColor(Qt::red);
  AttributedString merged = original, replaced = original, appended = original;
  merged.addAttributes(1, 1, red);
  replaced.setAttributes(0, 3, red);
  appended.append(QStringLiteral("丁"), red);
  for (const AttributedString* s : {&original, &laidOut.source}) {
    ASSERT_EQ(s->runs().size(), 1u);
    EXPECT_EQ(s->runs()[0].length, 3);
    EXPECT_FALSE(s->runs()[0].attributes.color.has_value());
    EXPECT_EQ(s->runs()[0].attributes.font, font);
  }
  EXPECT_EQ(merged.runs().size(), 3u);
  EXPECT_EQ(merged.attributesAt(1).color, QColor(Qt::red));
  EXPECT_FALSE(replaced.runs()[0].attributes.font.has_value());
  ASSERT_EQ(appended.runs().size(), 2u);
  EXPECT_EQ(appended.text(), QStringLiteral("甲乙丙丁"));
  EXPECT_FALSE(original == merged);
  EXPECT_TRUE(original == laidOut.source);
}

// ---------------------------------------------------------------- the bundled fonts

TEST(BundledFonts, CjkAdvanceIsTheEmAndMeasurementsRepeat) {
  FontTextMetrics m;
  ASSERT_EQ(FontTextMetrics::family(), QStringLiteral("Noto Sans CJK SC"));
  const QFont f = m.font(17);
  EXPECT_EQ(f.pointSizeF(), 17);
  // Ideographs are one em wide (to FreeType's 1/64-pixel scaling) and add up exactly.
  const double one = m.advance(QStringLiteral("听"), f, 0);
  EXPECT_NEAR(one, 17, 1.0 / 32);
  EXPECT_EQ(m.advance(QStringLiteral("听书"), f, 0), 2 * one);
  EXPECT_GT(m.lineHeight(f), 17);
  EXPECT_GT(m.advance(QStringLiteral("Bold"), m.font(17, true), 0), m.advance(QStringLiteral("Bold"), f, 0));
  using Ranges = QList<std::pair<int, int>>;
  EXPECT_EQ(m.lineRanges(QStringLiteral("一二三四五六"), f, 17 * 3.5), (Ranges{{0, 3}, {3, 3}}));
  EXPECT_EQ(m.lineRanges(QStringLiteral("一二三。"), f, one * 3), (Ranges{{0, 2}, {2, 2}}))
      << "closing punctuation never starts a line";
}

// A control character in a text from outside (a bell in a name, DEL, a C1 code) is drawn as
// nothing and takes no room, where the font would draw its missing-glyph box; the text keeps
// it, and a line break still breaks.
TEST(BundledFonts, ControlCharactersDrawAsNothing) {
  FontTextMetrics m;
  const auto picture = [&](const QString& text) {
    TextAttributes a;
    a.font = m.font(17);
    const TextLayout l = m.layout(AttributedString(text, a), TextLayoutOptions());
    QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    m.draw(p, l, QPointF(4, 4));
    p.end();
    return std::make_pair(l.size, image);
  };
  const auto plain = picture(QStringLiteral("控制符"));
  for (const QString& hostile :
       {QStringLiteral("控\u0007制符"), QStringLiteral("控制\u007F符"), QStringLiteral("\u0001控\u0085制符\u001B")}) {
    SCOPED_TRACE(hostile.toStdString());
    const auto shown = picture(hostile);
    EXPECT_EQ(shown.first.width(), plain.first.width());
    EXPECT_TRUE(shown.second == plain.second) << "no box where the control character stands";
  }
  EXPECT_EQ(m.lineRanges(QStringLiteral("控\u0007\n制"), m.font(17), 500).size(), 2);
  Label label;
  label.setText(QStringLiteral("控\u0007制"));
  EXPECT_EQ(label.text(), QStringLiteral("控\u0007制"));
}

// A layout is drawn as the painter draws text at first and from its kept glyphs later: every
// drawing of it looks the same, in mixed scripts with pair kerning, added spacing, several
// runs and lines, at a fractional place and scale, and under an opacity.
TEST(BundledFonts, ATextLooksTheSameAtEveryDrawing) {
  FontTextMetrics m;
  TextAttributes plain, spaced, other;
  plain.font = m.font(13);
  plain.color = QColor(31, 31, 31);
  spaced.font = m.font(13);
  spaced.kern = 1.5;
  other.font = m.font(17, true);
  other.color = QColor(0xe0, 0x40, 0x30);
  AttributedString text(QStringLiteral("墨鲸听书 AVATAR Wave，"), plain);
  text.append(AttributedString(QStringLiteral("To 第12章"), spaced));
  text.append(AttributedString(QStringLiteral("“引号”——WAVE 听"), other));
  TextLayoutOptions options;
  options.maxSize = QSizeF(120, 200);
  const TextLayout layout = m.layout(text, options);
  ASSERT_GT(layout.lines.size(), 1);
  for (const double opacity : {1.0, 0.6}) {
    SCOPED_TRACE(opacity);
    const auto drawn = [&] {
      QImage image(300, 460, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::white);
      QPainter p(&image);
      p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
      p.scale(2, 2);
      p.setOpacity(opacity);
      m.draw(p, layout, QPointF(10.25, 7.53125));
      p.end();
      return image;
    };
    const QImage first = drawn(), second = drawn(), third = drawn();
    EXPECT_TRUE(first == second);
    EXPECT_TRUE(second == third);
  }
}

TEST(BundledFonts, PrefixAdvancesHoldSurrogatePairsTogether) {
  FontTextMetrics m;
  const QFont f = m.font(16);
  const QString s = QStringLiteral("听\U0001F600书");  // 4 code units, 3 code points
  const QList<double> plain = m.prefixAdvances(s, f, 0);
  const QList<double> kerned = m.prefixAdvances(s, f, 2);
  ASSERT_EQ(plain.size(), 5);
  ASSERT_EQ(kerned.size(), 5);
  EXPECT_EQ(plain[0], 0);
  EXPECT_EQ(plain[1], m.advance(QStringLiteral("听"), f, 0));
  EXPECT_EQ(plain[2], plain[1]) << "inside the pair counts as its start";
  EXPECT_EQ(kerned[2], kerned[1]);
  // The spacing follows each code point, not each code unit.
  const double added[] = {0, 2, 2, 4, 6};
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(kerned[i] - plain[i], added[i]) << i;
  EXPECT_EQ(m.advance(s, f, 2), kerned[4]);
}

TEST(BundledFonts, KeptGlyphAdvancesMatchTheFontEngineAcrossManyFonts) {
  // Advances are kept per font as glyphs are measured: measured again after a dozen other
  // fonts (more than are kept), in mixed scripts with pair kerning in the Latin text, each
  // run gives what the font engine gives for the whole run.
  FontTextMetrics m;
  const QStringList texts = {QStringLiteral("墨鲸听书 AVATAR Wave"), QStringLiteral("To ΑΒ 第12章"),
                             QStringLiteral("“引号”——WAVE")};
  const auto engine = [](const QString& text, const QFont& font) {
    QFont f = font;
    f.setHintingPreference(QFont::PreferNoHinting);
    QRawFont raw = QRawFont::fromFont(f);
    raw.setPixelSize(font.pointSizeF());
    double x = 0;
    for (const QPointF& a : raw.advancesForGlyphIndexes(raw.glyphIndexesForString(text),
                                                         QRawFont::UseDesignMetrics | QRawFont::KernedAdvances))
      x += a.x();
    return x;
  };
  for (int round = 0; round < 2; ++round)
    for (int size = 10; size < 22; ++size)
      for (bool bold : {false, true}) {
        const QFont f = m.font(size, bold);
        for (const QString& text : texts)
          EXPECT_DOUBLE_EQ(m.prefixAdvances(text, f, 0).last(), engine(text, f)) << size << bold << text.toStdString();
      }
}

TEST(BundledFonts, SystemFacesAreUsedWithoutAddingTheirFilesAgain) {
  // The system's font database lists the family in both weights (fonts-noto-cjk): adding
  // the same files as application fonts would only parse every face again.
  FontTextMetrics m;
  const QFont bold = m.font(17, true);
  for (int id = 0; id < 64; ++id)
    EXPECT_FALSE(QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("Noto Sans CJK SC"))) << id;
  const QFontInfo regularFace(m.font(17)), boldFace(bold);
  EXPECT_EQ(regularFace.family(), QStringLiteral("Noto Sans CJK SC"));
  EXPECT_EQ(boldFace.family(), QStringLiteral("Noto Sans CJK SC"));
  EXPECT_EQ(regularFace.weight(), QFont::Normal);
  EXPECT_EQ(boldFace.weight(), QFont::Bold);
}

QString measurementLine() {
  FontTextMetrics m;
  QStringList parts;
  for (double size : {11.0, 13.5, 17.0})
    for (const QString& s : {QStringLiteral("reference"), QStringLiteral("墨鲸 listen 1234"), QStringLiteral("W…")})
      parts << QString::number(m.advance(s, m.font(size), 0), 'g', 17) << QString::number(m.lineHeight(m.font(size)), 'g', 17);
  const QRectF r = m.boundingRect(AttributedString(QStringLiteral("一段比较长的中文文字，用来看看换行是否一致。"),
                                                   [&] {
                                                     TextAttributes a;
                                                     a.font = m.font(15);
                                                     return a;
                                                   }()),
                                  QSizeF(200, 1000));
  parts << QString::number(r.height(), 'g', 17) << QString::number(r.width(), 'g', 17);
  return parts.join(QLatin1Char(','));
}

TEST(BundledFonts, PrintMeasurements) {
  if (!qEnvironmentVariableIsSet("ZQ_PRINT_MEASUREMENTS")) GTEST_SKIP() << "helper for the two-process test";
  std::printf("MEASURE:%s\n", qPrintable(measurementLine()));
}

TEST(BundledFonts, TwoProcessesMeasureTheSame) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ZQ_PRINT_MEASUREMENTS"), QStringLiteral("1"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=BundledFonts.PrintMeasurements")});
  ASSERT_TRUE(child.waitForFinished(60000));
  const QString out = QString::fromUtf8(child.readAllStandardOutput());
  const int at = out.indexOf(QStringLiteral("MEASURE:"));
  ASSERT_GE(at, 0) << out.toStdString();
  const QString theirs = out.mid(at + 8).section(QLatin1Char('\n'), 0, 0).trimmed();
  EXPECT_EQ(theirs, measurementLine());
}

}  // namespace
}  // namespace zq::ui::test
