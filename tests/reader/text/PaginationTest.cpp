// Pages of chapter texts: pages cover the text in order with whole lines inside the frame,
// the same in another process; justification; the hard cases; the page file.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include "platform/ui/TextMetrics.h"
#include "reader/text/ZQRPageCache.h"
#include "reader/text/ZQRStyledText.h"
#include "reader/text/ZQRTextPaginator.h"
#include "support/TestSupport.h"

namespace zq::test::reader_pagination_test {
namespace {

const QSizeF kFrame(375 - 30, 667 - 80);

ZQRParagraphStyle style(double size, bool title) {
  ZQRParagraphStyle s;
  s.family = ui::FontTextMetrics::family();
  s.fontSize = title ? size + 4 : size;
  s.bold = title;
  s.spacingBefore = title ? 2 : size * 0.7;
  s.spacingAfter = title ? size * 0.5 : 0;
  s.lineSpacing = title ? size * 0.6 : size * 0.5;
  s.justify = !title;
  return s;
}

ZQRStyledText styled(const QString& body, double size = 18, const QString& title = QStringLiteral("第一章 夜灯")) {
  return ZQRStyledText::make(title, body, style(size, true), style(size, false));
}

QString randomText(QRandomGenerator& random, int paragraphs) {
  static const QStringList pieces{QStringLiteral("灯下的纸页被夜风轻轻掀起"), QStringLiteral("Moon River"),
                                  QStringLiteral("，"), QStringLiteral("。"), QStringLiteral("2026年12月19日"),
                                  QStringLiteral("“你好吗？”"), QStringLiteral("extraordinarily "),
                                  QStringLiteral("她把旧信折好放回抽屉"), QStringLiteral("😀"), QStringLiteral("a")};
  QStringList out;
  for (int p = 0; p < paragraphs; ++p) {
    QString text;
    const int n = 1 + int(random.bounded(40));
    for (int i = 0; i < n; ++i) text += pieces.at(int(random.bounded(int(pieces.size()))));
    out << text;
  }
  return out.join(QLatin1Char('\n'));
}

// Pages cover every paragraph character in order, start on line starts and keep their
// lines inside the frame (the lines of every `stride`-th page and of the last are laid out
// again and checked).
void expectSoundPages(const ZQRStyledText& text, const QSizeF& frame, const QList<ZQRPageRange>& pages,
                      qsizetype stride = 1, double widthSlack = 0.5) {
  ASSERT_FALSE(pages.isEmpty());
  qsizetype next = 0;
  for (qsizetype i = 0; i < pages.size(); ++i) {
    const ZQRPageRange& page = pages.at(i);
    EXPECT_GE(page.start, next) << "page " << i;
    // Only the paragraph separator may lie between two pages.
    EXPECT_EQ(text.text.mid(next, page.start - next).count(QLatin1Char('\n')), page.start - next) << "page " << i;
    next = page.start + page.length;
    if (i % stride != 0 && i != pages.size() - 1) continue;
    const QList<ZQRPlacedLine> lines = ZQRTextPaginator::linesOfPage(text, frame, page, false);
    ASSERT_FALSE(lines.isEmpty() && page.length > 0) << "page " << i;
    qsizetype covered = page.start;
    for (const ZQRPlacedLine& line : lines) {
      EXPECT_GE(line.start, covered);
      covered = line.start + line.length;
      EXPECT_GE(line.position.y(), 0);
      if (lines.size() > 1 || line.height <= frame.height()) {
        EXPECT_LE(line.position.y() + line.height, frame.height() + 0.001) << "page " << i;
      }
      EXPECT_LE(line.naturalWidth, frame.width() + widthSlack) << "page " << i << " line at " << line.start;
    }
    if (!lines.isEmpty()) {
      EXPECT_EQ(covered, page.start + page.length) << "page " << i;
    }
  }
  EXPECT_EQ(next, text.text.size());
}

void expectSoundPages(const ZQRStyledText& text, const QSizeF& frame) {
  expectSoundPages(text, frame, ZQRTextPaginator::paginate(text, frame));
}

QByteArray digestOf(const QList<ZQRPageRange>& pages) {
  QByteArray bytes;
  for (const auto& p : pages) bytes += QByteArray::number(p.start) + ':' + QByteArray::number(p.length) + ';';
  return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

QString sampleForProcesses() {
  QRandomGenerator random(7);
  return randomText(random, 150);
}

TEST(ReaderPagination, RandomTextsPageSoundly) {
  QRandomGenerator random(2026);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    const double size = 14 + 2 * int(random.bounded(8));
    const QSizeF frame = round % 2 ? kFrame : QSizeF(320 - 24, 568 - 80);
    expectSoundPages(styled(randomText(random, 5 + int(random.bounded(60))), size), frame);
  }
}

// The child half of the next test: prints the digest of the sample's pages.
TEST(ReaderPagination, PrintDigestForParent) {
  if (qEnvironmentVariableIsEmpty("ZQR_PAGINATION_CHILD")) GTEST_SKIP() << "run by SameInAnotherProcess";
  printf("DIGEST=%s\n", digestOf(ZQRTextPaginator::paginate(styled(sampleForProcesses()), kFrame)).constData());
}

TEST(ReaderPagination, SameInAnotherProcess) {
  const QByteArray mine = digestOf(ZQRTextPaginator::paginate(styled(sampleForProcesses()), kFrame));
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ZQR_PAGINATION_CHILD"), QStringLiteral("1"));
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=ReaderPagination.PrintDigestForParent")});
  ASSERT_TRUE(child.waitForFinished(60000));
  const QByteArray out = child.readAllStandardOutput();
  const qsizetype at = out.indexOf("DIGEST=");
  ASSERT_GE(at, 0) << out.constData();
  EXPECT_EQ(out.mid(at + 7, 32), mine);
}

TEST(ReaderPagination, JustifiedIdeographsReachTheRightEdge) {
  const QString paragraph = QString(QStringLiteral("灯下的纸页被夜风轻轻掀起她把旧信折好放回抽屉")).repeated(4);
  const ZQRStyledText text = styled(paragraph, 18, QString());
  const QList<ZQRPageRange> pages = ZQRTextPaginator::paginate(text, kFrame);
  const QList<ZQRPlacedLine> lines = ZQRTextPaginator::linesOfPage(text, kFrame, pages.first(), true);
  ASSERT_GE(lines.size(), 2);
  for (const ZQRPlacedLine& line : lines) {
    double right = 0;
    for (const QGlyphRun& run : line.glyphRuns) {
      const QList<quint32> indexes = run.glyphIndexes();
      if (indexes.isEmpty()) continue;
      const double advance = run.rawFont().advancesForGlyphIndexes({indexes.last()}).value(0).x();
      right = std::max(right, run.positions().last().x() + advance);
    }
    if (line.lastOfParagraph) {
      EXPECT_LT(right, kFrame.width() - 9) << "the last line is not stretched";
    } else {
      EXPECT_NEAR(right, kFrame.width(), 1.0) << "a justified line ends at the right edge";
    }
  }
}

// A drawn line's glyphs in order, each with the room it takes beyond its own advance.
struct PlacedGlyph {
  double x = 0, advance = 0;
};
QList<PlacedGlyph> glyphsOf(const ZQRPlacedLine& line) {
  QList<PlacedGlyph> glyphs;
  for (const QGlyphRun& run : line.glyphRuns) {
    const QList<QPointF> positions = run.positions();
    const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
    for (qsizetype i = 0; i < positions.size(); ++i) glyphs.append({positions.at(i).x(), advances.value(i).x()});
  }
  std::sort(glyphs.begin(), glyphs.end(), [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.x < b.x; });
  return glyphs;
}
double rightOf(const QList<PlacedGlyph>& glyphs) {
  double right = 0;
  for (const PlacedGlyph& g : glyphs) right = std::max(right, g.x + g.advance);
  return right;
}

TEST(ReaderPagination, JustifiedLinesSpreadTheirSlackAndKeepWordsWhole) {
  // Mixed lines: the slack is shared by the gaps beside the ideographs and the spaces; the
  // letters of "Moon" and "River" keep their natural spacing.
  const QString mixed = QString(QStringLiteral("她哼着老歌 Moon River，把旧信折好放回抽屉里，")).repeated(6);
  const ZQRStyledText text = styled(mixed, 18, QString());
  const QList<ZQRPageRange> pages = ZQRTextPaginator::paginate(text, kFrame);
  int mixedLines = 0;
  for (const ZQRPlacedLine& line : ZQRTextPaginator::linesOfPage(text, kFrame, pages.first(), true)) {
    const QString shown = text.text.mid(line.start, line.length);
    if (line.lastOfParagraph || !shown.contains(QStringLiteral(" Moon River"))) continue;
    SCOPED_TRACE(shown.toStdString());
    ++mixedLines;
    const QList<PlacedGlyph> glyphs = glyphsOf(line);
    const double slack = line.width - line.naturalWidth;
    ASSERT_GT(slack, 1.0);
    EXPECT_NEAR(rightOf(glyphs), kFrame.width(), 1.0) << "the line still ends at the right edge";
    double widest = 0;
    int together = 0;  // neighbours with no extra room between them
    for (qsizetype i = 1; i < glyphs.size(); ++i) {
      const double extra = glyphs.at(i).x - glyphs.at(i - 1).x - glyphs.at(i - 1).advance;
      widest = std::max(widest, extra);
      if (std::abs(extra) < 0.01) ++together;
    }
    EXPECT_LT(widest, slack / 4) << "no one gap takes the slack";
    EXPECT_GE(together, 7) << "the letters of the two words (3 + 4 pairs) stay together";
  }
  EXPECT_GE(mixedLines, 2);

  // Latin lines with a lone space between two long words stay ragged; with more spaces
  // the slack goes into the spaces.
  const QSizeF narrow(250, 400);
  for (const auto& [body, ragged] : {std::pair{QStringLiteral("Moonlight extraordinarily ").repeated(6), true},
                                     std::pair{QStringLiteral("a moon and a river ").repeated(12), false}}) {
    SCOPED_TRACE(body.toStdString());
    const ZQRStyledText latin = styled(body.trimmed(), 18, QString());
    const QList<ZQRPlacedLine> lines =
        ZQRTextPaginator::linesOfPage(latin, narrow, ZQRTextPaginator::paginate(latin, narrow).first(), true);
    ASSERT_GE(lines.size(), 3);
    for (const ZQRPlacedLine& line : lines) {
      if (line.lastOfParagraph) continue;
      const double right = rightOf(glyphsOf(line));
      if (ragged) {
        EXPECT_EQ(latin.text.mid(line.start, line.length).trimmed().count(QLatin1Char(' ')), 1);
        EXPECT_LT(right, line.naturalWidth + 6) << "natural spacing (a trailing space at most)";
        EXPECT_LT(right, narrow.width() - 5);
      } else {
        EXPECT_NEAR(right, narrow.width(), 1.0);
      }
    }
  }
}

TEST(ReaderPagination, HardCases) {
  struct Case {
    const char* name;
    QString body;
    QString title;
  };
  const QString longWord = QString(QLatin1Char('x')).repeated(5000);
  const QString emojiRun = QString(QStringLiteral("灯下😀读书👍🏽")).repeated(300);
  const Case cases[] = {
      {"empty", QString(), QString()},
      {"one character", QStringLiteral("灯"), QString()},
      {"a paragraph longer than a page", QString(QStringLiteral("她把旧信折好放回抽屉。")).repeated(200),
       QStringLiteral("标题")},
      {"5,000 characters without a break", longWord, QString()},
      {"only blank lines", QStringLiteral("\n\n  \n\u3000\u3000\n\r\n"), QString()},
      {"emoji across page edges", emojiRun, QStringLiteral("😀")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZQRStyledText text = styled(c.body, 18, c.title);
    expectSoundPages(text, kFrame);
  }
  EXPECT_EQ(ZQRTextPaginator::paginate(styled(QString(), 18, QString()), kFrame),
            (QList<ZQRPageRange>{{0, 0}}));
  EXPECT_EQ(ZQRTextPaginator::paginate(styled(QStringLiteral("灯"), 18, QString()), kFrame),
            (QList<ZQRPageRange>{{0, 1}}));
  // A long run of emoji never splits a grapheme (the skin-tone modifier stays with its hand).
  const ZQRStyledText emoji = styled(emojiRun, 18, QString());
  for (const ZQRPageRange& page : ZQRTextPaginator::paginate(emoji, kFrame)) {
    for (const ZQRPlacedLine& line : ZQRTextPaginator::linesOfPage(emoji, kFrame, page, false)) {
      const QChar first = emoji.text.at(line.start);
      EXPECT_FALSE(first.isLowSurrogate());
      EXPECT_NE(emoji.text.mid(line.start, 2), QStringLiteral("🏽"));
    }
  }
}

// Texts a server could send that once took minutes: the work of paginating grows with the
// text (at most twice its length goes through layouts), and laying out one page again for
// drawing costs what the page shows plus at most two bounded runs, wherever it stands.
TEST(ReaderPagination, HostileTextsCostInProportion) {
  QRandomGenerator random(120);
  QString controls;
  for (int i = 0; i < 200000; ++i) {
    const int kind = int(random.bounded(6));
    if (kind == 0) controls += QChar(char16_t(0xD800 + random.bounded(0x400)));  // a lone surrogate
    else if (kind == 1) controls += QChar(char16_t(1 + random.bounded(31)));     // C0 controls but \n
    else if (kind == 2) controls += QChar(char16_t(0x200B + random.bounded(5)));  // zero widths, joiners
    else if (kind == 3) controls += QChar(char16_t(0x0301));                      // a combining mark
    else controls += QLatin1Char('b');
  }
  controls.replace(QLatin1Char('\n'), QLatin1Char(' '));
  QString normal;
  while (normal.toUtf8().size() < 5'000'000) normal += randomText(random, 400) + QLatin1Char('\n');
  struct Case {
    const char* name;
    QString body;
    double widthSlack;
  };
  // The text layout keeps a joiner with an unpaired surrogate beside it whole, drawn as
  // boxes: such a line may stand out of the frame by less than a character.
  const Case cases[] = {
      {"a 1 MiB Latin run", QString(1 << 20, QLatin1Char('a')), 0.5},
      {"a 1 MB ideograph line", QString(QStringLiteral("灯下的纸页被夜风轻轻掀起")).repeated(333334 / 12), 0.5},
      {"control characters with lone surrogates", controls, 18},
      {"5 MB of normal text", normal, 0.5},
  };
  constexpr qint64 kTwoRuns = 2 * 4096;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZQRStyledText text = styled(c.body, 18, QString());
    const qint64 before = ZQRTextPaginator::laidOutLength();
    const QList<ZQRPageRange> pages = ZQRTextPaginator::paginate(text, kFrame);
    EXPECT_LE(ZQRTextPaginator::laidOutLength() - before, 2 * text.text.size() + kTwoRuns);
    ASSERT_GT(pages.size(), 10);
    expectSoundPages(text, kFrame, pages, pages.size() / 25, c.widthSlack);
    for (const qsizetype i : {qsizetype(0), pages.size() / 2, pages.size() - 1}) {
      const qint64 start = ZQRTextPaginator::laidOutLength();
      const QList<ZQRPlacedLine> lines = ZQRTextPaginator::linesOfPage(text, kFrame, pages.at(i), true);
      EXPECT_FALSE(lines.isEmpty()) << "page " << i;
      EXPECT_LE(ZQRTextPaginator::laidOutLength() - start, pages.at(i).length + kTwoRuns) << "page " << i;
    }
  }
}

TEST(ReaderPagination, SpacingBeforeIsDroppedAtAPageTop) {
  QStringList paragraphs;
  for (int i = 0; i < 60; ++i) paragraphs << QStringLiteral("灯下的纸页被夜风轻轻掀起");
  const ZQRStyledText text = styled(paragraphs.join('\n'), 18, QString());
  const QList<ZQRPageRange> pages = ZQRTextPaginator::paginate(text, kFrame);
  ASSERT_GE(pages.size(), 2);
  for (const ZQRPageRange& page : pages) {
    EXPECT_EQ(ZQRTextPaginator::linesOfPage(text, kFrame, page, false).first().position.y(), 0);
  }
  // The offset of the first character shown keeps its page across a size change.
  const ZQRStyledText bigger = styled(paragraphs.join('\n'), 28, QString());
  const QList<ZQRPageRange> biggerPages = ZQRTextPaginator::paginate(bigger, kFrame);
  const qsizetype shown = pages.at(1).start;
  const qsizetype kept = ZQRTextPaginator::pageIndexOfOffset(biggerPages, shown);
  EXPECT_LE(biggerPages.at(kept).start, shown);
  EXPECT_GT(biggerPages.at(kept).start + biggerPages.at(kept).length, shown);
  EXPECT_EQ(ZQRTextPaginator::pageIndexOfOffset(biggerPages, 1 << 30), biggerPages.size() - 1);
}

TEST(ReaderPageFile, HitAfterSkinChangeMissAfterSizeChangeAndDamageRewritten) {
  const QString path = testRoot() + QStringLiteral("/chapter.pages");
  QRandomGenerator random(3);
  const QString body = randomText(random, 40);
  const int before = ZQRTextPaginator::layoutCount();
  const QList<ZQRPageRange> first = ZQRPageCache::pagesOf(styled(body), kFrame, path);
  EXPECT_EQ(ZQRTextPaginator::layoutCount(), before + 1);
  // Colours are not part of the layout: a skin or night change reads the file.
  EXPECT_EQ(ZQRPageCache::pagesOf(styled(body), kFrame, path), first);
  EXPECT_EQ(ZQRTextPaginator::layoutCount(), before + 1);
  // A size change lays out again and rewrites the file.
  const QList<ZQRPageRange> bigger = ZQRPageCache::pagesOf(styled(body, 28), kFrame, path);
  EXPECT_EQ(ZQRTextPaginator::layoutCount(), before + 2);
  EXPECT_GT(bigger.size(), first.size());
  // A damaged file is laid out again and rewritten whole.
  for (const QByteArray& damage : {QByteArray("garbage"), QByteArray()}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    file.resize(0);
    file.write(damage.isNull() ? bytes.left(bytes.size() - 5) : damage);
    file.close();
    const int now = ZQRTextPaginator::layoutCount();
    EXPECT_EQ(ZQRPageCache::pagesOf(styled(body, 28), kFrame, path), bigger);
    EXPECT_EQ(ZQRTextPaginator::layoutCount(), now + 1);
    EXPECT_EQ(ZQRPageCache::pagesOf(styled(body, 28), kFrame, path), bigger);
    EXPECT_EQ(ZQRTextPaginator::layoutCount(), now + 1);
  }
}

}  // namespace
}  // namespace zq::test::reader_pagination_test
