/*
 * Runs a four-page horizontal pager under a segment control and lays a scrolling notice strip over
 * its first page. Taps on the segments scroll the pager, and the pager's scroll callbacks load
 * pages on demand and move the segment selection back in step. The notice takes its own path: a
 * time check, a request, text and link extraction, then a strip that hides after a delay or on its
 * close button. The pages are built after the first frame, so the notice code has to work both
 * with and without them. Deferred callbacks hold the screen through a QPointer and do nothing once
 * it is gone.
 */
#include "store/ui/ZQAllOnlineViewController.h"

#include "account/ZQUserManager.h"
#include "ads/ui/ZQSliderADVC.h"
#include "app/ZQTools.h"
#include "base/DeviceAddition.h"
#include "mine/ZQSettingManager.h"
#include "models/ZQUser.h"
#include "pay/ui/ZQListenBarVipVC.h"
#include "pay/ui/ZQVipIndicateView.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/FirstFrame.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/WebViewUrl.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "screen/ui/ZQShell.h"
#include "search/ui/ZQNewSearchViewController.h"
#include "store/ZQDataManagerStore.h"
#include "store/ui/ZQStoreArt.h"
#include "store/ui/ZQStoreStyle.h"
#include "store/ui/categories/ZQListenBarCategoryVC.h"
#include "store/ui/home/ZQListenBarRecommendVC.h"
#include "store/ui/rankings/ZQListenBarRankVC.h"
#include "tracking/ZQUserTrackManager.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/segments/ZQScrollView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

#include <QJsonObject>
#include <QLoggingCategory>
#include <QUrl>
#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcListenTab, "zq.store.listenTab")

namespace zq {

namespace {
const QStringList kTitles = {QStringLiteral("推荐"), QStringLiteral("分类"), QStringLiteral("榜单"), QStringLiteral("会员")};
// Indexed by page, like kTitles. These two, kVipPage and the list of pages built in
// initOnlineViewControllerMainView share one order, so moving a page means changing all of them.
const int kViewIds[ZQAllOnlineViewController::kPageCount] = {1, 12, 19, 19};
constexpr int kVipPage = 3;
constexpr int kTrackViewParam = -19;
// Taken off the view's height to get the pager's height. showNotifys uses the same sum while there
// is no pager yet, so the strip lands at the same place either way.
constexpr double kBarAndTabHeight = 96;
// Each page is this much shorter than the pager.
constexpr double kStatusGap = 20;
const QString kVipGuideKey = QStringLiteral("kVIPViewIndicateViewDidShow");
const QString kBannerCloseKey = QStringLiteral("Banner_close_time");
const QString kReviewMessage =
    QStringLiteral("感谢选择使用墨鲸听书，您对我们应用的反馈建议是我们前进的动力，期待您的好评支持:）");
// The notice strip.
constexpr double kStripHeight = 36;
// The strip's height of 36 plus the page gap of 20, which puts the strip's lower edge on the
// page's lower edge.
constexpr double kStripBottomGap = 56;
constexpr double kLabelWidth = 270;
constexpr double kCloseSide = 36;
constexpr double kMarqueeStartX = 150;
constexpr double kMarqueeEndRoom = 100;
constexpr double kMarqueeBaseDuration = 8.8;
constexpr double kMarqueeRepeats = 999;
const QString kMarqueeKey = QStringLiteral("testAnimation");

// Seconds with a fraction, on the same scale as m_validTimeOfnoticelist.
double nowSeconds() { return Clock::current()->now().toMSecsSinceEpoch() / 1000.0; }
}  // namespace

ZQAllOnlineViewController::ZQAllOnlineViewController(QObject* parent) : ZQBaseVC(parent) { registerStoreArt(); }

ZQAllOnlineViewController::~ZQAllOnlineViewController() = default;

ZQSlideScrollView* ZQAllOnlineViewController::mainContentScrollView() const { return m_mainContentScrollView; }
ZQListenBarRecommendVC* ZQAllOnlineViewController::recommendVC() const { return m_recommendVC; }
ZQSliderADVC* ZQAllOnlineViewController::sliderAdvVC() const { return m_sliderAdvVC; }
ZQVipIndicateView* ZQAllOnlineViewController::indicatePageView() const { return m_indicatePageView; }
ui::View* ZQAllOnlineViewController::notifyView() const { return m_notifyView; }
ui::Label* ZQAllOnlineViewController::notice() const { return m_notice; }

void ZQAllOnlineViewController::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  initNavigationBar();
  QPointer<ZQAllOnlineViewController> self(this);
  // The pages come in a later turn, and at launch after its first frame: the launch cover
  // or the first-run guide is over them then, and their rows' text would open faces that
  // frame does not draw.
  ui::FirstFrame::whenShown([self] {
    if (self) self->initOnlineViewControllerMainView();
  });
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kApplicationDidBecomeActiveNotification),
                                                  nullptr, [self](const Notification&) {
                                                    if (self) self->continueBannerAnimation();
                                                  });
  // The request may be answered before the pages are built; the strip then waits until
  // initOnlineViewControllerMainView attaches it.
  checkNoticeOnLoad();
}

void ZQAllOnlineViewController::initNavigationBar() {
  addCustomNavigationBar(this);
  const double width = currentResolution() > 4 ? 280 : 260;
  // The segment control is made here, before the pager, because the pager's callbacks and the VIP
  // guide use it without a null test.
  m_segement = ZQSegement::initInstanceForNaviBarWithFrame(QRectF(0, 0, width, 44), kTitles);
  m_segement->setDelegate(this, this);
  setLeftNaviSegementBarItem(this, m_segement);
  m_searchBarItem = ZQNavigationBarPlayingButton::instanceSearchItemWithFrame(
      QRectF(0, 0, 50, 30), [](ZQNavigationBarPlayingButton*, ui::NavigationController* nav) {
        if (nav) nav->pushViewController(new ZQNewSearchViewController, true);
      });
  m_searchBarItem->setNavigationController(navigationController());
  setRightNaviPlayingBarItem(this, m_searchBarItem);
}

void ZQAllOnlineViewController::initOnlineViewControllerMainView() {
  // The pager doubles as the mark that the pages are built, so a second call adds nothing.
  if (m_mainContentScrollView) return;
  const double width = view()->bounds().width();
  const double height = view()->bounds().height() - kBarAndTabHeight;
  auto* paging = new ZQSlideScrollView;
  paging->setFrame(QRectF(0, customBarHeight(), width, height));
  // Four page widths across and exactly the pager's height, so there is nothing to scroll
  // vertically.
  paging->setContentSize(QSizeF(kPageCount * width, height));
  paging->setPagingEnabled(true);
  paging->setAlwaysBounceVertical(false);
  paging->setShowsHorizontalScrollIndicator(false);
  paging->setShowsVerticalScrollIndicator(false);
  paging->setDelaysContentTouches(false);
  paging->setDelegate(this, this);
  view()->addSubview(paging);
  m_mainContentScrollView = paging;

  // Child index equals segment index: the segment's usage tracking looks pages up by it.
  const QList<ui::ViewController*> pages = {m_recommendVC = new ZQListenBarRecommendVC, new ZQListenBarCategoryVC,
                                            new ZQListenBarRankVC, new ZQListenBarVipVC};
  for (ui::ViewController* page : pages) {
    m_pages.append(page);
    addChildViewController(page);
    page->didMoveToParentViewController(this);
  }
  // A page loads (its rows, requests and pictures) when the pager first brings it into
  // view; the first one shows now.
  showPagesInView();
  // A strip shown before the pages existed joins the recommend page now.
  if (m_notifyView && !m_notifyView->superview()) m_recommendVC->view()->addSubview(m_notifyView);
}

void ZQAllOnlineViewController::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  ZQShell::shared().showTabBar();
}

void ZQAllOnlineViewController::viewWillDisappear(bool animated) {
  ZQBaseVC::viewWillDisappear(animated);
  ZQShell::shared().dismissFeatureGuide();
}

void ZQAllOnlineViewController::viewDidAppear(bool animated) {
  ZQBaseVC::viewDidAppear(animated);
  continueBannerAnimation();
  QPointer<ZQAllOnlineViewController> self(this);
  // Never cancelled: every appearance schedules its own check.
  dispatchAfter(qint64(kReviewCheckDelay * 1000), [self] {
    if (self) self->checkNeedPopToAppReview();
  });
  const auto user = ZQUserManager::shareUserManager().activeUser();
  // The key is written when the guide is touched, not when it is shown. A VIP member who leaves
  // without touching it gets the guide again at the next appearance.
  if (user && user->isVipMember() && !UserDefaults::standard().contains(kVipGuideKey))
    setupIndicatePage();
  createSliderAdvVC();
}

void ZQAllOnlineViewController::reportPageChange(int index) {
  // One caller passes a page worked out from a scroll offset, so the index is checked before it
  // reaches kViewIds.
  if (index < 0 || index >= kPageCount) return;
  ZQUserTrackManager::updateUserTrackWithViewId(kViewIds[index], kTrackViewParam);
}

// A tap before the pages exist scrolls nothing but can still be reported.
void ZQAllOnlineViewController::segement(ZQSegement* control, int index, bool animated) {
  if (m_mainContentScrollView) {
    const double width = view()->bounds().width();
    m_mainContentScrollView->scrollRectToVisible(
        QRectF(index * width, 0, width, m_mainContentScrollView->frame().height()), animated);
  }
  // Tapping the segment that is already selected is not counted as a page change.
  if (control && index != control->selectedIndex()) reportPageChange(index);
}

// Adds the pages that overlap the visible part and are not in the pager yet. It runs on every
// scroll step, so it must be cheap and harmless to repeat.
void ZQAllOnlineViewController::showPagesInView() {
  if (!m_mainContentScrollView) return;
  const double width = view()->bounds().width();
  // A view without a width would make the divisions below meaningless.
  if (width <= 0) return;
  // The pages the visible part of the pager overlaps: one at rest, two during a swipe.
  const double left = m_mainContentScrollView->contentOffset().x();
  // With a width of 400, offset 400 gives first 1 and last 1, and offset 600 gives 1 and 2. The
  // limits matter when the pager bounces: offset -50 still starts at 0, and offset 1250 still ends
  // at page 3.
  const int first = std::max(0, int(std::floor(left / width)));
  const int last = std::min(int(m_pages.size()), int(std::ceil((left + width) / width))) - 1;
  for (int i = first; i <= last; ++i) {
    ui::ViewController* page = m_pages.at(i);
    // Pages already inside the pager are passed over, so their frames are set once, when they are
    // added.
    if (!page || (page->isViewLoaded() && page->view()->superview() == m_mainContentScrollView)) continue;
    page->view()->setFrame(QRectF(i * width, 0, width, m_mainContentScrollView->frame().height() - kStatusGap));
    m_mainContentScrollView->addSubview(page->view());
  }
  // The VIP page's banner steps only while the pager shows that page, however it moved.
  if (auto* vip = qobject_cast<ZQListenBarVipVC*>(m_pages.value(kVipPage)))
    vip->setShownInPager(first <= kVipPage && kVipPage <= last);
}

void ZQAllOnlineViewController::scrollViewDidScroll(ui::ScrollView* scrollView) {
  if (scrollView == m_mainContentScrollView) showPagesInView();
}

void ZQAllOnlineViewController::scrollViewDidEndDecelerating(ui::ScrollView* scrollView) {
  if (!m_mainContentScrollView || scrollView != m_mainContentScrollView) return;
  const double width = view()->bounds().width();
  // The same guard as in showPagesInView, here for the division that finds the page.
  if (width <= 0) return;
  const int page = int(m_mainContentScrollView->contentOffset().x() / width);
  // The comparison has to come before setSelectedIndex; afterwards the two would be equal and a
  // swipe would never be reported.
  if (page != m_segement->selectedIndex()) reportPageChange(page);
  m_segement->setSelectedIndex(page);
  if (m_recommendVC) m_recommendVC->setActualCurShowIndex(page);
}

// Puts the guide over the whole screen, in the key window, and points it at the fourth segment.
void ZQAllOnlineViewController::setupIndicatePage() {
  const QRectF screen(QPointF(0, 0), QSizeF(Device::profile().width, Device::profile().height));
  auto* guide = new ZQVipIndicateView(screen);
  m_indicatePageView = guide;
  guide->setDidTouchBlock([] {
    UserDefaults::standard().setBool(true, kVipGuideKey);
    UserDefaults::standard().synchronize();
  });
  const auto& items = m_segement->hotAreas();
  if (items.size() >= 4) {
    const QRectF frame = items.at(3)->convertRectTo(items.at(3)->bounds(), view());
    // A coordinate of 0 is taken as a segment that has no place yet, and the guide keeps its
    // default position. Otherwise a segment at (250, 30) puts it at (190, 35).
    if (frame.x() != 0 && frame.y() != 0) guide->updateUIforPosition(QPointF(frame.x() - 60, frame.y() + 5));
  }
  if (ui::Window* window = ui::Window::keyWindow()) {
    window->addSubview(guide);
    window->makeKeyAndVisible();
  }
}

// Called at every appearance, so each one replaces the panel of the one before.
void ZQAllOnlineViewController::createSliderAdvVC() {
  // Only the newest panel stays attached, so panels and edge gestures do not pile up.
  if (m_sliderAdvVC) {
    m_sliderAdvVC->detach();
    // The old panel is detached at once but deleted later, so calls still running in it can
    // finish.
    m_sliderAdvVC->deleteLater();
  }
  auto* panel = new ZQSliderADVC(this);
  panel->view()->setFrame(view()->bounds());
  // Without a root screen (a container shown on its own) the panel lies over the container.
  ui::ViewController* root = ZQShell::shared().rootScreen();
  ui::ViewController* host = root ? root : this;
  panel->addSliderAdControllerToVC(host, this);
  m_sliderAdvVC = panel;
}

void ZQAllOnlineViewController::checkNeedPopToAppReview() {
  if (!ZQTools::needShowDirectToAppStoreCommentAlertView()) return;
  const QRectF screen(QPointF(0, 0), QSizeF(Device::profile().width, Device::profile().height));
  auto* overlay = new ZQTranslucenceView(screen);
  auto* alert = new ZQAlertView(QString(), kReviewMessage, {QStringLiteral("下次再评"), QStringLiteral("去给好评")},
                                [](qint64 index) {
                                  // Index 1 is the second button, the one that agrees to rate; the
                                  // other choice leaves the stored prompt data as it is.
                                  if (index != 1) return;
                                  // The prompt data is cleared before the address is looked up, so
                                  // agreeing counts even when no address is configured.
                                  ZQTools::clearShowDirectToAppStoreCommentAlertViewInfo();
                                  const QString address = Config::value(QStringLiteral("appStore.reviewUrl"));
                                  if (!address.isEmpty()) UrlOpener::open(QUrl(address));
                                });
  overlay->showView(alert, 0);
}

// ---- the notice strip ----

bool ZQAllOnlineViewController::isTimeOutOfDate(double secondsSince1970) { return secondsSince1970 < nowSeconds(); }

// Two conditions must hold before a request goes out: the last hiding of a strip is at least
// kNoticeSilence seconds back, and the validity of the previous fetch has run out. With no stored
// closing time the first holds.
void ZQAllOnlineViewController::checkNoticeOnLoad() {
  const QDateTime closed = ZQSettingManager::sharedSettingManager().getNotificationCloseValidtimeForKey(kBannerCloseKey);
  const bool silent = closed.isValid() && closed.msecsTo(Clock::current()->now()) < qint64(kNoticeSilence * 1000);
  if (!silent && isTimeOutOfDate(m_validTimeOfnoticelist)) getShowBannerText();
}

void ZQAllOnlineViewController::getShowBannerText() {
  // Set before the request, so a failed or empty answer also uses up the validity period.
  m_validTimeOfnoticelist = nowSeconds() + kNoticeValidity;
  if (m_notifyView) {
    m_notifyView->removeFromSuperview();
    m_notifyView->deleteLater();
  }
  loadBannerData();
}

void ZQAllOnlineViewController::loadBannerData() {
  QPointer<ZQAllOnlineViewController> self(this);
  getSlogenNificationWithSuccess(
      [self](const QJsonObject& object) {
        if (self) self->handleNoticeObject(object);
      },
      [](const ZQErrorPtr&) {});
}

// Joins the entries into one line and numbers them from the second on. Titles A and B with
// contents x and y give "A:x 2.B:y". A missing title or content is left out, but the number of its
// entry stays.
QString ZQAllOnlineViewController::noticeText(const QJsonValue& list) {
  QString text;
  if (!list.isArray()) return text;
  const QJsonArray entries = list.toArray();
  for (int i = 0; i < entries.size(); ++i) {
    const QJsonObject entry = entries.at(i).toObject();
    const QJsonValue title = entry.value(QLatin1String("notifyTitle"));
    const QJsonValue content = entry.value(QLatin1String("notifyContent"));
    if (i > 0) text += QStringLiteral(" %1.").arg(i + 1);
    if (title.isString()) text += title.toString();
    if (content.isString()) text += QStringLiteral(":%1").arg(content.toString());
  }
  return text;
}

// Cuts the first marked link out of the text and returns it. In a text with "ab", the opening
// marker, "cd", the closing marker and "ef", the markers start at 2 and 7: the link is mid(5, 2),
// "cd", and removing 9 characters from 2 leaves "abef". Without a usable pair the text stays
// unchanged.
std::optional<QString> ZQAllOnlineViewController::cutNoticeLink(QString& text) {
  const QString open = QStringLiteral("<u>");
  const QString close = QStringLiteral("</u>");
  const qsizetype start = text.indexOf(open);
  const qsizetype end = text.indexOf(close);
  if (start < 0 || end < 0) return std::nullopt;
  // The first closing marker must lie behind the whole opening one; otherwise the length passed to
  // mid would be negative.
  if (end < start + open.size()) {
    qCDebug(lcListenTab).noquote() << "exception =" << "closing marker before the opening one";
    return std::nullopt;
  }
  const QString link = text.mid(start + open.size(), end - start - open.size());
  text.remove(start, end + close.size() - start);
  return link;
}

void ZQAllOnlineViewController::handleNoticeObject(const QJsonObject& object) {
  const QJsonValue list = object.value(QLatin1String("list"));
  m_notifylist = list.toArray();
  QString text = noticeText(list);
  if (text.isEmpty()) return;
  // Forgets the link of an earlier notice, so that a new one without a link gets no link button.
  m_bannerAdLink.clear();
  // The link leaves the text whatever its scheme; the scheme only decides whether it is kept for
  // the button.
  if (const auto link = cutNoticeLink(text)) {
    // Only web addresses open in the in-app page; any other scheme gets no link button.
    const QUrl url(link->trimmed());
    if (url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
      m_bannerAdLink = link->trimmed();
  }
  QPointer<ZQAllOnlineViewController> self(this);
  dispatchMain([self, text] {
    if (!self) return;
    self->showNotifys(text);
    // The delay starts when the strip is shown, not when the reply came in.
    dispatchAfter(qint64(kNoticeShowTime * 1000), [self] {
      if (self) self->hideNotifys();
    });
  });
}

// Gives the seconds of one run. Texts up to 150 wide take a fixed 8.8; wider ones grow in
// proportion, so 320 gives 320 / 150 * 0.46875 * 8.8 = 8.8 and 640 gives 17.6.
double ZQAllOnlineViewController::marqueeDuration(double width) {
  return width <= kMarqueeStartX ? kMarqueeBaseDuration : width / kMarqueeStartX * 0.46875 * kMarqueeBaseDuration;
}

void ZQAllOnlineViewController::showNotifys(const QString& text) {
  const double pagingHeight = m_mainContentScrollView ? m_mainContentScrollView->frame().height()
                                                      : view()->bounds().height() - kBarAndTabHeight;
  // Owned by the screen from the start: until the recommend page exists (it is built
  // after the launch's first frame) the strip waits outside the view tree, and goes with
  // the screen if the screen goes first.
  auto* strip =
      new ui::View(QRectF(0, pagingHeight - kStripBottomGap, view()->bounds().width(), kStripHeight), view());
  strip->setClipsToBounds(true);
  strip->setBackgroundColor(style::store::kStrip);

  auto* label = new ui::Label;
  label->setFrame(QRectF(0, 0, kLabelWidth, kStripHeight));
  label->setText(text);
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setBackgroundColor(style::kClear);
  label->setTextColor(style::store::kNotice);
  label->setShadowColor(style::store::kNoticeShadow);

  auto* close = new ui::Button(ui::Button::Type::Custom);
  const double screenWidth = Device::profile().width;
  close->setFrame(QRectF(screenWidth - kCloseSide, 0, kCloseSide, kCloseSide));
  close->setBackgroundColor(style::store::kClose);
  close->setImage(ui::ImageStore::named(QStringLiteral("notify_close_normal")), ui::StateNormal);
  close->setAccessibilityLabel(QStringLiteral("关闭"));
  QPointer<ZQAllOnlineViewController> self(this);
  close->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->hideNotifys();
  });

  strip->setHidden(false);
  // The text runs in a lane that ends where the close button begins: the button's ground
  // is nearly clear, and the text passing under it read through its ×.
  auto* lane = new ui::View(QRectF(0, 0, std::max(0.0, screenWidth - kCloseSide), kStripHeight));
  lane->setClipsToBounds(true);
  lane->setBackgroundColor(style::kClear);
  lane->addSubview(label);
  strip->addSubview(lane);
  // The button is transparent and lies over the lane, where it takes the taps. It covers a fixed
  // 270 by 36 at the left and does not move with the text, so it needs the text as its
  // accessibility label.
  if (!m_bannerAdLink.isEmpty()) {
    auto* link = new ui::Button(ui::Button::Type::Custom);
    link->setFrame(QRectF(0, 0, kLabelWidth, kStripHeight));
    link->setBackgroundColor(style::kClear);
    link->setAccessibilityLabel(text);
    link->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
      if (self) self->linkAddrTouch();
    });
    strip->addSubview(link);
  }
  strip->addSubview(close);
  // The strip is a subview of the recommend page, so it moves away with that page when the pager
  // is swiped.
  if (m_recommendVC) m_recommendVC->view()->addSubview(strip);
  m_notifyView = strip;
  m_notice = label;
  keepRecommendRowsClearOfTheStrip(true);
  // Comes last because it works on m_notice, which is set just above.
  startMarquee();
}

void ZQAllOnlineViewController::keepRecommendRowsClearOfTheStrip(bool shown) {
  // While the strip lies along the page's bottom edge the rows can scroll out from under it.
  if (shown == m_stripInset || !m_recommendVC) return;
  m_stripInset = shown;
  ui::TableView* table = m_recommendVC->contentTV();
  ui::EdgeInsets inset = table->contentInset();
  // Adjusts the present inset instead of setting a fixed one, so whatever else is in it survives.
  inset.bottom += shown ? kStripHeight : -kStripHeight;
  table->setContentInset(inset);
}

void ZQAllOnlineViewController::startMarquee() {
  if (!m_notice) return;
  // The run is computed from the text's real width, so the label must shrink or grow to its text
  // before the width is read.
  m_notice->sizeToFit();
  const double width = m_notice->frame().width();
  // Only the 18, half the strip's height, lasts and centres the text vertically; the horizontal
  // place is replaced by moveLeft below.
  m_notice->setCenter(QPointF(135, 18));
  QRectF frame = m_notice->frame();
  frame.moveLeft(kMarqueeStartX);
  m_notice->setFrame(frame);
  auto animation = ui::LayerAnimation::basic(QStringLiteral("position.x"));
  // position.x is the label's centre, hence the half width in both ends. A text 200 wide goes from
  // 250 to 0: its left edge moves from 150 to -100, and the run ends with its right edge at 100.
  animation->fromValue = kMarqueeStartX + width / 2;
  animation->toValue = kMarqueeEndRoom - width + width / 2;
  animation->timing = ui::LayerAnimation::Timing::Linear;
  animation->autoreverses = false;
  animation->repeatCount = kMarqueeRepeats;
  animation->duration = marqueeDuration(width);
  // Taking the old run off first makes every call start over from the beginning, which
  // continueBannerAnimation relies on.
  m_notice->layer().removeAnimation(kMarqueeKey);
  m_notice->layer().addAnimation(animation, kMarqueeKey);
}

// Called on each appearance of the screen and each activation of the app; without a visible strip
// it does nothing.
void ZQAllOnlineViewController::continueBannerAnimation() {
  if (m_notifyView && !m_notifyView->isHidden()) startMarquee();
}

// Serves both the close button and the timer, so it has to work when the strip is already gone.
void ZQAllOnlineViewController::hideNotifys() {
  if (m_notifyView) {
    m_notifyView->setHidden(true);
    m_notifyView->removeFromSuperview();
    m_notifyView->deleteLater();
    // Both pointers are cleared at once, although the views die later, so no marquee is started on
    // a strip that is on its way out.
    m_notifyView = nullptr;
    m_notice = nullptr;
    m_notifylist = QJsonArray();
    m_bannerAdLink.clear();
  }
  keepRecommendRowsClearOfTheStrip(false);
  // checkNoticeOnLoad reads this time under the same key, and the silence before the next notice
  // counts from it.
  ZQSettingManager::sharedSettingManager().setNotificationBannerCloseValidTime(Clock::current()->now(), kBannerCloseKey);
}

// The link is already limited to http and https by handleNoticeObject. Without a navigation
// controller the tap has no effect.
void ZQAllOnlineViewController::linkAddrTouch() {
  if (m_bannerAdLink.isEmpty()) return;
  if (ui::NavigationController* nav = navigationController())
    nav->pushViewController(ZQShell::shared().webScreen(converToWebViewUrl(m_bannerAdLink)), true);
}

}  // namespace zq
