#pragma once
// The announcer row of the search result lists (laid out for a height of 85): a round
// avatar with the verified mark, the name with the member marks, the programme (or book)
// and fan counts, a description line chosen by the type, a follow button and a bottom
// separator. Type 3 (the search lists) hides the follow button. The row follows nobody
// itself: the delegate hears the taps, follows or unfollows and sets the button's state.
//
// Type 0: "最近更新：" and the latest programme; 1 and 3: the biography; any other:
// "最近常听：" and what the user listened to lately. Defaults for missing texts are written
// back into the record.
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"

#include <QList>
#include <memory>

namespace zq {

namespace ui {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
}  // namespace ui

class ZQAnnouncer;
class ZQNewAnnouncerListCell;

// Both optional.
class ZQNewAnnouncerListCellDelegate {
 public:
  virtual ~ZQNewAnnouncerListCellDelegate() = default;
  virtual void didTapFollowImageWithCell(const std::shared_ptr<ZQAnnouncer>&, ZQNewAnnouncerListCell*) {}
  virtual void didTapAnnouncerAvatarWithCell(ZQNewAnnouncerListCell*) {}
};

class ZQNewAnnouncerListCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr double kBottomLineLeft = 85;

  explicit ZQNewAnnouncerListCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                  QObject* parent = nullptr);

  bool bottomLineHidden() const { return m_bottomLineHidden; }
  void setBottomLineHidden(bool hidden);
  bool fullLongBottomLine() const { return m_fullLongBottomLine; }
  // The separator from the left edge (YES) or from 85.
  void setFullLongBottomLine(bool full);
  ZQNewAnnouncerListCellDelegate* cellDelegate() const { return m_cellDelegate.get(); }
  void setCellDelegate(ZQNewAnnouncerListCellDelegate* delegate, QObject* owner = nullptr) {
    m_cellDelegate.set(delegate, owner);
  }
  // Takes effect at the next binding.
  qint64 type() const { return m_type; }
  void setType(qint64 type) { m_type = type; }
  // An accessory a host may supply; the row shows it in type 3.
  ui::ImageView* intoImage() const { return m_intoImage; }
  void setIntoImage(ui::ImageView* image) { m_intoImage = image; }

  // Binds a record (nothing for none).
  void setupCellAnnouncerWithData(const std::shared_ptr<ZQAnnouncer>& announcer);
  const std::shared_ptr<ZQAnnouncer>& cellData() const { return m_cellData; }
  // 0 not followed, 1 followed; any other value changes nothing.
  void setFollowState(qint64 state);
  void adjustFollowButton();

  void didClickFollowButton();
  void tapAnnouncerAvatar();

  ui::Label* announcerNameLabel() const { return m_announcerNameLabel; }
  ui::Button* followButton() const { return m_followButton; }
  ui::ImageView* memberImage() const { return m_memberImage; }
  ui::ImageView* verifyIcon() const { return m_verifyIcon; }
  ui::ImageView* memberNewIcon() const { return m_memberNewIcon; }
  ui::ImageView* announcerAvatar() const { return m_announcerAvatar; }
  ui::Label* announcerDescription() const { return m_announcerDescription; }
  ui::Label* programmeCountLabel() const { return m_programmeCountLabel; }
  ui::Label* fansCountLabel() const { return m_fansCountLabel; }
  ui::View* bottomLine() const { return m_bottomLine; }
  ui::LayoutConstraint* bottomLineLeftCn() const { return m_bottomLineLeftCn.get(); }

 private:
  using Constraints = QList<std::shared_ptr<ui::LayoutConstraint>>;
  void remakeNameConstraints(bool narrowed, double naturalWidth);
  void remakeMemberNewConstraints();

  bool m_bottomLineHidden = false;
  bool m_fullLongBottomLine = false;
  ui::WeakDelegate<ZQNewAnnouncerListCellDelegate> m_cellDelegate;
  std::shared_ptr<ZQAnnouncer> m_cellData;
  ui::Label* m_announcerNameLabel = nullptr;
  ui::ImageView* m_intoImage = nullptr;
  ui::Button* m_followButton = nullptr;
  ui::ImageView* m_memberImage = nullptr;
  ui::ImageView* m_verifyIcon = nullptr;
  ui::ImageView* m_memberNewIcon = nullptr;
  qint64 m_type = 0;
  ui::ImageView* m_announcerAvatar = nullptr;
  ui::Label* m_announcerDescription = nullptr;
  ui::Label* m_programmeCountLabel = nullptr;
  ui::Label* m_fansCountLabel = nullptr;
  ui::View* m_bottomLine = nullptr;
  std::shared_ptr<ui::LayoutConstraint> m_bottomLineLeftCn;
  Constraints m_nameConstraints, m_memberNewConstraints;
};

}  // namespace zq
