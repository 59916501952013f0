#pragma once
// A topic's page: its description and book list, in a table of the given style.
#include "app/ui/ZQBaseVC.h"
#include "platform/ui/TableView.h"

#include <memory>

namespace zq {

class ZQTopic;

class ZQTopicDetailViewController : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQTopicDetailViewController(ui::TableView::Style style, QObject* parent = nullptr)
      : ZQBaseVC(parent), m_style(style) {}

  ui::TableView::Style style() const { return m_style; }
  std::shared_ptr<ZQTopic> topicDetailInfo() const { return m_topic; }
  void setTopicDetailInfo(std::shared_ptr<ZQTopic> topic) { m_topic = std::move(topic); }

 private:
  ui::TableView::Style m_style;
  std::shared_ptr<ZQTopic> m_topic;
};

}  // namespace zq
