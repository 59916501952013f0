#pragma once
// The row of one book as the book cells of the lists draw it: the cover with its serial or
// finished mark at the left; to its right the title (with a tag after it where the list tags
// books), a line of details (one text, or two with the second in a column of its own), a
// description and a hairline along the bottom that starts under the texts or, on a list's
// last row, at the left edge. The row makes the views into the cell's content view and lays
// them out; the cell keeps them under its own names and fills their texts. What a cell does
// differently is one of the options.
#include "widgets/ui/ZQAppStyle.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QtGlobal>

namespace zq {

namespace ui {
class ImageView;
class Label;
class RichLabel;
class View;
}  // namespace ui

class ZQRTagView;

// The row's colours unless a cell gives its own: the details, the description, the line.
inline constexpr QColor kBookRowDetailColor = style::kTextGrey;
inline constexpr QColor kBookRowDescColor = style::kTextLightGrey;
inline constexpr QColor kBookRowLineColor = style::kSeparator;

class ZQBookRow {
 public:
  // How wide the title is.
  enum class TitleWidth {
    Full,             // the texts' whole width, ending with "…"
    WholeCharacters,  // beside a shown tag: its whole characters that fit, cut without "…"
    Fit,              // as wide as it draws, up to the texts' width less `titleLess`
  };

  struct Options {
    QRectF cover{10, 12, 65, 92};
    QSizeF stateMark{32, 28};
    double textGap = 10;  // between the cover and the texts
    double titleTop = 16;
    double titleHeight = 17;  // 0: as high as the title fits
    double titleLess = 0;     // with TitleWidth::Fit
    double titleRightInset = 10;  // right of a full-width title
    bool richTitle = true;        // a title that can carry links
    // The tag beside the title: none, or a tag view of this type (ZQRTagView's types).
    qint64 tagType = -1;
    double tagWidth = 28;
    double tagGap = 3;
    // Room right of the texts kept for a shown tag.
    double tagReserve = 33;
    double rightInset = 10;
    // The details: below the title by `detailGap`; the second detail starts at
    // `secondDetailX` (0: there is only one, as wide as the texts).
    double detailGap = 10;
    double secondDetailX = 185;
    double detailHeight = 0;       // 0: as high as they fit
    bool firstDetailFits = false;  // the first detail only as wide as its text
    double descGap = 10;
    double descHeight = 0;  // 0: as high as it fits
    double descRightInset = 10;
    int descLines = 2;
    QColor detailColor = kBookRowDetailColor;
    QColor descColor = kBookRowDescColor;
    QColor lineColor = kBookRowLineColor;
  };

  ZQBookRow() = default;
  explicit ZQBookRow(const Options& options) : m_options(options) {}

  // Makes the views into `content`: cover, mark, title, tag, details, description, line.
  void build(ui::View* content);

  const Options& options() const { return m_options; }
  ui::ImageView* cover() const { return m_cover; }
  ui::ImageView* stateMark() const { return m_stateMark; }
  ui::Label* title() const { return m_title; }
  // The title when it is a rich one, else null.
  ui::RichLabel* richTitle() const;
  ZQRTagView* tag() const { return m_tag; }
  ui::Label* firstDetail() const { return m_firstDetail; }
  ui::Label* secondDetail() const { return m_secondDetail; }
  ui::Label* desc() const { return m_desc; }
  ui::View* bottomLine() const { return m_bottomLine; }
  double textX() const { return m_options.cover.right() + m_options.textGap; }

  // Shows the serial (1) or finished (2) mark; anything else hides it.
  void setState(qint64 state);
  // Shows the tag (and cuts the title at a whole character) or hides it.
  void setTagShown(bool shown);
  bool tagShown() const;
  void setTitleWidth(TitleWidth mode) { m_titleWidth = mode; }
  void setTitleLess(double less) { m_options.titleLess = less; }
  void setWholeBottomLine(bool whole) { m_wholeBottomLine = whole; }
  bool wholeBottomLine() const { return m_wholeBottomLine; }

  // Places every view in a content view of `size`.
  void layout(const QSizeF& size);

 private:
  double titleWidth(double room) const;

  Options m_options;
  TitleWidth m_titleWidth = TitleWidth::Full;
  bool m_wholeBottomLine = false;
  ui::ImageView* m_cover = nullptr;
  ui::ImageView* m_stateMark = nullptr;
  ui::Label* m_title = nullptr;
  ZQRTagView* m_tag = nullptr;
  ui::Label* m_firstDetail = nullptr;
  ui::Label* m_secondDetail = nullptr;
  ui::Label* m_desc = nullptr;
  ui::View* m_bottomLine = nullptr;
};

}  // namespace zq
