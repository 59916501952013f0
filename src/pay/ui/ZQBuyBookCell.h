#pragma once
// One bought book: cover with its state badge, the title with its "VIP" or "精品" tag, the
// play count, the announcers and two lines of description.
#include "models/ZQBaseModel.h"
#include "widgets/ui/rows/ZQBookRowCell.h"

#include <memory>

namespace zq::ui {
class ImageView;
class Label;
class RichLabel;
}  // namespace zq::ui

namespace zq {

class ZQRTagView;

class ZQBuyBookCell : public ZQBookRowCell {
  Q_OBJECT
 public:
  static constexpr double kTagWidth = 28;
  explicit ZQBuyBookCell(const QString& reuseIdentifier = QStringLiteral("ZQBuyBookCell"), QObject* parent = nullptr);

  // Fills the row when `dataSource` is a bought book; anything else is only kept.
  void setDataSource(const std::shared_ptr<ZQBaseModel>& dataSource);
  // The description without spaces and ideographic spaces.
  static QString strippedDescription(const QString& desc);

  ui::RichLabel* titleLabel() const { return m_row.richTitle(); }
  ui::Label* announcerLabel() const { return m_row.secondDetail(); }
  ui::Label* popularLabel() const { return m_row.firstDetail(); }
  ZQRTagView* boutiqueTagView() const { return m_row.tag(); }
};

}  // namespace zq
