#pragma once
// The recording screen of a listener group: record up to ten minutes, listen, delete, or
// publish with a title and an introduction (optionally also to the bound Weibo accounts).
// All recording, playback and publishing is the shared record manager's; this screen
// drives it, shows its progress and checks what the user typed.
#include <QPointer>
#include <atomic>

#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "screen/ui/ZQBaseVC.h"

namespace zq::ui {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace zq::ui

namespace zq {

class ZQRecordManager;
class ZQRecordingVolumeView;
class ZQShareBar;

// The circular progress of a playback.
class ZQRecordProgressRing : public ui::View {
 public:
  using ui::View::View;
  double percentage() const { return m_percentage; }
  void setPercentage(double value);
  void drawRect(QPainter& painter, const QRectF& rect) override;

 private:
  double m_percentage = 0;
};

class ZQRecordingVC : public ZQBaseVC, public ui::TextFieldDelegate, public ui::TextViewDelegate {
  Q_OBJECT
 public:
  static constexpr int kTitleMaxLength = 20;
  static constexpr int kSummaryMaxLength = 140;

  explicit ZQRecordingVC(QObject* parent = nullptr);
  ~ZQRecordingVC() override;

  // The first failing rule's tip for a title and an introduction; empty when they pass.
  static QString validatePublishInfo(const QString& title, const QString& summary);

  int recordState() const { return m_recordState.load(); }
  qint64 curGroupId() const { return m_curGroupId; }
  void setCurGroupId(qint64 id) { m_curGroupId = id; }
  const QString& audioTitle() const { return m_audioTitle; }
  const QString& audioSummary() const { return m_audioSummary; }
  qint64 durTime() const { return m_durTime; }
  double beginRecordTime() const { return m_beginRecordTime; }
  bool finished() const { return m_finished; }
  // A start whose sound is still playing (the recorder is not running yet).
  bool isStartPending() const { return m_startPending; }
  static QString recordSoundPath();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // ---- actions ----
  void onRecordButton();
  void onPlayButton();
  void tapPlay() { onPlayButton(); }
  void onDeleteButton();
  void starPostButtonClicked();
  void onBackBarButtonItem();
  void sinaShareButtonClick();
  void qqShareButtonClick();

  // ---- look ----
  void resetRecordButton();
  void showDeleteAndPostButtons();
  void hideDeleteAndPostButtons();
  void startRotation();
  void stopRotation();

  // ---- text delegates ----
  bool textFieldShouldReturn(ui::TextField* field) override;
  void textFieldDidEndEditing(ui::TextField* field) override;
  bool textViewShouldChangeText(ui::TextView* view, int start, int length, const QString& replacement) override;
  void textViewDidChange(ui::TextView* view) override;
  void textViewDidReachMaxLength(ui::TextView* view) override;
  void textViewDidEndEditing(ui::TextView* view) override;

  // ---- views ----
  ui::TextField* audioTitleTextField() const { return m_audioTitleTextField; }
  ui::TextView* audioContentTextView() const { return m_audioContentTextView; }
  ZQShareBar* shareBar() const { return m_shareBar; }
  ui::Button* recordButton() const { return m_recordButton; }
  ui::Button* playButton() const { return m_playButton; }
  ui::Button* deleteButton() const { return m_deleteButton; }
  ui::Button* postButton() const { return m_postButton; }
  ui::Label* recordingTimeLabel() const { return m_recordingTimeLabel; }
  ui::Label* audioSummaryLabel() const { return m_audioSummaryLabel; }
  ui::Label* audioTextCountLabel() const { return m_audioTextCountLabel; }
  ui::ImageView* recordOutsideCircle() const { return m_recordOutsideCircle; }
  ui::ImageView* recordInsideCircle() const { return m_recordInsideCircle; }
  ZQRecordingVolumeView* volumeView() const { return m_volumeView; }
  ZQRecordProgressRing* progressView() const { return m_progressView; }

 private:
  void registerNotifications();
  void createSubViews();
  void handleAudioRecordTimeout();
  // The screen's own stops (time-out, call, leaving, disappearing): a running recording
  // stops whatever its age; a start still waiting for its sound is called off.
  void stopFromScreen();
  void stopRecording();
  void beginRecorder();
  void onPostButton();
  void onTiming(double seconds);
  void onPlaying(double position, double length);
  void onRecorderStopped(bool hasContent);
  void setRecordState(int state) { m_recordState = state; }
  static double adj(double h);

  std::atomic<int> m_recordState{0};
  qint64 m_curGroupId = 0;
  QString m_audioTitle;
  QString m_audioSummary;
  qint64 m_durTime = 0;
  double m_beginRecordTime = 0;
  bool m_finished = false;
  bool m_startPending = false;
  quint64 m_startGeneration = 0;
  bool m_ringShown = false;
  QPointer<ZQRecordManager> m_recordMG;

  ui::ScrollView* m_scrollView = nullptr;
  ui::TextField* m_audioTitleTextField = nullptr;
  ui::TextView* m_audioContentTextView = nullptr;
  ZQShareBar* m_shareBar = nullptr;
  ui::Button* m_recordButton = nullptr;
  ui::Button* m_playButton = nullptr;
  ui::Button* m_deleteButton = nullptr;
  ui::Button* m_postButton = nullptr;
  ui::Label* m_recordingTimeLabel = nullptr;
  ui::Label* m_audioSummaryLabel = nullptr;
  ui::Label* m_audioTextCountLabel = nullptr;
  ui::ImageView* m_recordOutsideCircle = nullptr;
  ui::ImageView* m_recordInsideCircle = nullptr;
  ZQRecordingVolumeView* m_volumeView = nullptr;
  ZQRecordProgressRing* m_progressView = nullptr;
};

}  // namespace zq
