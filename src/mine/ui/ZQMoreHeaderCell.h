#pragma once
// A list's block header row: a title at the left and a "更多" button at the right, which
// reports to the row's delegate.
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"

namespace zq::ui {
class Button;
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
  ZQMoreHeaderCellDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQMoreHeaderCellDelegate* delegate, QObject* owner) { m_delegate.set(delegate, owner); }

  void layoutSubviews() override;

 private:
  ui::Label* m_title = nullptr;
  ui::Button* m_more = nullptr;
  ui::WeakDelegate<ZQMoreHeaderCellDelegate> m_delegate;
};

}  // namespace zq
