/*
 * Lays the page out by hand, each frame worked out from the one before it, so the order of
 * construction is the order of dependence: title, slogan, line, icons with captions. The swipe
 * hint is a gradient animated behind a mask made from a picture of the button. Two ways lead off
 * the page: the back button pops the owner given to setPopVC, and a finished leftward pan hides
 * the page and runs the swipe block, which is dropped after that one call.
 */
#include "store/ui/boutique/ZQBoutiqueIntroduceView.h"

#include <cmath>

#include "base/DeviceAddition.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Render.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/ViewController.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQScreenArt.h"
#include "store/ui/ZQStoreStyle.h"
#include "store/ui/boutique/ZQBoutiqueArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kIconGap = 11;
constexpr double kHintRightInset = 27;
constexpr double kShimmerSeconds = 2.5;
constexpr double kCurlSeconds = 0.5;

ui::Label* naturalLabel(const QString& text, const QFont& font, const QColor& color) {
  auto* label = new ui::Label;
  label->setFont(font);
  label->setTextColor(color);
  label->setBackgroundColor(style::kClear);
  label->setNumberOfLines(1);
  label->setText(text);
  // Sized at once, because the constructor reads the label's size to place it and whatever follows
  // below.
  label->sizeToFit();
  return label;
}
}  // namespace

ZQBoutiqueIntroduceView::ZQBoutiqueIntroduceView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  registerBoutiqueArt();
  registerScreenArt();  // the shell's back pictures of its back button
  // Both flags have to be set before the frames are computed and before buildSwipeHint, which
  // reads them for its font and its distance from the bottom.
  m_is5Dot5inch = is5Dot5InchScreen();
  m_is3Dot5Inch = is3Dot5InchScreen();
  auto& metrics = ui::TextMetrics::shared();
  const double w = frame.width();
  const double h = frame.height();
  const double margin = m_is5Dot5inch ? 27 : 20;

  m_background = new ui::ImageView;
  m_background->setFrame(QRectF(0, 0, w, h));
  m_background->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
  m_background->setImage(ui::Image::fromFile(boutiqueIntroduceBackdropPath()));
  m_background->setBackgroundColor(style::kTextBlack);
  addSubview(m_background);

  m_title = naturalLabel(QStringLiteral("精品优选"),
                         metrics.font(m_is5Dot5inch ? style::kLargeTitleFontSize : style::kTitle2FontSize, true),
                         style::kOrange);
  m_title->setFrame(QRectF(QPointF(margin, m_is3Dot5Inch ? 138 : 190), m_title->frame().size()));
  addSubview(m_title);

  m_detail = naturalLabel(QStringLiteral("倾力打造最新最热最好听的华语有声读物专区"),
                          metrics.font(m_is5Dot5inch ? style::kTitleFontSize : style::kSubheadFontSize),
                          style::store::kSoftWhite);
  m_detail->setFrame(QRectF(QPointF(m_title->frame().left(), m_title->frame().bottom() + 7), m_detail->frame().size()));
  addSubview(m_detail);

  m_line = new ui::View;
  m_line->setBackgroundColor(style::store::kIntroduceLine);
  const double lineLeft = m_detail->frame().left();
  // Leaves the same margin on both sides: at a width of 375 with margin 20 it is 375 − 20 − 20 =
  // 335 wide.
  m_line->setFrame(QRectF(lineLeft, m_detail->frame().bottom() + 15, w - margin - lineLeft, 1));
  addSubview(m_line);

  const char* icons[3] = {"list_icon_high_definition", "list_icon_original", "list_icon_blockbuster"};
  const QString captions[3] = {QStringLiteral("高清"), QStringLiteral("正版"), QStringLiteral("大制作")};
  const QFont captionFont = metrics.font(m_is5Dot5inch ? style::kSubheadFontSize : style::kTinyFontSize);
  for (int i = 0; i < 3; ++i) {
    auto* icon = new ui::ImageView;
    icon->setImage(ui::ImageStore::named(QString::fromLatin1(icons[i])));
    const QSizeF size = icon->image().size();
    QRectF f(QPointF(m_line->frame().left(), m_line->frame().bottom() + 15), size);
    if (i > 0) {
      // Later icons follow the previous one and share its vertical centre, so pictures of
      // different heights still line up. With icons 36 wide and a left edge of 20, they start at
      // 20, 67 and 114.
      const QRectF prev = m_icons[i - 1]->frame();
      f.moveLeft(prev.right() + kIconGap);
      f.moveTop(prev.center().y() - size.height() / 2);
    }
    icon->setFrame(f);
    addSubview(icon);
    m_icons[i] = icon;
    auto* caption = naturalLabel(captions[i], captionFont, style::store::kSoftWhite);
    const QSizeF cs = caption->frame().size();
    // Centred under its icon and free to be wider than it; the caption's width does not move the
    // next icon.
    caption->setFrame(QRectF(f.center().x() - cs.width() / 2, f.bottom() + 8, cs.width(), cs.height()));
    addSubview(caption);
    m_labels[i] = caption;
  }

  buildSwipeHint();

  m_back = new ui::Button;
  m_back->setFrame(QRectF(0, 22, 40, 40));
  m_back->setImage(ui::ImageStore::named(QStringLiteral("back_icon")), ui::StateNormal);
  m_back->setImage(ui::ImageStore::named(QStringLiteral("back_click")), ui::StateHighlighted);
  m_back->setAccessibilityLabel(QStringLiteral("返回按钮"));
  ui::NavigationController::markBackControl(m_back);
  addSubview(m_back);

  auto* pan = new ui::PanGestureRecognizer(this);
  QPointer<ZQBoutiqueIntroduceView> self(this);
  pan->addTarget([self](ui::GestureRecognizer* g) {
    if (self) self->introducePageDidSwipe(g);
  });
  addGestureRecognizer(pan);
}

void ZQBoutiqueIntroduceView::buildSwipeHint() {
  auto& metrics = ui::TextMetrics::shared();
  m_hintButton = new ui::Button;
  m_hintButton->setTitle(QStringLiteral("左滑查看"));
  m_hintButton->setImage(ui::ImageStore::named(QStringLiteral("list_icon_left_slide")));
  m_hintButton->setImageEdgeInsets(ui::EdgeInsets{0, -6, 0, 6});
  m_hintButton->titleLabel()->setFont(metrics.font(m_is5Dot5inch ? style::kCalloutFontSize : style::kCaptionFontSize));
  m_hintButton->setTitleColor(style::store::kHint);
  m_hintButton->setUserInteractionEnabled(false);
  m_hintButton->sizeToFit();
  const QSizeF size = m_hintButton->frame().size();

  m_hintContainer = new ui::View;
  // The hint's lower edge, measured from the bottom of the page: 667 − 145 = 522 on a page 667
  // high.
  const double bottom = bounds().height() - (m_is3Dot5Inch ? 86 : 145);
  m_hintContainer->setFrame(
      QRectF(bounds().width() - kHintRightInset - size.width(), bottom - size.height(), size.width(), size.height()));
  m_hintContainer->setUserInteractionEnabled(false);
  addSubview(m_hintContainer);

  // The gradient spans the button widened by a quarter on each side; the button is given
  // that frame too, so its content stays centred where it was.
  const double quarter = size.width() / 4;
  // A hint 80 wide gives a quarter of 20 and a frame from −20 to 100, which is 120 wide. The
  // gradient, the button and the mask must all use this same frame to stay aligned.
  const QRectF wide(-quarter, 0, size.width() + 2 * quarter, size.height());
  m_shimmer = std::make_shared<ui::GradientLayer>();
  m_shimmer->frame = wide;
  m_shimmer->colors = {style::kPlatformLightGrey, style::kWhite, style::kPlatformLightGrey};
  m_shimmer->startPoint = QPointF(0, 0.5);
  m_shimmer->endPoint = QPointF(1, 0.5);
  m_shimmer->locations = {0, 0, 0.25};
  m_hintContainer->layer().addSublayer(m_shimmer);

  // The hint's text and icon are the mask: the gradient shows only where they are drawn,
  // with their opacity.
  m_hintButton->setFrame(wide);
  m_hintContainer->addSubview(m_hintButton);
  // The button has to be laid out in its widened frame before the picture is taken, or the mask
  // would show the text and icon in their old places.
  m_hintButton->layoutIfNeeded();
  auto mask = std::make_shared<ui::Layer>();
  mask->frame = wide;
  // Taken once, at the screen's scale. A later change to the button's title or font does not reach
  // the mask unless this is done again.
  mask->contents = ui::snapshot(m_hintButton, wide.size(), Device::profile().scale, false);
  m_hintContainer->layer().maskLayer = mask;

  auto sweep = ui::LayerAnimation::basic(QStringLiteral("locations"));
  // The white peak, the middle value, runs from 1 to 0, so the shine moves right to left, the way
  // the page is swiped. In the 80-point example it starts at x 100 and ends at −20, both outside
  // the hint, and passes the centre at 40 with the values 0.375, 0.5 and 0.625.
  sweep->fromValue = QVariantList{0.75, 1.0, 1.0};
  sweep->toValue = QVariantList{0.0, 0.0, 0.25};
  sweep->duration = kShimmerSeconds;
  // An infinite count keeps the sweep going for as long as the animation stays on the layer.
  sweep->repeatCount = HUGE_VAL;
  m_shimmer->addAnimation(sweep, QStringLiteral("locations"));
}

void ZQBoutiqueIntroduceView::setPopVC(ui::ViewController* owner) {
  m_popVC = owner;
  // A second call replaces the earlier target, so one tap does not pop twice; zero means none has
  // been added yet. The handler holds the owner weakly and does nothing once it is gone.
  if (m_backTarget) m_back->removeTarget(m_backTarget);
  QPointer<ui::ViewController> weak(owner);
  m_backTarget = m_back->addTarget(owner, ui::TouchUpInside, [weak](ui::Control*) {
    if (weak) doPopAction(weak);
  });
}

void ZQBoutiqueIntroduceView::introducePageDidSwipe(ui::GestureRecognizer* gesture) {
  auto* pan = qobject_cast<ui::PanGestureRecognizer*>(gesture);
  if (!pan || pan->state() != ui::GestureState::Ended) return;
  // Only the horizontal distance at the end counts: a drag 100 to the right that comes back to 5
  // left of its start turns the page, while one ending exactly at its start does not.
  if (!(pan->translationInView(this).x() < 0)) return;
  ui::Animator::transition(this, kCurlSeconds, ui::TransitionKind::PageCurlUp, [this] { setHidden(true); });
  if (m_didSwipeAway) {
    // The block is moved out and the member cleared before the call, so another swipe ending
    // during the curl finds nothing to run, and a new block set from inside the call is kept.
    const auto block = std::move(m_didSwipeAway);
    m_didSwipeAway = nullptr;
    block();
  }
}

}  // namespace zq
