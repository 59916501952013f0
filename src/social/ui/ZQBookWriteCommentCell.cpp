/*
 * Draws a row with a rounded field that holds a prompt naming the next comment's number. The
 * prompt label is a subview of the field, so its frame is relative to the field and must be set
 * after it. Colours depend only on the clear flag and the text only on the total, so the two
 * setters may be called in either order.
 */
#include "social/ui/ZQBookWriteCommentCell.h"

#include <algorithm>

#include "base/Saturated.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

namespace {
constexpr double kSide = 12;
constexpr double kFieldHeight = 30;
}  // namespace

ZQBookWriteCommentCell::ZQBookWriteCommentCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  setSelectionStyle(SelectionStyle::None);
  m_prompt = new ui::Label;
  m_prompt->setFont(ui::TextMetrics::shared().font(14));
  m_field = new ui::View;
  m_field->layer().setCornerRadius(4);
  contentView()->addSubview(m_field);
  m_field->addSubview(m_prompt);
  // Both setters use m_prompt, and this one also m_field, so they have to run after the views
  // exist.
  setClearStyle(false);
  setTotal(0);
}

// A total of 41 gives 42 and 0 gives 1; a negative total such as -5 would give -4 and is raised to
// 1.
QString ZQBookWriteCommentCell::promptForTotal(qint64 total) {
  // The count comes from a reply: the next number stops at the end of the range.
  return QStringLiteral("我来发表第%1条评论").arg(std::max<qint64>(1, saturatedAdd(total, 1)));
}

void ZQBookWriteCommentCell::setTotal(qint64 total) { m_prompt->setText(promptForTotal(total)); }

void ZQBookWriteCommentCell::setClearStyle(bool clear) {
  m_clear = clear;
  setBackgroundColor(clear ? QColor(Qt::transparent) : QColor(Qt::white));
  contentView()->setBackgroundColor(clear ? QColor(Qt::transparent) : QColor(Qt::white));
  m_field->setBackgroundColor(clear ? QColor(255, 255, 255, 38) : QColor(245, 245, 245));
  m_prompt->setTextColor(clear ? QColor(255, 255, 255, 178) : QColor(135, 135, 135));
}

void ZQBookWriteCommentCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  // A content width of 320 gives a field 296 wide and a prompt 276 wide; the lower bound of 0
  // keeps very narrow cells from getting negative widths.
  m_field->setFrame(QRectF(kSide, (b.height() - kFieldHeight) / 2, std::max(0.0, b.width() - 2 * kSide), kFieldHeight));
  m_prompt->setFrame(QRectF(10, 0, std::max(0.0, m_field->bounds().width() - 20), kFieldHeight));
}

}  // namespace zq
