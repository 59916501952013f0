#pragma once
// A grey row holding one wide confirm-style button; a tap runs the block. The host sets
// the button's title.
#include "platform/ui/Button.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>
#include <functional>

namespace zq {

class ZQLGButtonCell : public ui::TableViewCell {
 public:
  explicit ZQLGButtonCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                          QObject* parent = nullptr);

  ui::Button* joinButton() const { return m_joinButton; }
  const std::function<void(ui::Button*)>& actionBlock() const { return m_actionBlock; }
  void setActionBlock(std::function<void(ui::Button*)> block) { m_actionBlock = std::move(block); }

 private:
  QPointer<ui::Button> m_joinButton;
  std::function<void(ui::Button*)> m_actionBlock;
};

}  // namespace zq
