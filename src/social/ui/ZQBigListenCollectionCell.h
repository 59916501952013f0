/*
 * Declares a reusable row whose subviews are made once and refilled through setListenCollection,
 * with separate switches for hiding or widening its separator.
 */
#pragma once
// A listen collection in a list: cover, name, maker and number of items, 85 points high.
#include "widgets/ui/rows/ZQBaseLineCell.h"

#include <memory>

namespace zq {

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ZQListenCollection;

class ZQBigListenCollectionCell : public ZQBaseLineCell {
  Q_OBJECT
 public:
  explicit ZQBigListenCollectionCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                     QObject* parent = nullptr);
  // Leaves 10 above and below the 65-point cover, which layoutSubviews centres vertically.
  static double cellHeight() { return 85; }

  void setListenCollection(const std::shared_ptr<ZQListenCollection>& collection);
  const std::shared_ptr<ZQListenCollection>& listenCollection() const { return m_collection; }
  void setBottomLineHidden(bool hidden);
  void setFullLongBottomLine(bool full);

  ui::Label* nameLabel() const { return m_nameLabel; }
  ui::Label* detailLabel() const { return m_detailLabel; }

  void layoutSubviews() override;

 private:
  // Shared ownership keeps the record alive for as long as the row refers to it.
  std::shared_ptr<ZQListenCollection> m_collection;
  // Set in the constructor before anything else uses them, so the setters and the layout use these
  // pointers without null checks.
  ui::ImageView* m_cover = nullptr;
  ui::Label* m_nameLabel = nullptr;
  ui::Label* m_detailLabel = nullptr;
};

}  // namespace zq
