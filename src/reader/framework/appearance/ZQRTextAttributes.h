#pragma once
// How chapter text is set: colour, font, the spacing before a paragraph and after it, the
// spacing between lines, and the alignment. The text pipeline puts the font and the
// alignment on its QTextLayouts, adds the spacings where it places the lines, and uses the
// colour only when drawing.
#include <QColor>
#include <QFont>
#include <QTextLayout>
#include <QTextOption>

namespace zq {

struct ZQRTextAttributes {
  QColor foregroundColor;
  QFont font;
  double paragraphSpacingBefore = 0;
  double paragraphSpacing = 0;
  double lineSpacing = 0;
  // Natural (left) unless set.
  Qt::Alignment alignment = Qt::AlignLeft;

  bool operator==(const ZQRTextAttributes& other) const = default;

  // The font and the alignment on `layout`.
  void applyTo(QTextLayout& layout) const {
    layout.setFont(font);
    QTextOption option = layout.textOption();
    option.setAlignment(alignment);
    layout.setTextOption(option);
  }
};

}  // namespace zq
