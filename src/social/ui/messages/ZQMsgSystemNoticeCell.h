#pragma once
// A row of the system notices: the sender's round picture, name, relative time and text,
// and an unread dot while the notice is unread.
#include <memory>

#include "platform/ui/TableViewCell.h"

namespace zq {

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ZQSystemNotice;

class ZQMsgSystemNoticeCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr const char* kReuseIdentifier = "noticeCell";
  static constexpr double kRowHeight = 64;

  explicit ZQMsgSystemNoticeCell(const QString& reuseIdentifier = QString::fromLatin1(kReuseIdentifier),
                                 QObject* parent = nullptr);

  void setCellContentWithNotice(const std::shared_ptr<ZQSystemNotice>& notice);
  void showAllBottomLine(bool whole);

  ui::ImageView* avatar() const { return m_avatar; }
  ui::Label* nickName() const { return m_nickName; }
  ui::Label* date() const { return m_date; }
  ui::Label* message() const { return m_message; }
  ui::View* bottomLine() const { return m_bottomLine; }
  ui::View* badge() const { return m_badge; }

  void layoutSubviews() override;

 private:
  bool m_wholeLine = false;
  ui::ImageView* m_avatar = nullptr;
  ui::Label* m_nickName = nullptr;
  ui::Label* m_date = nullptr;
  ui::Label* m_message = nullptr;
  ui::View* m_bottomLine = nullptr;
  ui::View* m_badge = nullptr;
};

}  // namespace zq
