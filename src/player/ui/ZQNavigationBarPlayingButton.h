#pragma once
// The navigation-bar button of the player screens' family. The now-playing kind (type 0)
// shows the frames "playing_01"…"playing_NN" while it animates and "playing_01" at rest;
// a touch ending on it calls its action with the button and its navigation controller.
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

#include <QPointer>
#include <functional>

namespace zq {

class ZQNavigationBarPlayingButton : public ui::Button {
  Q_OBJECT
 public:
  static constexpr int kFrameCount = 8;
  using Action = std::function<void(ZQNavigationBarPlayingButton*, ui::NavigationController*)>;

  static ZQNavigationBarPlayingButton* instancePlayingItemWithFrame(const QRectF& frame, Action action);

  int buttonType() const { return m_buttonType; }
  ui::NavigationController* navigationController() const { return m_navigationController; }
  void setNavigationController(ui::NavigationController* nav) { m_navigationController = nav; }

  void runAnimation(bool run);
  bool isAnimating() const;

  // Spoken as a button named by its type (texts in widgets/ui/status/AccessibilityTexts).
  bool isAccessibilityElement() const override { return true; }
  ui::AccessibilityTraits accessibilityTraits() const override;
  QString accessibilityLabel() const override;

 private:
  ZQNavigationBarPlayingButton(int type, QObject* parent = nullptr);
  int m_buttonType = 0;
  Action m_action;
  QPointer<ui::NavigationController> m_navigationController;
};

}  // namespace zq
