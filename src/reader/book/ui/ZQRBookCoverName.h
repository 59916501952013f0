#pragma once
// One book of the cover-and-name grid: the cover (as high as the grid's cover, whatever
// the view's own width), up to two lines of title under it, the first author, and the
// ranking badge of the first three places on the cover's corner.
#include <memory>

#include "platform/ui/View.h"
#include "reader/book/ui/ZQRBookCoverNameVM.h"
#include "reader/framework/ui/base/ZQRViewProtocol.h"

namespace zq {

namespace ui {
class ImageView;
class Label;
class LayoutConstraint;
}  // namespace ui

class ZQRBookCoverName : public ui::View, public ZQRReactiveView<ZQRBookCoverNameVM> {
 public:
  explicit ZQRBookCoverName(QObject* parent = nullptr);
  // The view as the grid's cells load it: built, then finished once (awakeFromNib).
  static ZQRBookCoverName* loadFromNib();

  // Title, first author ("，" separates several; no "auther" hides the label), cover,
  // and the badge "label_top<n>_bookstore" for a "rankingTop" of 1 to 3.
  void bindViewModel(const std::shared_ptr<ZQRBookCoverNameVM>& viewModel) override;
  const std::shared_ptr<ZQRBookCoverNameVM>& itemViewModel() const { return m_itemViewModel; }

  ui::ImageView* bookCover() const { return m_bookCover; }
  ui::Label* bookTitle() const { return m_bookTitle; }
  ui::Label* autherLabel() const { return m_autherLabel; }
  ui::ImageView* topRankImage() const { return m_topRankImage; }
  const std::shared_ptr<ui::LayoutConstraint>& bookCoverHeightCn() const { return m_bookCoverHeightCn; }
  const std::shared_ptr<ui::LayoutConstraint>& titleTopCn() const { return m_titleTopCn; }

 protected:
  void layoutSubviews() override;

 private:
  void awakeFromNib();

  std::shared_ptr<ZQRBookCoverNameVM> m_itemViewModel;
  ui::ImageView* m_bookCover = nullptr;
  ui::Label* m_bookTitle = nullptr;
  ui::Label* m_autherLabel = nullptr;
  ui::ImageView* m_topRankImage = nullptr;
  std::shared_ptr<ui::LayoutConstraint> m_bookCoverHeightCn;
  std::shared_ptr<ui::LayoutConstraint> m_titleTopCn;
  std::shared_ptr<ui::LayoutConstraint> m_titleHeightCn;
};

}  // namespace zq
