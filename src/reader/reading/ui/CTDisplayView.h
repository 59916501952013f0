#pragma once
// Draws one page of a chapter: the page's lines, laid out as the pagination laid them
// (only what the page shows is laid out again), in the title's and the body's colours.
// `setContent` sets the text and the page, `render` lays the page out in the view's
// bounds, once for a content and size; drawing only draws the lines `render` kept.
#include <QColor>
#include <QList>
#include <optional>

#include "platform/ui/View.h"
#include "reader/text/ZQRStyledText.h"
#include "reader/text/ZQRTextPaginator.h"

namespace zq {

class CTDisplayView : public ui::View {
 public:
  explicit CTDisplayView(const QRectF& frame = QRectF(), QObject* parent = nullptr);

  void setContent(const ZQRStyledText& text, const ZQRPageRange& page);
  void setColors(const QColor& title, const QColor& body);
  void render();
  const QList<ZQRPlacedLine>& lines() const { return m_lines; }
  QString visibleText() const override;

  void drawRect(QPainter& painter, const QRectF& rect) override;

 private:
  ZQRStyledText m_text;
  ZQRPageRange m_page;
  QList<ZQRPlacedLine> m_lines;
  std::optional<QSizeF> m_laidOut;  // the size m_lines were laid out at
  QColor m_title;
  QColor m_body;
};

}  // namespace zq
