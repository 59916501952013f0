#pragma once
// The description row of a topic's page: the description over a like button ("%@人赞")
// and a share button. A like shows at once and is undone when the service refuses it;
// liking asks for a login first and needs a network.
#include "platform/ui/Button.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <memory>

namespace zq {

class ZQTopic;

namespace ui {
class Label;
class TableView;
}  // namespace ui

class ZQTopicDescCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr double kMargin = 10;
  static constexpr double kTopMargin = 15;
  static constexpr double kButtonsHeight = 32.5;

  explicit ZQTopicDescCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                           QObject* parent = nullptr);

  void setTopicInfo(const std::shared_ptr<ZQTopic>& topic);
  const std::shared_ptr<ZQTopic>& topicInfo() const { return m_topic; }
  // The row's height for the description wrapped at the table's width − 20.
  static double heightWithTopicInfo(ui::TableView* table, const std::shared_ptr<ZQTopic>& topic);

  ui::View* shareReferView() const { return m_shareReferView; }
  void setShareReferView(ui::View* view) { m_shareReferView = view; }
  ui::ViewController* currentVC() const { return m_currentVC; }
  void setCurrentVC(ui::ViewController* vc) { m_currentVC = vc; }

  ui::Label* contentLabel() const { return m_contentLabel; }
  ui::Button* likeBtn() const { return m_likeBtn; }
  ui::Button* shareBtn() const { return m_shareBtn; }
  ui::View* separateLine() const { return m_separateLine; }
  ui::View* bottomLine() const { return m_bottomLine; }

  void likeBtnDidClicked();
  void shareBtnDidClicked();
  void layoutSubviews() override;

 private:
  void showLikeCount(qint64 count);

  std::shared_ptr<ZQTopic> m_topic;
  QPointer<ui::View> m_shareReferView;
  QPointer<ui::ViewController> m_currentVC;
  ui::Label* m_contentLabel = nullptr;
  ui::Button* m_likeBtn = nullptr;
  ui::Button* m_shareBtn = nullptr;
  ui::View* m_separateLine = nullptr;
  ui::View* m_bottomLine = nullptr;
};

}  // namespace zq
