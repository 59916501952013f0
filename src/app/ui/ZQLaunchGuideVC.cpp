/*
 * Builds a horizontal pager over guide pictures and keeps picture loading, page dots and the enter
 * button in step with the scroll offset. viewDidLoad creates the scroll view first, since the
 * pages and the dots are laid out from its geometry. Pictures are loaded lazily through
 * loadPicture, which scrolling and the first-frame callback both reach, so it must tolerate
 * repeated calls. A press on the enter button goes to the shared ZQLaunchGuideWindow, which hides
 * the whole guide.
 */
#include "app/ui/ZQLaunchGuideVC.h"

#include "app/ZQTools.h"
#include "app/ui/ZQLaunchGuideWindow.h"
#include "app/ui/ZQTabArt.h"
#include "app/ui/ZQTabStyle.h"
#include "base/DeviceAddition.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/FirstFrame.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TextMetrics.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

namespace zq {

namespace {

bool freshInstall() { return ZQTools::getCurAppLaunchState() == 1; }

QString launchPictureName(int screenClass) {
  switch (screenClass) {
    case 1: return QStringLiteral("launch3_ad_bg");
    case 2: return QStringLiteral("launch4_ad_bg");
    case 3: return QStringLiteral("launch5_ad_bg");
    case 4: return QStringLiteral("launch6_ad_bg");
    case 5: return QStringLiteral("launch6p_ad_bg");
    case 6: return QStringLiteral("launchIpad2_ad_bg");
    case 7: return QStringLiteral("launchIpad3_ad_bg");
    default: return {};
  }
}

}  // namespace

// Builds names of the form guide, kind, page, tail, with pages counted from 1. State 2 with three
// pages on a phone above the 960 class gives guide11_iphone6plus.jpg, guide12_iphone6plus.jpg and
// guide13_iphone6plus.jpg.
QStringList ZQLaunchGuideVC::guideImageNames(int launchState, int pageCount) {
  if (launchState != 1 && launchState != 2) return {};
  const int kind = launchState == 1 ? 0 : 1;
  QString tail;
  if (currentDeviceType() == ZQDeviceTypeOther)
    tail = QStringLiteral("_ipad");
  else if (currentResolution() > ZQDeviceResolution960)
    tail = QStringLiteral("_iphone6plus");
  else
    tail = QStringLiteral("_iphone4");
  QStringList names;
  for (int i = 1; i <= pageCount; ++i) names << QStringLiteral("guide%1%2%3.jpg").arg(kind).arg(i).arg(tail);
  return names;
}

ZQLaunchGuideVC::ZQLaunchGuideVC(int pageCount, QObject* parent)
    : ui::ViewController(parent), m_pageCount(pageCount) {
  registerTabArt();
  // The launch state is read once here. For a state other than 1 or 2 the list is empty, and
  // createScrollContentView then makes no pages and no enter button.
  m_guideImages = guideImageNames(ZQTools::getCurAppLaunchState(), pageCount);
}

void ZQLaunchGuideVC::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  createScrollView();
  createScrollContentView();
  createPageControlView();
  m_pageControl->currentPageObservable().observe(this, [this](const int& page, const int&) {
    // Page numbers start at 0, so with four pages the dots disappear on page 3, where the enter
    // button sits.
    m_pageControl->setHidden(page == m_pageCount - 1);
  });
  // Comes last so that the cover lies above the pager and the dots.
  if (currentResolution() <= ZQDeviceResolution960) setupVirtualLaunchView();
}

void ZQLaunchGuideVC::createScrollView() {
  const QRectF b = view()->bounds();
  m_scroll = new ui::ScrollView;
  m_scroll->setFrame(b);
  m_scroll->setBackgroundColor(style::kPageBackground);
  m_scroll->setContentSize(QSizeF(b.width() * m_pageCount, b.height()));
  m_scroll->setPagingEnabled(true);
  m_scroll->setShowsHorizontalScrollIndicator(false);
  m_scroll->setBounces(false);
  m_scroll->setDelegate(this, this);
  view()->addSubview(m_scroll);
}

void ZQLaunchGuideVC::createScrollContentView() {
  if (m_guideImages.isEmpty()) return;
  const QRectF pageRect = m_scroll->bounds();
  for (int k = 0; k < m_pageCount; ++k) {
    auto* page = new ui::ImageView;
    // Subtracting the origin of the bounds cancels any scroll offset, so page k starts at exactly
    // k widths: with a width of 375, page 2 starts at 750.
    page->setFrame(pageRect.translated(view()->bounds().width() * k - pageRect.x(), -pageRect.y()));
    // The enter button is a child of the last page and gets its touches only if the page accepts
    // them.
    page->setUserInteractionEnabled(true);
    m_guideViews.append(page);
    m_scroll->addSubview(page);
  }
  // Each page is a full-screen picture, and the launch's first frame shows the first page
  // only: that one is loaded now, the others right after that frame, or as soon as a swipe
  // brings one into view, whichever comes first.
  loadPicturesInView();
  QPointer<ZQLaunchGuideVC> self(this);
  ui::FirstFrame::whenShown([self] {
    if (!self) return;
    for (int k = 0; k < self->m_guideViews.size(); ++k) self->loadPicture(k);
  });
}

// Can be called any number of times for a page: an index out of range is ignored, the button is
// made once, and a page that already has a picture keeps it.
void ZQLaunchGuideVC::loadPicture(int page) {
  if (page < 0 || page >= m_guideViews.size()) return;
  // The button rides on the last page and comes with it: its title (and the font it is
  // set in) is laid out when that page is, not for a first frame that cannot show it.
  if (page == m_guideViews.size() - 1 && !m_enterBtn) createEnterListenBtn();
  if (!m_guideViews[page]->image().isNull()) return;
  m_guideViews[page]->setImage(ui::ImageStore::named(m_guideImages.value(page)));
}

void ZQLaunchGuideVC::loadPicturesInView() {
  if (!m_scroll || m_guideViews.isEmpty()) return;
  const double width = m_scroll->frame().width();
  if (width <= 0) return;
  // The pages the visible part of the pager overlaps: one at rest, two during a swipe.
  const double left = m_scroll->contentOffset().x();
  // With a width of 320, an offset of 160 gives first 0 and last 2 - 1 = 1, so both pages load. At
  // rest on 320 both values are 1; without the - 1 the hidden next page would load too.
  const int first = int(std::floor(left / width));
  const int last = int(std::ceil((left + width) / width)) - 1;
  // Only the lower end is clamped here; loadPicture ignores indexes past the last page.
  for (int k = std::max(first, 0); k <= last; ++k) loadPicture(k);
}

void ZQLaunchGuideVC::createPageControlView() {
  const bool fresh = freshInstall();
  m_pageControl = new ui::PageControl;
  m_pageControl->setNumberOfPages(m_pageCount);
  const QSizeF size = ui::PageControl::sizeForNumberOfPages(m_pageCount);
  const double h = m_scroll->frame().height();
  // From the 1136 class on the dots sit 35 above the bottom, otherwise 25, and systems before 7.0
  // raise them by 15 more: a height of 568 gives 533, or 518 on an old system.
  double centreY = h - (currentResolution() >= ZQDeviceResolution1136 ? 35 : 25);
  if (Device::compareSystemVersion(QStringLiteral("7.0")) < 0) centreY -= 15;
  m_pageControl->setFrame(QRectF(0, 0, size.width(), size.height()));
  m_pageControl->setCenter(QPointF(m_scroll->frame().center().x(), centreY));
  m_pageControl->setPageIndicatorTintColor(fresh ? style::app::kGuideDots : style::app::kGuideUpgradeDots);
  m_pageControl->setCurrentPageIndicatorTintColor(fresh ? style::app::kGuideCurrentDot : style::kWhite);
  // A new current page is not drawn until updateCurrentPageDisplay is called, which the two scroll
  // callbacks below do.
  m_pageControl->setDefersCurrentPageDisplay(true);
  view()->addSubview(m_pageControl);
}

void ZQLaunchGuideVC::createEnterListenBtn() {
  const QRectF b = view()->bounds();
  const QColor tint = freshInstall() ? style::kThemeGreen : style::kWhite;
  m_enterBtn = new ui::Button(ui::Button::Type::Custom, this);
  m_enterBtn->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kHeadlineFontSize));
  m_enterBtn->setBackgroundColor(style::kClear);
  const double bottom = currentResolution() >= ZQDeviceResolution1136 ? 70 : 50;
  // Centred horizontally: a width of 320 puts the left edge at 90. The corner radius of 21 set
  // below is half the height of 42, which makes the ends round, so the two must change together.
  m_enterBtn->setFrame(QRectF((b.width() - 140) / 2, b.height() - bottom, 140, 42));
  m_enterBtn->setTitle(QStringLiteral("立即体验"));
  m_enterBtn->setTitleColor(tint);
  // Two device pixels whatever the screen: 1 point at scale 2, about 0.67 at scale 3.
  m_enterBtn->layer().setBorderWidth(2 / Device::profile().scale);
  m_enterBtn->layer().setBorderColor(tint);
  m_enterBtn->layer().setCornerRadius(21);
  m_enterBtn->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { bntClick(); });
  // It rides on the last picture, so it scrolls in with the last page.
  m_guideViews.last()->addSubview(m_enterBtn);
}

ui::ImageView* ZQLaunchGuideVC::launchView() {
  if (!m_launchView) {
    QRectF frame(QPointF(0, 0), Device::profile().screenSize());
    // Before 7.0 the picture is made 20 shorter than the screen.
    if (Device::compareSystemVersion(QStringLiteral("7.0")) < 0) frame.setHeight(frame.height() - 20);
    // The screen's own until a small phone's guide shows it.
    m_launchView = new ui::ImageView(ui::ImageStore::named(launchPictureName(currentResolution())), this);
    m_launchView->setFrame(frame);
    m_launchView->setBackgroundColor(style::kPlatformRed);
    m_launchView->setContentMode(ui::ContentMode::ScaleToFill);
  }
  return m_launchView;
}

void ZQLaunchGuideVC::setupVirtualLaunchView() {
  view()->addSubview(launchView());
  QPointer<ui::ImageView> cover(m_launchView);
  // The cover is hidden after two seconds rather than destroyed, so launchView() keeps returning
  // the same view. The weak pointer covers a guide that is released before then.
  dispatchAfter(2000, [cover] {
    if (cover) cover->setHidden(true);
  });
}

void ZQLaunchGuideVC::bntClick() { ZQLaunchGuideWindow::shareInstance()->hideGuideViews(); }

// Runs for each change of the offset, so the page number is compared first and the dots are
// touched only when it differs. Rounding switches pages at the halfway point: with a width of 320,
// an offset of 150 is still page 0 and 170 is page 1.
void ZQLaunchGuideVC::scrollViewDidScroll(ui::ScrollView* scrollView) {
  if (scrollView == m_scroll) loadPicturesInView();
  const double width = scrollView->frame().width();
  if (width <= 0) return;
  const int page = int(std::lround(scrollView->contentOffset().x() / width));
  if (page != m_pageControl->currentPage()) {
    m_pageControl->setCurrentPage(page);
    // While a finger drags, the dots follow at once. Other changes stay undrawn until the next
    // display update, such as the one at the end of a scrolling animation.
    if (scrollView->isDragging()) m_pageControl->updateCurrentPageDisplay();
  }
}

void ZQLaunchGuideVC::scrollViewDidEndScrollingAnimation(ui::ScrollView*) { m_pageControl->updateCurrentPageDisplay(); }

}  // namespace zq
