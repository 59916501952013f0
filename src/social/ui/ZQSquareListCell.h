#pragma once
// A listener-group row: the group's cover at the left, its name and member count beside
// it, and a hairline at the bottom that hosts may hide.
#include "platform/ui/TableView.h"

#include <memory>

namespace zq::ui {
class ImageView;
class Label;
class View;
}  // namespace zq::ui

namespace zq {

class ZQListenerGroupDetail;

class ZQSquareListCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr double kHeight = 85;

  explicit ZQSquareListCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                            QObject* parent = nullptr);

  const std::shared_ptr<ZQListenerGroupDetail>& group() const { return m_group; }
  void setGroup(std::shared_ptr<ZQListenerGroupDetail> group);
  void setShowBottomLine(bool show);

  ui::ImageView* coverView() const { return m_cover; }
  ui::Label* nameLabel() const { return m_name; }
  ui::Label* countLabel() const { return m_count; }
  ui::View* bottomLine() const { return m_bottomLine; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ZQListenerGroupDetail> m_group;
  ui::ImageView* m_cover = nullptr;
  ui::Label* m_name = nullptr;
  ui::Label* m_count = nullptr;
  ui::View* m_bottomLine = nullptr;
};

}  // namespace zq
