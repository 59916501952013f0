#pragma once
// A two-entry ranking row: each half is the base row's button with a small round-ish
// picture at its left and the ranking's name as the title.
#include "widgets/ui/rows/ZQBaseTableViewCell.h"

namespace zq {

namespace ui {
class ImageView;
}

class ZQRankingTableViewCell : public ZQBaseTableViewCell {
 public:
  static constexpr double kImageSide = 28;

  explicit ZQRankingTableViewCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                  QObject* parent = nullptr);

  ui::ImageView* leftCycleImageView() const { return m_leftCycleImageView; }
  ui::ImageView* rightCycleImageView() const { return m_rightCycleImageView; }

  // Store the entry (as the base row does), then show its "cover" picture and its "name".
  // A missing or non-text field shows nothing for that field.
  void setLeftButtonData(const QVariantMap& data) override;
  void setRightButtonData(const QVariantMap& data) override;

  void layoutSubviews() override;

 private:
  void fill(ui::ImageView* image, ui::Button* button, const QVariantMap& data);

  ui::ImageView* m_leftCycleImageView = nullptr;
  ui::ImageView* m_rightCycleImageView = nullptr;
};

}  // namespace zq
