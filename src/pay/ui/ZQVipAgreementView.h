#pragma once
// The line by which the user accepts the paid membership service agreement: a check box
// (checked when made) and the agreement text. It only reports taps, through one block:
// (1, new state) after a tap on the box, (2, current state) after a tap on the text. The
// owner sizes and places it.
#include <functional>

#include "platform/ui/View.h"

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQVipAgreementView : public ui::View {
  Q_OBJECT
 public:
  using CallBack = std::function<void(qint64 kind, bool selected)>;

  explicit ZQVipAgreementView(CallBack callBack, QObject* parent = nullptr);

  bool isSelected() const { return m_isSelected; }
  // Shows a state without reporting it (an owner that keeps its own flag).
  void setIsSelected(bool selected);
  ui::ImageView* selectImgV() const { return m_selectImgV; }
  ui::Label* agreementL() const { return m_agreementL; }

  void selectImgVSingleTap();
  void agreementLSingleTap();
  void layoutSubviews() override;

 private:
  CallBack m_callBackBlock;
  bool m_isSelected = true;
  ui::ImageView* m_selectImgV = nullptr;
  ui::Label* m_agreementL = nullptr;
};

}  // namespace zq
