#pragma once
// A settings row with a title, a summary line under it and, at the right, a switch or a
// "more" arrow (both hidden until the list shows one), over two bottom hairlines.
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"

namespace zq::ui {
class ImageView;
class Label;
class Switch;
}  // namespace zq::ui

namespace zq {

class ZQSettingItemCellDelegate {
 public:
  virtual ~ZQSettingItemCellDelegate() = default;
  virtual void switcherValueChanged(ui::Switch* switcher) = 0;
};

class ZQSettingItemCell : public ui::TableViewCell {
 public:
  ZQSettingItemCell(Style style, const QString& reuseIdentifier, QObject* parent = nullptr);

  ui::View* bottomLine1() const { return m_bottomLine1; }
  ui::View* bottomLine2() const { return m_bottomLine2; }
  ui::Label* settingLabel() const { return m_settingLabel; }
  ui::Label* summaryLabel() const { return m_summaryLabel; }
  ui::Switch* switcher() const { return m_switcher; }
  ui::ImageView* moreImageView() const { return m_moreImageView; }
  void setDelegate(ZQSettingItemCellDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  ZQSettingItemCellDelegate* delegate() const { return m_delegate.get(); }

  // Only ever un-hide their view: false leaves it as it is.
  void showSwitcher(bool show);
  void showMoreImage(bool show);

  void layoutSubviews() override;

 private:
  ui::View* m_bottomLine1 = nullptr;
  ui::View* m_bottomLine2 = nullptr;
  ui::Label* m_settingLabel = nullptr;
  ui::Label* m_summaryLabel = nullptr;
  ui::Switch* m_switcher = nullptr;
  ui::ImageView* m_moreImageView = nullptr;
  ui::WeakDelegate<ZQSettingItemCellDelegate> m_delegate;
};

}  // namespace zq
