#pragma once
// The head row above an entity's newest comments: a comment mark and "最新评论". Its
// height is the host's (52 in a comment section); the clear style suits dark hosts.
#include "platform/ui/TableViewCell.h"

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQNewestCommentHead : public ui::TableViewCell {
  Q_OBJECT
 public:
  explicit ZQNewestCommentHead(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                               QObject* parent = nullptr);

  ui::Label* leftTitleLabel() const { return m_leftTitleLabel; }
  ui::ImageView* iconView() const { return m_icon; }
  bool clearStyle() const { return m_clearStyle; }
  void setClearStyle(bool clear);

  void layoutSubviews() override;

 private:
  bool m_clearStyle = false;
  ui::ImageView* m_icon = nullptr;
  ui::Label* m_leftTitleLabel = nullptr;
};

}  // namespace zq
