#pragma once
// The entry row for writing a comment: a framed box with a pen and the running count
// ("我来发表第%@条评论", written by the host into commentCountLabel), and a grey line
// along the row's bottom edge. The clear style suits dark hosts (the player): the box
// becomes a faint white frame and the line goes.
#include "platform/ui/TableViewCell.h"

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQBookWriteCommentCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  explicit ZQBookWriteCommentCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                  QObject* parent = nullptr);
  static double referenceHeight() { return 66; }

  bool clearStyle() const { return m_clearStyle; }
  void setClearStyle(bool clear);
  ui::Label* commentCountLabel() const { return m_commentCountLabel; }
  // The framed box.
  ui::View* bg() const { return m_bg; }
  // The line on the row itself (not its content view), 1 high along the bottom.
  ui::View* separateLineCover() const { return m_separateLineCover; }
  ui::ImageView* penIcon() const { return m_pen; }

  void layoutSubviews() override;

 private:
  bool m_clearStyle = false;
  ui::View* m_bg = nullptr;
  ui::ImageView* m_pen = nullptr;
  ui::Label* m_commentCountLabel = nullptr;
  ui::View* m_separateLineCover = nullptr;
};

}  // namespace zq
