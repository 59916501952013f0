/*
 * Runs the recording screen as a small state machine: 0 is empty, 1 recording or about to, 2 a
 * finished take, 3 playing it. Taps, phone calls, timeouts and the recording manager's blocks
 * change the state, and resetRecordButton then redraws the controls to match, so the two go
 * together. Recording starts after a short cue sound, and m_startPending with m_startGeneration
 * lets that start be cancelled. The manager is shared and owns the file, the timers and the
 * upload; the screen keeps the texts, the length and the share choice. Publishing validates
 * locally, asks the service, hands over to the manager and leaves.
 */
#include "record/ui/ZQRecordingVC.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "API/ZQNetManager.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "base/Emoji.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/media/SystemAudio.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "record/ui/ZQRecordArt.h"
#include "record/ui/ZQRecordManager.h"
#include "record/ui/ZQRecordStyle.h"
#include "record/ui/ZQRecordingVolumeView.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "social/ui/share/ZQLGShareManager.h"
#include "social/ui/share/ZQShareBar.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
constexpr double kRecordButtonSide = 187;
constexpr double kRecordSideButtonWidth = 49;
constexpr double kRecordSideButtonHeight = 47;
// Names the animation on both circles' layers, so that it can be replaced or removed later;
// starting and stopping must use the same key.
const char* const kRotationKey = "rotateAnimationAnimation";

qint64 recordingVCNowMs() { return Clock::current()->now().toMSecsSinceEpoch(); }

// Whole minutes and seconds: 125 gives "02:05" and 600 gives "10:00".
QString recordingVCClock(qint64 seconds) {
  return QString::asprintf("%02d:%02d", int(seconds / 60), int(seconds % 60));
}

// A short rising cue, 16-bit mono 8000 Hz, written once.
QByteArray recordingVCStartSound() {
  const int rate = 8000;
  // 0.3 seconds: 2400 samples, or 4800 bytes at two bytes each.
  const int samples = rate * 3 / 10;
  QByteArray pcm(samples * 2, Qt::Uninitialized);
  auto* s = reinterpret_cast<qint16*>(pcm.data());
  double phase = 0;
  for (int i = 0; i < samples; ++i) {
    const double t = double(i) / samples;
    // The phase is summed step by step while the pitch climbs from 660 towards 1100 Hz. Computing
    // it as frequency times time would make the sweep run at the wrong pitch.
    phase += 2 * M_PI * (660 + 440 * t) / rate;
    // Half a sine over the whole cue: silent at the start, full in the middle, almost silent at
    // the end, so it begins and ends without a click.
    const double envelope = std::sin(M_PI * t);
    // The peak is 0.4 * 32767, about 13107, well inside the 16-bit range.
    s[i] = qint16(std::lround(0.4 * 32767 * envelope * std::sin(phase)));
  }
  QByteArray wav;
  QDataStream out(&wav, QIODevice::WriteOnly);
  // WAV numbers are little-endian, while QDataStream writes big-endian unless told otherwise.
  // writeRawData is used for the tags because the stream operators would add a length.
  out.setByteOrder(QDataStream::LittleEndian);
  out.writeRawData("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: the header is 44 bytes, so 36 plus the 4800 of
  // sound gives 4836.
  out << quint32(36 + pcm.size());
  out.writeRawData("WAVEfmt ", 8);
  // The format chunk in its fixed order: 16 bytes long, plain PCM, one channel, 8000 samples a
  // second, 16000 bytes a second, 2 bytes per sample frame, 16 bits.
  out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
  out.writeRawData("data", 4);
  out << quint32(pcm.size());
  out.writeRawData(pcm.constData(), int(pcm.size()));
  return wav;
}
}  // namespace

// ---- the ring ----

void ZQRecordProgressRing::setPercentage(double value) {
  // The finite check comes first because clamp would let a NaN through to the arc's angle. Values
  // above 1, which the last playback step can produce, show as a full ring.
  m_percentage = std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
  setNeedsDisplay();
}

// Draws a pale full circle and, above 0, a green arc over it. Qt counts angles in sixteenths of a
// degree, anticlockwise from three o'clock, so 90 * 16 is the top and a negative span runs
// clockwise: 0.25 gives -1440, a quarter turn to the right.
void ZQRecordProgressRing::drawRect(QPainter& painter, const QRectF& rect) {
  ui::View::drawRect(painter, rect);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF b = bounds();
  const double lineWidth = 4;
  // Half the stroke lies outside the path, so the radius is drawn in by 2 to keep the line within
  // bounds: a 187 wide view gives 91.5.
  const double radius = std::min(b.width(), b.height()) / 2 - lineWidth / 2;
  const QRectF circle(b.center().x() - radius, b.center().y() - radius, radius * 2, radius * 2);
  painter.setPen(QPen(style::record::kLevelLine, lineWidth));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(circle);
  if (m_percentage <= 0) return;
  QPen pen(style::kThemeGreen, lineWidth);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  // From the top, clockwise.
  painter.drawArc(circle, 90 * 16, -int(std::lround(m_percentage * 360 * 16)));
}

// ---- the screen ----

ZQRecordingVC::ZQRecordingVC(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("录音上传")); }

// The call handler is app-wide and is cleared here. The blocks set on the shared manager stay, but
// they hold a QPointer and do nothing once the screen is gone.
ZQRecordingVC::~ZQRecordingVC() {
  NotificationCenter::defaultCenter().removeObserver(this);
  CallCenter::shared().setCallEventHandler(nullptr);
}

// Fits a design height to the screen: 170 becomes 140 on screens up to 480 high, 160 up to 568 and
// 210 on taller ones. The result is an offset, not a scale, so applying it to a sum differs from
// summing adjusted parts.
double ZQRecordingVC::adj(double h) {
  const double screen = Device::profile().screenSize().height();
  if (screen <= 480) return h - 30;
  if (screen <= 568) return h - 10;
  return h + 40;
}

QString ZQRecordingVC::recordSoundPath() {
  const QString path = QDir(Paths::caches()).filePath(QStringLiteral("record_sound.wav"));
  // Written on first use and then reused as it is. After a change to the generated sound, the old
  // one goes on playing wherever this file is already in the cache.
  if (!QFile::exists(path)) {
    QDir().mkpath(Paths::caches());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(recordingVCStartSound());
  }
  return path;
}

// Returns the message to show, or an empty string when the texts may be published. Emoji are
// refused first, so that message wins over the length ones. The introduction is optional: 0
// characters pass, 1 to 3 are refused and 4 pass. Its upper limit is not tested here but kept by
// the text view's maximum length.
QString ZQRecordingVC::validatePublishInfo(const QString& title, const QString& summary) {
  if (stringContainsEmoji(title) || stringContainsEmoji(summary)) {
    return QStringLiteral("目前暂不支持表情字符，请重新输入");
  }
  if (title.isEmpty()) return QStringLiteral("请填写声音标题");
  if (title.size() < 4 || title.size() > kTitleMaxLength) return QStringLiteral("声音标题长度必须介于4到20个之间");
  if (summary.size() >= 1 && summary.size() <= 3) return QStringLiteral("声音简介长度必须介于4到140个之间");
  return QString();
}

void ZQRecordingVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  registerRecordArt();
  // Creates the cue ahead of time, so the first tap on record does not have to wait for the file
  // to be written.
  recordSoundPath();
  registerNotifications();
  m_recordMG = &ZQRecordManager::shareRecordManager();
  QPointer<ZQRecordingVC> self(this);
  // The manager holds one block of each kind, so these calls replace those of an earlier recording
  // screen. The level is worked out at once and just the number goes to the main thread, where
  // m_volumeView may be touched.
  m_recordMG->setMeterActionBlock([self](const QList<ZQRecordMeterState>& states, ZQRecordManager*) {
    const float level = ZQRecordManager::volumeForLevelMeterStates(states);
    dispatchMain([self, level] {
      if (self && self->m_volumeView) self->m_volumeView->resetShowImageWithVolume(level);
    });
  });
  // No hop is needed for this block and the two below: the manager already calls them through
  // dispatchMain.
  m_recordMG->setTimingBlk([self](double seconds) {
    if (self) self->onTiming(seconds);
  });
  m_recordMG->setPlayingBlk([self](double position, double length) {
    if (self) self->onPlaying(position, length);
  });
  m_recordMG->setStoppedBlk([self](bool hasContent) {
    if (self) self->onRecorderStopped(hasContent);
  });
  // Any change of a call's state, on a background thread: only the state is read there.
  CallCenter::shared().setCallEventHandler([self](CallCenter::CallState) {
    dispatchMain([self] {
      if (self) self->stopFromScreen();
    });
  });
  // Set before the views exist; createSubViews ends with resetRecordButton, which turns this state
  // into the first look.
  setRecordState(0);
  view()->setBackgroundColor(style::kPageBackground);
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("录音上传"));
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self) self->onBackBarButtonItem();
  });
  adpatIOS_Seven();
  createSubViews();
  // Has to follow createSubViews, since views added later lie above the bar.
  bringNavigationBarToFront(this);
  // True while no publication check is under way; onPostButton uses it to refuse a second tap.
  m_finished = true;
}

void ZQRecordingVC::registerNotifications() {
  QPointer<ZQRecordingVC> self(this);
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kRecordingTimeoutNotification), nullptr,
                                                  [self](const Notification&) {
                                                    // The notification may be posted from another
                                                    // thread, and stopping changes views, so the handler
                                                    // moves to the main thread and checks the screen
                                                    // again there.
                                                    dispatchMain([self] {
                                                      if (self) self->handleAudioRecordTimeout();
                                                    });
                                                  });
}

// The order of addSubview is the stacking order: the turning circles lie under the record button,
// the microphone level and the progress ring above the buttons. Views laid over a button have
// touches switched off so that taps still reach it.
void ZQRecordingVC::createSubViews() {
  const double W = view()->bounds().width();
  const double top = customBarHeight();
  m_scrollView = new ui::ScrollView;
  m_scrollView->setFrame(QRectF(0, top, W, view()->bounds().height() - top));
  m_scrollView->setShowsVerticalScrollIndicator(false);
  m_scrollView->setBackgroundColor(style::kPageBackground);
  m_scrollView->setContentSize(QSizeF(W, adj(502)));
  view()->addSubview(m_scrollView);

  auto* panel = new ui::View(QRectF(0, 0, W, adj(170)));
  panel->setBackgroundColor(style::kWhite);
  auto* panelLine = new ui::View(QRectF(0, adj(170) - 0.5, W, 0.5));
  panelLine->setBackgroundColor(style::kSeparator);
  panel->addSubview(panelLine);
  m_scrollView->addSubview(panel);

  // The title and introduction reach m_audioTitle and m_audioSummary through the delegate calls
  // when editing ends, so this screen has to be their delegate.
  m_audioTitleTextField = new ui::TextField;
  m_audioTitleTextField->setFrame(QRectF(14, 0, W - 28, 44));
  m_audioTitleTextField->setBorderStyle(ui::TextField::BorderStyle::None);
  m_audioTitleTextField->setPlaceholder(QStringLiteral("声音标题"));
  m_audioTitleTextField->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
  m_audioTitleTextField->setClearButtonMode(ui::TextField::ViewMode::WhileEditing);
  m_audioTitleTextField->setReturnKeyType(ui::TextField::ReturnKey::Done);
  m_audioTitleTextField->setBackgroundColor(style::kWhite);
  m_audioTitleTextField->setDelegate(this, this);
  m_audioTitleTextField->setMaxLength(kTitleMaxLength);
  panel->addSubview(m_audioTitleTextField);
  auto* titleLine = new ui::View(QRectF(14, 43.5, W - 14, 0.5));
  titleLine->setBackgroundColor(style::kSeparator);
  panel->addSubview(titleLine);

  m_audioContentTextView = new ui::TextView;
  m_audioContentTextView->setFrame(QRectF(10, 48, W - 20, adj(100)));
  m_audioContentTextView->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
  m_audioContentTextView->setReturnKeyType(ui::TextView::ReturnKey::Done);
  m_audioContentTextView->setBackgroundColor(style::kWhite);
  m_audioContentTextView->setDelegate(this, this);
  m_audioContentTextView->setMaxLength(kSummaryMaxLength);
  panel->addSubview(m_audioContentTextView);

  // Stands in for a placeholder over the text view: textViewDidChange hides it once there is text.
  // Touches pass through it, so a tap on the words starts editing.
  m_audioSummaryLabel = new ui::Label(QStringLiteral("声音简介"));
  m_audioSummaryLabel->setFrame(QRectF(14, 56, 120, 17));
  m_audioSummaryLabel->setFont(ui::TextMetrics::shared().font(style::record::kAudioSummaryFontSize));
  m_audioSummaryLabel->setTextColor(style::record::kPlaceholder);
  m_audioSummaryLabel->setBackgroundColor(style::kClear);
  m_audioSummaryLabel->setUserInteractionEnabled(false);
  panel->addSubview(m_audioSummaryLabel);

  // Shows how many characters are left, not how many are typed, so it starts at the full limit.
  m_audioTextCountLabel = new ui::Label(QStringLiteral("%1/140").arg(kSummaryMaxLength));
  m_audioTextCountLabel->setFrame(QRectF(0, adj(170) - 19, W - 14, 12));
  m_audioTextCountLabel->setTextAlignment(ui::TextAlignment::Right);
  m_audioTextCountLabel->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_audioTextCountLabel->setTextColor(style::record::kPlaceholder);
  m_audioTextCountLabel->setBackgroundColor(style::kClear);
  panel->addSubview(m_audioTextCountLabel);

  QPointer<ZQRecordingVC> self(this);
  m_shareBar = new ZQShareBar(QRectF(0, adj(170), W, 42));
  m_shareBar->imageButton()->setHidden(true);
  m_shareBar->setNeedsLayout();
  m_shareBar->qqShareButton()->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->qqShareButtonClick();
  });
  m_shareBar->sinaShareButton()->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->sinaShareButtonClick();
  });
  m_scrollView->addSubview(m_shareBar);
  // Needs both the bar and the text view, which is why it comes after the panel is built.
  m_shareBar->setTextView(m_audioContentTextView);

  const double hintY = adj(adj(502) - 12);
  auto* hint = new ui::Label(QStringLiteral("提示：单个声音最长支持10分钟"));
  hint->setFrame(QRectF(0, hintY, W, 13));
  hint->setTextAlignment(ui::TextAlignment::Center);
  hint->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  hint->setTextColor(style::kPlaceholderGrey);
  hint->setBackgroundColor(style::kClear);
  m_scrollView->addSubview(hint);

  // Centred across the page and placed 15 above the hint: with W at 320, x is (320 - 187) / 2 =
  // 66.5. The time label, circles, play button, level view, side buttons and ring take their
  // places from this frame.
  const QRectF recordFrame((W - kRecordButtonSide) / 2, hintY - 15 - kRecordButtonSide, kRecordButtonSide,
                           kRecordButtonSide);
  m_recordingTimeLabel = new ui::Label(QStringLiteral("00:00"));
  m_recordingTimeLabel->setFrame(QRectF(0, recordFrame.y() - 35, W, 25));
  m_recordingTimeLabel->setTextAlignment(ui::TextAlignment::Center);
  m_recordingTimeLabel->setFont(ui::TextMetrics::shared().font(style::kLargeTitleFontSize));
  m_recordingTimeLabel->setTextColor(style::kTextGrey);
  m_recordingTimeLabel->setBackgroundColor(style::kClear);
  m_scrollView->addSubview(m_recordingTimeLabel);

  m_recordOutsideCircle = new ui::ImageView(ui::ImageStore::named(QStringLiteral("circle_big")));
  m_recordOutsideCircle->setFrame(recordFrame);
  m_recordOutsideCircle->setHidden(true);
  m_scrollView->addSubview(m_recordOutsideCircle);
  m_recordInsideCircle = new ui::ImageView(ui::ImageStore::named(QStringLiteral("circle_small")));
  // 162 wide with the same centre as the outer circle, hence 81 to either side.
  m_recordInsideCircle->setFrame(QRectF(recordFrame.center().x() - 81, recordFrame.center().y() - 81, 162, 162));
  m_recordInsideCircle->setHidden(true);
  m_scrollView->addSubview(m_recordInsideCircle);

  m_recordButton = new ui::Button;
  m_recordButton->setFrame(recordFrame);
  m_recordButton->setExclusiveTouch(true);
  m_recordButton->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_recordButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->onRecordButton();
  });
  m_scrollView->addSubview(m_recordButton);

  // Shares the record button's frame; resetRecordButton shows one of the two at a time.
  m_playButton = new ui::Button;
  m_playButton->setFrame(recordFrame);
  m_playButton->setExclusiveTouch(true);
  m_playButton->setHidden(true);
  m_playButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->onPlayButton();
  });
  m_scrollView->addSubview(m_playButton);

  m_volumeView = new ZQRecordingVolumeView(QRectF(recordFrame.x() + 73, recordFrame.y() + 40, 40, 75),
                                           QStringLiteral("microphone_base02"), QStringLiteral("microphone_base01"));
  m_volumeView->setHidden(true);
  m_volumeView->setUserInteractionEnabled(false);
  m_scrollView->addSubview(m_volumeView);

  const double sideY = recordFrame.center().y() - 23;
  m_deleteButton = new ui::Button;
  // Starts just outside the left edge, and the post button just outside the right one at x = W.
  // showDeleteAndPostButtons slides them in when there is a take.
  m_deleteButton->setFrame(QRectF(-kRecordSideButtonWidth, sideY, kRecordSideButtonWidth, kRecordSideButtonHeight));
  m_deleteButton->setTitle(QStringLiteral("删除"));
  m_deleteButton->setTitleColor(style::kThemeGreen);
  m_deleteButton->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_deleteButton->setBackgroundImage(ui::ImageStore::named(QStringLiteral("post_right")));
  m_deleteButton->setExclusiveTouch(true);
  m_deleteButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->onDeleteButton();
  });
  m_scrollView->addSubview(m_deleteButton);

  m_postButton = new ui::Button;
  m_postButton->setFrame(QRectF(W, sideY, kRecordSideButtonWidth, kRecordSideButtonHeight));
  m_postButton->setTitle(QStringLiteral("发布"));
  m_postButton->setTitleColor(style::kThemeGreen);
  m_postButton->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_postButton->setBackgroundImage(ui::ImageStore::named(QStringLiteral("delete_left")));
  m_postButton->setExclusiveTouch(true);
  m_postButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->starPostButtonClicked();
  });
  m_scrollView->addSubview(m_postButton);

  m_progressView = new ZQRecordProgressRing(recordFrame);
  m_progressView->setBackgroundColor(style::kClear);
  m_progressView->setHidden(true);
  m_progressView->setUserInteractionEnabled(false);
  m_scrollView->addSubview(m_progressView);

  // Comes last because it touches nearly all of the views made above.
  resetRecordButton();
}

void ZQRecordingVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
}

void ZQRecordingVC::viewWillDisappear(bool animated) {
  ZQBaseVC::viewWillDisappear(animated);
  // Leaving the page ends a recording or a start still waiting for its cue, and pauses playback.
  // In state 3 onPlayButton works as pause, so the take is kept.
  if (m_startPending || recordState() == 1) {
    stopFromScreen();
  } else if (recordState() == 3) {
    onPlayButton();
  }
}

// ---- record, play, delete ----

void ZQRecordingVC::onRecordButton() {
  // While the start sound plays nothing is running yet: a further tap waits for it.
  if (m_startPending) return;
  // A second tap within 1000 ms of the recorder's start is ignored, so a double tap does not end
  // the take at once. At 1001 ms it stops the recording.
  if (recordState() == 1 && recordingVCNowMs() - qint64(m_beginRecordTime) <= 1000) return;
  const int state = recordState();
  if (state == 0) {
    // Announced before the cue plays, so that listeners can pause their own sound in time.
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kPauseLGRecordingNotification));
    // The state is already 1 while the cue plays, although nothing is being recorded;
    // m_startPending tells the two cases apart.
    setRecordState(1);
    m_volumeView->resetShowImageWithVolume(0);
    m_volumeView->setHidden(false);
    m_startPending = true;
    // Ties the cue's completion to this very tap. If stopFromScreen cancels start 1, the counter
    // goes to 2 and the late completion for 1 no longer matches; the next tap then gets 3.
    const quint64 generation = ++m_startGeneration;
    QPointer<ZQRecordingVC> self(this);
    SystemSound::shared().play(recordSoundPath(), [self, generation] {
      if (!self || generation != self->m_startGeneration || !self->m_startPending) return;
      self->beginRecorder();
    });
  } else if (state == 1) {
    stopRecording();
  }
  resetRecordButton();
}

void ZQRecordingVC::beginRecorder() {
  // Cleared before recordStart, because onRecorderStopped ignores reports while a start is pending
  // and would miss a failed one.
  m_startPending = false;
  ZQAudioPlayManager::shareInstance().apm_pause();
  // Set when the recorder starts, not at the tap, so the length of the cue does not count towards
  // the one second in onRecordButton.
  m_beginRecordTime = double(recordingVCNowMs());
  m_durTime = 0;
  if (m_recordMG) m_recordMG->recordStart();
  QPointer<ZQRecordingVC> self(this);
  dispatchMain([self] {
    // Checked on the main thread after recordStart has returned: if the start has failed and the
    // state is back to 0, the circles must not begin to turn.
    if (self && self->recordState() == 1) self->startRotation();
  });
}

// The state leaves 1 before the recorder is stopped, so a stop report still on its way is ignored
// by onRecorderStopped. Callers must follow up with resetRecordButton.
void ZQRecordingVC::stopRecording() {
  setRecordState(2);
  stopRotation();
  if (m_recordMG) m_recordMG->recordStop();
  showDeleteAndPostButtons();
}

// The common way out for calls, timeouts, leaving the page and the back button. A pending start is
// cancelled and goes back to 0, as there is no take yet; a running recording is stopped and kept
// in state 2; in other states nothing happens, so repeated calls do no harm.
void ZQRecordingVC::stopFromScreen() {
  if (m_startPending) {
    ++m_startGeneration;
    m_startPending = false;
    setRecordState(0);
    resetRecordButton();
    return;
  }
  if (recordState() != 1) return;
  stopRecording();
  resetRecordButton();
}

void ZQRecordingVC::handleAudioRecordTimeout() { stopFromScreen(); }

// Answers a stop the user did not ask for. The recorder has already stopped and the file is
// complete, so recordStop is not called; the screen just moves to the finished take, or back to 0
// if nothing was recorded.
void ZQRecordingVC::onRecorderStopped(bool hasContent) {
  if (recordState() != 1 || m_startPending) return;
  stopRotation();
  if (hasContent) {
    setRecordState(2);
    showDeleteAndPostButtons();
  } else {
    setRecordState(0);
  }
  resetRecordButton();
}

// Switches between 2 and 3, doing nothing in the other states. Other methods call it in state 3 as
// their way to pause.
void ZQRecordingVC::onPlayButton() {
  if (!m_recordMG) return;
  const int state = recordState();
  if (state == 2) {
    setRecordState(3);
    m_recordMG->recordPlay();
    // Stays set through pauses, so the ring keeps showing how far the listener got; returning to
    // state 0 clears it.
    m_ringShown = true;
  } else if (state == 3) {
    setRecordState(2);
    m_recordMG->recordPlayPause();
  }
  resetRecordButton();
}

void ZQRecordingVC::onTiming(double seconds) {
  // Kept as the take's length and sent along when it is published.
  m_durTime = qint64(seconds);
  const qint64 s = qint64(std::floor(seconds));
  m_recordingTimeLabel->setText(recordingVCClock(s));
}

void ZQRecordingVC::onPlaying(double position, double length) {
  double p = position;
  // A length of 0 means there is no player; the ring then shows 0 and the test below treats
  // playback as over.
  m_progressView->setPercentage(length > 0 ? p / length : 0);
  // At the end the position is held to the length, so the label does not run past it: 10.2 of 10
  // shows "00:10".
  if (p >= length) {
    setRecordState(2);
    resetRecordButton();
    p = length;
  }
  // Rounded to the nearest second: 4.6 gives 5.1, cut to "00:05". At 0 the label is left alone, so
  // the last time shown stays.
  if (p > 0) m_recordingTimeLabel->setText(recordingVCClock(qint64(p + 0.5)));
}

void ZQRecordingVC::onDeleteButton() {
  QPointer<ZQRecordingVC> self(this);
  auto* alert = new ZQAlertView(QStringLiteral("提示"), QStringLiteral("内容尚未发布，确定要删除该录音？"),
                                {QStringLiteral("取消"), QStringLiteral("确认")}, [self](qint64 index) {
                                  // Index 1 is the confirming button here, whereas in the back
                                  // button's alert the confirming one is index 0.
                                  if (!self || index != 1) return;
                                  self->setRecordState(0);
                                  if (self->m_recordMG) {
                                    // The player is released before its file is removed.
                                    // resetRecordButton then clears the time and the ring; the
                                    // typed title and introduction stay.
                                    self->m_recordMG->recordPlayStop();
                                    self->m_recordMG->deleteMp3File();
                                  }
                                  self->resetRecordButton();
                                });
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(alert, 0);
}

void ZQRecordingVC::onBackBarButtonItem() {
  // Text that is typed but not yet committed counts too, so the fields themselves are read and not
  // m_audioTitle and m_audioSummary.
  const bool hasContent = recordState() != 0 || m_startPending || !m_audioTitleTextField->text().isEmpty() ||
                          !m_audioContentTextView->text().isEmpty();
  if (!hasContent) {
    doPopAction(this);
    return;
  }
  QPointer<ZQRecordingVC> self(this);
  auto* alert = new ZQAlertView(QStringLiteral("提示"), QStringLiteral("内容尚未发布，离开后将丢失，确定离开？"),
                                {QStringLiteral("离开"), QStringLiteral("取消")}, [self](qint64 index) {
                                  if (!self || index != 0) return;
                                  // Ends a recording first, so the encoder has finished with the
                                  // file before it is deleted below.
                                  self->stopFromScreen();
                                  if (self->recordState() == 3 && self->m_recordMG) {
                                    self->setRecordState(2);
                                    self->m_recordMG->recordPlayPause();
                                  }
                                  if (self->m_recordMG) self->m_recordMG->deleteMp3File();
                                  doPopAction(self);
                                });
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(alert, 0);
}

// ---- publishing ----

void ZQRecordingVC::starPostButtonClicked() { onPostButton(); }

// Order matters: the network and the double-tap guard are checked first, then editing is ended,
// and the texts are read after that. Each way out after the guard is set has to set m_finished
// back to true, or the button would stay dead.
void ZQRecordingVC::onPostButton() {
  if (ZQNetManager::getNetworkStatus() == 0) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络!"), QStringLiteral("wifi_home"));
    return;
  }
  if (!m_finished) return;
  m_finished = false;
  // Ending the editing makes textFieldDidEndEditing store the text in m_audioTitle, and the next
  // line does the same for m_audioSummary. Without this, text still being edited would be missing
  // from the check and the post.
  if (m_audioTitleTextField->isFirstResponder()) m_audioTitleTextField->resignFirstResponder();
  if (m_audioContentTextView->isFirstResponder()) m_audioContentTextView->resignFirstResponder();
  if (recordState() == 3) onPlayButton();
  const QString refusal = validatePublishInfo(m_audioTitle, m_audioSummary);
  if (!refusal.isEmpty()) {
    ZQTranslucenceView::showTipsWithTitle(refusal);
    m_finished = true;
    return;
  }
  ui::ProgressHud::show(QStringLiteral("正在发布声音，请稍后"), ui::ProgressHud::MaskType::Clear);
  QPointer<ZQRecordingVC> self(this);
  // Copies, so that what the service has checked is exactly what is then published, even if the
  // fields change meanwhile.
  const QString title = m_audioTitle, summary = m_audioSummary;
  const qint64 group = m_curGroupId;
  ZQRecordManager::shareRecordManager().checkPublishInfoValidWithTitle(
      title, summary, group, [self, title, summary, group](bool valid, const QString& message) {
        // Done before the check of self, so the progress display goes away even when the screen
        // has already closed.
        ui::ProgressHud::dismiss();
        if (!self) return;
        self->m_finished = true;
        if (!valid) {
          ZQTranslucenceView::showTipsWithTitle(message);
          return;
        }
        // No path is given, so the manager takes the current recording. The upload goes on in the
        // manager after the page has closed, and its outcome is announced by notification.
        ZQRecordManager::shareRecordManager().postRecordingWithTitle(
            title, summary, group, QString(), self->m_durTime, self->m_shareBar->shareIndex(), false);
        NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQLGBeginPostTopicNotification), self);
        if (ui::NavigationController* nav = self->navigationController()) nav->popViewController(true);
      });
}

void ZQRecordingVC::sinaShareButtonClick() {
  // Puts the keyboard away before sharing opens, and commits the text being edited through the
  // delegate calls.
  if (auto* window = view()->window()) window->endEditing(true);
  ZQLGShareManager::shareManager().shareToSinaWithPostVC(this, m_shareBar->sinaShareButton());
}

void ZQRecordingVC::qqShareButtonClick() {
  if (auto* window = view()->window()) window->endEditing(true);
  ZQLGShareManager::shareManager().shareToTencentWithPostVC(this, m_shareBar->qqShareButton());
}

// ---- look ----

void ZQRecordingVC::resetRecordButton() {
  // Null until createSubViews has made the buttons. The branches below set what differs from the
  // state normally left behind, not the whole look, so a new way between states may need more set
  // here.
  if (!m_recordButton) return;
  const int state = recordState();
  switch (state) {
    case 0:
      m_recordButton->setHidden(false);
      m_playButton->setHidden(true);
      m_volumeView->setHidden(true);
      m_recordButton->setTitle(QStringLiteral("开始录音"));
      m_recordButton->setTitleColor(style::kWhite);
      m_recordButton->setTitleEdgeInsets({84, -38, 0, 0});
      // The picture stands above the title, centred: shifted by half the title's width.
      m_recordButton->setImageEdgeInsets({-30, m_recordButton->titleLabel()->sizeThatFits(QSizeF(187, 20)).width(), 0, 0});
      // The picture is set for both states, so that the microphone stays put while the button is
      // pressed and just the background changes.
      for (const auto s : {ui::StateNormal, ui::StateHighlighted}) {
        m_recordButton->setImage(ui::ImageStore::named(QStringLiteral("microphone")), s);
      }
      m_recordButton->setBackgroundImage(ui::ImageStore::named(QStringLiteral("microphone_bg")));
      m_recordButton->setBackgroundImage(ui::ImageStore::named(QStringLiteral("microphone_bg_hover")),
                                         ui::StateHighlighted);
      m_recordingTimeLabel->setText(QStringLiteral("00:00"));
      m_recordOutsideCircle->setHidden(true);
      m_recordInsideCircle->setHidden(true);
      m_progressView->setHidden(true);
      m_progressView->setPercentage(0);
      m_ringShown = false;
      // Slides the side buttons out: without a take there is nothing to delete or publish.
      hideDeleteAndPostButtons();
      break;
    // Does not show the level view; onRecordButton has done that. The circles appear at once but
    // stand still until beginRecorder starts their rotation.
    case 1:
      m_recordButton->setTitle(QStringLiteral("停止录音"));
      m_recordButton->setTitleColor(style::kThemeGreen);
      m_recordButton->setTitleEdgeInsets({84, 0, 0, 0});
      m_recordButton->setImageEdgeInsets({});
      for (const auto s : {ui::StateNormal, ui::StateHighlighted}) {
        // Empty images clear the microphone and its background, so the circles below the button
        // can be seen.
        m_recordButton->setImage(ui::Image(), s);
        m_recordButton->setBackgroundImage(ui::Image(), s);
      }
      m_recordOutsideCircle->setHidden(false);
      m_recordInsideCircle->setHidden(false);
      break;
    // A paused take and a playing one look alike apart from the button's face, play in 2 and stop
    // in 3. The circles are not hidden here; stopRotation has done so on the way out of state 1.
    case 2:
    case 3: {
      m_recordButton->setHidden(true);
      m_volumeView->setHidden(true);
      m_playButton->setHidden(false);
      const QString face = state == 2 ? QStringLiteral("record_play") : QStringLiteral("record_stop");
      m_playButton->setBackgroundImage(ui::ImageStore::named(face));
      m_playButton->setBackgroundImage(ui::ImageStore::named(face + QStringLiteral("_hover")), ui::StateHighlighted);
      m_progressView->setHidden(!m_ringShown);
      break;
    }
    default:
      break;
  }
}

// Moves to fixed positions, so calling it when the buttons are already in does no harm. Just x
// changes; the height set in createSubViews is kept.
void ZQRecordingVC::showDeleteAndPostButtons() {
  const double W = view()->bounds().width();
  ui::Animator::animate(0.3, [this, W] {
    QRectF d = m_deleteButton->frame();
    d.moveLeft(0);
    m_deleteButton->setFrame(d);
    QRectF p = m_postButton->frame();
    p.moveLeft(W - kRecordSideButtonWidth);
    m_postButton->setFrame(p);
  });
}

void ZQRecordingVC::hideDeleteAndPostButtons() {
  const double W = view()->bounds().width();
  ui::Animator::animate(0.3, [this, W] {
    QRectF d = m_deleteButton->frame();
    d.moveLeft(-kRecordSideButtonWidth);
    m_deleteButton->setFrame(d);
    QRectF p = m_postButton->frame();
    p.moveLeft(W);
    m_postButton->setFrame(p);
  });
}

void ZQRecordingVC::startRotation() {
  const auto spin = [](ui::View* circle, double by) {
    auto animation = ui::LayerAnimation::basic(QStringLiteral("transform.rotation.z"));
    // An eighth of a turn in 0.25 seconds, added up over the repeats, makes a full turn every 2
    // seconds. Without cumulative, the circle would jump back after each eighth.
    animation->byValue = by;
    animation->duration = 0.25;
    animation->cumulative = true;
    animation->repeatCount = HUGE_VAL;
    animation->timing = ui::LayerAnimation::Timing::Linear;
    animation->fillMode = ui::LayerAnimation::FillMode::Forwards;
    animation->removedOnCompletion = false;
    // Clears an earlier rotation under the same key before adding the new one.
    circle->layer().removeAnimation(QString::fromLatin1(kRotationKey));
    circle->layer().addAnimation(animation, QString::fromLatin1(kRotationKey));
  };
  // Opposite signs make the two circles turn against each other.
  spin(m_recordOutsideCircle, -M_PI / 4);
  spin(m_recordInsideCircle, M_PI / 4);
}

// Also hides the circles, which resetRecordButton does not do for states 2 and 3.
void ZQRecordingVC::stopRotation() {
  m_recordOutsideCircle->layer().removeAnimation(QString::fromLatin1(kRotationKey));
  m_recordInsideCircle->layer().removeAnimation(QString::fromLatin1(kRotationKey));
  m_recordOutsideCircle->setHidden(true);
  m_recordInsideCircle->setHidden(true);
}

// ---- text rules ----

bool ZQRecordingVC::textFieldShouldReturn(ui::TextField* field) {
  // Return closes the keyboard, which ends editing and so stores the title.
  field->resignFirstResponder();
  return true;
}

void ZQRecordingVC::textFieldDidEndEditing(ui::TextField* field) { m_audioTitle = field->text(); }

bool ZQRecordingVC::textViewShouldChangeText(ui::TextView* view, int, int, const QString& replacement) {
  // The Return key serves as Done: a lone line break closes the keyboard and is not inserted.
  // Pasted text that merely contains line breaks is let through.
  if (replacement == QStringLiteral("\n")) {
    view->resignFirstResponder();
    return false;
  }
  return true;
}

void ZQRecordingVC::textViewDidChange(ui::TextView* view) {
  const QString text = view->text();
  // With a limit of 140, 5 typed characters show "135/140"; the floor of 0 keeps the count from
  // going negative.
  m_audioTextCountLabel->setText(QStringLiteral("%1/140").arg(std::max<qsizetype>(0, kSummaryMaxLength - text.size())));
  m_audioSummaryLabel->setHidden(!text.isEmpty());
}

// Closing the keyboard also ends editing, so the text that was kept lands in m_audioSummary.
void ZQRecordingVC::textViewDidReachMaxLength(ui::TextView* view) {
  // The box kept what fits of the edit.
  view->resignFirstResponder();
  ZQTranslucenceView::showTipsWithTitle(QStringLiteral("声音简介超过限定长度！"));
}

// The stored copy is refreshed here and not on each keystroke, so code that reads m_audioSummary
// must end editing first, as onPostButton does.
void ZQRecordingVC::textViewDidEndEditing(ui::TextView* view) { m_audioSummary = view->text(); }

}  // namespace zq
