#pragma once
// A comment section's title and entry in one row: an orange mark with the title
// (topTitleLabel) above a framed box inviting a comment (writeCommentLabel). No screen
// of the comment section shows it; a host may.
#include "platform/ui/TableViewCell.h"

namespace zq::ui {
class Label;
}

namespace zq {

class ZQHeadWriteCommentCell : public ui::TableViewCell {
 public:
  explicit ZQHeadWriteCommentCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                  QObject* parent = nullptr);

  ui::View* rectView() const { return m_rectView; }
  ui::Label* topTitleLabel() const { return m_topTitleLabel; }
  ui::Label* writeCommentLabel() const { return m_writeCommentLabel; }
  ui::View* bgView() const { return m_bgView; }

  void layoutSubviews() override;

 private:
  ui::View* m_rectView = nullptr;
  ui::Label* m_topTitleLabel = nullptr;
  ui::Label* m_writeCommentLabel = nullptr;
  ui::View* m_bgView = nullptr;
};

}  // namespace zq
