#pragma once
// The slide-in copy of the open-screen ad on the store home: a full-screen panel that lies
// off screen to the left, dragged in by a swipe from the left edge of the target screen's
// view and closed with its button or a swipe back; its enter bar or picture opens the ad
// through the app shell. It has the open-screen window's look with "关闭" for "跳过", takes
// the manager's current ad for each drag from closed, counts shows and clicks, and ignores
// VIP members' drags. It is a child controller of the parent (the root screen), in front
// of its views; detaching takes the panel, its child link and the edge gesture away.
#include "platform/ui/ViewController.h"

#include <QPointF>
#include <QPointer>
#include <memory>

namespace zq {

namespace ui {
class Button;
class ImageView;
class PanGestureRecognizer;
}  // namespace ui

class ZQLaunchAd;

class ZQSliderADVC : public ui::ViewController {
  Q_OBJECT
 public:
  explicit ZQSliderADVC(QObject* parent = nullptr);
  ~ZQSliderADVC() override;

  // Puts the panel's view in front of `parent`'s views (hidden), makes the panel its child
  // controller, and puts a left-edge pan on `target`'s view.
  void addSliderAdControllerToVC(ui::ViewController* parent, ui::ViewController* target);
  void detach();

  void prepareShowOpenAd();
  void panDetected(ui::PanGestureRecognizer* recognizer);
  void showSlider();
  void hideSlider();
  void beginShowSidebar();
  void setSidebarOriginX(double x);
  void setSidebarOffset(double dx);
  // The panel was at least partly on screen when the current drag began.
  bool isSiderShown() const;
  void enterBtnTouch();
  void adImgVSingleTap();
  void closeBtnTouch();
  // Hands the ad on show to the root screen (the tab bar's parent), when there is one.
  void enterViewWithOpenAd(const std::shared_ptr<ZQLaunchAd>& ad);

  ui::PanGestureRecognizer* edgePan() const { return m_edgePan; }
  ui::PanGestureRecognizer* contentPan() const { return m_contentPan; }
  bool isPanelShown();
  bool isMoving() const { return m_isMoving; }
  std::shared_ptr<ZQLaunchAd> curShowAd() const { return m_curShowAd; }
  ui::View* contentView() const { return m_contentView; }
  ui::View* lanuchAdView() const { return m_adView; }
  ui::ImageView* lanuchAdImgV() const { return m_adImgV; }
  ui::ImageView* bgImgView() const { return m_bgImgView; }
  ui::Button* enterBtn() const { return m_enterBtn; }
  ui::Button* closeBtn() const { return m_closeBtn; }

 protected:
  void viewDidLoad() override;

 private:
  void setup();
  double screenWidth() const;

  QPointF m_startTouchPotin;
  double m_startContentOriginX = 0;
  bool m_isMoving = false;
  ui::View* m_contentView = nullptr;
  ui::ImageView* m_bgImgView = nullptr;
  ui::View* m_adView = nullptr;
  ui::ImageView* m_adImgV = nullptr;
  std::shared_ptr<ZQLaunchAd> m_curShowAd;
  ui::Button* m_enterBtn = nullptr;
  ui::Button* m_closeBtn = nullptr;
  QPointer<ui::PanGestureRecognizer> m_edgePan;
  QPointer<ui::PanGestureRecognizer> m_contentPan;
  QPointer<ui::View> m_target;
  QPointer<ui::ViewController> m_host;
};

}  // namespace zq
