#pragma once
// A cell of the share menu's grid: the entry's picture above its label.
#include "platform/ui/CollectionViewCell.h"

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQShareMenuItem : public ui::CollectionViewCell {
  Q_OBJECT
 public:
  explicit ZQShareMenuItem(const QString& reuseIdentifier = QString(), QObject* parent = nullptr);
  ui::ImageView* imageView() const { return m_imageView; }
  ui::Label* textLabel() const { return m_textLabel; }
  void layoutSubviews() override;

 private:
  ui::ImageView* m_imageView = nullptr;
  ui::Label* m_textLabel = nullptr;
};

}  // namespace zq
