#pragma once
// A row of up to four cover pictures in two rows of two (books, custom lists or topics),
// sized from the screen width only; a tap reports the item behind the picture (none for a
// picture past the list's end, which keeps whatever it showed before).
#include "models/ZQBaseModel.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"

namespace zq {

namespace ui {
class GestureRecognizer;
class ImageView;
}  // namespace ui

class ZQFourGridViewDelegate {
 public:
  virtual ~ZQFourGridViewDelegate() = default;
  virtual void onImageInGridClicked(const std::shared_ptr<ZQBaseModel>& item) = 0;
};

class ZQFourGridView : public ui::View {
 public:
  static constexpr int kFirstTag = 700;

  explicit ZQFourGridView(const QRectF& frame, QObject* parent = nullptr);

  const ZQList<ZQBaseModel>& gridViewDatas() const { return m_gridViewDatas; }
  void setGridViewDatas(const ZQList<ZQBaseModel>& items);
  void showGridImages();
  void cleanBannerImages();
  void onTapGestureEvent(ui::GestureRecognizer* recognizer);
  void setDelegate(ZQFourGridViewDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  ui::ImageView* imageViewAt(int index) const { return m_images.value(index); }

  // The frame of picture `index` (0 to 3) on a screen `width` points wide, and the height
  // the grid needs.
  static QRectF pictureFrame(int index, double width);
  static double neededHeight(double width);
  // The "338x170" address of an item's cover; empty for an item of another kind.
  static QString coverAddress(const std::shared_ptr<ZQBaseModel>& item);

 private:
  ZQList<ZQBaseModel> m_gridViewDatas;
  QList<ui::ImageView*> m_images;
  ui::WeakDelegate<ZQFourGridViewDelegate> m_delegate;
};

class ZQFourGridTableViewCellDelegate {
 public:
  virtual ~ZQFourGridTableViewCellDelegate() = default;
  virtual void didSelectOneCoverGrid(const std::shared_ptr<ZQBaseModel>& item) = 0;
};

class ZQFourGridTableViewCell : public ui::TableViewCell, public ZQFourGridViewDelegate {
 public:
  explicit ZQFourGridTableViewCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                   QObject* parent = nullptr);

  ZQFourGridView* fourGridView() const { return m_fourGridView; }
  void setGridDatas(const ZQList<ZQBaseModel>& items);
  void setDelegate(ZQFourGridTableViewCellDelegate* delegate, QObject* owner = nullptr) {
    m_delegate.set(delegate, owner);
  }
  void onImageInGridClicked(const std::shared_ptr<ZQBaseModel>& item) override;
  void layoutSubviews() override;

 private:
  ZQFourGridView* m_fourGridView = nullptr;
  ui::WeakDelegate<ZQFourGridTableViewCellDelegate> m_delegate;
};

}  // namespace zq
