/*
 * Joins a title and a body into one text with a table of paragraph offsets, and computes a key
 * that changes with whatever affects the layout. make cleans the input and fills both together;
 * layoutKey hashes them with the two styles. The offsets index into the joined text, so changing
 * it later would leave the table wrong.
 */
#include "reader/text/ZQRStyledText.h"

#include <QCryptographicHash>
#include <QStringList>

namespace zq {

ZQRParagraphStyle ZQRParagraphStyle::fromAttributes(const ZQRTextAttributes& a) {
  ZQRParagraphStyle s;
  s.family = a.font.family();
  // A font sized in pixels reports a point size of -1, so it falls back to 18.
  s.fontSize = a.font.pointSizeF() > 0 ? a.font.pointSizeF() : 18;
  s.bold = a.font.weight() >= QFont::DemiBold;
  s.spacingBefore = a.paragraphSpacingBefore;
  s.spacingAfter = a.paragraphSpacing;
  s.lineSpacing = a.lineSpacing;
  s.justify = a.alignment.testFlag(Qt::AlignJustify);
  return s;
}

ZQRStyledText ZQRStyledText::make(const QString& title, const QString& body, const ZQRParagraphStyle& titleStyle,
                                  const ZQRParagraphStyle& bodyStyle) {
  ZQRStyledText out;
  out.titleStyle = titleStyle;
  out.bodyStyle = bodyStyle;
  // The separator goes in before the start is taken. Title "One" with body "ab\n\ncd" gives
  // "One\nab\ncd", with paragraphs starting at 0, 4 and 7.
  const auto add = [&out](const QString& paragraph, bool isTitle) {
    if (!out.text.isEmpty()) out.text.append(QLatin1Char('\n'));
    out.paragraphs.append({out.text.size(), paragraph.size(), isTitle});
    out.text.append(paragraph);
  };
  const QString cleanTitle = title.simplified();
  if (!cleanTitle.isEmpty()) add(cleanTitle, true);
  QString normalised = body;
  normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // Unicode paragraph and line separators end a paragraph too, so none is left inside one.
  normalised.replace(QChar(0x2029), QLatin1Char('\n')).replace(QChar(0x2028), QLatin1Char('\n'));
  for (const QString& line : normalised.split(QLatin1Char('\n'))) {
    // Leading and trailing blanks (ASCII and the ideographic space) are the source's
    // indentation; a paragraph of blanks only is no paragraph.
    qsizetype b = 0, e = line.size();
    while (b < e && (line.at(b).isSpace())) ++b;
    while (e > b && (line.at(e - 1).isSpace())) --e;
    if (e > b) add(line.mid(b, e - b), false);
  }
  return out;
}

QByteArray ZQRStyledText::layoutKey() const {
  QCryptographicHash hash(QCryptographicHash::Md5);
  hash.addData(text.toUtf8());
  // The text alone is not enough: "One\nab" may be a title and a paragraph or two body paragraphs,
  // which can be set in different styles.
  for (const ZQRParagraph& p : paragraphs) {
    hash.addData(QByteArray(QByteArray::number(p.start) + ',' + QByteArray::number(p.length) + (p.title ? "t;" : "b;")));
  }
  for (const ZQRParagraphStyle* s : {&titleStyle, &bodyStyle}) {
    hash.addData(QByteArray(s->family.toUtf8() + '|' + QByteArray::number(s->fontSize, 'g', 10) + '|' + (s->bold ? "b" : "r") +
                 '|' + QByteArray::number(s->spacingBefore, 'g', 10) + '|' + QByteArray::number(s->spacingAfter, 'g', 10) +
                 '|' + QByteArray::number(s->lineSpacing, 'g', 10) + '|' + (s->justify ? "j" : "n")));
  }
  return hash.result().toHex();
}

}  // namespace zq
