#pragma once
// An announcer in a list, in four row types: the avatar with its verified mark, the name
// with the member marks, a second line chosen by the type and, on the right, a follow
// button (types 0 to 2) or an arrow (type 3, the compact search form, whose name shows
// the typed words in orange). The row follows nobody itself: a tap on its button writes
// the asked state into the record (for a logged-in user) and tells the delegate, which
// follows or unfollows and sets the button's state.
//
// Type 0: "最近更新：" and the latest programme; 1 and 3: the biography; 2: "最近常听：" and
// what the user listened to lately. Defaults for missing texts are written back into the
// record, which the list shares.
#include "platform/ui/WeakDelegate.h"
#include "widgets/ui/rows/ZQBaseLineCell.h"

#include <memory>

namespace zq {

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class ZQAnnouncer;
class ZQAnnouncerListCell;

// Both optional.
class ZQAnnouncerListCellDelegate {
 public:
  virtual ~ZQAnnouncerListCellDelegate() = default;
  virtual void didTapFollowImageWithCell(const std::shared_ptr<ZQAnnouncer>&, ZQAnnouncerListCell*) {}
  virtual void didTapAnnouncerAvatarWithCell(ZQAnnouncerListCell*) {}
};

class ZQAnnouncerListCell : public ZQBaseLineCell {
  Q_OBJECT
 public:
  // The part lines start under the name.
  static constexpr double kNameLeft = 60;

  explicit ZQAnnouncerListCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                               QObject* parent = nullptr);

  qint64 type() const { return m_type; }
  void setType(qint64 type) { m_type = type; }
  void setCellDelegate(ZQAnnouncerListCellDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  ZQAnnouncerListCellDelegate* cellDelegate() const { return m_delegate.get(); }
  void setKeyWords(const QString& words) { m_keyWords = words; }
  QString keyWords() const { return m_keyWords; }

  // Binds a record (nothing for none).
  void setupCellAnnouncerWithData(const std::shared_ptr<ZQAnnouncer>& announcer);
  const std::shared_ptr<ZQAnnouncer>& cellData() const { return m_cellData; }
  // 0 not followed, 1 followed; any other value changes nothing.
  void setFollowState(qint64 state);
  void adjustFollowButton();

  ui::ImageView* announcerAvatar() const { return m_announcerAvatar; }
  ui::Label* announcerNameLabel() const { return m_announcerNameLabel; }
  ui::Label* announcerDescription() const { return m_announcerDescription; }
  ui::ImageView* intoImage() const { return m_intoImage; }
  ui::Button* followButton() const { return m_followButton; }
  ui::ImageView* memberImage() const { return m_memberImage; }
  ui::ImageView* verifyIcon() const { return m_verifyIcon; }
  ui::ImageView* memberNewIcon() const { return m_memberNewIcon; }
  // A separator under the name that stays hidden; the row shows the base's lines.
  ui::View* bottomLine() const { return m_bottomLine; }
  // The base's bottom part line from the left edge (YES) or from under the name.
  void setFullLongBottomLine(bool full);

  // The button's tap and the avatar's.
  void didClickFollowButton();
  void tapAnnouncerAvatar();

  void layoutSubviews() override;

 private:
  ui::WeakDelegate<ZQAnnouncerListCellDelegate> m_delegate;
  std::shared_ptr<ZQAnnouncer> m_cellData;
  ui::Label* m_announcerNameLabel = nullptr;
  ui::ImageView* m_intoImage = nullptr;
  ui::Button* m_followButton = nullptr;
  ui::ImageView* m_memberImage = nullptr;
  ui::ImageView* m_verifyIcon = nullptr;
  ui::ImageView* m_memberNewIcon = nullptr;
  qint64 m_type = 0;
  ui::View* m_bottomLine = nullptr;
  QString m_keyWords;
  ui::ImageView* m_announcerAvatar = nullptr;
  ui::Label* m_announcerDescription = nullptr;
};

}  // namespace zq
