#pragma once
// One author of the cover-and-name grid: a 65-point round avatar with a white border, the
// level tag on its lower right corner, and the name centred under it (100 points in all).
#include <memory>

#include "platform/ui/View.h"
#include "reader/book/ui/ZQRBookCoverNameVM.h"
#include "reader/framework/ui/base/ZQRViewProtocol.h"

namespace zq {

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class ZQRTagView;

class ZQRAuthorCoverName : public ui::View, public ZQRReactiveView<ZQRAuthorCoverNameVM> {
 public:
  explicit ZQRAuthorCoverName(const QRectF& frame = QRectF(), QObject* parent = nullptr);

  // The name, the level tag (hidden without a level text) in its level's colour, and the
  // avatar (placeholder "default_head").
  void bindViewModel(const std::shared_ptr<ZQRAuthorCoverNameVM>& viewModel) override;
  const std::shared_ptr<ZQRAuthorCoverNameVM>& itemViewModel() const { return m_itemViewModel; }

  ui::ImageView* coverImage() const { return m_coverImage; }
  ZQRTagView* tagLable() const { return m_tagLable; }
  ui::View* labelView() const { return m_labelView; }
  ui::Label* titleLabel() const { return m_titleLabel; }

 private:
  void configurateLayout();

  std::shared_ptr<ZQRAuthorCoverNameVM> m_itemViewModel;
  ui::ImageView* m_coverImage = nullptr;
  ZQRTagView* m_tagLable = nullptr;
  ui::View* m_labelView = nullptr;
  ui::Label* m_titleLabel = nullptr;
};

}  // namespace zq
