/*
 * Stacks a centred message and a fixed-size button under it, all built in the constructor; callers
 * reach both through the accessors to attach behaviour.
 */
#include "reader/bookshelf/ui/ZQRLoginView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

ZQRLoginView::ZQRLoginView(const QRectF& frame, QObject* parent) : ui::View(parent) {
  setFrame(frame);
  m_infoLabel = new ui::Label;
  m_infoLabel->setText(QStringLiteral("登录后才能看到已购书籍哦"));
  m_infoLabel->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_infoLabel->setTextColor(style::kPlatformLightGrey);
  m_infoLabel->setTextAlignment(ui::TextAlignment::Center);
  // Turned off so that the frame does not generate constraints of its own that would clash with
  // those activated below.
  m_infoLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(m_infoLabel);

  m_loginButton = new ui::Button(ui::Button::Type::Custom);
  m_loginButton->setTitle(QStringLiteral("登录"), ui::StateNormal);
  m_loginButton->setTitleColor(style::kWhite, ui::StateNormal);
  m_loginButton->setBackgroundColor(style::kOrange);
  m_loginButton->layer().setCornerRadius(2);
  m_loginButton->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(m_loginButton);

  // The label spans the full width, so its centred text sits above the centred button. It has no
  // height constraint and takes its height from the text; the button hangs 14 below it and moves
  // down if the text grows. Nothing ties the button to the view's bottom, so the frame given by
  // the caller must leave room for it.
  ui::LayoutConstraint::activate({
      m_infoLabel->leftAnchor().constraintEqualTo(leftAnchor()),
      m_infoLabel->rightAnchor().constraintEqualTo(rightAnchor()),
      m_infoLabel->topAnchor().constraintEqualTo(topAnchor()),
      m_loginButton->topAnchor().constraintEqualTo(m_infoLabel->bottomAnchor(), 14),
      m_loginButton->centerXAnchor().constraintEqualTo(centerXAnchor()),
      m_loginButton->widthAnchor().constraintEqualToConstant(167),
      m_loginButton->heightAnchor().constraintEqualToConstant(34),
  });
}

}  // namespace zq
