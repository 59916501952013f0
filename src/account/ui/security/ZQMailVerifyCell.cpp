/*
 * Builds the row once with fixed label positions, then changes its title and arrow according to a
 * state number. The arrow is placed at layout time because its position depends on the row's size.
 */
#include "account/ui/security/ZQMailVerifyCell.h"

#include "account/ui/security/ZQSecurityArt.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

ZQMailVerifyCell::ZQMailVerifyCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerSecurityArt();
  setBackgroundColor(style::kWhite);
  m_title = new ui::Label;
  m_title->setFrame(QRectF(15, 18, 170, 15));
  m_title->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
  m_title->setTextColor(blackTextColor());
  m_title->setBackgroundColor(style::kClear);
  m_description = new ui::Label;
  m_description->setFrame(QRectF(15, 46, 230, 12));
  m_description->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_description->setTextColor(style::kTextLightGrey);
  m_description->setBackgroundColor(style::kClear);
  m_into = new ui::ImageView(ui::ImageStore::named(QStringLiteral("into")));
  for (ui::View* v : std::initializer_list<ui::View*>{m_title, m_description, m_into}) contentView()->addSubview(v);
}

// These numbers differ from ZQAccountSecurityVC::mailVerifyState(), where 1 means no e-mail and 3
// verified, so that value must be translated first.
void ZQMailVerifyCell::setContentWithState(qint64 state) {
  m_description->setText(QStringLiteral("验证后的邮箱可以用于登录和找回密码"));
  // Shown again on every call, because a reused cell may last have been in state 1, which hides
  // it.
  m_into->setHidden(false);
  if (state == 0) {
    m_title->setText(QStringLiteral("您尚未设置安全邮箱"));
  } else if (state == 1) {
    m_title->setText(QStringLiteral("您的邮箱已完成验证"));
    m_into->setHidden(true);
  } else {
    m_title->setText(QStringLiteral("您的邮箱尚未验证"));
  }
}

void ZQMailVerifyCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  // Keeps the 8 by 13 arrow 15 from the right edge and centred vertically: in a 320 by 70 content
  // view it sits at x 297, y 28.5.
  m_into->setFrame(QRectF(b.width() - 15 - 8, (b.height() - 13) / 2, 8, 13));
}

}  // namespace zq
