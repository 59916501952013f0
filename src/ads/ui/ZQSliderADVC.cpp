#include "ads/ui/ZQSliderADVC.h"

#include "ads/ZQOpenAdManager.h"
#include "ads/ui/ZQOpenAdLook.h"
#include "models/ZQLaunchAd.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "screen/ui/ZQShell.h"
#include "tracking/report/ZQStatisticsManager.h"
#include "widgets/ui/ZQAppStyle.h"

#include <algorithm>

namespace zq {

namespace {
constexpr double kOpenFlickSpeed = 800;    // points per second to the right
constexpr double kCloseFlickSpeed = -400;  // points per second to the left
constexpr double kSlideSeconds = 0.3;
}  // namespace

ZQSliderADVC::ZQSliderADVC(QObject* parent) : ui::ViewController(parent) {}

ZQSliderADVC::~ZQSliderADVC() { detach(); }

double ZQSliderADVC::screenWidth() const { return Device::profile().width; }

void ZQSliderADVC::addSliderAdControllerToVC(ui::ViewController* parent, ui::ViewController* target) {
  if (!parent || !target) return;
  detach();
  auto* pan = new ui::PanGestureRecognizer(target->view());
  pan->leftEdgeOnly = true;
  QPointer<ZQSliderADVC> self(this);
  pan->addTarget([self](ui::GestureRecognizer* r) {
    if (self) self->panDetected(static_cast<ui::PanGestureRecognizer*>(r));
  });
  parent->view()->addSubview(view());
  parent->view()->bringSubviewToFront(view());
  // Ownership stays with whoever made the panel; the root screen only lists it as a child.
  QObject* owner = QObject::parent();
  parent->addChildViewController(this);
  if (owner) setParent(owner);
  didMoveToParentViewController(parent);
  target->view()->addGestureRecognizer(pan);
  m_edgePan = pan;
  m_target = target->view();
  m_host = parent;
}

void ZQSliderADVC::detach() {
  if (m_edgePan && m_target) m_target->removeGestureRecognizer(m_edgePan);
  if (m_edgePan) m_edgePan->deleteLater();
  m_edgePan = nullptr;
  m_target = nullptr;
  // A host being destroyed has already let its guards go: its child list goes with it.
  if (m_host && parentViewController() == m_host) {
    QObject* owner = QObject::parent();
    willMoveToParentViewController(nullptr);
    removeFromParentViewController();
    setParent(owner);
  }
  m_host = nullptr;
  if (isViewLoaded()) view()->removeFromSuperview();
}

bool ZQSliderADVC::isPanelShown() { return isViewLoaded() && !view()->isHidden() && view()->superview(); }

void ZQSliderADVC::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  ui::View* root = view();
  root->setBackgroundColor(style::kClear);
  root->setUserInteractionEnabled(true);
  const double W = screenWidth();
  m_contentView = new ui::View;
  m_contentView->setFrame(QRectF(-W, 0, W, root->bounds().height()));
  m_contentView->setBackgroundColor(style::kClear);
  auto* pan = new ui::PanGestureRecognizer(m_contentView);
  pan->setDelaysTouchesBegan(true);
  QPointer<ZQSliderADVC> self(this);
  pan->addTarget([self](ui::GestureRecognizer* r) {
    if (self) self->panDetected(static_cast<ui::PanGestureRecognizer*>(r));
  });
  m_contentView->addGestureRecognizer(pan);
  m_contentPan = pan;
  root->addSubview(m_contentView);
  root->setHidden(true);
  setup();
  // The ad is picked now, as the rotation expects; its picture (a screen of pixels) is
  // read when a drag opens the panel, which fills it again then.
  m_curShowAd = ZQOpenAdManager::shareInstance().currentShowOpenAd();
}

void ZQSliderADVC::setup() {
  const double W = screenWidth();
  const double H = Device::profile().height;
  const QRectF b = m_contentView->bounds();
  m_bgImgView = new ui::ImageView;
  m_bgImgView->setFrame(b);
  m_bgImgView->setImage(openad::launchPicture());
  m_contentView->addSubview(m_bgImgView);

  const openad::AdArea area =
      openad::makeAdArea(m_contentView, QRectF(b.x(), b.y(), b.width(), 0.84 * H), [this] { adImgVSingleTap(); });
  m_adView = area.area;
  m_adImgV = area.picture;

  m_closeBtn = openad::makeRoundTextButton(QStringLiteral("关闭"), W);
  m_closeBtn->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { closeBtnTouch(); });
  m_contentView->addSubview(m_closeBtn);

  m_enterBtn = openad::makeEnterBar(this, W, m_adView->frame().height());
  m_enterBtn->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { enterBtnTouch(); });
}

void ZQSliderADVC::prepareShowOpenAd() {
  m_curShowAd = ZQOpenAdManager::shareInstance().currentShowOpenAd();
  // A partner's ad shows its picture like any other: the panel counts a show when it
  // opens, so what it counts must be seen.
  openad::fillAdArea(m_curShowAd.get(), m_adImgV, m_adView, m_enterBtn, this);
  m_adView->setHidden(false);
}

void ZQSliderADVC::panDetected(ui::PanGestureRecognizer* recognizer) {
  if (!recognizer || openad::activeUserIsVip()) return;
  view();  // the panel is built before its first drag
  const QPointF p = recognizer->locationInView(view());
  const double dx = p.x() - m_startTouchPotin.x();
  const double W = screenWidth();
  switch (recognizer->state()) {
    case ui::GestureState::Began:
      m_isMoving = true;
      m_startTouchPotin = p;
      if (view()->isHidden()) prepareShowOpenAd();
      view()->setHidden(false);
      beginShowSidebar();
      setSidebarOffset(dx);
      break;
    case ui::GestureState::Ended: {
      m_startTouchPotin = QPointF();
      const double v = recognizer->velocityInView(m_contentView).x();
      if (!isSiderShown()) {
        if (v > kOpenFlickSpeed || dx > W * 2 / 3) {
          showSlider();
          if (m_curShowAd) ZQOpenAdManager::shareInstance().statisticsWithType(1, m_curShowAd);
        } else {
          hideSlider();
        }
      } else if (v < kCloseFlickSpeed || dx < -W / 4) {
        hideSlider();
      } else {
        showSlider();
      }
      break;
    }
    case ui::GestureState::Cancelled:
      m_startTouchPotin = QPointF();
      hideSlider();
      break;
    default:
      if (m_isMoving) setSidebarOffset(dx);
      break;
  }
}

void ZQSliderADVC::beginShowSidebar() { m_startContentOriginX = m_contentView->frame().x(); }

void ZQSliderADVC::setSidebarOriginX(double x) {
  QRectF frame = m_contentView->frame();
  frame.moveLeft(x);
  m_contentView->setFrame(frame);
}

void ZQSliderADVC::setSidebarOffset(double dx) {
  const double W = screenWidth();
  double x = m_contentView->frame().x();
  if (dx >= 0) {
    if (x < 0) x = std::min(0.0, m_startContentOriginX + dx);
  } else if (x > -W) {
    x = std::max(-W, m_startContentOriginX + dx);
  }
  setSidebarOriginX(x);
}

bool ZQSliderADVC::isSiderShown() const { return m_startContentOriginX > -screenWidth(); }

void ZQSliderADVC::showSlider() {
  view()->setHidden(false);
  QPointer<ZQSliderADVC> self(this);
  ui::Animator::animate(
      kSlideSeconds, [this] { setSidebarOriginX(0); },
      [self](bool) {
        if (self) self->m_isMoving = false;
      });
}

void ZQSliderADVC::hideSlider() {
  QPointer<ZQSliderADVC> self(this);
  const double W = screenWidth();
  ui::Animator::animate(
      kSlideSeconds, [this, W] { setSidebarOriginX(-W); },
      [self](bool) {
        if (!self) return;
        self->m_isMoving = false;
        self->view()->setHidden(true);
      });
}

void ZQSliderADVC::enterBtnTouch() {
  if (!m_curShowAd) return;
  ZQStatisticsManager::shareManager().statisticsWithType(2, m_curShowAd);
  enterViewWithOpenAd(m_curShowAd);
  setSidebarOriginX(-screenWidth());
  m_isMoving = false;
  view()->setHidden(true);
}

void ZQSliderADVC::adImgVSingleTap() { enterBtnTouch(); }

void ZQSliderADVC::closeBtnTouch() { hideSlider(); }

void ZQSliderADVC::enterViewWithOpenAd(const std::shared_ptr<ZQLaunchAd>&) {
  ZQShell::shared().enterNextViewWithLaunchAd(m_curShowAd);
}

}  // namespace zq
