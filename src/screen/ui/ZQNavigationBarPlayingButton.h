#pragma once
// The small item screens put into their navigation bar: the now-playing item (a frame
// animation while something plays), the search item, the download item (a frame
// animation too) and the now-playing item that can switch to an edit text. The item only
// draws itself; a touch that began on it and ends (wherever the finger is then) calls
// the creator's callback with the item and its navigation controller. What the tap does
// and when the animation runs are the creator's business.
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <functional>

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQNavigationBarPlayingButton : public ui::View {
  Q_OBJECT
 public:
  // Kinds of item (buttonType).
  enum Kind : int { Playing = 0, Search = 1, PlayingAndEdit = 4, Download = 5 };
  using Action = std::function<void(ZQNavigationBarPlayingButton*, ui::NavigationController*)>;

  static ZQNavigationBarPlayingButton* instancePlayingItemWithFrame(const QRectF& frame, Action action);
  static ZQNavigationBarPlayingButton* instanceSearchItemWithFrame(const QRectF& frame, Action action);
  static ZQNavigationBarPlayingButton* instancePlayAndEditItemWithFrame(const QRectF& frame, Action action);
  static ZQNavigationBarPlayingButton* instanceDownloadItemWithFrame(const QRectF& frame, Action action);

  ZQNavigationBarPlayingButton(const QRectF& frame, Action action, int type, QObject* parent = nullptr);

  int buttonType() const { return m_buttonType; }
  int useType() const { return m_useType; }
  // 0 or 1: the picture shows and the edit text hides; 2: the other way round; any other
  // value is only stored.
  void setUseType(int useType);
  ui::ImageView* playingImage() const { return m_playingImage; }
  // Only the now-playing item with edit text has one.
  ui::Label* editTextLabel() const { return m_editTextLabel; }
  ui::NavigationController* navigationController() const { return m_navigationController; }
  void setNavigationController(ui::NavigationController* nav) { m_navigationController = nav; }

  // Yes runs the frame animation, no stops it and shows the still picture again.
  void runAnimation(bool run);
  bool isAnimating() const;

  void touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) override;
  void touchesEnded(const ui::TouchSet& touches, ui::TouchEvent* event) override;
  void touchesCancelled(const ui::TouchSet& touches, ui::TouchEvent* event) override;

  // Spoken as a button named by its kind and use (texts in widgets/ui/status/AccessibilityTexts).
  bool isAccessibilityElement() const override { return true; }
  ui::AccessibilityTraits accessibilityTraits() const override;
  QString accessibilityLabel() const override;

 private:
  int m_buttonType = 0;
  int m_useType = 0;
  ui::ImageView* m_playingImage = nullptr;
  ui::Label* m_editTextLabel = nullptr;
  QPointer<ui::NavigationController> m_navigationController;
  Action m_clickBlock;
  bool m_touchBegan = false;
};

}  // namespace zq
