#pragma once
// A list's block header row: a grey title at the left, a small pill-shaped "更多" button at
// the right, which reports to the row's delegate, and a small badge picture at the
// button's upper right corner. The button and the badge start hidden and stay as the last
// caller left them, so a caller that shows them sets both on every use.
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"

namespace zq::ui {
class Button;
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQMoreHeaderCell;

class ZQMoreHeaderCellDelegate {
 public:
  virtual ~ZQMoreHeaderCellDelegate() = default;
  virtual void moreBtnTouch(ZQMoreHeaderCell* cell, ui::Button* sender) = 0;
};

class ZQMoreHeaderCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr double kHeight = 45;
  explicit ZQMoreHeaderCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                            QObject* parent = nullptr);

  ui::Label* titleLabel() const { return m_title; }
  ui::Button* moreButton() const { return m_more; }
  ui::ImageView* badgeImgV() const { return m_badge; }
  ZQMoreHeaderCellDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQMoreHeaderCellDelegate* delegate, QObject* owner) { m_delegate.set(delegate, owner); }

 private:
  ui::Label* m_title = nullptr;
  ui::Button* m_more = nullptr;
  ui::ImageView* m_badge = nullptr;
  ui::WeakDelegate<ZQMoreHeaderCellDelegate> m_delegate;
};

}  // namespace zq
