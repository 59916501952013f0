#pragma once
// A row split into two equal buttons side by side, with top, bottom and middle
// separators. A tap tells the delegate the button and the data attached to its half.
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"

#include <QVariantMap>

namespace zq::ui {
class Button;
}

namespace zq {

// A receiver that does not override the call ignores taps.
class ZQBaseTableViewCellDelegate {
 public:
  virtual ~ZQBaseTableViewCellDelegate() = default;
  virtual void onButtonInCellClicked(ui::Button* button, const QVariantMap& data) {
    Q_UNUSED(button);
    Q_UNUSED(data);
  }
};

class ZQBaseTableViewCell : public ui::TableViewCell {
 public:
  static constexpr int kLeftButtonTag = 300;
  static constexpr int kRightButtonTag = 301;

  explicit ZQBaseTableViewCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                               QObject* parent = nullptr);
  ~ZQBaseTableViewCell() override;

  ui::Button* leftButton() const { return m_leftButton; }
  ui::Button* rightButton() const { return m_rightButton; }
  const QVariantMap& leftButtonData() const { return m_leftButtonData; }
  // Rows that show their halves' data override these and store through them first.
  virtual void setLeftButtonData(const QVariantMap& data) { m_leftButtonData = data; }
  const QVariantMap& rightButtonData() const { return m_rightButtonData; }
  virtual void setRightButtonData(const QVariantMap& data) { m_rightButtonData = data; }
  ZQBaseTableViewCellDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQBaseTableViewCellDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  ui::View* separatorTopLine() const { return m_separatorTopLine; }
  ui::View* separatorBottomLine() const { return m_separatorBottomLine; }
  ui::View* separatorMidLine() const { return m_separatorMidLine; }

  // Puts the top line on the cell (again) or takes it off.
  void showTopSeparatorLine(bool show);

  // Button handlers: a titled button turns grey at touch-down and stays grey until a
  // touch ends outside or is cancelled; a titleless one shows no pressed colour.
  void onButtonClicked(ui::Button* button);
  void touchDownButton(ui::Button* button);
  void touchOutsideButton(ui::Button* button);
  void touchCancelButton(ui::Button* button);

  // The content view and the background view take the frame first.
  void setFrame(const QRectF& frame) override;
  void layoutSubviews() override;

 private:
  ui::Button* makeButton(int tag);

  ui::Button* m_leftButton = nullptr;
  ui::Button* m_rightButton = nullptr;
  QVariantMap m_leftButtonData;
  QVariantMap m_rightButtonData;
  ui::WeakDelegate<ZQBaseTableViewCellDelegate> m_delegate;
  ui::View* m_separatorTopLine = nullptr;
  ui::View* m_separatorBottomLine = nullptr;
  ui::View* m_separatorMidLine = nullptr;
};

}  // namespace zq
