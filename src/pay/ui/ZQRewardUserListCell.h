#pragma once
// One slot of the supporter strip: a round avatar with the tip under it ("￥1.5"), or the
// "更多" entry that opens every tip of the work.
#include <memory>

#include "platform/ui/CollectionViewCell.h"

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQBaseModel;

class ZQRewardUserListCell : public ui::CollectionViewCell {
  Q_OBJECT
 public:
  explicit ZQRewardUserListCell(const QString& reuseIdentifier = QString(), QObject* parent = nullptr);

  // The slot's width: "￥8888" (3.5- and 4-inch phones) or "￥88888" in the 12-point font.
  static double referenceWidth();
  // The amount as the strip writes it: "￥" and the yuan in their shortest decimal form
  // (15000 → "￥150", 150 → "￥1.5", 57 → "￥0.57"); empty for 0. Exact, from the integer.
  static QString moneyText(quint64 fen);

  ui::ImageView* portraitImageView() const { return m_portraitImageView; }
  ui::Label* moneyLabel() const { return m_moneyLabel; }
  // Only a ZQRewardRecord is shown; any other object changes nothing on screen.
  void setDataSource(const std::shared_ptr<ZQBaseModel>& dataSource);
  const std::shared_ptr<ZQBaseModel>& dataSource() const { return m_dataSource; }
  bool enableMoreType() const { return m_enableMoreType; }
  void setEnableMoreType(bool on);

  void layoutSubviews() override;

 private:
  ui::ImageView* m_portraitImageView = nullptr;
  ui::Label* m_moneyLabel = nullptr;
  std::shared_ptr<ZQBaseModel> m_dataSource;
  bool m_enableMoreType = false;
};

}  // namespace zq
