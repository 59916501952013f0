#pragma once
// An announcer row laid out as its interface file gives it (cellFromLayoutResource builds
// that layout in code and then wakes the row): avatar with the verified mark, name with
// the member mark, biography and a follow button whose selected state is the record's
// follow state. A tap on the button goes to the delegate; the clear style puts the row on
// a dark, see-through page.
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"

#include <QPointer>
#include <memory>

namespace zq {

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class ZQAnnouncer;
class ZQAnnouncerCell;

class ZQAnnouncerCellDelegate {
 public:
  virtual ~ZQAnnouncerCellDelegate() = default;
  virtual void followButtonDidTouchInCell(ZQAnnouncerCell* cell, const std::shared_ptr<ZQAnnouncer>& announcer) = 0;
};

class ZQAnnouncerCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static QString nibName() { return QStringLiteral("ZQAnnouncerCell"); }
  // The row of the interface file: its views at their file frames (the background view
  // as wide as the screen), then awakeFromNib.
  static ZQAnnouncerCell* cellFromLayoutResource(const QString& reuseIdentifier = nibName(), QObject* parent = nullptr);

  bool clearStyle() const { return m_clearStyle; }
  void setClearStyle(bool clear);
  const std::shared_ptr<ZQAnnouncer>& announcer() const { return m_announcer; }
  ZQAnnouncerCellDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQAnnouncerCellDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }

  ui::Button* followBtn() const { return m_followBtn; }
  ui::Label* author() const { return m_author; }
  ui::Label* desc() const { return m_desc; }
  ui::ImageView* avatar() const { return m_avatar; }
  ui::View* bgView() const { return m_bgView; }
  ui::ImageView* verifyImage() const { return m_verifyImage; }
  ui::ImageView* memberImage() const { return m_memberImage; }

  void awakeFromNib();
  void setupLayout();
  void bindAnnouncerData(const std::shared_ptr<ZQAnnouncer>& announcer);
  void onFollowBtnTouchUpInside();
  // Flips the button's selected state and writes it into the record (1 or 0).
  void toggleFollowButtonState();

 private:
  ZQAnnouncerCell(const QString& reuseIdentifier, QObject* parent);

  bool m_clearStyle = false;
  std::shared_ptr<ZQAnnouncer> m_announcer;
  ui::WeakDelegate<ZQAnnouncerCellDelegate> m_delegate;
  ui::Button* m_followBtn = nullptr;
  ui::Label* m_author = nullptr;
  ui::Label* m_desc = nullptr;
  ui::ImageView* m_avatar = nullptr;
  QPointer<ui::View> m_bgView;
  ui::ImageView* m_verifyImage = nullptr;
  ui::ImageView* m_memberImage = nullptr;
};

}  // namespace zq
