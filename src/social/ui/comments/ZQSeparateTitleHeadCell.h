#pragma once
// The title header of a comment section: an orange mark and the title the host writes
// into titleHeadLabel ("评论") over a grey line along the bottom. 45 high.
#include "platform/ui/TableViewCell.h"

namespace zq::ui {
class Label;
}

namespace zq {

class ZQSeparateTitleHeadCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  explicit ZQSeparateTitleHeadCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                   QObject* parent = nullptr);
  static double referenceHeight() { return 45; }

  ui::View* rectView() const { return m_rectView; }
  ui::View* separateLine() const { return m_separateLine; }
  ui::Label* titleHeadLabel() const { return m_titleHeadLabel; }

  void layoutSubviews() override;

 private:
  ui::View* m_rectView = nullptr;
  ui::View* m_separateLine = nullptr;
  ui::Label* m_titleHeadLabel = nullptr;
};

}  // namespace zq
