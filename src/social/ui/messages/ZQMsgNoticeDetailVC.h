#pragma once
// One system notice whole ("通知"): the sender's name, the relative time and the full text.
#include <memory>

#include "screen/ui/ZQBaseVC.h"

namespace zq {

namespace ui {
class ImageView;
class Label;
class TextView;
}  // namespace ui

class ZQSystemNotice;

class ZQMsgNoticeDetailVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQMsgNoticeDetailVC(QObject* parent = nullptr);

  const std::shared_ptr<ZQSystemNotice>& sysNotice() const { return m_sysNotice; }
  // A null notice is ignored.
  void setSysNotice(const std::shared_ptr<ZQSystemNotice>& notice);

  ui::View* wrapper() const { return m_wrapper; }
  ui::Label* noticeTitle() const { return m_noticeTitle; }
  ui::Label* date() const { return m_date; }
  ui::TextView* content() const { return m_content; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillLayoutSubviews() override;

 private:
  void buildViews();
  void fill();
  std::shared_ptr<ZQSystemNotice> m_sysNotice;
  ui::View* m_wrapper = nullptr;
  ui::Label* m_noticeTitle = nullptr;
  ui::Label* m_date = nullptr;
  ui::View* m_bottomLine = nullptr;
  ui::ImageView* m_triangleLine = nullptr;
  ui::TextView* m_content = nullptr;
};

}  // namespace zq
