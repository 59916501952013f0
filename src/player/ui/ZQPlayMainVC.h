#pragma once
// The main page of the full-screen player: the turning cover of the current track, a row
// of four buttons (tip, collect, sleep timer, play list) and the control bar. The page
// keeps no playback state: it follows the play manager's state and current track, polls
// the playing position every 0.5 s while visible, and turns the bar's reports into calls
// of the play manager once the current chapter may be played (bought or free for this
// user, and the network allows it). Chapters that may not be played open the purchase
// sheet or a membership prompt instead.
#include <QPointer>
#include <functional>
#include <memory>

#include "PlayAudio/PlayerManager/AudioPlaySleep.h"
#include "platform/foundation/Observable.h"
#include "player/ui/ZQPlayControlBaseBar.h"
#include "screen/ui/ZQBaseVC.h"

namespace zq {

class Timer;
class ZQAlignHorizontalButton;
class ZQAudioPlayManager;
class ZQBaseModel;
class ZQPlayControlBar;
class ZQPlayMainVC;
class ZQPlayMainVM;
class ZQPlayRotateCover;
class ZQQuickVipPayVC;

// The controls that play states switch on and off; a set flag names one control. The
// bar's seek buttons are not among them: they are never disabled.
enum ZQPlayMainButtonOptions : unsigned {
  ZQPlayMainButtonPlay = 0x1,
  ZQPlayMainButtonNext = 0x2,
  ZQPlayMainButtonPrev = 0x4,
  ZQPlayMainButtonCover = 0x8,  // touches on the cover, the cover tap included
  ZQPlayMainButtonLike = 0x10,
  ZQPlayMainButtonChooseTrack = 0x40,
  ZQPlayMainButtonSlider = 0x80,
  ZQPlayMainButtonReward = 0x400,
  ZQPlayMainButtonSleep = 0x800,
  ZQPlayMainButtonAll = 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x40 | 0x80 | 0x400 | 0x800,
};

// How the bar and the cover look in a play state.
enum class ZQPlayMainLoadingLook {
  Unchanged,  // finished, and unknown states
  Stopped,    // paused or failed: no spinner, the cover stands still
  Playing,    // no spinner, the cover turns
  Loading,    // the spinner stands in for the play button, the cover stands still
};

// The controls disabled in play state `state` with this duration (seconds) and place of
// the current track in the list (0 first, 1 middle, 2 last, 3 only). State 6 disables
// every control. A duration that is not above 0 (NaN too) leaves nothing to seek in.
unsigned playMainDisabledOptions(quint64 state, double duration, qint64 position);
ZQPlayMainLoadingLook playMainLoadingLook(quint64 state);

// What a chapter that may not be played opens.
enum class ZQPlayMainPrompt { None, Purchase, BecomeVip, QuickVipTrial, QuickVipChapter };
// `member`: the user's fee type is 3. The first matching rule decides.
ZQPlayMainPrompt playMainPromptFor(bool hasBuy, qint64 payType, qint64 strategy, bool member);

class ZQPlayMainVCDelegate {
 public:
  virtual ~ZQPlayMainVCDelegate() = default;
  virtual void didTapCover(ZQPlayMainVC* page) = 0;
};

class ZQPlayMainVC : public ZQBaseVC, public ZQPlayControlBaseBarDelegate, public AudioPlaySleepUIDelegate {
  Q_OBJECT
 public:
  static constexpr qint64 kProgressIntervalMs = 500;
  static constexpr float kCoverCrossFadeSeconds = 2;

  explicit ZQPlayMainVC(QObject* parent = nullptr);
  ~ZQPlayMainVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  ZQPlayMainVCDelegate* delegate() const { return m_delegate; }
  // Held without ownership: the host outlives the page.
  void setDelegate(ZQPlayMainVCDelegate* delegate) { m_delegate = delegate; }

  // ---- views and state, for the host and tests ----
  ZQAlignHorizontalButton* rewardButton() const { return m_rewardButton; }
  ZQAlignHorizontalButton* likeButton() const { return m_likeButton; }
  ZQAlignHorizontalButton* sleepTimeButton() const { return m_sleepTimeButton; }
  ZQAlignHorizontalButton* chooseTrack() const { return m_chooseTrack; }
  ui::View* buttonRow() const { return m_buttonRow; }
  ZQPlayRotateCover* rotateCover() const { return m_rotateCover; }
  ZQPlayControlBar* playControlBar() const { return m_playControlBar; }
  ZQPlayMainVM* viewModel() const { return m_viewModel.get(); }
  bool isNeedSeek() const { return m_isNeedSeek; }
  bool hasUpdateViewTimer() const { return m_updateViewTimer != nullptr; }
  QString currentCoverUrlStr() const { return m_currentCoverUrlStr; }
  bool hasOffLineTipsBlock() const { return bool(m_offLineTipsBlock); }
  bool hasUpdateRewardBlock() const { return bool(m_updateRewardBlock); }
  ZQQuickVipPayVC* showedquickPayVC() const;
  // The purchase sheet or membership prompt while it is shown (a closed prompt may outlive
  // its showing, so only one still in a parent screen counts).
  ui::ViewController* popedVC() const;

  // ---- the page's own steps ----
  void updatePlayItemRelateUI();
  void updatePlayStateRelateUI();
  void updatePlayProcess();
  void updateCover();
  void updateRewardButton();
  void setupLike(bool liked);
  void setupSleepButton();
  // Every control in `options` is enabled, every other one disabled.
  void enableButtonWithOptions(unsigned options);
  void enableAllButtonExceptOptions(unsigned options);
  void startLoadingAndPauseCoverRotate();
  void stopLoadingAndResumeCoverRotate();
  void startUpdatePlayProgressTimer();
  void stopUpdatePlayProgressTimer();
  // May the track at `position` (0 current, 1 next, 2 previous) be played now? The
  // purchase rules concern the current chapter whatever the position; a refusal opens
  // its prompt. The callback may never run (another canned alert is up).
  void checkPositionCanPlay(qint64 position, std::function<void(bool)> callback);

  // ---- reports of the control bar ----
  void playBarSliderTouchDown(ZQPlayControlBaseBar* bar, ZQSlider* slider) override;
  void playBarSliderTouchUp(ZQPlayControlBaseBar* bar, ZQSlider* slider) override;
  void playBarSliderValueChanged(ZQPlayControlBaseBar* bar, ZQSlider* slider) override;
  void playBarPlayButtonClicked(ZQPlayControlBaseBar* bar) override;
  void playBarNextButtonClicked(ZQPlayControlBaseBar* bar) override;
  void playBarPrevButtonClicked(ZQPlayControlBaseBar* bar) override;
  void playBarSeekForwardButtonClicked(ZQPlayControlBaseBar* bar) override;
  void playBarSeekBackwardButtonClicked(ZQPlayControlBaseBar* bar) override;

  // ---- the sleep timer ----
  void doSleepConfigUIChange() override;

  // ---- actions of the row and the cover ----
  void onRewardButtonClicked();
  void onLikeButtonClicked();
  void onSleepTimeButtonClicked();
  void onChooseTrackButtonClicked();
  void onTapGestureEvent();
  // The collect flow for the current book or programme; `mark` hears the new state.
  void zq_addLikeWithBlock(std::function<void(bool)> mark);

  // ---- prompts for a chapter that may not be played ----
  void handlePlayingWithSection(const std::shared_ptr<ZQBaseModel>& section);
  void showBecomeVipTipViewWithSection(const std::shared_ptr<ZQBaseModel>& section);
  void willShowPurchaseViewWithSection(const std::shared_ptr<ZQBaseModel>& section);
  // A request while an earlier quick sheet is still up is ignored.
  void jumpQuickVipPayVCforPayType(qint64 payType, qint64 defaultProductIndex);

 private:
  ZQAudioPlayManager& manager() const;
  ui::ViewController* hostScreen();
  void createUI();
  void spreadButtonRow(const QList<ui::View*>& buttons);
  void moveTrack(bool next);
  void checkedSeek(bool forward);
  void showOfflineAlert();
  // A closed prompt is owned by nobody: it goes when the next one is asked for.
  void releaseClosedPoped();
  void onStateChanged(quint64 state);
  void onSubEntityChanged();

  bool m_isNeedSeek = false;
  ZQAlignHorizontalButton* m_rewardButton = nullptr;
  ZQAlignHorizontalButton* m_likeButton = nullptr;
  ZQAlignHorizontalButton* m_sleepTimeButton = nullptr;
  ZQAlignHorizontalButton* m_chooseTrack = nullptr;
  ui::View* m_buttonRow = nullptr;
  QList<ui::View*> m_rowSpacers;
  ZQPlayRotateCover* m_rotateCover = nullptr;
  ZQPlayControlBar* m_playControlBar = nullptr;
  std::unique_ptr<ZQPlayMainVM> m_viewModel;
  ZQPlayMainVCDelegate* m_delegate = nullptr;
  std::shared_ptr<Timer> m_updateViewTimer;
  QString m_currentCoverUrlStr;
  std::function<void()> m_offLineTipsBlock;
  std::function<void()> m_updateRewardBlock;
  QPointer<ZQQuickVipPayVC> m_showedquickPayVC;
  QPointer<ui::ViewController> m_popedVC;
  Observation m_stateObservation;
  Observation m_trackObservation;
};

}  // namespace zq
