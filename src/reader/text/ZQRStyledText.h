#pragma once
// A chapter's text as it is set on pages: the title and the paragraphs, one after another
// in one text (paragraphs separated by "\n"), with the look of the title and of the body.
// The look holds plain values (family, sizes, spacings), so the text can be laid out on
// any thread, each building its own fonts; colours are not part of it (they apply when a
// page is drawn), so a skin or a night change never lays the text out again.
#include <QByteArray>
#include <QList>
#include <QString>

#include "reader/framework/appearance/ZQRTextAttributes.h"

namespace zq {

struct ZQRParagraphStyle {
  QString family;
  double fontSize = 18;
  bool bold = false;
  double spacingBefore = 0;
  double spacingAfter = 0;
  double lineSpacing = 0;
  bool justify = false;

  static ZQRParagraphStyle fromAttributes(const ZQRTextAttributes& attributes);
  bool operator==(const ZQRParagraphStyle& other) const = default;
};

struct ZQRParagraph {
  qsizetype start = 0;
  qsizetype length = 0;
  bool title = false;
};

struct ZQRStyledText {
  QString text;
  QList<ZQRParagraph> paragraphs;
  ZQRParagraphStyle titleStyle;
  ZQRParagraphStyle bodyStyle;

  // The title (when not empty) and the body's non-blank lines as paragraphs; "\r\n" and
  // "\r" end lines as "\n" does.
  static ZQRStyledText make(const QString& title, const QString& body, const ZQRParagraphStyle& titleStyle,
                            const ZQRParagraphStyle& bodyStyle);
  // What the page layout of the text depends on, besides the page's size.
  QByteArray layoutKey() const;
};

}  // namespace zq
