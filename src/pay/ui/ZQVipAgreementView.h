#pragma once
// The line by which the user agrees to the paid membership service agreement: a check
// box (checked when made) and the underlined agreement text. It only reports taps: kind 1
// with the new state after a tap on the box, kind 2 with the current state after a tap
// on the text. The owner sizes and places it.
#include "platform/ui/View.h"

#include <functional>

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQVipAgreementView : public ui::View {
  Q_OBJECT
 public:
  enum : qint64 { KindCheckBox = 1, KindAgreement = 2 };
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
