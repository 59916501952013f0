#pragma once
// The bar a collection page slides in while items are selected: delete and move (enabled
// together) and done. A tap reports the button's tag.
#include "platform/ui/View.h"

#include <functional>

namespace zq::ui {
class Button;
}

namespace zq {

class ZQListenCollectionDetailEditingBar : public ui::View {
 public:
  enum Tag { DeleteTag = 109, MoveTag = 110, DoneTag = 111 };
  static constexpr double kHeight = 54;

  explicit ZQListenCollectionDetailEditingBar(const QRectF& frame, QObject* parent = nullptr);

  void setEditBlk(std::function<void(qint64 tag)> block) { m_editBlk = std::move(block); }
  // Enables and restyles delete and move together; done stays enabled.
  void setTouchEnable(bool enable);
  bool touchEnable() const { return m_touchEnable; }

  ui::Button* deleteButton() const { return m_delete; }
  ui::Button* moveButton() const { return m_move; }
  ui::Button* doneButton() const { return m_done; }

 private:
  ui::Button* makeButton(int tag, const QString& title, const QRectF& frame);
  void styleButton(ui::Button* button, bool enabled);

  std::function<void(qint64)> m_editBlk;
  ui::Button* m_delete = nullptr;
  ui::Button* m_move = nullptr;
  ui::Button* m_done = nullptr;
  bool m_touchEnable = false;
};

}  // namespace zq
