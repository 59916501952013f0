/*
 * Hosts the full-screen player as pages side by side in a paging scroll view: comments, the main
 * page and, when there is text to show, a text page added later on the right. Two observers on the
 * play manager drive it: state changes lock or unlock paging and can close the page, and item
 * changes refresh the titles, the text and the blurred background. Image loads finish late, so
 * each carries a generation number and its address, and a result is dropped once either is out of
 * date. Most ways out hand a new screen to the shell first and then dismiss this page.
 */
#include "player/ui/ZQPlaySoloVC.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QVariantList>
#include <cmath>

#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "account/CheckAccountLogin.h"
#include "base/BlurCover.h"
#include "base/ImageBlur.h"
#include "base/ImageWebCache.h"
#include "base/ScrollViewLayout.h"
#include "base/ZQObjEnhance.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "mine/ui/ZQFeedbackVC.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBookDetail.h"
#include "models/ZQEntityType.h"
#include "models/ZQPlayAlbum.h"
#include "models/ZQPlayItem.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/image/ImageDownloader.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "player/ui/ZQPlayMoreView.h"
#include "player/ui/ZQPlayNaviBar.h"
#include "player/ui/ZQPlaySoloVM.h"
#include "player/ui/ZQPlayerArt.h"
#include "player/ui/ZQPlayerCommentVC.h"
#include "player/ui/ZQPlayerStyle.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "social/ui/share/ZQShareManager.h"
#include "tracking/ZQUserTrackManager.h"
#include "tracking/report/ZQStatisticsManager.h"
#include "widgets/ui/banners/ZQPageControlDotGuideV.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/segments/ZQScrollTitle.h"

// The manual track marks, for the debug console (off unless QT_LOGGING_RULES asks for
// "zq.player.track.debug=true").
Q_LOGGING_CATEGORY(lcPlaySoloTrack, "zq.player.track", QtInfoMsg)

namespace zq {

namespace {
constexpr quint64 kErrorState = 3;
constexpr quint64 kLoadingState = 6;
constexpr qint64 kSoloShownEvent = 9;
constexpr double kCoverBlurRadius = 30;
// The addresses of these two constants serve as keys, not their values. Both hold 0, but distinct
// objects have distinct addresses, so the two run-once tasks do not block each other.
const char kOpenOnMainPageKey = 0;
const char kLoadCommentsKey = 0;
// Indexed by page number in sendTrackMark, so a further page needs its own entry here before the
// bound there is raised.
const char* const kPageMarks[] = {"b2", "b1", "b3"};

// Clears the shell's pointer only while it still names this page; if another player page has been
// registered since, that one stays.
void forgetMe(ZQPlaySoloVC* page) {
  ZQShell& shell = ZQShell::shared();
  if (shell.displayedSoloPlayVC() == page) shell.setDisplayedSoloPlayVC(nullptr);
}

QString dotGuideKey() { return QString::fromLatin1(kPlayerViewContollerDotGuideDisplay); }
}  // namespace

ZQPlaySoloVC::ZQPlaySoloVC(QObject* parent) : ZQBaseVC(parent), m_viewModel(std::make_unique<ZQPlaySoloVM>()) {
  registerPlayerArt();
}

ZQPlaySoloVC::~ZQPlaySoloVC() {
  m_stateObservation.cancel();
  m_subEntityObservation.cancel();
  // Covers a page destroyed without going through its own dismissal, which would otherwise leave
  // the shell with a dangling pointer.
  forgetMe(this);
}

ZQAudioPlayManager& ZQPlaySoloVC::manager() const { return screensPlayManager(); }

ui::Image ZQPlaySoloVC::defaultBackgroundImage() {
  return ui::ImageStore::named(QStringLiteral("player_default_background"));
}

// Before the page control exists the main page is reported, the one the screen opens on.
qint64 ZQPlaySoloVC::subViewType() const { return m_pageControl ? m_pageControl->currentPage() : MainPage; }

// ---- life cycle ----

void ZQPlaySoloVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  // The views must exist before the observers below are set, because the state handler uses the
  // navigation bar without a null check.
  createUI();
  QPointer<ZQPlaySoloVC> self(this);
  m_stateObservation = manager().apm_state().observe(this, [self](const quint64& state, const quint64&) {
    if (self) self->onStateChanged(state);
  });
  m_subEntityObservation = manager().apm_subEntityId().observe(this, [self](const qint64& id, const qint64&) {
    if (self) self->onSubEntityChanged(id);
  });
  sendTrackMark(MainPage);
  // The mark for the opening was just sent, so this flag makes the first viewDidAppear skip its
  // own. Later appearances send the mark of the page then showing.
  m_isNewCreatePage = true;
}

void ZQPlaySoloVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  if (m_mainUI) m_mainUI->viewWillAppear(animated);
  refreshUI();
  // The guide appears on each visit while the stored key is absent. The key is written once the
  // user reaches the text page with the guide showing.
  if (m_viewModel->isRelatived() && !UserDefaults::standard().contains(dotGuideKey()) && m_dotGuideV) {
    m_dotGuideV->setHidden(false);
    m_dotGuideV->beginGuideAnimation();
  }
  ZQStatisticsManager::shareManager().statisticsWithType(kSoloShownEvent);
}

void ZQPlaySoloVC::viewDidLayoutSubviews() {
  ZQBaseVC::viewDidLayoutSubviews();
  layoutChrome();
  QPointer<ZQPlaySoloVC> self(this);
  // The jump to the main page needs the scroll view's width, which layoutChrome has just set. It
  // runs once, as repeating it on a later layout would pull the user back from another page.
  objEnhance_ExecuteOnce(
      this,
      [self] {
        if (self) self->showSubviewWithType(MainPage, false);
      },
      &kOpenOnMainPageKey);
}

void ZQPlaySoloVC::viewDidAppear(bool animated) {
  ZQBaseVC::viewDidAppear(animated);
  if (m_naviBar) m_naviBar->subTitleLabel()->startAnimation();
  if (!m_isNewCreatePage) sendTrackMark(subViewType());
  m_isNewCreatePage = false;
}

void ZQPlaySoloVC::viewWillDisappear(bool animated) {
  ZQBaseVC::viewWillDisappear(animated);
  if (m_mainUI) m_mainUI->viewDidDisappear(animated);
}

void ZQPlaySoloVC::viewDidDisappear(bool animated) {
  ZQBaseVC::viewDidDisappear(animated);
  if (m_naviBar) m_naviBar->subTitleLabel()->stopAnimation();
}

// ---- views ----

void ZQPlaySoloVC::createUI() {
  ui::View* root = view();
  // Views added later lie on top, so the background has to be added first.
  m_blurredBackground = new ui::ImageView;
  m_blurredBackground->setContentMode(ui::ContentMode::ScaleAspectFill);
  m_blurredBackground->setClipsToBounds(true);
  root->addSubview(m_blurredBackground);

  m_naviBar = new ZQPlayNaviBar;
  root->addSubview(m_naviBar);
  QPointer<ZQPlaySoloVC> self(this);
  m_naviBar->backButton()->addTarget(this, ui::TouchUpInside, [self](ui::Control* sender) {
    if (self) self->onClickedSlideDownButton(qobject_cast<ui::Button*>(sender));
  });
  m_naviBar->more()->addTarget(this, ui::TouchUpInside, [self](ui::Control* sender) {
    if (self) self->onClickedMoreButton(qobject_cast<ui::Button*>(sender));
  });
  m_naviBar->share()->addTarget(this, ui::TouchUpInside, [self](ui::Control* sender) {
    if (self) self->onClickedShareButton(qobject_cast<ui::Button*>(sender));
  });

  m_pageControl = new ui::PageControl;
  m_pageControl->setNumberOfPages(2);
  m_pageControl->setCurrentPage(MainPage);
  root->addSubview(m_pageControl);

  m_dotGuideV = new ZQPageControlDotGuideV(QRectF());
  m_dotGuideV->layer().setCornerRadius(kDotSide / 2);
  m_dotGuideV->setHidden(true);
  root->addSubview(m_dotGuideV);

  m_scrollView = new ui::ScrollView;
  m_scrollView->setDelaysContentTouches(false);
  m_scrollView->panGestureRecognizer()->setDelaysTouchesBegan(false);
  m_scrollView->setDelegate(this, this);
  m_scrollView->setPagingEnabled(true);
  m_scrollView->setShowsHorizontalScrollIndicator(false);
  root->addSubview(m_scrollView);
  // Gives the scroll view its frame before the pages are placed in it, without waiting for the
  // first layout pass.
  layoutChrome();

  m_commentVC = new ZQPlayerCommentVC;
  m_mainUI = new ZQPlayMainVC;
  m_mainUI->setDelegate(this);
  addChildViewController(m_commentVC);
  addChildViewController(m_mainUI);
  // This order fixes the page numbers: comments at offset 0, the main page one width to the right.
  // The scrolling code relies on it.
  zq_displaySubviewsHorizontal(m_scrollView, {m_commentVC->view(), m_mainUI->view()});
  m_mainUI->didMoveToParentViewController(this);
  m_commentVC->didMoveToParentViewController(this);

  zq_moreView(this)->setDelegate(this, this);
  zq_createPopupMoreView(this);

  initCover();
}

void ZQPlaySoloVC::layoutChrome() {
  // The scroll view is the last of the parts placed here to be created, so its presence means the
  // others were made too. The guide is checked separately because it can be removed later.
  if (!m_scrollView) return;
  const QRectF b = view()->bounds();
  m_blurredBackground->setFrame(b);
  m_naviBar->setFrame(QRectF(0, kNaviBarTop, b.width(), kNaviBarHeight));
  const double controlTop = m_naviBar->frame().bottom() + kPageControlGap;
  m_pageControl->setFrame(
      QRectF((b.width() - kPageControlWidth) / 2, controlTop, kPageControlWidth, kPageControlHeight));
  const double dotCentre = b.width() / 2 + kDotCentreShift;
  if (m_dotGuideV) m_dotGuideV->setFrame(QRectF(dotCentre - kDotSide / 2, controlTop, kDotSide, kDotSide));
  const double top = m_pageControl->frame().bottom();
  // The pages take what is left below the page control; the lower limit of 0 prevents a negative
  // height in a very short view.
  m_scrollView->setFrame(QRectF(0, top, b.width(), std::max(0.0, b.height() - top)));
}

// Locks more than swiping: the share and more buttons follow the same switch, since they also need
// loaded details.
void ZQPlaySoloVC::setPagingEnabled(bool on) {
  if (m_scrollView) m_scrollView->setScrollEnabled(on);
  if (!m_naviBar) return;
  if (m_naviBar->share()->isEnabled() != on) m_naviBar->share()->setEnabled(on);
  if (m_naviBar->more()->isEnabled() != on) m_naviBar->more()->setEnabled(on);
}

void ZQPlaySoloVC::showSubviewWithType(qint64 type, bool animate) {
  if (type >= 0 && type < m_pageControl->numberOfPages()) m_pageControl->setCurrentPage(int(type));
  // The offset is page number times width: page 1 in a 375 wide view scrolls to x = 375. With a
  // width of 0 every page would land at 0.
  m_scrollView->setContentOffset(QPointF(type * m_scrollView->bounds().width(), 0), animate);
}

void ZQPlaySoloVC::refreshUI() {
  if (!m_viewModel->detailDataAvailable()) {
    setPagingEnabled(false);
    return;
  }
  setPagingEnabled(true);
  // Comes before any text is loaded, because this call may create the text page that
  // loadTextForCurrentItem needs.
  checkWhetherAddTextVC();
  m_naviBar->setupTitle(m_viewModel->title());
  m_naviBar->setupSubtitle(m_viewModel->subTitle());
}

// Adds the text page if the view model has related text or at least one item in the play list has
// lyric type 1. Once added it stays, even if a later list has no text.
void ZQPlaySoloVC::checkWhetherAddTextVC() {
  bool wanted = m_viewModel->isRelatived();
  if (!wanted) {
    for (const auto& item : manager().apm_playList()) {
      if (item && item->lyricType() == 1) {
        wanted = true;
        break;
      }
    }
  }
  if (!wanted || m_textVC) return;
  m_textVC = new ZQPlayTextVC;
  m_textVC->setTextVCDelegate(this, this);
  addChildViewController(m_textVC);
  zq_addHorizontalSubView(m_scrollView, m_textVC->view());
  m_textVC->didMoveToParentViewController(this);
  // The page was appended on the right, so the existing pages keep their numbers and offsets; the
  // control goes from 2 to 3 dots.
  m_pageControl->setNumberOfPages(3);
}

// ---- the play manager ----

void ZQPlaySoloVC::onStateChanged(quint64 state) {
  if (state == kLoadingState) {
    setPagingEnabled(false);
    return;
  }
  // An error closes the page only when there are no details to show. With details present it falls
  // through, and paging is unlocked again as for other states.
  if (state == kErrorState && !m_viewModel->detailDataAvailable()) {
    setPagingEnabled(false);
    dismissSoloPlayerVCSelf();
    return;
  }
  setPagingEnabled(true);
  m_naviBar->setupTitle(m_viewModel->title());
  m_naviBar->setupSubtitle(m_viewModel->subTitle());
}

void ZQPlaySoloVC::onSubEntityChanged(qint64 id) {
  // An id of 0 names no item, so the titles, text and cover shown so far are kept.
  if (id == 0) return;
  refreshUI();
  // Related text is left as it is on an item change; only the item's own text is reloaded, and
  // only while its page is showing.
  if (subViewType() == TextPage && !m_viewModel->isRelatived()) loadTextForCurrentItem(false);
  const auto item = manager().apm_curPlayItem();
  updateCoverWithUrl(item ? item->validCoverUrl() : QString());
}

void ZQPlaySoloVC::loadTextForCurrentItem(bool relatedTextToo) {
  if (!m_textVC) return;
  const auto item = manager().apm_curPlayItem();
  // Without a current item the section id is 0 and the last line asks for text type 0. An item
  // with id 42 and a nonzero haslyric gives type 1 and section 42.
  const qint64 sectionId = item ? item->pId : 0;
  if (relatedTextToo && m_viewModel->isRelatived()) {
    m_textVC->loadTextWithTextType(2, m_viewModel->refId(), sectionId);
    return;
  }
  m_textVC->loadTextWithTextType(item && item->haslyric != 0 ? 1 : 0, sectionId);
}

// ---- the background ----

void ZQPlaySoloVC::initCover() {
  const auto item = manager().apm_curPlayItem();
  m_coverUrlStr = item ? item->validCoverUrl() : QString();
  const bool cached = !m_coverUrlStr.isEmpty() && ImageDownloader::shared().isCached(QUrl(m_coverUrlStr));
  // Shown at once, so the background is never empty while the cover is fetched and blurred, and it
  // remains if there is no address or the load fails.
  m_blurredBackground->setImage(defaultBackgroundImage());
  if (m_coverUrlStr.isEmpty()) return;
  const quint64 generation = beginCoverLoad();
  const QString url = m_coverUrlStr;
  QPointer<ZQPlaySoloVC> self(this);
  if (cached) {
    zq_setNotAutoSetImageWithURL(
        m_blurredBackground, url, ui::Image(),
        [self, generation, url](const ui::Image& image, const std::optional<NetError>&, ImageCacheType, const QUrl&) {
          if (!self || image.isNull() || !self->coverStillWanted(generation, url)) return;
          // Blurring is slow, so it runs on a background queue; the view itself is touched only
          // after the return to the main queue.
          dispatchBackground(QueuePriority::High, [self, generation, url, image] {
            const ui::Image blurred =
                applyBlurWithRadius(image, kCoverBlurRadius, style::player::kCoverTint, kDefaultSaturationDeltaFactor);
            dispatchMain([self, generation, url, blurred] {
              // Checked again because the page may have gone or the cover changed while the blur
              // was running.
              if (!self || !self->coverStillWanted(generation, url) || blurred.isNull()) return;
              self->m_blurredBackground->setImage(blurred);
            });
          });
        });
    return;
  }
  zq_setNotAutoSetImageWithURL(
      m_blurredBackground, url, defaultBackgroundImage(),
      [self, generation, url](const ui::Image& image, const std::optional<NetError>&, ImageCacheType, const QUrl&) {
        if (!self || image.isNull() || !self->coverStillWanted(generation, url)) return;
        // The check is handed over as a function so that it can be asked again at a later moment
        // than this callback.
        player_setBlurImageWithTransition(self->m_blurredBackground, image, [self, generation, url] {
          return self && self->coverStillWanted(generation, url);
        });
      });
}

void ZQPlaySoloVC::updateCoverWithUrl(const QString& url) {
  // Neighbouring items often share one cover; the same address then causes no reload and no
  // flicker.
  if (url == m_coverUrlStr) return;
  if (url.isEmpty()) {
    // The default picture, and no address: a later change back to the earlier address
    // loads it again.
    beginCoverLoad();
    m_coverUrlStr.clear();
    m_blurredBackground->setImage(defaultBackgroundImage());
    return;
  }
  // The address is stored before the request starts, as the callback compares its own address with
  // the wanted one.
  m_coverUrlStr = url;
  const quint64 generation = beginCoverLoad();
  QPointer<ZQPlaySoloVC> self(this);
  zq_setNotAutoSetImageWithURL(
      m_blurredBackground, url, defaultBackgroundImage(),
      [self, generation, url](const ui::Image& image, const std::optional<NetError>&, ImageCacheType, const QUrl&) {
        if (!self || !self->coverStillWanted(generation, url)) return;
        // A failed load falls back to the default picture, but only after the check above, so that
        // a late failure cannot wipe out a newer cover.
        if (image.isNull()) {
          self->m_blurredBackground->setImage(defaultBackgroundImage());
          return;
        }
        player_setBlurImageWithTransition(self->m_blurredBackground, image, [self, generation, url] {
          return self && self->coverStillWanted(generation, url);
        });
      });
}

// ---- actions ----

void ZQPlaySoloVC::onClickedSlideDownButton(ui::Button*) { dismissSoloPlayerVCSelf(); }

void ZQPlaySoloVC::onClickedMoreButton(ui::Button*) {
  // The panel's detail button depends on the kind of entity playing, so it is set up anew before
  // each showing.
  zq_moreView(this)->setupDetailButtonWithEntityType(manager().apm_entityType());
  zq_showMoreView(this);
}

void ZQPlaySoloVC::didTapCover(ZQPlayMainVC*) { onClickedMoreButton(nullptr); }

void ZQPlaySoloVC::onClickedShareButton(ui::Button* button) {
  ZQShareManager& share = ZQShareManager::defaultShareManeger();
  // On a tablet the share panel is anchored to the tapped button, or to the bar's share button
  // when none is passed; elsewhere the whole view serves.
  share.setPopFromView(Device::profile().isTablet() ? static_cast<ui::View*>(button ? button : m_naviBar->share())
                                                    : view());
  share.shareSoloPlayerWithInfo(manager().apm_entity(), manager().apm_subEntity(), manager().apm_entityType());
}

void ZQPlaySoloVC::didClickedButtonInMoreView(ZQPlayMoreView*, ui::Button* button) {
  const int tag = button ? button->tag() : 0;
  switch (tag) {
    case ZQPlayMoreView::PlayModeTag: {
      ZQAudioPlayManager& m = manager();
      // Switches between two modes: 1 becomes 0, and any other mode becomes 1. The tip then reads
      // the mode back from the manager.
      m.setApm_playMode(m.apm_playMode() != 1 ? 1 : 0);
      ZQTranslucenceView::showTipsWithTitle(m.apm_playMode() == 1 ? QStringLiteral("已切换为单集循环模式")
                                                                  : QStringLiteral("已切换为顺序播放模式"));
      break;
    }
    case ZQPlayMoreView::AnnouncerTag: pushToAnnouncerViewController(); break;
    case ZQPlayMoreView::CorrectWrongTag: pushToCorrectContentViewController(); break;
    case ZQPlayMoreView::DetailTag: pushToDetailVC(); break;
    // The volume buttons return instead of breaking, which keeps the panel open for repeated taps;
    // the other choices reach the dismissal below.
    case ZQPlayMoreView::VolumeUpTag: zq_addOrMinsSystemVolume(this, kVolumeStep); return;
    case ZQPlayMoreView::VolumeDownTag: zq_addOrMinsSystemVolume(this, -kVolumeStep); return;
    default: break;
  }
  zq_dismissMoreView(this);
}

void ZQPlaySoloVC::scrollViewDidEndDecelerating(ui::ScrollView* scrollView) {
  const double width = scrollView->bounds().width();
  // The page is the offset divided by the width: 750 / 375 gives 2. Narrowing to float first
  // rounds a quotient such as 1.9999999999 up to 2, which floor would otherwise cut to 1. A width
  // of 0 gives page 0 without dividing.
  const qint64 page = width > 0 ? qint64(std::floor(float(scrollView->contentOffset().x() / width))) : 0;
  m_pageControl->setCurrentPage(int(page));
  if (page == CommentsPage) {
    QPointer<ZQPlaySoloVC> self(this);
    // Comments are fetched on the first visit to their page, not when the player opens, and for
    // the entity playing at that moment.
    objEnhance_ExecuteOnce(
        this,
        [self] {
          if (!self) return;
          self->m_commentVC->setPara({{QStringLiteral("entityId"), self->manager().apm_entityId()},
                                      {QStringLiteral("entityType"), self->manager().apm_entityType()}});
          self->m_commentVC->loadCommentsData();
        },
        &kLoadCommentsKey);
  } else if (page == TextPage) {
    if (m_dotGuideV && !m_dotGuideV->isHidden()) {
      m_dotGuideV->removeFromSuperview();
      m_dotGuideV->deleteLater();
      // Clearing the pointer makes layoutChrome and viewWillAppear skip the guide from now on; the
      // stored key keeps it hidden on player pages created later.
      m_dotGuideV = nullptr;
      UserDefaults::standard().setBool(true, dotGuideKey());
      UserDefaults::standard().synchronize();
    }
    // Passing true lets related text take precedence here over the item's own text.
    loadTextForCurrentItem(true);
  }
  sendTrackMark(page);
}

void ZQPlaySoloVC::sendTrackMark(qint64 page) {
  // Keeps the index inside the table of marks; a page number outside it sends nothing.
  if (page < 0 || page > TextPage) return;
  const QString mark = QString::fromLatin1(kPageMarks[page]);
  const QVariantList params{manager().apm_entityId()};
  ZQUserTrackManager::updateUserTrackWithViewMark(mark, params);
  qCDebug(lcPlaySoloTrack).noquote() << QStringLiteral("manual track mark:%1, param: %2")
                            .arg(mark, QString::number(manager().apm_entityId()));
}

// ---- leaving ----

void ZQPlaySoloVC::pushToAnnouncerViewController() {
  const auto album = manager().apm_curPlayAlbum();
  // Without an album or an artist there is nowhere to go, so the player stays open.
  if (!album || album->artistIds.isEmpty()) return;
  auto announcer = std::make_shared<ZQAnnouncer>();
  announcer->aId = album->artistIds.first();
  auto* centre = new ZQPersonalCenterVC(1);
  centre->setCurAnnouncer(announcer);
  // The shell's answer decides ownership: on false it did not take the screen, which must then be
  // deleted here. The player is dismissed in both cases.
  if (!ZQShell::shared().dismissSoloPlayerVCAndPushVC(centre)) delete centre;
  dismissSoloPlayerVCSelf();
}

void ZQPlaySoloVC::pushToDetailVC() {
  ZQAudioPlayManager& m = manager();
  ui::ViewController* screen = nullptr;
  if (m.apm_entityType() == ZQPlayerEntityBook) {
    auto detail = std::make_shared<ZQBookDetail>();
    detail->bId = m.apm_entityId();
    screen = new ZQBBookDetailVC(detail, m.apm_listType(), nullptr);
  } else if (m.apm_entityType() == ZQPlayerEntityProgramme) {
    auto programme = std::make_shared<ZQProgramme>();
    programme->pId = m.apm_entityId();
    screen = new ZQLProgrammeDetailVC(programme);
  }
  // An entity that is neither a book nor a programme has no detail screen; the player is then just
  // dismissed.
  if (screen) {
    if (!ZQShell::shared().dismissSoloPlayerVCAndPushVC(screen)) delete screen;
  }
  dismissSoloPlayerVCSelf();
}

// Both arguments are ignored: the reader is opened with the reference id held by the view model.
void ZQPlaySoloVC::pushVC(ui::ViewController*, quint64) {
  ZQShell::shared().dismissSoloPlayerVCAndPushToReaderWithBookId(m_viewModel->refId());
  dismissSoloPlayerVCSelf();
}

void ZQPlaySoloVC::pushToCorrectContentViewController() {
  QPointer<ZQPlaySoloVC> self(this);
  checkloginWithVC(navigationController(), [self](bool loggedIn) {
    // Login may finish much later, so the page, the result and the navigation controller are all
    // checked again before anything is built.
    if (!self || !loggedIn || !self->navigationController()) return;
    auto* form = new ZQFeedbackVC;
    const qint64 type = self->manager().apm_entityType();
    if (type == ZQPlayerEntityBook) {
      form->setTitle(QStringLiteral("书籍纠错"));
      form->setType(1);
    } else if (type == ZQPlayerEntityProgramme) {
      form->setTitle(QStringLiteral("节目纠错"));
      form->setType(2);
    } else {
      // Other kinds of entity get a general title, and the form keeps its default type.
      form->setTitle(QStringLiteral("谢谢反馈"));
    }
    form->setData(self->manager().apm_entity());
    // Pushed on this page's own navigation controller, so unlike the other targets the player
    // stays underneath and is not dismissed.
    self->navigationController()->pushViewController(form, true);
  });
}

void ZQPlaySoloVC::dismissSoloPlayerVCSelf() {
  QPointer<ZQPlaySoloVC> self(this);
  // The shell forgets the page only when the dismissal has finished. If the page is destroyed
  // before that, its destructor has already done this.
  dismissViewController(true, [self] {
    if (self) forgetMe(self);
  });
}

}  // namespace zq
