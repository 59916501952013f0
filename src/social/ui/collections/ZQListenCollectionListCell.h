#pragma once
// A listen-collection row of fixed look: whatever it is given, it shows the special-offer
// image and the text "听单名".
#include "platform/ui/TableViewCell.h"

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQListenCollectionListCell : public ui::TableViewCell {
 public:
  explicit ZQListenCollectionListCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                      QObject* parent = nullptr);

  // The argument is not read.
  void setCellData(const void* data);
  // The layout is fixed: nothing to do.
  void resetFrames() {}

  ui::ImageView* collectionImage() const { return m_image; }
  ui::Label* collectioinTitle() const { return m_title; }
  ui::Label* itemsCount() const { return m_itemsCount; }
  ui::Label* updateTime() const { return m_updateTime; }
  ui::ImageView* intoImage() const { return m_into; }
  ui::Label* collectedCount() const { return m_collectedCount; }

 private:
  ui::ImageView* m_image = nullptr;
  ui::Label* m_title = nullptr;
  ui::Label* m_itemsCount = nullptr;
  ui::Label* m_updateTime = nullptr;
  ui::ImageView* m_into = nullptr;
  ui::Label* m_collectedCount = nullptr;
};

}  // namespace zq
