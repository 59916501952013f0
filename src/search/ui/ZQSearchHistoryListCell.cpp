/*
 * Builds one cell that serves both as a history word and as the clear-all row. The subviews for
 * both looks are created once, and two flags, the delete style and the hidden line, decide through
 * applyStyle which are visible. Layout places all of them whatever the style, so switching style
 * needs no new layout.
 */
#include "search/ui/ZQSearchHistoryListCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "search/ui/ZQSearchArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

ZQSearchHistoryListCell::ZQSearchHistoryListCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  // Must come before the picture lookups below; repeated calls return at once.
  registerSearchArt();
  contentView()->setBackgroundColor(style::kWhite);
  m_flag = new ui::ImageView(ui::ImageStore::named(QStringLiteral("searchHistory")));
  m_text = new ui::Label;
  m_text->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_text->setTextColor(style::kTextBlack);
  m_delete = new ui::Button(ui::Button::Type::Custom);
  m_delete->setImage(ui::ImageStore::named(QStringLiteral("sHistoryDelete")));
  m_delete->setAccessibilityLabel(QStringLiteral("删除"));
  m_clear = new ui::Label;
  m_clear->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_clear->setTextColor(style::kOrange);
  m_clear->setText(QStringLiteral("清空所有搜索历史"));
  m_clear->setTextAlignment(ui::TextAlignment::Center);
  m_line = new ui::View;
  m_line->setBackgroundColor(style::kSeparator);
  for (ui::View* v : {static_cast<ui::View*>(m_flag), static_cast<ui::View*>(m_text), static_cast<ui::View*>(m_delete),
                      static_cast<ui::View*>(m_clear), m_line}) {
    contentView()->addSubview(v);
  }
  applyStyle();
}

void ZQSearchHistoryListCell::setDeleteStyle(bool on) {
  m_deleteStyle = on;
  applyStyle();
}

void ZQSearchHistoryListCell::setSeparateLineHidden(bool hidden) {
  m_lineHidden = hidden;
  applyStyle();
}

void ZQSearchHistoryListCell::setFullLongSeparateLine(bool full) {
  // Only the line's position changes, so this asks for layout and leaves visibility alone.
  m_fullLong = full;
  setNeedsLayout();
}

// Works out visibility from both flags each time, so the setters may be called in any order. A
// line hidden by the caller stays hidden after the delete style is turned off again.
void ZQSearchHistoryListCell::applyStyle() {
  m_clear->setHidden(!m_deleteStyle);
  m_flag->setHidden(m_deleteStyle);
  m_text->setHidden(m_deleteStyle);
  m_delete->setHidden(m_deleteStyle);
  m_line->setHidden(m_deleteStyle || m_lineHidden);
}

void ZQSearchHistoryListCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  const QSizeF flag = m_flag->image().size();
  // In a 320 by 45 cell the 14-point mark sits at x 15 and ends at 29, so the text starts at 44.
  // The button takes the last 45 points from 275, which leaves the text 231 wide.
  m_flag->setFrame(QRectF(15, (b.height() - flag.height()) / 2, flag.width(), flag.height()));
  const double textX = m_flag->frame().right() + 15;
  m_delete->setFrame(QRectF(b.width() - 45, (b.height() - 45) / 2, 45, 45));
  const QSizeF text = m_text->sizeThatFits(QSizeF());
  // The lower bound of 0 keeps the width from going negative in a cell too narrow for mark and
  // button.
  m_text->setFrame(QRectF(textX, (b.height() - text.height()) / 2, std::max(0.0, b.width() - 45 - textX), text.height()));
  const QSizeF clear = m_clear->sizeThatFits(QSizeF());
  m_clear->setFrame(QRectF((b.width() - clear.width()) / 2, (b.height() - clear.height()) / 2, clear.width(),
                           clear.height()));
  const double x = separatorInset();
  m_line->setFrame(QRectF(x, b.height() - 0.5, b.width() - x, 0.5));
}

}  // namespace zq
