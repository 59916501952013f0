/*
 * Builds a card over a dimmed view, sizes it to its text, and fades it in and out as a child
 * screen. viewDidLoad creates the views and picks the texts by m_type, then layoutCard stacks them
 * from top to bottom. showInViewController lays the card out again once the view has its final
 * frame. The confirm button, the close button and the background tap all end in
 * dismissViewControllerWithCompletion, which detaches the screen and schedules its deletion.
 */
#include "pay/ui/ZQVipChapterTipVC.h"

#include <QPointer>

#include "app/ZQTools.h"
#include "base/DeviceAddition.h"
#include "pay/ui/ZQVipZoneArt.h"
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
constexpr double kCardWidth = 304;
constexpr double kNarrowCardWidth = 290;
constexpr double kInset = 20;
constexpr double kNarrowInset = 15;
constexpr double kLineTop = 45;
constexpr double kButtonHeight = 40;

QFont vipChapterTipVCSystemFont(double size) { return ui::TextMetrics::shared().font(size); }
}  // namespace

ZQVipChapterTipVC::ZQVipChapterTipVC(qint64 type, QObject* parent) : ui::ViewController(parent), m_type(type) {}

void ZQVipChapterTipVC::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  registerVipZoneArt();
  // This must be set before layoutCard runs, because it selects the card's width and inset.
  m_is3Dot5inch = is3Dot5InchScreen();
  view()->setBackgroundColor(style::kDimOverlay);

  auto* tap = new ui::TapGestureRecognizer(view());
  // Taps on the card (anywhere a view answers, off its edges) leave the tip open.
  tap->shouldBegin = [this](ui::GestureRecognizer* recognizer) {
    // The block runs only when a touch arrives, so m_containerView, created further down, is set
    // by then. The point is in the card's own coordinates: a hit at (10, 20) stops the gesture,
    // while (0, 20) lets it begin and close the tip.
    const QPointF p = recognizer->locationInView(m_containerView);
    const bool hit = m_containerView->hitTest(p, nullptr) != nullptr;
    return !(hit && p.x() != 0 && p.y() != 0);
  };
  tap->addTarget([this](ui::GestureRecognizer*) { dismissViewController(); });
  view()->addGestureRecognizer(tap);

  m_containerView = new ui::ImageView(ui::ImageStore::named(QStringLiteral("pic_popup_bg_reward_encourage")));
  // The card has to answer touches, as it hosts the confirm button and the tap filter above
  // hit-tests it.
  m_containerView->setUserInteractionEnabled(true);
  view()->addSubview(m_containerView);

  m_titleLabel = new ui::Label(QStringLiteral("章节下载"));
  m_titleLabel->setFont(vipChapterTipVCSystemFont(style::kHeadlineFontSize));
  m_titleLabel->setTextColor(style::kTextBlack);
  m_titleLabel->setTextAlignment(ui::TextAlignment::Center);
  m_containerView->addSubview(m_titleLabel);

  m_separateLine = new ui::View();
  m_separateLine->setBackgroundColor(style::kSeparator);
  m_containerView->addSubview(m_separateLine);

  m_contentLabel = new ui::Label();
  m_contentLabel->setFont(vipChapterTipVCSystemFont(style::kBodyFontSize));
  m_contentLabel->setTextColor(style::kTextBlack);
  m_contentLabel->setNumberOfLines(0);
  m_containerView->addSubview(m_contentLabel);

  m_otherLabel = new ui::Label();
  m_otherLabel->setFont(vipChapterTipVCSystemFont(style::kBodyFontSize));
  m_otherLabel->setTextColor(style::kTextBlack);
  m_containerView->addSubview(m_otherLabel);

  m_confirmButton = new ui::Button(ui::Button::Type::Custom);
  m_confirmButton->setBackgroundColor(style::kOrange);
  m_confirmButton->layer().setCornerRadius(4);
  m_confirmButton->setClipsToBounds(true);
  m_confirmButton->setTitleColor(style::kWhite);
  m_confirmButton->titleLabel()->setFont(vipChapterTipVCSystemFont(style::kHeadlineFontSize));
  m_confirmButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { didTouchConfirmButton(); });
  m_containerView->addSubview(m_confirmButton);

  m_dismissButton = new ui::Button(ui::Button::Type::Custom);
  m_dismissButton->setImage(ui::ImageStore::named(QStringLiteral("icon_close_popup_reward_encourage")));
  m_dismissButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { dismissViewController(); });
  // The close button belongs to the screen's view and not to the card because it overlaps the
  // card's corner; being added after the card, it lies on top.
  view()->addSubview(m_dismissButton);

  // Every type other than 1 takes the second branch, where m_otherLabel keeps no text and
  // layoutCard gives it no height.
  if (m_type == 1) {
    m_contentLabel->setText(QStringLiteral("应版权方要求，本书章节VIP会员可以免费在线收听，但不提供下载"));
    m_otherLabel->setText(QStringLiteral("你也可以选择购买后下载"));
    m_confirmButton->setTitle(QStringLiteral("确认购买"));
  } else {
    m_contentLabel->setText(
        QStringLiteral("应版权方要求，为保障书籍版权，VIP会员特享的抢先新书可以在线收听，暂不提供下载"));
    m_confirmButton->setTitle(QStringLiteral("知道了"));
  }
  layoutCard();
}

// Stacks the parts downwards, each starting from the bottom of the one before, and derives the
// card's height from the last. The text width is 304 - 2 * 20 = 264, or 290 - 2 * 15 = 260 on the
// narrow card. The texts must be set before this runs, since they decide the height.
void ZQVipChapterTipVC::layoutCard() {
  const double width = m_is3Dot5inch ? kNarrowCardWidth : kCardWidth;
  const double inset = m_is3Dot5inch ? kNarrowInset : kInset;
  const double textWidth = width - 2 * inset;
  const double line = ZQTools::lineWidthBaseDevice();

  m_titleLabel->sizeToFit();
  const QSizeF title = m_titleLabel->frame().size();
  // 22.5 is half of kLineTop, so the title is centred in the band above the line: a title 20 high
  // starts at 12.5.
  m_titleLabel->setFrame(QRectF((width - title.width()) / 2, 22.5 - title.height() / 2, title.width(), title.height()));
  m_separateLine->setFrame(QRectF(0, kLineTop, width, line));
  // The text has no line limit: the card grows with it.
  const double contentHeight = m_contentLabel->sizeThatFits(QSizeF(textWidth, 1e6)).height();
  m_contentLabel->setFrame(QRectF(inset, kLineTop + line + 16, textWidth, contentHeight));
  double bottom = m_contentLabel->frame().bottom();
  // With a line of 0.5 and text 40 high, the text ends at 101.5. Type 1 then puts the second label
  // at 114.5 to 130.5 and the button at 145.5 to 185.5, for a card height of 201.5. Otherwise
  // bottom stays at 101.5, the button starts at 116.5 and the height is 172.5.
  if (m_type == 1) {
    m_otherLabel->setFrame(QRectF(inset, bottom + 13, textWidth, 16));
    bottom = m_otherLabel->frame().bottom();
  } else {
    m_otherLabel->setFrame(QRectF(inset, bottom + 13, textWidth, 0));
  }
  m_confirmButton->setFrame(QRectF(inset, bottom + 15, textWidth, kButtonHeight));
  const double height = m_confirmButton->frame().bottom() + 16;

  const QRectF b = view()->bounds();
  const QRectF card(b.center().x() - width / 2, b.center().y() - height / 2, width, height);
  m_containerView->setFrame(card);
  m_dismissButton->sizeToFit();
  const QSizeF close = m_dismissButton->frame().size();
  // The button's centre sits 2.5 inside the card's top and right edges, so a 30 by 30 button
  // sticks out by 12.5 on both sides.
  m_dismissButton->setFrame(QRectF(card.right() - 2.5 - close.width() / 2, card.top() + 2.5 - close.height() / 2,
                                   close.width(), close.height()));
}

// A null parent leaves the tip unshown and changes nothing.
void ZQVipChapterTipVC::showInViewController(ui::ViewController* parent) {
  if (!parent) return;
  parent->addChildViewController(this);
  // Over the host and the tab bar below it: the dimming covers both and takes their taps.
  const ui::ModalCover cover = ui::modalCoverFor(parent);
  view()->setFrame(cover.frame);
  // The card is centred on the view's bounds, so it must be placed again after the frame has
  // changed.
  layoutCard();
  cover.view->addSubview(view());
  didMoveToParentViewController(parent);
  // The view starts transparent, so that the animation has something to fade in from.
  view()->setAlpha(0);
  ui::Animator::animate(kFadeDuration, [this] { view()->setAlpha(1); });
}

void ZQVipChapterTipVC::didTouchConfirmButton() {
  // Only the purchase choice (kind 1) has an action behind its button; it runs before the
  // card fades.
  if (m_type == 1 && m_conformBlock) m_conformBlock();
  dismissViewController();
}

void ZQVipChapterTipVC::dismissViewController() { dismissViewControllerWithCompletion({}); }

// Once the fade ends the screen detaches itself, runs the completion and then schedules its own
// deletion, so callers must not use their pointer after that.
void ZQVipChapterTipVC::dismissViewControllerWithCompletion(Completion completion) {
  // Only the first call counts: a second one during the fade does nothing, and its completion is
  // never run.
  if (m_closing) return;
  m_closing = true;
  // The screen may be destroyed while the fade runs, for example along with its parent; the end
  // block then does nothing, and the completion is not called either.
  const QPointer<ZQVipChapterTipVC> self(this);
  ui::Animator::animate(
      kFadeDuration, [this] { view()->setAlpha(0); },
      [self, completion](bool finished) {
        if (!self) return;
        self->willMoveToParentViewController(nullptr);
        self->view()->removeFromSuperview();
        self->removeFromParentViewController();
        if (completion) completion(finished);
        self->deleteLater();
      });
}

}  // namespace zq
