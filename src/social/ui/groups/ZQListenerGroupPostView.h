#pragma once
// The floating "+" of a group's main screen and the column of entries that fans out of it:
// "推荐" (tag 878), "发帖" (879) and "录音" (880), stacked 63 points apart. It only shows and
// animates itself; its owner places it, dims the screen while it is open and decides what
// an entry does. The entries take taps while they stand above the menu's frame.
#include "platform/ui/View.h"

#include <QPointer>
#include <functional>

namespace zq::ui {
class Button;
}

namespace zq {

class ZQListenerGroupPostView : public ui::View {
 public:
  static constexpr int kFirstTag = 878;
  explicit ZQListenerGroupPostView(const QRectF& frame, QObject* parent = nullptr);

  void postViewShow();
  void postViewDismiss();
  // Opens or closes, then reports the new state through addPostBlk.
  void onAddButton();
  // Closes without reporting.
  void tapBackgroundView();

  bool isActive() const { return m_active; }
  // 0 "推荐", 1 "发帖", 2 "录音"; runs before the menu closes.
  void setPostBlock(std::function<void(qint64 kind)> block) { m_postBlock = std::move(block); }
  void setAddPostBlk(std::function<void(bool active)> block) { m_addPostBlk = std::move(block); }
  ui::View* backgroundView() const { return m_backgroundView; }
  void setBackgroundView(ui::View* view) { m_backgroundView = view; }

  ui::Button* postButton() const { return m_postButton; }
  ui::Button* recommendButton() const { return m_recommendButton; }
  ui::Button* recordButton() const { return m_recordButton; }
  ui::Button* topicButton() const { return m_topicButton; }

  ui::View* hitTest(const QPointF& point, ui::TouchEvent* event) override;

 private:
  void onPostButton(ui::Button* entry);
  void openAnimation();
  void closeAnimation();
  bool m_active = false;
  std::function<void(qint64)> m_postBlock;
  std::function<void(bool)> m_addPostBlk;
  QPointer<ui::View> m_backgroundView;
  ui::Button* m_postButton = nullptr;
  ui::Button* m_recommendButton = nullptr;
  ui::Button* m_recordButton = nullptr;
  ui::Button* m_topicButton = nullptr;
};

}  // namespace zq
