#pragma once
// A compact topic row: a small cover, the name, the grey description under it and an
// arrow at the right, over a thin bottom line.
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace zq {

class ZQTopic;

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ZQTopicTableViewCell : public ui::TableViewCell {
 public:
  explicit ZQTopicTableViewCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                QObject* parent = nullptr);

  // The topic already shown changes nothing; no topic empties the row.
  void setTopicInfo(const std::shared_ptr<ZQTopic>& topic);
  const std::shared_ptr<ZQTopic>& topicInfo() const { return m_topicInfo; }

  ui::ImageView* topicCoverView() const { return m_topicCoverView; }
  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::Label* summaryLabel() const { return m_summaryLabel; }
  ui::ImageView* arrowImageView() const { return m_arrowImageView; }
  ui::View* bottomLine1PX() const { return m_bottomLine1PX; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ZQTopic> m_topicInfo;
  ui::ImageView* m_topicCoverView = nullptr;
  ui::Label* m_titleLabel = nullptr;
  ui::Label* m_summaryLabel = nullptr;
  ui::ImageView* m_arrowImageView = nullptr;
  ui::View* m_bottomLine1PX = nullptr;
};

}  // namespace zq
