#pragma once
// The comments page of My messages: the notices of comments on the user's items and
// replies to the user's comments. Not filled in yet: the page says so, and takes the
// container's calls.
#include <QPointer>

#include "app/ui/ZQBaseVC.h"

namespace zq {

class ZQMsgMyMessageVC;

class ZQMsgCommentListVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQMsgCommentListVC(QObject* parent = nullptr);

  ZQMsgMyMessageVC* myMsgVC() const { return m_myMsgVC; }
  void setMyMsgVC(ZQMsgMyMessageVC* container) { m_myMsgVC = container; }

  void viewDidLoad() override;
  // The newest comment notices from the service; the unread marks cleared.
  void getNewestCommentMsgFromSever();
  void clearAllUnreadComMsg();

 private:
  QPointer<ZQMsgMyMessageVC> m_myMsgVC;
};

}  // namespace zq
