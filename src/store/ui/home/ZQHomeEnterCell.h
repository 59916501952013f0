#pragma once
// The home page's row of five entry buttons (icon over title), each bound to an entity; a
// tap hands the button's entity to the delegate.
#include "models/ZQBaseModel.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"

namespace zq {

class ZQEntity;
class ZQRAlignButton;

class ZQHomeEnterCellDelegate {
 public:
  virtual ~ZQHomeEnterCellDelegate() = default;
  virtual void homeEnteryCellWithEntity(const std::shared_ptr<ZQEntity>& entity) = 0;
};

class ZQHomeEnterCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr int kButtonCount = 5;

  explicit ZQHomeEnterCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                           QObject* parent = nullptr);

  const QList<ZQRAlignButton*>& buttons() const { return m_buttons; }
  // Entity i goes to button i (at most five); buttons past the list keep what they had.
  void bindViewModel(const ZQList<ZQEntity>& entities);
  void setDelegate(ZQHomeEnterCellDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }

  void didTouchButton(ZQRAlignButton* button);
  void layoutSubviews() override;

 private:
  QList<ZQRAlignButton*> m_buttons;
  ui::WeakDelegate<ZQHomeEnterCellDelegate> m_delegate;
};

}  // namespace zq
