/*
 * Builds a bar button that plays a looping set of frames and hands its touches to a stored action.
 * The factory is the only way in, since the constructor is private; it registers the art, then
 * sets the resting picture, the frames and the touch handler. Running and stopping act on the
 * image view, which alone holds the animation state.
 */
#include "player/ui/ZQNavigationBarPlayingButton.h"

#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "widgets/ui/status/AccessibilityTexts.h"

namespace zq {

namespace {
// Pads the number to two digits: 1 gives "playing_01".
QString frameName(int i) { return QStringLiteral("playing_%1").arg(i, 2, 10, QLatin1Char('0')); }

void registerArt() {
  // A static local is initialised once, so the art is registered by the first button made and not
  // again.
  static const bool done = [] {
    for (int i = 1; i <= ZQNavigationBarPlayingButton::kFrameCount; ++i)
      ui::ImageStore::registerPlaceholder(frameName(i), QSizeF(22, 22), QColor::fromHsv(40, 40 + i * 25, 255));
    return true;
  }();
  Q_UNUSED(done);
}
}  // namespace

ZQNavigationBarPlayingButton::ZQNavigationBarPlayingButton(int type, QObject* parent)
    : ui::Button(ui::Button::Type::Custom, parent), m_buttonType(type) {}

ZQNavigationBarPlayingButton* ZQNavigationBarPlayingButton::instancePlayingItemWithFrame(const QRectF& frame,
                                                                                         Action action) {
  registerArt();
  auto* button = new ZQNavigationBarPlayingButton(0);
  button->setFrame(frame);
  button->m_action = std::move(action);
  button->setImage(ui::ImageStore::named(frameName(1)));
  QList<ui::Image> frames;
  for (int i = 1; i <= kFrameCount; ++i) frames << ui::ImageStore::named(frameName(i));
  button->imageView()->setAnimationImages(frames);
  button->imageView()->setAnimationDuration(1.0);
  button->setAccessibilityLabel(QStringLiteral("正在播放"));
  // The controller is read when the touch ends, so one set after creation is used; the action gets
  // null if it was never set or is gone.
  button->addTarget(button, ui::TouchUpInside, [button](ui::Control*) {
    if (button->m_action) button->m_action(button, button->m_navigationController);
  });
  return button;
}

void ZQNavigationBarPlayingButton::runAnimation(bool run) {
  if (run)
    imageView()->startAnimating();
  else
    imageView()->stopAnimating();
}

bool ZQNavigationBarPlayingButton::isAnimating() const { return imageView()->isAnimating(); }

ui::AccessibilityTraits ZQNavigationBarPlayingButton::accessibilityTraits() const {
  return accessibility::buttonTraits();
}

// The button has no use type yet; type 4 then speaks as its "other" use.
QString ZQNavigationBarPlayingButton::accessibilityLabel() const {
  return accessibility::navigationBarButtonLabel(m_buttonType, 0);
}

}  // namespace zq
