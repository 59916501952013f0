#include "ads/ui/ZQOpenAdWindow.h"

#include "ads/ZQOpenAdManager.h"
#include "ads/ui/ZQOpenAdLook.h"
#include "base/DeviceAddition.h"
#include "base/Saturated.h"
#include "models/ZQLaunchAd.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "tracking/report/ZQStatisticsManager.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QPointer>

namespace zq {

namespace {

QPointer<ZQOpenAdWindow>& shared() {
  static QPointer<ZQOpenAdWindow> window;
  return window;
}

}  // namespace

ZQOpenAdWindow* ZQOpenAdWindow::shareInstance() {
  if (!shared()) shared() = new ZQOpenAdWindow;
  return shared();
}

void ZQOpenAdWindow::releaseSharedInstance() { delete shared().data(); }

ZQOpenAdWindow::ZQOpenAdWindow(QObject* parent) : ui::Window(parent) {
  setWindowLevel(ui::kWindowLevelAlert + 1);
  // The launch picture fills the window; an opaque window also lets the screen skip drawing
  // the root screen hidden below it.
  setBackgroundColor(style::kWhite);
  setup();
}

ZQOpenAdWindow::~ZQOpenAdWindow() { ui::ViewController::setRootViewController(this, nullptr); }

void ZQOpenAdWindow::setup() {
  const QRectF b = bounds();
  m_rootV = new ui::ViewController(this);
  ui::ViewController::setRootViewController(this, m_rootV);
  ui::View* root = m_rootV->view();

  // The launch picture is a full-screen image: it is loaded when the window is first
  // shown. A launch that shows the first-run guide instead makes this window too (the
  // screens watch both covers) but never shows it.
  m_bgImgView = new ui::ImageView;
  m_bgImgView->setFrame(b);
  root->addSubview(m_bgImgView);

  const openad::AdArea area =
      openad::makeAdArea(root, QRectF(b.x(), b.y(), b.width(), 0.84 * b.height()), [this] { adImgVSingleTap(); });
  m_adView = area.area;
  m_adImgV = area.picture;

  const double W = b.width();
  m_jumpBtn = openad::makeRoundTextButton(QStringLiteral("跳过"), W);
  m_jumpBtn->setHidden(true);
  m_jumpBtn->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { jumpBtnTouch(); });
  m_adView->addSubview(m_jumpBtn);

  m_tagLabel = openad::makeTagLabel();
  m_adView->addSubview(m_tagLabel);

  // The window's own until an ad with a title shows it.
  m_enterBtn = openad::makeEnterBar(this, W, m_adView->frame().height());
  m_enterBtn->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { enterBtnTouch(); });
}

void ZQOpenAdWindow::prepareShowOpenAd(const std::shared_ptr<ZQLaunchAd>& ad, EnterBlock enterBlock) {
  // A new show: whatever an earlier one still has pending no longer acts.
  ++m_show;
  m_stayTimer.cancel();
  m_manualLeave = false;
  m_left = false;
  m_enterBlock = std::move(enterBlock);
  if (m_bgImgView->image().isNull()) m_bgImgView->setImage(openad::launchPicture());
  if (openad::activeUserIsVip()) {
    m_adView->setHidden(true);
    m_curShowAd = nullptr;
  } else {
    m_adView->setHidden(false);
    m_curShowAd = ad;
    refreshViewShowWithAd(ad);
  }
  m_tagLabel->setHidden(!(m_curShowAd && m_curShowAd->adAction == 1));
  setAlpha(1);
  makeKeyAndVisible();
  setWindowHidden(false);
}

void ZQOpenAdWindow::refreshViewShowWithAd(const std::shared_ptr<ZQLaunchAd>& ad) {
  if (!ad) {
    m_adImgV->setImage(ui::Image());
    return;
  }
  m_curShowAd = ad;
  openad::fillAdArea(ad.get(), m_adImgV, m_adView, m_enterBtn, this);
  ZQOpenAdManager::shareInstance().statisticsWithType(1, ad);
  UserDefaults::standard().setDate(Clock::current()->now(), QString::fromLatin1(kShowLaunchAdImageIntervalKey));
  UserDefaults::standard().synchronize();
  m_jumpBtn->setHidden(false);
}

void ZQOpenAdWindow::beginCountdownOpenAdShowTime() {
  if (m_left) return;
  if (!m_curShowAd) {
    enterNextView();
    return;
  }
  scheduleStay(saturatedMul(m_curShowAd->adStayTime(), 1000));
}

void ZQOpenAdWindow::scheduleStay(qint64 ms) {
  // A repeated countdown restarts the stay of the same show rather than adding a timer.
  m_stayTimer.cancel();
  QPointer<ZQOpenAdWindow> self(this);
  const quint64 show = m_show;
  m_stayTimer = dispatchAfter(ms, [self, show] {
    if (self && self->m_show == show) self->enterNextView();
  });
}

void ZQOpenAdWindow::enterNextView() {
  if (m_manualLeave) {
    m_manualLeave = false;
    return;
  }
  enterViewWithOpenAd(nullptr);
}

void ZQOpenAdWindow::enterViewWithOpenAd(const std::shared_ptr<ZQLaunchAd>& ad) {
  if (m_left) return;
  m_left = true;
  // A stay still pending after a tap only clears the manual mark when it fires; a new show
  // cancels it.
  const quint64 show = m_show;
  // The block runs before the fade, so the next screen is prepared under the fading window.
  if (m_enterBlock) m_enterBlock(ad);
  QPointer<ZQOpenAdWindow> self(this);
  ui::Animator::animate(
      0.3, [this] { setAlpha(0); },
      [self, show](bool) {
        // A show that began during the fade keeps the window.
        if (!self || self->m_show != show) return;
        self->m_jumpBtn->setHidden(false);
        self->close();
      });
}

void ZQOpenAdWindow::close() {
  // The topmost window left becomes key.
  setWindowHidden(true);
}

void ZQOpenAdWindow::jumpBtnTouch() {
  if (m_left) return;
  m_manualLeave = true;
  enterViewWithOpenAd(nullptr);
}

void ZQOpenAdWindow::enterBtnTouch() {
  if (m_left) return;
  m_manualLeave = true;
  ZQStatisticsManager::shareManager().statisticsWithType(2, m_curShowAd);
  enterViewWithOpenAd(m_curShowAd);
}

void ZQOpenAdWindow::adImgVSingleTap() {
  if (m_curShowAd) enterBtnTouch();
}

}  // namespace zq
