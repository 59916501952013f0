#pragma once
// "我的消息": a segment bar ("私信", "通知", "评论", each with the page's unread count) over
// a pager of the three pages. Leaving the notices or the comments page marks it read (a
// swipe also marks the page it comes to rest on); selecting one of them asks it for its
// newest notices at most once every 1800 s.
#include <QPointer>

#include "platform/ui/ScrollView.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ui/messages/ZQMsgChatSessionListVC.h"
#include "social/ui/messages/ZQMsgCommentListVC.h"
#include "social/ui/messages/ZQMsgSystemNoticeVC.h"
#include "widgets/ui/segments/ZQSegement.h"

namespace zq {

class ZQScrollView;

class ZQMsgMyMessageVC : public ZQBaseVC, public ui::ScrollViewDelegate, public ZQSegementDelegate {
  Q_OBJECT
 public:
  enum Page : qint64 { LettersPage = 0, NoticesPage = 1, CommentsPage = 2 };
  static constexpr double kSegmentHeight = 40;

  // initWithDefaultSegmentIndex:
  explicit ZQMsgMyMessageVC(qint64 defaultSegmentIndex = LettersPage, QObject* parent = nullptr);
  ~ZQMsgMyMessageVC() override;

  qint64 defaultSegmentIndex() const { return m_defaultSegmentIndex; }
  qint64 curSelectTabIndex() const { return m_curSelectTabIndex; }
  // Marks the page being left read (notices or comments), then takes the index.
  void setCurSelectTabIndex(qint64 index);
  void selectDefaultSegmentIndex(qint64 index);

  ZQSegement* segementView() const { return m_segementView; }
  ZQScrollView* scrollView() const { return m_scrollView; }
  ZQMsgChatSessionListVC* chatSessionListVC() const { return m_chatSessionListVC; }
  ZQMsgSystemNoticeVC* systemNoticeVC() const { return m_systemNoticeVC; }
  ZQMsgCommentListVC* commentListVC() const { return m_commentListVC; }
  // The page-view id of a page.
  static qint64 pageViewId(qint64 index);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  void segement(ZQSegement* segement, int index, bool animated) override;
  void scrollViewDidEndDecelerating(ui::ScrollView* scrollView) override;
  void onMessageCenterUnreadMessageCountNotice();
  void didBackBarButonItem();

 private:
  void fetchStep(qint64 index);
  void scrollToPage(qint64 index, bool animated);
  qint64 m_defaultSegmentIndex = LettersPage;
  qint64 m_curSelectTabIndex = LettersPage;
  ZQSegement* m_segementView = nullptr;
  ZQScrollView* m_scrollView = nullptr;
  QPointer<ZQMsgChatSessionListVC> m_chatSessionListVC;
  QPointer<ZQMsgSystemNoticeVC> m_systemNoticeVC;
  QPointer<ZQMsgCommentListVC> m_commentListVC;
};

}  // namespace zq
