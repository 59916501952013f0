#pragma once
// A topic as a large picture row of the topic list: the wide cover with the name and the
// grey description under it, over a bottom line. 200 points high.
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace zq {

class ZQBaseModel;

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ZQTopicListCell : public ui::TableViewCell {
 public:
  static constexpr double kHeight = 200;

  explicit ZQTopicListCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                           QObject* parent = nullptr);

  // Only a topic fills the row; anything else leaves it as it was.
  void configurateWithDataSource(const std::shared_ptr<ZQBaseModel>& record);

  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::Label* subTitleLabel() const { return m_subTitleLabel; }
  ui::ImageView* coverImage() const { return m_coverImage; }
  ui::View* bottomLine() const { return m_bottomLine; }

  void layoutSubviews() override;

 private:
  ui::Label* m_titleLabel = nullptr;
  ui::Label* m_subTitleLabel = nullptr;
  ui::ImageView* m_coverImage = nullptr;
  ui::View* m_bottomLine = nullptr;
};

}  // namespace zq
