#pragma once
// The card of the recommendation composer: the picked book or programme (cover, name,
// announcer or uploader) with a delete button, or, with nothing picked, the add picture
// and a hint. The delete button hands the card's record to the owner, which decides.
#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace zq::ui {
class Button;
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQPlayHistory;

class ZQLGRecommendSelectView : public ui::View {
 public:
  using DeleteBlock = std::function<void(const std::shared_ptr<ZQPlayHistory>& history)>;

  explicit ZQLGRecommendSelectView(const QRectF& frame, QObject* parent = nullptr);

  const std::shared_ptr<ZQPlayHistory>& playHistory() const { return m_playHistory; }
  // A record shows it; none shows the hint and the add picture.
  void setPlayHistory(const std::shared_ptr<ZQPlayHistory>& history);
  void setDeleteBlock(DeleteBlock block) { m_deleteBlock = std::move(block); }
  // Loads the cover (the id and type are not used).
  void setCoverWithId(qint64 entityId, qint64 type, const QString& cover);
  void deleteButtonClick();

  void layoutSubviews() override;

  ui::View* bgView() const { return m_bgView; }
  ui::ImageView* cover() const { return m_cover; }
  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::Label* announcerLabel() const { return m_announcerLabel; }
  ui::Button* deleteButton() const { return m_deleteButton; }
  ui::Label* infoLabel() const { return m_infoLabel; }

 private:
  std::shared_ptr<ZQPlayHistory> m_playHistory;
  DeleteBlock m_deleteBlock;
  ui::View* m_bgView = nullptr;
  ui::ImageView* m_cover = nullptr;
  ui::Label* m_titleLabel = nullptr;
  ui::Label* m_announcerLabel = nullptr;
  ui::Button* m_deleteButton = nullptr;
  ui::Label* m_infoLabel = nullptr;
};

}  // namespace zq
