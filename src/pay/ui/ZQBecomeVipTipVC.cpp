/*
 * Shows a card over a host screen that offers membership or a single purchase, worded by whether
 * the book can be downloaded. showInViewController attaches the prompt as a child and fades it in,
 * and viewDidLoad has setepUI build the card. The two main buttons run the caller's block and then
 * close, while the corner button and a tap beside the card only close. These ways out all end in
 * dismissViewControllerWithCompletion, which fades the view and detaches it once.
 */
#include "pay/ui/ZQBecomeVipTipVC.h"

#include "app/ZQStrategyStore.h"
#include "app/ZQTools.h"
#include "base/InternalNullExtention.h"
#include "pay/ui/ZQVipZoneArt.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ModalCover.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kFadeDuration = 0.25;
// The card does not grow with its text. The title area, gaps and buttons take 45 + 16 + 11.5 + 40
// + 13 + 40 = 165.5 of the 230, which leaves about 64 for the message before the lower button
// crosses the card's edge.
constexpr double kCardHeight = 230;

QFont systemFont(double size) { return ui::TextMetrics::shared().font(size); }
}  // namespace

// Without the argument the prompt uses the wording for a book that cannot be downloaded.
ZQBecomeVipTipVC::ZQBecomeVipTipVC(QObject* parent) : ZQBecomeVipTipVC(false, parent) {}

ZQBecomeVipTipVC::ZQBecomeVipTipVC(bool canDownload, QObject* parent)
    : ui::ViewController(parent), m_canDownload(canDownload) {}

// Gives the lowest price among the strategies under this mark, or nothing when there are none: 25,
// 18 and 30 give 18. A price once found is kept for the life of the prompt.
std::optional<qint64> ZQBecomeVipTipVC::vipPrice() {
  if (!m_vipPrice) {
    std::optional<qint64> lowest;
    for (const auto& s : ZQStrategyStore::shareStrategyStore().quaryStrategyWithStrategyMark(QStringLiteral("ios_freeAdvert"))) {
      if (!s) continue;
      const qint64 price = leadingInteger(s->incDecValue, std::numeric_limits<qint64>::min(),
                                          std::numeric_limits<qint64>::max());
      lowest = lowest ? std::min(*lowest, price) : price;
    }
    m_vipPrice = lowest;
  }
  return *m_vipPrice;
}

void ZQBecomeVipTipVC::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  // Runs before setepUI, which looks up its pictures by name.
  registerVipZoneArt();
  // setepUI reads this for the card's width and margin, so it is set first. A screen 480 high
  // counts as small, one 568 high does not.
  m_is3Dot5inch = Device::profile().screenSize().height() <= 480;
  view()->setBackgroundColor(style::kDimOverlay);
  auto* tap = new ui::TapGestureRecognizer(view());
  // Only a tap outside the card closes the prompt.
  tap->shouldBegin = [this](ui::GestureRecognizer* recognizer) {
    // The point is taken in the card's own coordinates, which pointInside expects. The card is
    // created by setepUI further down, before a touch can arrive.
    const QPointF point = recognizer->locationInView(m_containerView);
    return !m_containerView->pointInside(point, nullptr);
  };
  tap->addTarget([this](ui::GestureRecognizer*) { dismissViewController(); });
  view()->addGestureRecognizer(tap);
  setepUI();
}

// Lays the card out from top to bottom. The message and both buttons each start from the bottom of
// the piece above, so a change in one shifts those below it.
void ZQBecomeVipTipVC::setepUI() {
  const QRectF bounds = view()->bounds();
  const double cardWidth = m_is3Dot5inch ? 290 : 304;
  const double margin = m_is3Dot5inch ? 15 : 20;

  m_containerView = new ui::ImageView(ui::ImageStore::named(QStringLiteral("pic_popup_bg_reward_encourage")));
  // The two main buttons sit inside this image view, so it has to accept touches for them to work.
  m_containerView->setUserInteractionEnabled(true);
  m_containerView->setFrame(QRectF(bounds.center().x() - cardWidth / 2, bounds.center().y() - kCardHeight / 2,
                                   cardWidth, kCardHeight));
  view()->addSubview(m_containerView);
  const QRectF card = m_containerView->frame();

  m_titleLabel = new ui::Label(QStringLiteral("会员独享资源"));
  m_titleLabel->setFont(systemFont(style::kHeadlineFontSize));
  m_titleLabel->setTextColor(style::kTextBlack);
  m_titleLabel->sizeToFit();
  m_titleLabel->setCenter(QPointF(card.width() / 2, 22.5));
  m_containerView->addSubview(m_titleLabel);

  auto* line = new ui::View(QRectF(0, 45, card.width(), ZQTools::lineWidthBaseDevice()));
  line->setBackgroundColor(style::kSeparator);
  m_containerView->addSubview(line);

  m_contentLabel = new ui::Label(
      m_canDownload ? QStringLiteral("成为VIP会员可以免费在线收听(下载须购买)，非VIP会员可以选择购买后下载收听")
                    : QStringLiteral("应版本方要求，本书不能下载，VIP会员可以免费在线收听，非VIP会员可以购买后在线收听"));
  m_contentLabel->setFont(systemFont(style::kBodyFontSize));
  m_contentLabel->setTextColor(style::kTextBlack);
  m_contentLabel->setNumberOfLines(0);
  // Gives 264 on the normal card (304 - 40) and 260 on the small one (290 - 30), shared by the
  // message and both buttons.
  const double textWidth = card.width() - 2 * margin;
  // A limit of a million is in effect none, so the label reports the full height of the wrapped
  // text. Its text, font and line count have to be set before this.
  const double textHeight = m_contentLabel->sizeThatFits(QSizeF(textWidth, 1.0e6)).height();
  m_contentLabel->setFrame(QRectF(margin, line->frame().bottom() + 16, textWidth, textHeight));
  m_containerView->addSubview(m_contentLabel);

  m_confirmButton = new ui::Button(ui::Button::Type::Custom);
  m_confirmButton->setBackgroundColor(style::kOrange);
  m_confirmButton->layer().setCornerRadius(4);
  m_confirmButton->setTitleColor(style::kWhite);
  m_confirmButton->titleLabel()->setFont(systemFont(style::kHeadlineFontSize));
  const std::optional<qint64> price = vipPrice();
  // Without a package there is no price to offer.
  m_confirmButton->setTitle(price ? QStringLiteral("%1元开通会员免费在线收听").arg(*price)
                                  : QStringLiteral("开通会员免费在线收听"));
  m_confirmButton->setFrame(QRectF(margin, m_contentLabel->frame().bottom() + 11.5, textWidth, 40));
  m_confirmButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { didTouchConfirmButton(); });
  m_containerView->addSubview(m_confirmButton);

  m_cancleButton = new ui::Button(ui::Button::Type::Custom);
  m_cancleButton->layer().setCornerRadius(4);
  m_cancleButton->layer().setBorderWidth(1);
  m_cancleButton->layer().setBorderColor(style::kOrange);
  m_cancleButton->setTitleColor(style::kOrange);
  m_cancleButton->titleLabel()->setFont(systemFont(style::kHeadlineFontSize));
  m_cancleButton->setTitle(m_canDownload ? QStringLiteral("不开会员，购买后下载收听")
                                         : QStringLiteral("不开会员，购买后在线收听"));
  m_cancleButton->setFrame(QRectF(margin, m_confirmButton->frame().bottom() + 13, textWidth, 40));
  m_cancleButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { didTouchCancleButton(); });
  m_containerView->addSubview(m_cancleButton);

  m_dismissButton = new ui::Button(ui::Button::Type::Custom);
  const ui::Image close = ui::ImageStore::named(QStringLiteral("icon_close_popup_reward_encourage"));
  m_dismissButton->setImage(close);
  m_dismissButton->setFrame(QRectF(QPointF(0, 0), close.size()));
  // The button can reach beyond the card's top right corner, so it is a child of the whole view
  // and is placed by the card's frame in that view's coordinates.
  m_dismissButton->setCenter(QPointF(card.right() - 2.5, card.top() + 2.5));
  m_dismissButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { dismissViewController(); });
  view()->addSubview(m_dismissButton);
}

void ZQBecomeVipTipVC::showInViewController(ui::ViewController* parent) {
  if (!parent) return;
  parent->addChildViewController(this);
  // Over the host and the tab bar below it: the dimming covers both and takes their taps.
  const ui::ModalCover cover = ui::modalCoverFor(parent);
  view()->setFrame(cover.frame);
  cover.view->addSubview(view());
  // Completes the child relation that addChildViewController began, once the view is in place.
  didMoveToParentViewController(parent);
  // The view starts clear, or the fade to 1 would have nothing to change.
  view()->setAlpha(0);
  ui::Animator::animate(kFadeDuration, [this] { view()->setAlpha(1); });
}

void ZQBecomeVipTipVC::didTouchConfirmButton() {
  // The block first: the sheet it opens comes up while the prompt fades out.
  if (m_conformBlock) m_conformBlock();
  dismissViewController();
}

void ZQBecomeVipTipVC::didTouchCancleButton() {
  // The block is optional; without one the button just closes the prompt.
  if (m_cancleBlock) m_cancleBlock();
  dismissViewController();
}

void ZQBecomeVipTipVC::dismissViewController() { dismissViewControllerWithCompletion(nullptr); }

void ZQBecomeVipTipVC::dismissViewControllerWithCompletion(std::function<void(bool finished)> completion) {
  // A second tap during the fade stops here, so the view is detached once. The completion passed
  // with that second call is not run.
  if (m_closing) return;
  m_closing = true;
  // The prompt may be destroyed before the fade ends, so the closing step reaches it through a
  // QPointer.
  QPointer<ZQBecomeVipTipVC> self(this);
  ui::Animator::animate(kFadeDuration, [this] { view()->setAlpha(0); },
                        [self, completion = std::move(completion)](bool finished) {
                          if (self) {
                            self->willMoveToParentViewController(nullptr);
                            self->view()->removeFromSuperview();
                            self->removeFromParentViewController();
                          }
                          // The closure owns the completion, so it can run even when the prompt is
                          // already gone.
                          if (completion) completion(finished);
                        });
}

}  // namespace zq
