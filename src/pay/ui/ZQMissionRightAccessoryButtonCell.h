#pragma once
// A task-list row whose mission can be acted on: the action button on the right, titled
// with the server's words, tells the delegate when it is tapped.
#include "pay/ui/ZQMissionCell.h"
#include "platform/ui/WeakDelegate.h"

namespace zq::ui {
class Button;
}

namespace zq {

class ZQMissionRightAccessoryButtonCell;

class ZQMissionRightAccessoryButtonCellDelegate {
 public:
  virtual ~ZQMissionRightAccessoryButtonCellDelegate() = default;
  virtual void doActionButtonDidTap(ZQMissionRightAccessoryButtonCell* cell) = 0;
};

class ZQMissionRightAccessoryButtonCell : public ZQMissionCell {
  Q_OBJECT
 public:
  explicit ZQMissionRightAccessoryButtonCell(
      const QString& reuseIdentifier = QStringLiteral("ZQMissionRightAccessoryButtonCell"), QObject* parent = nullptr);

  ui::Button* doActionButton() const { return m_doActionButton; }
  ZQMissionRightAccessoryButtonCellDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQMissionRightAccessoryButtonCellDelegate* delegate, QObject* owner) { m_delegate.set(delegate, owner); }

  void layoutSubviews() override;

 private:
  ui::Button* m_doActionButton = nullptr;
  ui::WeakDelegate<ZQMissionRightAccessoryButtonCellDelegate> m_delegate;
};

}  // namespace zq
