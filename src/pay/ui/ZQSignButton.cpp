/*
 * Draws the sign-in pill from a single state: setSignState sets colour, image and title together,
 * doAnimation bounces the button while unsigned, and each layout pass rounds the ends again.
 */
#include "pay/ui/ZQSignButton.h"

#include <cmath>

#include "pay/ui/ZQPointsArt.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

ZQSignButton::ZQSignButton(QObject* parent) : Button(Type::Custom, parent) {
  registerPointsArt();
  layer().setBorderWidth(1);
  setTitleEdgeInsets(ui::EdgeInsets{0, 5, 0, 0});
  titleLabel()->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  setSignState(0);
}

void ZQSignButton::setSignState(qint64 state) {
  m_signState = state;
  const bool signedIn = state == 1;
  const QColor colour = signedIn ? style::kDisabledGrey : style::kOrange;
  const ui::Image image = ui::ImageStore::named(signedIn ? QStringLiteral("icon_account_Sign_gray")
                                                         : QStringLiteral("icon_account_Sign_orange"));
  layer().setBorderColor(colour);
  setTitleColor(colour);
  setImage(image);
  // The highlighted image is the same one, so a press does not bring back an image from the
  // earlier state.
  setImage(image, ui::StateHighlighted);
  setTitle(signedIn ? QStringLiteral("已签到") : QStringLiteral("签到"));
}

void ZQSignButton::doAnimation() {
  if (m_signState != 0) return;
  // Jumps to 1.2 times the size at once; only the springy way back to normal is animated.
  setTransform(QTransform::fromScale(1.2, 1.2));
  ui::AnimationOptions options;
  // The bounce lasts two seconds, and the button should take taps meanwhile.
  options.allowUserInteraction = true;
  options.springDamping = 0.2;
  options.springVelocity = 3.0;
  ui::Animator::animate(2.0, 0, options, [this] { setTransform(QTransform()); });
}

void ZQSignButton::layoutSubviews() {
  Button::layoutSubviews();
  layer().setCornerRadius(std::floor(bounds().height() / 2));
}

}  // namespace zq
