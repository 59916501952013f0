#pragma once
// A form row holding one borderless text field, with an optional grey caption inside the
// field's left edge, an optional white rounded card behind it and four optional hairlines
// (top and bottom, across the row or indented by 15 pt). The row is the field's delegate
// and passes its editing events on to its owner. Keyboard type, secure entry and limits
// are the screen's business, set on `cellTextField()`.
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WeakDelegate.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

class ZQTextFieldCell;

class ZQTextFieldCellDelegate {
 public:
  virtual ~ZQTextFieldCellDelegate() = default;
  virtual void cellTextFieldDidFinishEditting(ZQTextFieldCell*) {}
  virtual void cellTextFieldDidBeginEditting(ZQTextFieldCell*) {}
  virtual void cellTextFieldShoudReturn(ZQTextFieldCell*) {}
};

class ZQTextFieldCell : public ui::TableViewCell, public ui::TextFieldDelegate {
  Q_OBJECT
 public:
  static constexpr double kLineHeight = 0.5;
  static QColor lineColor() { return style::kCellLine; }

  // `width` is the rounded card's width (screens pass their table's width).
  ZQTextFieldCell(Style style, const QString& reuseIdentifier, double width, QObject* parent = nullptr);

  ui::TextField* cellTextField() const { return m_field; }
  ui::View* radiusCornerView() const { return m_card; }
  ui::View* topWholeLine() const { return m_topWhole; }
  ui::View* topPartLine() const { return m_topPart; }
  ui::View* bottomWholeLine() const { return m_bottomWhole; }
  ui::View* bottomPartLine() const { return m_bottomPart; }

  void setDelegate(ZQTextFieldCellDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  ZQTextFieldCellDelegate* delegate() const { return m_delegate.get(); }

  QString leftViewString() const { return m_leftViewString; }
  // Shows the caption and restyles the placeholder the screen has already set.
  void setLeftViewString(const QString& text);
  bool hasRadiusCorner() const { return m_hasRadiusCorner; }
  void setHasRadiusCorner(bool on);
  bool textInputEnable() const { return m_textInputEnable; }
  void setTextInputEnable(bool on);

  void showTopWholeLine() { m_topWhole->setHidden(false); }
  void showTopPartLine() { m_topPart->setHidden(false); }
  void showBottomWholeLine() { m_bottomWhole->setHidden(false); }
  void showBottomPartLine() { m_bottomPart->setHidden(false); }
  void cleanLines();

  void layoutSubviews() override;

  void textFieldDidBeginEditing(ui::TextField*) override;
  void textFieldDidEndEditing(ui::TextField*) override;
  bool textFieldShouldReturn(ui::TextField*) override;

 private:
  void placeLines();

  bool m_textInputEnable = false;
  bool m_hasRadiusCorner = false;
  ui::TextField* m_field = nullptr;
  ui::View* m_card = nullptr;
  QString m_leftViewString;
  ui::WeakDelegate<ZQTextFieldCellDelegate> m_delegate;
  ui::View* m_topWhole = nullptr;
  ui::View* m_topPart = nullptr;
  ui::View* m_bottomWhole = nullptr;
  ui::View* m_bottomPart = nullptr;
};

}  // namespace zq
