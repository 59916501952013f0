/*
 * Declares the cell and the interface it reports to. The owner of the table configures both sides,
 * sets a delegate, and gets back the cell and the object behind the tapped picture.
 */
#pragma once
// Two pictures side by side (here: two suggested topics). A side without an object is
// hidden; a tap on a picture hands its object to the delegate.
#include "models/ZQBaseModel.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"

#include <memory>

namespace zq {

// Named ahead because the delegate's method takes the cell, whose class in turn holds the
// delegate.
class ZQTwoRectImageCell;

namespace ui {
class ImageView;
}

class ZQTwoRectImageCellDelegate {
 public:
  virtual ~ZQTwoRectImageCellDelegate() = default;
  // The object arrives as the base type, so the receiver has to cast it to the kind it put in.
  virtual void ZQTwoRectImageCellDidSelectDataSource(ZQTwoRectImageCell* cell, const std::shared_ptr<ZQBaseModel>& data) = 0;
};

class ZQTwoRectImageCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  explicit ZQTwoRectImageCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                              QObject* parent = nullptr);

  void configurateDataSourceWithRight(const std::shared_ptr<ZQBaseModel>& right, const std::shared_ptr<ZQBaseModel>& left);
  void configurateWithDataSource(const std::shared_ptr<ZQBaseModel>& data, ui::ImageView* image);

  ui::ImageView* leftImage() const { return m_leftImage; }
  ui::ImageView* rightImage() const { return m_rightImage; }
  const std::shared_ptr<ZQBaseModel>& leftData() const { return m_leftData; }
  const std::shared_ptr<ZQBaseModel>& rightData() const { return m_rightData; }
  // 0 means the default 10.
  double topSpace() const { return m_topSpace; }
  // Only stores the value; it takes effect at the next layoutSubviews(). As 0 selects the default,
  // a gap of exactly zero cannot be set.
  void setTopSpace(double space) { m_topSpace = space; }
  double bottomSpace() const { return m_bottomSpace; }
  void setBottomSpace(double space) { m_bottomSpace = space; }
  // The interface is not a QObject, so a QObject owner is passed along with it.
  void setDelegate(ZQTwoRectImageCellDelegate* delegate, QObject* owner) { m_delegate.set(delegate, owner); }

  void onTapLeftImage();
  void onTapRightImage();
  void updateConstraints() override;
  void layoutSubviews() override;

 private:
  ui::ImageView* m_leftImage = nullptr;
  ui::ImageView* m_rightImage = nullptr;
  // Shared ownership keeps both objects alive for a tap until the next configuration.
  std::shared_ptr<ZQBaseModel> m_leftData, m_rightData;
  double m_topSpace = 0;
  double m_bottomSpace = 0;
  ui::WeakDelegate<ZQTwoRectImageCellDelegate> m_delegate;
};

}  // namespace zq
