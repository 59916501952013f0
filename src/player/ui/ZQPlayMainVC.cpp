/*
 * Builds the player page's views and keeps them in step with the play manager. Changes flow in by
 * two routes: observers of the play state and of the current sub-entity redraw buttons, cover and
 * times, and a repeating timer redraws the progress. Touches flow out through the bar's delegate
 * calls: play and seek pass the purchase check and then the network question, while next and
 * previous meet just the network question. A refused chapter is turned by its payment fields into
 * one prompt. The views exist once createUI has run, so viewDidLoad calls it before the update
 * methods, and answers that may come late hold the page by QPointer.
 */
#include "player/ui/ZQPlayMainVC.h"

#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayBuyer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "account/CheckAccountLogin.h"
#include "base/DeviceAddition.h"
#include "base/ImageWebCache.h"
#include "base/ViewLayout.h"
#include "base/ZQObjEnhance.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQCollectFlow.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQBookDetail.h"
#include "models/ZQEntityType.h"
#include "models/ZQPayType.h"
#include "models/ZQPlayItem.h"
#include "models/ZQProgramme.h"
#include "models/ZQSection.h"
#include "models/ZQServerCode.h"
#include "pay/ui/ZQBecomeVipTipVC.h"
#include "pay/ui/ZQPurchaseViewController.h"
#include "pay/ui/ZQQuickVipPayVC.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Timer.h"
#include "platform/image/ImageDownloader.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "player/ui/ZQPlayControlBar.h"
#include "player/ui/ZQPlayMainVM.h"
#include "player/ui/ZQPlayRotateCover.h"
#include "player/ui/ZQPlaySoloVC.h"
#include "player/ui/ZQPlayerArt.h"
#include "player/ui/ZQPlayerStyle.h"
#include "player/ui/ZQSleepModeSettingVC.h"
#include "player/ui/ZQSlider.h"
#include "screen/ui/CheckNetwork.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/controls/ZQAlignHorizontalButton.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <cmath>
#include <utility>

namespace zq {

namespace {

constexpr qint64 kMemberFeeType = 3;

constexpr double kRowHeight = 50;
constexpr double kRowButtonWidth = 40;
constexpr double kRowButtonInnerSpace = 8;
constexpr double kRowButtonKerning = 1.5;
constexpr double kRowButtonFont = style::kTinyFontSize;

// Cover side S, cover top T, bar height H and row offset O by screen class.
struct PageMeasures {
  // rowOffset is added to the bar's top edge to place the row's bottom edge: -15 leaves a gap of
  // 15 above the bar, 0 lets the two touch.
  double coverSide, coverTop, barHeight, rowOffset;
};

PageMeasures pageMeasures() {
  switch (currentResolution()) {
    case ZQDeviceResolution960:
      return {190, 13, 100, 0};
    case ZQDeviceResolution1136:
      return {210, 30, 130, -15};
    case ZQDeviceResolutionLarger:
      return {280, 60, 145, -15};
    case ZQDeviceResolutionPad:
    case ZQDeviceResolutionPadRetina:
      return {243, 280, 145, -15};
    default:
      return {243, 42, 145, -15};
  }
}

ui::Image playMainVCNamed(const char* name) { return ui::ImageStore::named(QString::fromLatin1(name)); }

// Sets a look for both the normal and the disabled state, so callers switch a button with
// setEnabled alone. The button comes back without a superview or size: createUI adds it to the row
// and constrains it.
ZQAlignHorizontalButton* rowButton(const QString& title, const char* normal, const char* disabled) {
  auto* button = ZQAlignHorizontalButton::buttonWithType(ui::Button::Type::Custom);
  button->setInnerSpace(kRowButtonInnerSpace);
  button->setKerning(kRowButtonKerning);
  button->titleLabel()->setFont(ui::TextMetrics::shared().font(kRowButtonFont));
  button->setTitleColor(style::kTextFaintGrey, ui::StateNormal);
  button->setTitleColor(style::player::kDisabledTime, ui::StateDisabled);
  button->setTitle(title, ui::StateNormal);
  button->setImage(playMainVCNamed(normal), ui::StateNormal);
  button->setImage(playMainVCNamed(disabled), ui::StateDisabled);
  button->setTranslatesAutoresizingMaskIntoConstraints(false);
  return button;
}

// Just the address of this constant is used, as the key of the run-once call in onStateChanged.
// Its value plays no part.
const char kRewardRefreshKey = 0;

}  // namespace

// Collects two independent sets of flags, one from the state and one from the place in the list,
// and joins them. Paused with duration 0 on the first track gives Slider (0x80) and Prev (0x4), so
// 0x84. A current-page load returns early, since every flag is already set.
unsigned playMainDisabledOptions(quint64 state, double duration, qint64 position) {
  if (state == APM_StateLoadCurrPage) return ZQPlayMainButtonAll;
  // Written as a negated comparison because NaN > 0 is false: NaN counts as nothing to seek, which
  // a test for duration <= 0 would miss.
  const bool nothingToSeek = !(duration > 0);
  unsigned disabled = 0;
  switch (state) {
    case APM_StatePause:
    case APM_StateError:
      if (nothingToSeek) disabled |= ZQPlayMainButtonSlider;
      break;
    case APM_StateLoading:
      disabled |= ZQPlayMainButtonSlider;
      break;
    case APM_StateLoadNextPage:
      disabled |= ZQPlayMainButtonNext | ZQPlayMainButtonSlider;
      break;
    case APM_StateLoadPrevPage:
      disabled |= ZQPlayMainButtonPrev | ZQPlayMainButtonSlider;
      break;
    // A finished track blocks Next wherever it stands in the list; Prev still depends on the
    // position below.
    case APM_StateFinishPlay:
      disabled |= ZQPlayMainButtonNext;
      break;
    default:
      break;
  }
  switch (position) {
    case 0:
      disabled |= ZQPlayMainButtonPrev;
      break;
    case 2:
      disabled |= ZQPlayMainButtonNext;
      break;
    case 3:
      disabled |= ZQPlayMainButtonPrev | ZQPlayMainButtonNext;
      break;
    // Position 1, a middle track, lands here and keeps both neighbours reachable, as does a value
    // outside 0 to 3.
    default:
      break;
  }
  return disabled;
}

// Unchanged makes updatePlayStateRelateUI leave spinner and cover alone, so a finished track keeps
// the look of the state before it.
ZQPlayMainLoadingLook playMainLoadingLook(quint64 state) {
  switch (state) {
    case APM_StatePause:
    case APM_StateError:
      return ZQPlayMainLoadingLook::Stopped;
    case APM_StatePlay:
      return ZQPlayMainLoadingLook::Playing;
    case APM_StateLoading:
    case APM_StateLoadNextPage:
    case APM_StateLoadPrevPage:
    case APM_StateLoadCurrPage:
      return ZQPlayMainLoadingLook::Loading;
    default:
      return ZQPlayMainLoadingLook::Unchanged;
  }
}

// The strategy is read as bits, and the order of the tests settles overlaps. With strategy 3 a
// non-member gets BecomeVip, because bit 2 is tested before bit 1, while a member gets None. With
// strategy 6 a non-member gets BecomeVip and a member falls through to bit 4, QuickVipTrial. A
// chapter that is not free and has strategy 0 asks for Purchase from members too.
ZQPlayMainPrompt playMainPromptFor(bool hasBuy, qint64 payType, qint64 strategy, bool member) {
  if (hasBuy) return ZQPlayMainPrompt::None;
  if (payType != ZQPayTypeFree && strategy == 0) return ZQPlayMainPrompt::Purchase;
  if (!member) {
    if (strategy & 2) return ZQPlayMainPrompt::BecomeVip;
    if (strategy & 1) return ZQPlayMainPrompt::Purchase;
  }
  if (strategy & 4) return ZQPlayMainPrompt::QuickVipTrial;
  if (strategy & 8) return ZQPlayMainPrompt::QuickVipChapter;
  return ZQPlayMainPrompt::None;
}

ZQPlayMainVC::ZQPlayMainVC(QObject* parent) : ZQBaseVC(parent), m_viewModel(std::make_unique<ZQPlayMainVM>()) {}

// Defined here because the header only forward-declares ZQPlayMainVM, and unique_ptr needs the
// complete type to delete it. The observations are cancelled by hand since a QPointer to the page
// stays non-null until the QObject base is destroyed, so it would not stop a callback during this
// destructor.
ZQPlayMainVC::~ZQPlayMainVC() {
  m_stateObservation.cancel();
  m_trackObservation.cancel();
  stopUpdatePlayProgressTimer();
}

ZQAudioPlayManager& ZQPlayMainVC::manager() const { return screensPlayManager(); }

// Never returns null: a page without a parent hosts its own prompts. onChooseTrackButtonClicked
// relies on this by comparing the result with the page itself.
ui::ViewController* ZQPlayMainVC::hostScreen() {
  if (ui::ViewController* parent = parentViewController()) return parent;
  return this;
}

// ---- life cycle ----

void ZQPlayMainVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  view()->setBackgroundColor(style::kClear);
  // Must come before the four updates below, which use the widgets without null checks. Those
  // updates draw the manager's present values once, so a page opened in the middle of a track does
  // not wait for the next change.
  createUI();
  updatePlayItemRelateUI();
  updateRewardButton();
  updatePlayStateRelateUI();
  updatePlayProcess();

  QPointer<ZQPlayMainVC> self(this);
  ZQAudioPlayManager& player = manager();
  // The observation is kept in a member so that the destructor can cancel it.
  m_stateObservation = player.apm_state().observe(this, [self](const quint64& state, const quint64&) {
    if (self) self->onStateChanged(state);
  });
  m_trackObservation = player.apm_subEntityId().observe(this, [self](const qint64&, const qint64&) {
    if (self) self->onSubEntityChanged();
  });

  // Set before the request below, whose failure handler uses it. viewWillDisappear empties it, so
  // a failure that arrives while the page is hidden raises no alert.
  m_offLineTipsBlock = [self] {
    if (self) self->showOfflineAlert();
  };
  m_viewModel->updateBookOrProgrammeDetailIfNeedsSuccess(
      [self](bool updated) {
        // A success without an update changes nothing here, as the button was already set from the
        // same detail above.
        if (self && updated) self->updateRewardButton();
      },
      [self](const ZQErrorPtr& error) {
        if (!self) return;
        // A failed request still redraws the button from whatever detail is held. Only the
        // off-shelf code goes on to the alert.
        self->updateRewardButton();
        if (error && error->errorCode() == ZQErrorCodeOffShelf && self->m_offLineTipsBlock) self->m_offLineTipsBlock();
      });
}

void ZQPlayMainVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  startUpdatePlayProgressTimer();
  // Redrawn at each appearance because the sleep setting may have changed while another screen was
  // in front.
  setupSleepButton();
  if (AudioPlaySleep* sleeper = manager().sleeper()) sleeper->setUiDelegate(this);
  // On the first appearance viewDidLoad has already filled this; later ones restore what
  // viewWillDisappear emptied.
  if (!m_offLineTipsBlock) {
    QPointer<ZQPlayMainVC> self(this);
    m_offLineTipsBlock = [self] {
      if (self) self->showOfflineAlert();
    };
  }
}

// Undoes the timer and the alert block that viewWillAppear sets up, so a hidden page neither polls
// nor shows the offline alert. The observers stay, so state and track changes still reach the
// views.
void ZQPlayMainVC::viewWillDisappear(bool animated) {
  ZQBaseVC::viewWillDisappear(animated);
  stopUpdatePlayProgressTimer();
  m_offLineTipsBlock = nullptr;
}

// The build order follows the constraints: the row's bottom hangs on the bar's top, so the bar is
// created and added to the page before the row.
void ZQPlayMainVC::createUI() {
  registerPlayerArt();
  using ui::LayoutConstraint;
  const PageMeasures m = pageMeasures();
  ui::View* root = view();

  // An empty frame is enough, since the constraints below give size and place. Turning off the
  // autoresizing translation keeps that empty frame from becoming constraints that would conflict
  // with them.
  m_rotateCover = new ZQPlayRotateCover(QRectF());
  m_rotateCover->setTranslatesAutoresizingMaskIntoConstraints(false);
  root->addSubview(m_rotateCover);
  LayoutConstraint::activate({m_rotateCover->widthAnchor().constraintEqualToConstant(m.coverSide),
                              m_rotateCover->heightAnchor().constraintEqualToConstant(m.coverSide),
                              m_rotateCover->topAnchor().constraintEqualTo(root->topAnchor(), m.coverTop),
                              m_rotateCover->centerXAnchor().constraintEqualTo(root->centerXAnchor())});
  m_rotateCover->resetRotateAniamtion();
  QPointer<ZQPlayMainVC> self(this);
  auto* tap = new ui::TapGestureRecognizer;
  tap->addTarget([self](ui::GestureRecognizer*) {
    if (self) self->onTapGestureEvent();
  });
  m_rotateCover->addGestureRecognizer(tap);

  m_playControlBar = new ZQPlayControlBar(QRectF());
  m_playControlBar->setDelegate(this, this);
  m_playControlBar->setTranslatesAutoresizingMaskIntoConstraints(false);
  root->addSubview(m_playControlBar);
  LayoutConstraint::activate({m_playControlBar->leftAnchor().constraintEqualTo(root->leftAnchor()),
                              m_playControlBar->rightAnchor().constraintEqualTo(root->rightAnchor()),
                              m_playControlBar->bottomAnchor().constraintEqualTo(root->bottomAnchor()),
                              m_playControlBar->heightAnchor().constraintEqualToConstant(m.barHeight)});

  m_buttonRow = new ui::View;
  m_buttonRow->setTranslatesAutoresizingMaskIntoConstraints(false);
  root->addSubview(m_buttonRow);
  LayoutConstraint::activate({m_buttonRow->leftAnchor().constraintEqualTo(root->leftAnchor()),
                              m_buttonRow->widthAnchor().constraintEqualTo(root->widthAnchor()),
                              m_buttonRow->heightAnchor().constraintEqualToConstant(kRowHeight),
                              m_buttonRow->bottomAnchor().constraintEqualTo(m_playControlBar->topAnchor(), m.rowOffset)});

  m_rewardButton = rowButton(QStringLiteral("打赏"), "icon_reward_player", "icon_reward_lose_player");
  m_likeButton = rowButton(QStringLiteral("收藏"), "player_collect", "icon_collect_player_disable");
  m_sleepTimeButton = rowButton(QStringLiteral("定时"), "player_clocking", "player_clocking_disable");
  m_chooseTrack = rowButton(QStringLiteral("列表"), "player_list_icon", "player_list_icon_disable");
  // These two take height and top from the row itself, and the next loop hangs the other two on
  // the collect button. No button is tied to the reward button, so that one can later leave the
  // row without moving the others vertically. The horizontal places come from spreadButtonRow.
  for (ZQAlignHorizontalButton* button : {m_rewardButton, m_likeButton}) {
    m_buttonRow->addSubview(button);
    LayoutConstraint::activate({button->widthAnchor().constraintEqualToConstant(kRowButtonWidth),
                                button->heightAnchor().constraintEqualTo(m_buttonRow->heightAnchor()),
                                button->topAnchor().constraintEqualTo(m_buttonRow->topAnchor())});
  }
  // The sleep and list buttons take the collect button's size and centre line. Their width
  // is the same constant, as the row's spacing reads fixed widths.
  for (ZQAlignHorizontalButton* button : {m_sleepTimeButton, m_chooseTrack}) {
    m_buttonRow->addSubview(button);
    LayoutConstraint::activate({button->widthAnchor().constraintEqualToConstant(kRowButtonWidth),
                                button->heightAnchor().constraintEqualTo(m_likeButton->heightAnchor()),
                                button->centerYAnchor().constraintEqualTo(m_likeButton->centerYAnchor())});
  }
  spreadButtonRow({m_rewardButton, m_likeButton, m_sleepTimeButton, m_chooseTrack});
  m_rewardButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { onRewardButtonClicked(); });
  m_likeButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { onLikeButtonClicked(); });
  m_sleepTimeButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { onSleepTimeButtonClicked(); });
  m_chooseTrack->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { onChooseTrackButtonClicked(); });

  m_playControlBar->setNeedsLayout();
  m_playControlBar->layoutIfNeeded();
}

// Runs with four buttons when the page is built and again with three once the reward button is
// hidden. The buttons must already be subviews of the row, or the comparison below could take them
// for spacers and a later spread would delete them.
void ZQPlayMainVC::spreadButtonRow(const QList<ui::View*>& buttons) {
  // The spacers of an earlier spread go first, with every constraint they take part in,
  // so the new spread is the only one that places the buttons.
  for (ui::View* spacer : std::as_const(m_rowSpacers)) {
    ui::LayoutConstraint::deactivate(spacer->constraints());
    spacer->removeFromSuperview();
    delete spacer;
  }
  // Emptied right after the deletions so that no dangling pointer is left for the loop below to
  // append to.
  m_rowSpacers.clear();
  // The spacers are identified by difference: subviews present after the helper has run but not
  // before it. With the four buttons in the row beforehand, just the newly added views end up in
  // the list.
  const QList<ui::View*> before = m_buttonRow->subviews();
  zq_distributeSpacingHorizontallyWith(m_buttonRow, buttons);
  for (ui::View* view : m_buttonRow->subviews())
    if (!before.contains(view)) m_rowSpacers << view;
  m_buttonRow->setNeedsLayout();
}

// ---- observation ----

void ZQPlayMainVC::onStateChanged(quint64 state) {
  updatePlayStateRelateUI();
  updatePlayProcess();
  if (state == APM_StateLoadCurrPage) {
    // Only the first page load this page witnesses is followed by a refresh.
    objEnhance_ExecuteOnce(
        this,
        [this] {
          QPointer<ZQPlayMainVC> self(this);
          m_updateRewardBlock = [self] {
            if (!self) return;
            self->updateRewardButton();
            self->updatePlayItemRelateUI();
          };
        },
        &kRewardRefreshKey);
  } else if (m_updateRewardBlock) {
    // Moved out and cleared before the call, so a state change raised during the refresh cannot
    // run it a second time. The explicit null is needed because a moved-from std::function may
    // still hold a target.
    const auto refresh = std::move(m_updateRewardBlock);
    m_updateRewardBlock = nullptr;
    refresh();
  }
}

void ZQPlayMainVC::onSubEntityChanged() {
  updatePlayItemRelateUI();
  updatePlayStateRelateUI();
  // Written directly because updatePlayProcess skips the times while a track loads, which would
  // leave the previous track's figures on the bar. The next poll in a playing, paused or failed
  // state replaces the zeros.
  m_playControlBar->changeElapsedDurationTextWithTime(0);
  m_playControlBar->changeRemainDurationTextWithTime(0);
  m_playControlBar->changeProgressValue(0);
}

// ---- what the page shows ----

void ZQPlayMainVC::updatePlayItemRelateUI() {
  m_playControlBar->resetPlayControlBar();
  updateCover();
  setupLike(m_viewModel->isLiked());
}

void ZQPlayMainVC::updatePlayStateRelateUI() {
  ZQAudioPlayManager& player = manager();
  const quint64 state = player.apm_state().get();
  switch (playMainLoadingLook(state)) {
    case ZQPlayMainLoadingLook::Stopped:
      m_playControlBar->stopLoading();
      m_rotateCover->pauseRotate();
      break;
    case ZQPlayMainLoadingLook::Playing:
      stopLoadingAndResumeCoverRotate();
      break;
    case ZQPlayMainLoadingLook::Loading:
      startLoadingAndPauseCoverRotate();
      break;
    case ZQPlayMainLoadingLook::Unchanged:
      break;
  }
  // The look and the enabled flags are set separately: a state that leaves the look unchanged
  // still gets its buttons switched here.
  enableAllButtonExceptOptions(playMainDisabledOptions(state, player.apm_duration(), player.apm_curItemPosition()));
  m_playControlBar->changePlayButtonState(state);
  if (state == APM_StateError) {
    const ZQAPMErrorPtr error = player.apm_error();
    // Of the failures, just codes 2 and 3 lead on to the payment rules; others end with the
    // stopped look. As this reacts to the state, a refusal that did not start from this page's
    // buttons opens its prompt too.
    if (error && (error->amp_errorCode == 2 || error->amp_errorCode == 3)) {
      if (const auto section = player.apm_subEntity()) handlePlayingWithSection(section);
    }
  }
}

// Called by the timer and on each state change. The buffer bar is always refreshed, while times
// and thumb move only in a paused, playing or failed state and never while a finger holds the
// slider, so the poll does not pull the thumb away.
void ZQPlayMainVC::updatePlayProcess() {
  ZQAudioPlayManager& player = manager();
  m_playControlBar->changeBufferValue(player.apm_loadProgress());
  const quint64 state = player.apm_state().get();
  // Stopped by a failure (a seek or a load the service did not answer): the dragged-to
  // point will not be reached, so the bar shows where play stands, as when paused.
  const bool failed = state == APM_StateError;
  if (failed) m_playControlBar->dropSeekProgress();
  if ((state != APM_StatePause && state != APM_StatePlay && !failed) || m_playControlBar->slider()->isTracking())
    return;
  double current = player.apm_currentTime();
  double duration = player.apm_duration();
  double progress = player.apm_progress();
  const auto item = player.apm_curPlayItem();
  // For a recorded length of 600 and a start of 150, the bar shows 150 elapsed, 450 remaining and
  // progress 0.25. A start of 700 is cut to 600, giving 0 remaining and progress 1. Testing the
  // item's duration here also keeps the division below from dividing by zero.
  if (duration <= 0 && item && item->duration > 0) {
    // A track parked at a position (the last one after a restart, a start stopped before
    // its stream opened) has no stream yet: the bar shows where play will start, against
    // the length its record gives.
    std::optional<double> start = player.apm_timeNeedSeek();
    // The manager's pending position wins; the player's own is asked only when the manager has
    // none. With neither, the values read above stand.
    if (!start) start = player.player().timeNeedSeek();
    if (start && *start >= 0) {
      current = std::min(*start, item->duration);
      duration = item->duration;
      progress = current / duration;
    }
  }
  m_playControlBar->changeElapsedDurationTextWithTime(current);
  m_playControlBar->changeRemainDurationTextWithTime(duration - current);
  m_playControlBar->changeProgressValue(progress);
}

// The stored address has two uses: it stops a reload when the next track has the same cover, and
// it marks which load is wanted, so a completion with another address is dropped.
void ZQPlayMainVC::updateCover() {
  const auto item = manager().apm_curPlayItem();
  const QString address = item ? item->validCoverUrl() : QString();
  ui::ImageView* cover = m_rotateCover->cover();
  if (address.isEmpty()) {
    // A load still pending for an earlier track is dropped by its completion below.
    m_currentCoverUrlStr = address;
    cover->setImage(ui::Image());
    return;
  }
  if (address == m_currentCoverUrlStr) return;
  m_currentCoverUrlStr = address;
  const QString escaped = escapedImageUrlText(address).trimmed();
  // Asked before the load begins, because afterwards a freshly downloaded image may be in the
  // cache as well and could not be told apart. A cached cover appears at once; a downloaded one
  // fades in over kCoverCrossFadeSeconds.
  const bool cached = ImageDownloader::shared().isCached(QUrl(escaped, QUrl::TolerantMode));
  QPointer<ZQPlayMainVC> self(this);
  // Every cover load goes through the one image view, so a newer load cancels an older
  // one; the address check also drops a load that an empty address left pending.
  zq_setNotAutoSetImageWithURL(cover, address, ui::Image(),
                               [self, address, cached](const ui::Image& image, const std::optional<NetError>& error,
                                                       ImageCacheType, const QUrl&) {
                                 if (!self || self->m_currentCoverUrlStr != address) return;
                                 ui::ImageView* view = self->m_rotateCover->cover();
                                 // A failed load clears the view, so the previous track's cover
                                 // does not remain under the new track.
                                 if (error || image.isNull()) view->setImage(ui::Image());
                                 else if (cached) view->setImage(image);
                                 else exchangeImagexWithCorssfadeAnimation(view, image, kCoverCrossFadeSeconds);
                               });
}

// Reads the detail held for the current book or programme. Without one, or for another entity
// type, the button stays as it is, so missing data is not mistaken for a reward setting of 0.
void ZQPlayMainVC::updateRewardButton() {
  ZQAudioPlayManager& player = manager();
  bool found = false;
  if (player.apm_entityType() == ZQPlayerEntityBook) {
    const auto detail = ZQPlayMainVM::getCurrentBookDetailForBookId(player.apm_entityId());
    if (!detail) return;
    found = true;
    m_rewardButton->setEnabled(detail->bookReward != 0);
  } else if (player.apm_entityType() == ZQPlayerEntityProgramme) {
    const auto programme = ZQPlayMainVM::getCurrentProgrammeDetailForProgrammeId(player.apm_entityId());
    if (!programme) return;
    found = true;
    m_rewardButton->setEnabled(programme->proReward != 0);
  }
  // Goes on only when a detail was found, it switches rewards off and the button is still visible.
  // Testing for hidden keeps repeated calls from spreading the row again.
  if (!found || m_rewardButton->isEnabled() || m_rewardButton->isHidden()) return;
  // Disabling alone would not last: enableButtonWithOptions rewrites the enabled flag at each
  // state update but leaves the hidden flag alone.
  m_rewardButton->setHidden(true);
  spreadButtonRow({m_likeButton, m_sleepTimeButton, m_chooseTrack});
}

void ZQPlayMainVC::setupLike(bool liked) {
  // Replaces just the normal image; the disabled image set in rowButton stays in force while the
  // button is off.
  m_likeButton->setImage(playMainVCNamed(liked ? "player_collect_click" : "player_collect"), ui::StateNormal);
}

void ZQPlayMainVC::setupSleepButton() {
  const AudioPlaySleep* sleeper = manager().sleeper();
  // A sleep limit may be a remaining time or a remaining number of sections, and either one lights
  // the button. No sleeper counts as off.
  const bool on = sleeper && (sleeper->leftSleepTime() > 0 || sleeper->leftSleepSection() > 0);
  m_sleepTimeButton->setImage(playMainVCNamed(on ? "player_clocking_affirm" : "player_clocking"), ui::StateNormal);
}

void ZQPlayMainVC::doSleepConfigUIChange() {
  // The sleeper may report before the page has built its views, when the button pointer is still
  // null. viewWillAppear draws the button later in that case.
  if (isViewLoaded() && m_sleepTimeButton) setupSleepButton();
}

// Writes the state of all nine controls on each call, so a flag left out of the mask switches its
// control off even if an earlier call had enabled it.
void ZQPlayMainVC::enableButtonWithOptions(unsigned options) {
  m_playControlBar->playButton()->setEnabled(options & ZQPlayMainButtonPlay);
  m_playControlBar->nextButton()->setEnabled(options & ZQPlayMainButtonNext);
  m_playControlBar->prevButton()->setEnabled(options & ZQPlayMainButtonPrev);
  m_rotateCover->setUserInteractionEnabled(options & ZQPlayMainButtonCover);
  m_likeButton->setEnabled(options & ZQPlayMainButtonLike);
  m_chooseTrack->setEnabled(options & ZQPlayMainButtonChooseTrack);
  m_playControlBar->setupProgressSliderEnable(options & ZQPlayMainButtonSlider);
  m_rewardButton->setEnabled(options & ZQPlayMainButtonReward);
  m_sleepTimeButton->setEnabled(options & ZQPlayMainButtonSleep);
}

// The complement also sets bits that name no control, which has no effect because each flag is
// tested by itself. Passing 0x84 turns off Slider and Prev and enables the rest.
void ZQPlayMainVC::enableAllButtonExceptOptions(unsigned options) { enableButtonWithOptions(~options); }

void ZQPlayMainVC::startLoadingAndPauseCoverRotate() {
  m_playControlBar->startLoading();
  m_rotateCover->pauseRotate();
}

void ZQPlayMainVC::stopLoadingAndResumeCoverRotate() {
  m_playControlBar->stopLoading();
  m_rotateCover->startRotate();
}

void ZQPlayMainVC::startUpdatePlayProgressTimer() {
  // Makes repeated calls harmless: a second start keeps the running timer rather than adding
  // another poll.
  if (m_updateViewTimer) return;
  QPointer<ZQPlayMainVC> self(this);
  m_updateViewTimer = Timer::scheduled(
      kProgressIntervalMs, true,
      [self](Timer& timer) {
        // The timer repeats, so it has to be ended from inside if the page is gone.
        if (!self) {
          timer.invalidate();
          return;
        }
        self->updatePlayProcess();
      },
      TimerMode::Common);
}

// May be called with no timer running, as happens when the destructor follows viewWillDisappear.
// The reset lets the next appearance start a new timer.
void ZQPlayMainVC::stopUpdatePlayProgressTimer() {
  if (m_updateViewTimer) m_updateViewTimer->invalidate();
  m_updateViewTimer.reset();
}

void ZQPlayMainVC::showOfflineAlert() {
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  auto* alert = new ZQAlertView(QStringLiteral("播放失败"), QStringLiteral("播放的节目或者书籍已下线"),
                                {QStringLiteral("确定")}, nullptr);
  overlay->showView(alert, 0);
}

// ---- the playability check ----

void ZQPlayMainVC::checkPositionCanPlay(qint64 position, std::function<void(bool)> callback) {
  ZQAudioPlayManager& player = manager();
  if (!ZQAudioPlayBuyer::checkPlayManagerCanPlayCurTrack(player)) {
    // The caller hears the refusal before the prompt opens, so its own state is settled by then.
    if (callback) callback(false);
    if (const auto section = player.apm_subEntity()) handlePlayingWithSection(section);
    return;
  }
  // A downloaded track needs no network, so the question is skipped.
  if (player.isTrackDownLoadedForPosition(position)) {
    if (callback) callback(true);
    return;
  }
  QPointer<ZQPlayMainVC> self(this);
  checkNetworkIsAllowOnlineListening(this, [self, callback](bool allowed) {
    if (self && callback) callback(allowed);
  });
}

// ---- reports of the control bar ----

void ZQPlayMainVC::playBarSliderTouchDown(ZQPlayControlBaseBar*, ZQSlider*) {
  QPointer<ZQPlayMainVC> self(this);
  // Records whether the coming drag may end in a seek. A refusal leaves the flag false, and
  // playBarSliderTouchUp then does nothing.
  checkPositionCanPlay(0, [self](bool allowed) {
    if (self) self->m_isNeedSeek = allowed;
  });
}

// Dragging changes just the elapsed text and seeks nowhere: at 0.5 of a 600 second track it reads
// 300. The poll stays out of the way because the slider is being tracked.
void ZQPlayMainVC::playBarSliderValueChanged(ZQPlayControlBaseBar* bar, ZQSlider* slider) {
  bar->changeElapsedDurationTextWithTime(slider->progressValue() * manager().apm_duration());
}

void ZQPlayMainVC::playBarSliderTouchUp(ZQPlayControlBaseBar*, ZQSlider* slider) {
  if (!m_isNeedSeek) return;
  // Cleared before the second check, so one permitted touch-down leads to at most one seek.
  m_isNeedSeek = false;
  // Taken now and captured by value. Once the finger is up the poll may move the thumb again while
  // the network question is open, and the slider would no longer hold the chosen point.
  const double target = slider->progressValue() * manager().apm_duration();
  QPointer<ZQPlayMainVC> self(this);
  checkPositionCanPlay(0, [self, target](bool allowed) {
    // Nothing sensible to seek to without a known, finite duration.
    if (self && allowed && std::isfinite(target) && target >= 0) self->manager().apm_seekToTime(target);
  });
}

void ZQPlayMainVC::playBarPlayButtonClicked(ZQPlayControlBaseBar*) {
  ZQAudioPlayManager& player = manager();
  // Pausing needs no purchase or network check. The button is changed first so that it answers the
  // touch without waiting for the manager's state to come back.
  if (player.isAboutPlay()) {
    m_playControlBar->changePlayButtonState(APM_StatePause);
    player.apm_pause();
    return;
  }
  ZQAPMErrorPtr refusal;
  // Asked here rather than left to checkPositionCanPlay because the reason for the refusal is
  // needed for the error state. When the refusal carries no error object, NotBought stands in.
  if (!ZQAudioPlayBuyer::checkPlayManagerCanPlayCurTrackErr(player, &refusal)) {
    // Refused as a start of the chapter is: the player holds the refusal (its state shows
    // the purchase or membership prompt), so that buying from that prompt plays the
    // chapter, whichever way it became current.
    player.changeToErrorStateWithCode(refusal ? refusal->amp_errorCode : ZQAPMError::NotBought);
    // Already in that state, the player announced nothing: the prompt shows all the same.
    if (const auto section = player.apm_subEntity()) handlePlayingWithSection(section);
    return;
  }
  QPointer<ZQPlayMainVC> self(this);
  // Repeats the purchase check, which has just passed, and adds the download and network steps.
  checkPositionCanPlay(0, [self](bool allowed) {
    if (!self || !allowed) return;
    self->m_playControlBar->changePlayButtonState(APM_StatePlay);
    self->manager().apm_play();
  });
}

// The purchase rules are not consulted before the move, unlike for play and seek. The network
// question is skipped for a list type other than 0 and for a neighbour already downloaded, asked
// for as position 1 (next) or 2 (previous).
void ZQPlayMainVC::moveTrack(bool next) {
  ZQAudioPlayManager& player = manager();
  // Takes the manager as a parameter so that the same step serves the immediate move and the one
  // made after the network answer, when the manager is fetched afresh.
  const auto move = [next](ZQAudioPlayManager& m) {
    if (next) m.apm_next();
    else m.apm_previous();
    m.clearPlayAudioCount();
  };
  if (player.apm_listType() != 0 || player.isTrackDownLoadedForPosition(next ? 1 : 2)) {
    move(player);
    return;
  }
  QPointer<ZQPlayMainVC> self(this);
  checkNetworkIsAllowOnlineListening(this, [self, move](bool allowed) {
    if (self && allowed) move(self->manager());
  });
}

void ZQPlayMainVC::playBarNextButtonClicked(ZQPlayControlBaseBar*) { moveTrack(true); }

void ZQPlayMainVC::playBarPrevButtonClicked(ZQPlayControlBaseBar*) { moveTrack(false); }

void ZQPlayMainVC::checkedSeek(bool forward) {
  QPointer<ZQPlayMainVC> self(this);
  checkPositionCanPlay(0, [self, forward](bool allowed) {
    if (!self || !allowed) return;
    ZQAudioPlayManager& player = self->manager();
    const bool moved = forward ? player.apm_seekForward() : player.apm_seekBackward();
    // When the manager reports that it did not move, the touch starts play instead of having no
    // effect.
    if (!moved) player.apm_play();
  });
}

void ZQPlayMainVC::playBarSeekForwardButtonClicked(ZQPlayControlBaseBar*) { checkedSeek(true); }

void ZQPlayMainVC::playBarSeekBackwardButtonClicked(ZQPlayControlBaseBar*) { checkedSeek(false); }

// ---- actions ----

void ZQPlayMainVC::onRewardButtonClicked() {
  ZQAudioPlayManager& player = manager();
  jumpToRewardVCWithVC(hostScreen(), player.apm_entityType(), player.apm_entityId());
}

void ZQPlayMainVC::onLikeButtonClicked() {
  QPointer<ZQPlayMainVC> self(this);
  zq_addLikeWithBlock([self](bool liked) {
    if (self) self->setupLike(liked);
  });
}

void ZQPlayMainVC::zq_addLikeWithBlock(std::function<void(bool)> mark) {
  ZQAudioPlayManager& player = manager();
  const auto entity = player.apm_entity();
  // The entity must be present and of the class its type announces. Otherwise the method returns
  // without running the collect flow, and `mark` is never called.
  const bool known = (player.apm_entityType() == ZQPlayerEntityBook && std::dynamic_pointer_cast<ZQBookDetail>(entity)) ||
                     (player.apm_entityType() == ZQPlayerEntityProgramme && std::dynamic_pointer_cast<ZQProgramme>(entity));
  if (!known) return;
  ZQCollectHost host;
  host.item = entity;
  host.hostScreen = this;
  host.markCallback = std::move(mark);
  ZQCollectFlow::run(host, m_viewModel->isLiked());
}

void ZQPlayMainVC::onSleepTimeButtonClicked() {
  if (ui::NavigationController* nav = hostScreen()->navigationController())
    nav->pushViewController(new ZQSleepModeSettingVC, true);
}

// Opens the detail page on a bare model that carries only the id, then closes the player. Other
// entity types have no detail page here and leave the player open.
void ZQPlayMainVC::onChooseTrackButtonClicked() {
  ZQAudioPlayManager& player = manager();
  const qint64 listType = player.apm_listType();
  ui::ViewController* page = nullptr;
  if (player.apm_entityType() == ZQPlayerEntityBook) {
    auto detail = std::make_shared<ZQBookDetail>();
    detail->bId = player.apm_entityId();
    auto* screen = new ZQBBookDetailVC(detail, listType, nullptr);
    screen->setViewIndex(1);
    page = screen;
  } else if (player.apm_entityType() == ZQPlayerEntityProgramme) {
    auto programme = std::make_shared<ZQProgramme>();
    programme->pId = player.apm_entityId();
    auto* screen = new ZQLProgrammeDetailVC(programme);
    screen->setViewIndex(1);
    screen->setContentActuallyListType(listType);
    page = screen;
  } else {
    return;
  }
  // Ownership passes to the shell only when it accepts the page; a refused page is still owned
  // here and is deleted.
  if (!ZQShell::shared().dismissSoloPlayerVCAndPushVC(page)) delete page;
  ui::ViewController* host = hostScreen();
  // The solo player has its own way to close and another parent is dismissed in the usual way. A
  // page that is its own host has no parent to dismiss.
  if (auto* solo = qobject_cast<ZQPlaySoloVC*>(host)) solo->dismissSolo();
  else if (host != this) host->dismissViewController(true);
}

void ZQPlayMainVC::onTapGestureEvent() {
  if (m_delegate) m_delegate->didTapCover(this);
}

// ---- prompts ----

ZQQuickVipPayVC* ZQPlayMainVC::showedquickPayVC() const { return m_showedquickPayVC; }

ui::ViewController* ZQPlayMainVC::popedVC() const {
  return m_popedVC && m_popedVC->parentViewController() ? m_popedVC.data() : nullptr;
}

void ZQPlayMainVC::releaseClosedPoped() {
  if (!m_popedVC || m_popedVC->parentViewController()) return;
  // Deletion is deferred because this can run inside one of the prompt's own blocks: cancelling
  // the membership prompt asks for the purchase sheet, which comes through here. Clearing the
  // pointer at once stops popedVC from finding the old prompt in the meantime.
  m_popedVC->deleteLater();
  m_popedVC = nullptr;
}

// Turns a refused chapter into a prompt. A model that is not a ZQSection opens nothing, and the
// fee type is read at each call, so a membership gained in between counts.
void ZQPlayMainVC::handlePlayingWithSection(const std::shared_ptr<ZQBaseModel>& section) {
  const auto chapter = std::dynamic_pointer_cast<ZQSection>(section);
  if (!chapter) return;
  const bool member = currentUserFeeType() == kMemberFeeType;
  switch (playMainPromptFor(chapter->hasBuy != 0, chapter->payType, chapter->strategy, member)) {
    case ZQPlayMainPrompt::Purchase:
      willShowPurchaseViewWithSection(section);
      break;
    case ZQPlayMainPrompt::BecomeVip:
      showBecomeVipTipViewWithSection(section);
      break;
    case ZQPlayMainPrompt::QuickVipTrial:
      jumpQuickVipPayVCforPayType(2, 2);
      break;
    case ZQPlayMainPrompt::QuickVipChapter:
      jumpQuickVipPayVCforPayType(3, 2);
      break;
    case ZQPlayMainPrompt::None:
      break;
  }
}

namespace {
// Closes the purchase sheet or membership prompt the page showed last.
void closePoped(ui::ViewController* poped) {
  if (auto* tip = qobject_cast<ZQBecomeVipTipVC*>(poped)) tip->dismissViewController();
  else if (auto* sheet = qobject_cast<ZQPurchaseViewController*>(poped)) sheet->dismissViewController();
}
}  // namespace

// A membership prompt already up is kept as it is, while a purchase sheet is closed and replaced,
// so the two do not stack.
void ZQPlayMainVC::showBecomeVipTipViewWithSection(const std::shared_ptr<ZQBaseModel>& section) {
  releaseClosedPoped();
  ui::ViewController* shown = popedVC();
  if (qobject_cast<ZQBecomeVipTipVC*>(shown)) return;
  if (shown) closePoped(shown);
  auto* tip = new ZQBecomeVipTipVC;
  m_popedVC = tip;
  QPointer<ZQPlayMainVC> self(this);
  // Both answers lead on: confirming opens the quick membership sheet, and cancelling offers the
  // purchase sheet instead.
  tip->setConformBlock([self] {
    if (self) self->jumpQuickVipPayVCforPayType(1, 3);
  });
  // Capturing the shared pointer keeps the section alive for as long as the prompt holds this
  // block.
  tip->setCancleBlock([self, section] {
    if (self) self->willShowPurchaseViewWithSection(section);
  });
  tip->showInViewController(hostScreen());
}

// The mirror of showBecomeVipTipViewWithSection: an open purchase sheet is kept, and a membership
// prompt gives way to a new sheet.
void ZQPlayMainVC::willShowPurchaseViewWithSection(const std::shared_ptr<ZQBaseModel>&) {
  releaseClosedPoped();
  ui::ViewController* shown = popedVC();
  if (qobject_cast<ZQPurchaseViewController*>(shown)) return;
  if (shown) closePoped(shown);
  // The sheet is for the player's current chapter, whichever chapter asked.
  ZQAudioPlayManager& player = manager();
  const auto item = player.apm_curPlayItem();
  auto* sheet = new ZQPurchaseViewController(player.apm_entityId(), player.apm_subEntityIndex(),
                                             item ? item->pName : QString());
  m_popedVC = sheet;
  sheet->showInViewController(hostScreen());
}

void ZQPlayMainVC::jumpQuickVipPayVCforPayType(qint64 payType, qint64 defaultProductIndex) {
  // Pay types outside 0 to 3 are ignored without a message; the calls in this class pass 1, 2 and
  // 3.
  if (payType < 0 || payType > 3) return;
  // One quick sheet at a time: the checks and the error state may both ask for it.
  if (m_showedquickPayVC) return;
  m_showedquickPayVC = ZQQuickVipPayVC::show(payType, defaultProductIndex);
}

}  // namespace zq
