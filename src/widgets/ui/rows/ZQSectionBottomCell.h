#pragma once
// The closing row of a list section: a grey text and an arrow centred together, a
// hairline and a 10-pt grey strip below it. Its layout is made in the constraint pass, so
// a screen that changes the text asks for one (setNeedsUpdateConstraints) before showing.
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace zq {

class ZQSectionBottomCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  ZQSectionBottomCell(Style style, const QString& reuseIdentifier, QObject* parent = nullptr);

  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::ImageView* iconImage() const { return m_iconImage; }
  ui::View* bottomLine() const { return m_bottomLine; }
  ui::View* bottomView() const { return m_bottomView; }

  void updateConstraints() override;
  // Spoken as a button (texts kept in widgets/ui/status/AccessibilityTexts).
  ui::AccessibilityTraits accessibilityTraits() const override;

 private:
  ui::Label* m_titleLabel = nullptr;
  ui::ImageView* m_iconImage = nullptr;
  ui::View* m_bottomLine = nullptr;
  ui::View* m_bottomView = nullptr;
  std::shared_ptr<ui::LayoutConstraint> m_titleLeft, m_titleWidth, m_titleHeight;
};

}  // namespace zq
