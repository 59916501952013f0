#pragma once
// "我的消息": the letters ("私信"), notices ("通知") and comments ("评论") pages of the
// active user, opened on one of them.
#include "app/ui/ZQBaseVC.h"

namespace zq {

class ZQMsgMyMessageVC : public ZQBaseVC {
  Q_OBJECT
 public:
  enum Page : qint64 { LettersPage = 0, NoticesPage = 1, CommentsPage = 2 };

  // initWithDefaultSegmentIndex:
  explicit ZQMsgMyMessageVC(qint64 defaultSegmentIndex = LettersPage, QObject* parent = nullptr);

  qint64 defaultSegmentIndex() const { return m_defaultSegmentIndex; }

 private:
  qint64 m_defaultSegmentIndex = LettersPage;
};

}  // namespace zq
