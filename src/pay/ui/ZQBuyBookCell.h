#pragma once
// One bought book: cover with its state badge, the title with its "VIP" or "精品" tag, the
// play count, the announcers and two lines of description.
#include "models/ZQBaseModel.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/ui/rows/ZQBookRow.h"

#include <memory>

namespace zq::ui {
class ImageView;
class Label;
class RichLabel;
}  // namespace zq::ui

namespace zq {

class ZQRTagView;

class ZQBuyBookCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr double kTagWidth = 28;
  explicit ZQBuyBookCell(const QString& reuseIdentifier = QStringLiteral("ZQBuyBookCell"), QObject* parent = nullptr);

  static double cellHeight() { return 118; }
  // Fills the row when `dataSource` is a bought book; anything else is only kept.
  void setDataSource(const std::shared_ptr<ZQBaseModel>& dataSource);
  const std::shared_ptr<ZQBaseModel>& dataSource() const { return m_dataSource; }
  bool showWholeBottomLine() const { return m_showWholeBottomLine; }
  void setShowWholeBottomLine(bool whole);
  // The description without spaces and ideographic spaces.
  static QString strippedDescription(const QString& desc);

  ui::ImageView* coverImage() const { return m_row.cover(); }
  ui::ImageView* stateImage() const { return m_row.stateMark(); }
  ui::RichLabel* titleLabel() const { return m_row.richTitle(); }
  ui::Label* announcerLabel() const { return m_row.secondDetail(); }
  ui::Label* popularLabel() const { return m_row.firstDetail(); }
  ui::Label* descLabel() const { return m_row.desc(); }
  ui::View* bottomLine() const { return m_row.bottomLine(); }
  ZQRTagView* boutiqueTagView() const { return m_row.tag(); }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ZQBaseModel> m_dataSource;
  bool m_showWholeBottomLine = false;
  ZQBookRow m_row;
};

}  // namespace zq
