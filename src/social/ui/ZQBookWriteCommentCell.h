#pragma once
// The "write a comment" row: a rounded field inviting the next comment, "我来发表第%@条评论"
// with the running count. Its clear style suits dark hosts (the player).
#include "platform/ui/TableViewCell.h"

namespace zq::ui {
class Label;
}

namespace zq {

class ZQBookWriteCommentCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  explicit ZQBookWriteCommentCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                  QObject* parent = nullptr);
  static double referenceHeight() { return 50; }
  // The prompt for a section holding `total` comments.
  static QString promptForTotal(qint64 total);

  void setTotal(qint64 total);
  void setClearStyle(bool clear);
  ui::Label* promptLabel() const { return m_prompt; }
  void layoutSubviews() override;

 private:
  ui::View* m_field = nullptr;
  ui::Label* m_prompt = nullptr;
  bool m_clear = false;
};

}  // namespace zq
