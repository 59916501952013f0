#pragma once
// The separator row under a home section: one or two wide pictures of entities side by
// side, 10 pt apart and from the edges; a tap on a picture hands its entity to the delegate.
#include "models/ZQBaseModel.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"

namespace zq {

class ZQEntity;
class ZQSeprateAdsCell;

namespace ui {
class GestureRecognizer;
class ImageView;
}  // namespace ui

class ZQSeprateAdsCellDelegate {
 public:
  virtual ~ZQSeprateAdsCellDelegate() = default;
  virtual void touchAdsEntity(ZQSeprateAdsCell* cell, const std::shared_ptr<ZQEntity>& entity) = 0;
};

class ZQSeprateAdsCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr int kLeftTag = 1000;
  static constexpr int kRightTag = 1001;

  explicit ZQSeprateAdsCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                            QObject* parent = nullptr);

  ui::ImageView* leftIV();
  ui::ImageView* rightIV();
  const ZQList<ZQEntity>& dataSource() const { return m_dataSource; }
  // Shows the first one or two entities; an empty list changes nothing.
  void setCellDataSource(const ZQList<ZQEntity>& entities);
  void setDelegate(ZQSeprateAdsCellDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }

  void onTapGestureEvent(ui::GestureRecognizer* recognizer);
  void layoutSubviews() override;

 private:
  ui::ImageView* makePicture(int tag);

  ui::ImageView* m_leftIV = nullptr;
  ui::ImageView* m_rightIV = nullptr;
  ZQList<ZQEntity> m_dataSource;
  ui::WeakDelegate<ZQSeprateAdsCellDelegate> m_delegate;
};

}  // namespace zq
