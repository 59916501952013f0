#include "mine/ui/ZQMoreHeaderCell.h"

#include <QPointer>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

namespace {
const QColor kTitleColor(51, 51, 51);
const QColor kMoreColor(153, 153, 153);
constexpr double kMoreWidth = 60;
}  // namespace

ZQMoreHeaderCell::ZQMoreHeaderCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  m_title = new ui::Label;
  m_title->setFont(ui::TextMetrics::shared().font(15, true));
  m_title->setTextColor(kTitleColor);
  m_title->setBackgroundColor(Qt::transparent);
  m_more = new ui::Button(ui::Button::Type::Custom);
  m_more->setTitle(QStringLiteral("更多"));
  m_more->setTitleColor(kMoreColor);
  m_more->titleLabel()->setFont(ui::TextMetrics::shared().font(13));
  QPointer<ZQMoreHeaderCell> self(this);
  m_more->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self && self->delegate()) self->delegate()->moreBtnTouch(self, self->m_more);
  });
  contentView()->addSubview(m_title);
  contentView()->addSubview(m_more);
}

void ZQMoreHeaderCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  m_title->setFrame(QRectF(12, 0, b.width() - kMoreWidth - 24, b.height()));
  m_more->setFrame(QRectF(b.width() - kMoreWidth - 4, 0, kMoreWidth, b.height()));
}

}  // namespace zq
