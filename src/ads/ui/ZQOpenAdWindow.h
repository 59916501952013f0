#pragma once
// The full-screen window of the open-screen ad: the launch picture with the ad area over
// it (picture, "跳过", the "广告" tag and, for an ad with a title, the enter bar). It
// decides nothing about which ad shows: the app shell hands one in. It hides the ad from
// VIP members, counts the show and the click, stays the ad's stay time, and on leaving
// runs the shell's block (with the ad when the user opened it), then fades out over 0.3 s
// and hides. One per process.
//
// Every prepareShowOpenAd starts a show of its own: its stay timer, its taps and its fade
// act only while it is the current show, it leaves exactly once, and a new show cancels
// the previous one's pending stay, so a second countdown or a show inside an earlier
// show's stay never runs the block twice.
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Window.h"

#include <functional>
#include <memory>

namespace zq::ui {
class Button;
class ImageView;
class Label;
class ViewController;
}  // namespace zq::ui

namespace zq {

class ZQLaunchAd;

class ZQOpenAdWindow : public ui::Window {
 public:
  using EnterBlock = std::function<void(const std::shared_ptr<ZQLaunchAd>& ad)>;

  static ZQOpenAdWindow* shareInstance();
  // Drops the shared window (tests, between runs of the launch).
  static void releaseSharedInstance();

  explicit ZQOpenAdWindow(QObject* parent = nullptr);
  ~ZQOpenAdWindow() override;

  void prepareShowOpenAd(const std::shared_ptr<ZQLaunchAd>& ad, EnterBlock enterBlock);
  void refreshViewShowWithAd(const std::shared_ptr<ZQLaunchAd>& ad);
  void beginCountdownOpenAdShowTime();
  void enterNextView();
  void enterViewWithOpenAd(const std::shared_ptr<ZQLaunchAd>& ad);
  void close();

  void jumpBtnTouch();
  void enterBtnTouch();
  void adImgVSingleTap();

  std::shared_ptr<ZQLaunchAd> curShowAd() const { return m_curShowAd; }
  // Whether the user left the current show by hand (skip, enter bar or ad picture).
  bool isMauTouchEnterBtn() const { return m_manualLeave; }
  // Whether the current show has left (its block ran); a new show clears it.
  bool hasLeftCurrentShow() const { return m_left; }
  // The launch picture's view; its picture is set by the first prepareShowOpenAd.
  ui::ImageView* bgImgView() const { return m_bgImgView; }
  ui::View* lanuchAdView() const { return m_adView; }
  ui::ImageView* lanuchAdImgV() const { return m_adImgV; }
  ui::Button* enterBtn() const { return m_enterBtn; }
  ui::Button* jumpBtn() const { return m_jumpBtn; }
  ui::Label* tagLabel() const { return m_tagLabel; }

 private:
  void setup();
  void scheduleStay(qint64 ms);

  bool m_manualLeave = false;
  bool m_left = false;
  quint64 m_show = 0;  // the current show; a timer or fade of an earlier one does nothing
  DispatchHandle m_stayTimer;
  ui::ViewController* m_rootV = nullptr;
  ui::ImageView* m_bgImgView = nullptr;
  ui::View* m_adView = nullptr;
  ui::ImageView* m_adImgV = nullptr;
  ui::Button* m_enterBtn = nullptr;
  ui::Button* m_jumpBtn = nullptr;
  ui::Label* m_tagLabel = nullptr;
  EnterBlock m_enterBlock;
  std::shared_ptr<ZQLaunchAd> m_curShowAd;
};

}  // namespace zq
