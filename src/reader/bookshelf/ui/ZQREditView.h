#pragma once
// The shelf's edit bar, at the bottom of the screen in edit mode: "删除" and "下载" side by
// side. It lays out and dims its buttons (`enable` NO selects both, showing the dimmed
// images; they still send their taps); the screen decides what the taps do.
#include "platform/ui/View.h"

namespace zq::ui {
class Button;
}

namespace zq {

class ZQREditView : public ui::View {
 public:
  explicit ZQREditView(const QRectF& frame = QRectF(), QObject* parent = nullptr);

  ui::View* topLine() const { return m_topLine; }
  ui::View* middleLine() const { return m_middleLine; }
  ui::Button* deleteButton() const { return m_deleteButton; }
  ui::Button* donwloadButton() const { return m_donwloadButton; }
  bool isEnable() const { return m_enable; }
  void setEnable(bool enable);

 private:
  void setupSubviews();

  ui::View* m_topLine = nullptr;
  ui::View* m_middleLine = nullptr;
  ui::Button* m_deleteButton = nullptr;
  ui::Button* m_donwloadButton = nullptr;
  bool m_enable = false;
};

}  // namespace zq
