#pragma once
// The first-run guide: a window of its own above everything (alert level + 1) whose root
// screen pages through full-screen pictures and ends with "立即体验". Shown after a
// fresh install or an upgrade; its delegate hears when it starts and ends hiding. One
// per process, made on first use.
#include "platform/ui/Window.h"

#include <QPointer>

namespace zq {

class ZQLaunchGuideVC;
class ZQLaunchGuideWindow;

class ZQLaunchGuideWindowDelegate {
 public:
  virtual ~ZQLaunchGuideWindowDelegate() = default;
  virtual void willHideGuideWindow(ZQLaunchGuideWindow* window) { Q_UNUSED(window); }
  virtual void didHideGuideWindow(ZQLaunchGuideWindow* window) { Q_UNUSED(window); }
};

class ZQLaunchGuideWindow : public ui::Window {
 public:
  // The window, made once per process (4 pages after a fresh install, else 3).
  static ZQLaunchGuideWindow* shareInstance();
  // Drops the shared window (tests, between runs of the launch).
  static void releaseSharedInstance();

  explicit ZQLaunchGuideWindow(QObject* parent = nullptr);
  ~ZQLaunchGuideWindow() override;

  ZQLaunchGuideVC* guideVC() const { return m_guideVC; }
  ZQLaunchGuideWindowDelegate* delegate() const { return m_delegateOwner ? m_delegate : nullptr; }
  // Weak: the delegate's QObject is watched.
  void setDelegate(ZQLaunchGuideWindowDelegate* delegate, QObject* owner);

  // Fully opaque, key and visible.
  void showGuideViews();
  // Tells the delegate, fades out and grows to twice the size over 1 s, then resigns,
  // hides and tells the delegate again.
  void hideGuideViews();

 private:
  ZQLaunchGuideVC* m_guideVC = nullptr;
  ZQLaunchGuideWindowDelegate* m_delegate = nullptr;
  QPointer<QObject> m_delegateOwner;
};

}  // namespace zq
