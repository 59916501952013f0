#pragma once
// The comments page of My messages: the notices of comments on the user's items and of
// replies to the user's comments, newest first — the stored ones at once, the newest page
// from the service on request, older pages on load-more. It counts the unread notices of
// the pages it receives for the "评论" segment, marks a notice read when it is opened, and
// leads to the comment conversation, to a reply to the commented item, or to the author's
// personal centre. Instead of the table it may show that nobody is logged in, that there
// is no notice, or that a request failed.
#include <QPointer>

#include "models/ZQBaseModel.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ui/dynamics/ZQMsgCommentCell.h"

namespace zq {

class ZQErrorView;
class ZQMsgMyMessageVC;

class ZQMsgCommentListVC : public ZQBaseVC,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate,
                           public ZQMsgCommentCellDelegate {
  Q_OBJECT
 public:
  enum ViewType : qint64 { TableShown = 0, NoLoginShown = 1, NoDataShown = 2, ErrorShown = 3 };
  static constexpr qint64 kPageSize = 10;

  explicit ZQMsgCommentListVC(QObject* parent = nullptr);
  ~ZQMsgCommentListVC() override;

  ZQMsgMyMessageVC* myMsgVC() const { return m_myMsgVC; }
  void setMyMsgVC(ZQMsgMyMessageVC* container) { m_myMsgVC = container; }
  ui::TableView* commentTable() const { return m_commentTable; }
  ZQList<ZQCommentNotice>& commentNotiList() { return m_commentNotiList; }
  qint64 commmentCount() const { return m_commmentCount; }
  ZQErrorView* noLoginView() const { return m_noLoginView; }
  ZQErrorView* noDataView() const { return m_noDataView; }
  ZQErrorView* noNetworkView() const { return m_noNetworkView; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  void getLocalComments();
  void getNewestCommentMsgFromSever();
  void getRecentCommentsFromServer();
  void loadMoreCommentWithReferId(qint64 referId);
  void clearAllUnreadComMsg();
  void updateCommentCountWithCount(qint64 count);
  void showViewWithViewType(qint64 type);
  // Opens a notice: the conversation, unless its item is gone ("对象不存在").
  void openNotice(const std::shared_ptr<ZQCommentNotice>& notice);
  void handleCellSelectedWithComment(const std::shared_ptr<ZQCommentNotice>& notice);

  void didTouchReplyButtonOfCell(ZQMsgCommentCell* cell) override;
  void didClickWholeEntityViewInCell(ZQMsgCommentCell* cell) override;
  void didClickEntityCoverInCell(ZQMsgCommentCell* cell) override;

  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_commentNotiList.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  bool canEditRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return false; }
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;

 private:
  void pushScreen(ui::ViewController* screen);
  QPointer<ZQMsgMyMessageVC> m_myMsgVC;
  ui::TableView* m_commentTable = nullptr;
  ZQList<ZQCommentNotice> m_commentNotiList;
  qint64 m_commmentCount = 0;
  ZQErrorView* m_noLoginView = nullptr;
  ZQErrorView* m_noDataView = nullptr;
  ZQErrorView* m_noNetworkView = nullptr;
};

}  // namespace zq
