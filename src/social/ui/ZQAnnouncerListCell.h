#pragma once
// An announcer in a list. Type 3 is the compact search form: avatar, name (the typed
// words picked out in orange), introduction and an arrow; a tap on the avatar goes to
// the delegate.
#include "platform/ui/WeakDelegate.h"
#include "widgets/ui/rows/ZQBaseLineCell.h"

#include <memory>

namespace zq {

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ZQAnnouncer;
class ZQAnnouncerListCell;

class ZQAnnouncerListCellDelegate {
 public:
  virtual ~ZQAnnouncerListCellDelegate() = default;
  virtual void didTapAnnouncerAvatarWithCell(ZQAnnouncerListCell* cell) = 0;
};

class ZQAnnouncerListCell : public ZQBaseLineCell {
  Q_OBJECT
 public:
  explicit ZQAnnouncerListCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                               QObject* parent = nullptr);

  qint64 type() const { return m_type; }
  void setType(qint64 type) { m_type = type; }
  void setCellDelegate(ZQAnnouncerListCellDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  ZQAnnouncerListCellDelegate* cellDelegate() const { return m_delegate.get(); }
  void setKeyWords(const QString& words) { m_keyWords = words; }
  QString keyWords() const { return m_keyWords; }

  void setupCellAnnouncerWithData(const std::shared_ptr<ZQAnnouncer>& announcer);
  const std::shared_ptr<ZQAnnouncer>& cellData() const { return m_cellData; }

  ui::ImageView* avatarImageView() const { return m_avatar; }
  ui::Label* announcerNameLabel() const { return m_nameLabel; }
  ui::Label* descLabel() const { return m_descLabel; }
  // The bottom line of the row (the part line of the base row).
  ui::View* bottomLine() const;
  void setBottomLineHidden(bool hidden);
  // The bottom line runs from the left edge instead of under the name.
  void setFullLongBottomLine(bool full);

  void layoutSubviews() override;

 private:
  qint64 m_type = 0;
  ui::WeakDelegate<ZQAnnouncerListCellDelegate> m_delegate;
  QString m_keyWords;
  std::shared_ptr<ZQAnnouncer> m_cellData;
  ui::ImageView* m_avatar = nullptr;
  ui::Label* m_nameLabel = nullptr;
  ui::Label* m_descLabel = nullptr;
  ui::ImageView* m_arrow = nullptr;
};

}  // namespace zq
