#pragma once
// A row of the personal information editor: a settings row whose value sits in a text
// field at the right (rows of type 0 only), so that the nickname can be edited in place.
// The field reports the start and the end of editing to the row's delegate and gives up
// the keyboard on Return.
#include "mine/ui/settings/ZQSettingCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WeakDelegate.h"

namespace zq {

class ZQPersonalViewCell;

class ZQPersonalViewCellDelegate {
 public:
  virtual ~ZQPersonalViewCellDelegate() = default;
  virtual void personalViewCellDidBeginEdit(ZQPersonalViewCell*) {}
  virtual void personalViewCellDidEndEdit(ZQPersonalViewCell*) {}
};

class ZQPersonalViewCell : public ZQSettingCell, public ui::TextFieldDelegate {
  Q_OBJECT
 public:
  static constexpr double kFieldWidth = 164;
  static constexpr double kFieldRightGap = 36;

  ZQPersonalViewCell(Style style, const QString& reuseIdentifier, qint64 type, QObject* parent = nullptr);

  // Null for rows of any type but 0.
  ui::TextField* cellTextField() const { return m_field; }
  ZQPersonalViewCellDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQPersonalViewCellDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }

  // The title, and the sub-title in the field when there is a field.
  void configureCellWithTitle(const QString& title, const QString& subTitle);

  void layoutSubviews() override;

  void textFieldDidBeginEditing(ui::TextField*) override;
  void textFieldDidEndEditing(ui::TextField*) override;
  bool textFieldShouldReturn(ui::TextField* field) override;

 private:
  ui::TextField* m_field = nullptr;
  ui::WeakDelegate<ZQPersonalViewCellDelegate> m_delegate;
};

}  // namespace zq
