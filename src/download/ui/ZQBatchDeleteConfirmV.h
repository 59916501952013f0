#pragma once
// The batch delete bar: a delete half and a cancel half that list screens show at their
// bottom while the user marks downloaded items. It deletes nothing itself: the block
// hears false for delete and true for cancel.
#include "platform/ui/View.h"

#include <functional>

namespace zq::ui {
class Button;
}

namespace zq {

class ZQBatchDeleteConfirmV : public ui::View {
 public:
  using ConfirmBlock = std::function<void(bool cancelled)>;
  static constexpr double kBarHeight = 54;

  ZQBatchDeleteConfirmV(const QRectF& frame, ConfirmBlock confirmBlock, QObject* parent = nullptr);

  // The delete half answers exactly when `disable` is false.
  void disableDeleteBtn(bool disable);

  ui::Button* deleteBtn() const { return m_deleteBtn; }
  ui::Button* cancelBtn() const { return m_cancelBtn; }

 private:
  ConfirmBlock m_confirmBlock;
  ui::Button* m_deleteBtn = nullptr;
  ui::Button* m_cancelBtn = nullptr;
};

}  // namespace zq
