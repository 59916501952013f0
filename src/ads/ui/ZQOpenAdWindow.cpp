#include "ads/ui/ZQOpenAdWindow.h"

#include "account/ZQUserManager.h"
#include "ads/ZQOpenAdManager.h"
#include "app/ZQTools.h"
#include "app/ui/ZQTabArt.h"
#include "base/DeviceAddition.h"
#include "base/Saturated.h"
#include "models/ZQLaunchAd.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/ViewController.h"
#include "tracking/report/ZQStatisticsManager.h"

#include <QPointer>

namespace zq {

namespace {

QPointer<ZQOpenAdWindow>& shared() {
  static QPointer<ZQOpenAdWindow> window;
  return window;
}

QString launchPicture(int screenClass) {
  static const char* const names[] = {"launch3_ad_bg", "launch4_ad_bg", "launch5_ad_bg", "launch6_ad_bg",
                                      "launch6p_ad_bg", "launchIpad2_ad_bg", "launchIpad3_ad_bg"};
  if (screenClass < 1 || screenClass > 7) return {};
  return QString::fromLatin1(names[screenClass - 1]);
}

bool activeUserIsVip() {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  return user && user->feeType == 3;
}

}  // namespace

ZQOpenAdWindow* ZQOpenAdWindow::shareInstance() {
  if (!shared()) shared() = new ZQOpenAdWindow;
  return shared();
}

void ZQOpenAdWindow::releaseSharedInstance() { delete shared().data(); }

ZQOpenAdWindow::ZQOpenAdWindow(QObject* parent) : ui::Window(parent) {
  registerTabArt();
  setWindowLevel(ui::kWindowLevelAlert + 1);
  // The launch picture fills the window; an opaque window also lets the screen skip drawing
  // the root screen hidden below it.
  setBackgroundColor(Qt::white);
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

  m_adView = new ui::View;
  m_adView->setFrame(QRectF(b.x(), b.y(), b.width(), 0.84 * b.height()));
  root->addSubview(m_adView);

  m_adImgV = new ui::ImageView;
  m_adImgV->setFrame(m_adView->bounds());
  m_adImgV->setUserInteractionEnabled(true);
  auto* tap = new ui::TapGestureRecognizer(m_adImgV);
  tap->addTarget([this](ui::GestureRecognizer* g) {
    if (g->state() == ui::GestureState::Ended) adImgVSingleTap();
  });
  m_adImgV->addGestureRecognizer(tap);
  m_adView->addSubview(m_adImgV);

  const double W = b.width();
  m_jumpBtn = new ui::Button(ui::Button::Type::Custom);
  m_jumpBtn->setFrame(QRectF(W - 56, 20, 36, 36));
  m_jumpBtn->setBackgroundColor(Qt::transparent);
  m_jumpBtn->setHidden(true);
  auto* skip = new ui::Label(QStringLiteral("跳过"));
  skip->setFrame(QRectF(0, 0, 36, 36));
  skip->layer().setCornerRadius(18);
  skip->setClipsToBounds(true);
  skip->setBackgroundColor(Qt::black);
  skip->setAlpha(0.7);
  skip->setTextColor(Qt::white);
  skip->setFont(ui::TextMetrics::shared().font(14));
  skip->setTextAlignment(ui::TextAlignment::Center);
  skip->setUserInteractionEnabled(false);
  m_jumpBtn->addSubview(skip);
  m_jumpBtn->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { jumpBtnTouch(); });
  m_adView->addSubview(m_jumpBtn);

  m_tagLabel = new ui::Label(QStringLiteral("广告"));
  m_tagLabel->setFrame(QRectF(0, 0, 40, 18));
  m_tagLabel->setTextColor(Qt::white);
  m_tagLabel->setBackgroundColor(Qt::black);
  m_tagLabel->setAlpha(0.7);
  m_tagLabel->setFont(ui::TextMetrics::shared().font(11));
  m_tagLabel->setTextAlignment(ui::TextAlignment::Center);
  m_adView->addSubview(m_tagLabel);

  // The window's own until an ad with a link shows it.
  m_enterBtn = new ui::Button(ui::Button::Type::Custom, this);
  m_enterBtn->setFrame(QRectF(0, m_adView->frame().height() - 34, W, 34));
  m_enterBtn->setBackgroundColor(QColor(0, 0, 0, 102));
  m_enterBtn->setTitleColor(Qt::white);
  m_enterBtn->titleLabel()->setFont(ui::TextMetrics::shared().font(15));
  m_enterBtn->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { enterBtnTouch(); });
}

void ZQOpenAdWindow::prepareShowOpenAd(const std::shared_ptr<ZQLaunchAd>& ad, EnterBlock enterBlock) {
  // A new show: whatever an earlier one still has pending no longer acts.
  ++m_show;
  m_stayTimer.cancel();
  m_manualLeave = false;
  m_left = false;
  m_enterBlock = std::move(enterBlock);
  if (m_bgImgView->image().isNull()) m_bgImgView->setImage(ui::ImageStore::named(launchPicture(currentResolution())));
  if (activeUserIsVip()) {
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
  const QImage cached = ZQTools::getLaunchAdWithCover(ad->adIcon);
  m_adImgV->setImage(cached.isNull() ? ui::Image() : ui::Image(cached, Device::profile().scale));
  if (!ad->adTitle.isEmpty()) {
    m_enterBtn->setTitle(ad->adTitle);
    if (m_enterBtn->superview() != m_adView) m_adView->addSubview(m_enterBtn);
  } else {
    m_enterBtn->removeFromSuperview();
  }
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
  m_stayTimer.cancel();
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
  resignKey();
  setWindowHidden(true);
  // As the system does, the topmost window left becomes key.
  if (!ui::Window::keyWindow())
    if (const QList<ui::Window*> stacked = ui::Window::stackedWindows(); !stacked.isEmpty()) stacked.last()->makeKey();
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
