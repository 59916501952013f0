#pragma once
// "查看对话": the conversation under one comment, a table filled by a comment section of
// its own in reply-chain mode. Opened from a comment's action sheet, or from a comment
// notice with that one comment, which is then shown alone without a request. While the
// first page loads only the loading view shows; an empty chain and a failure show their
// states below the bar, each with a reload. Creating, starting and loading the section
// are steps a subclass may replace (the hot comments page replaces the first).
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "screen/ui/ZQScreenHooks.h"

#include <QPointer>
#include <memory>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQComment;
class ZQCommentHelper;

class ZQCommentDialogueVC : public ZQBaseVC,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public ZQNeedHiddenViews {
  Q_OBJECT
 public:
  // The list starts under the bar; the states cover what lies below it.
  static constexpr double kListTop = 64;

  explicit ZQCommentDialogueVC(QObject* parent = nullptr);
  ~ZQCommentDialogueVC() override;

  bool isPlayerComment() const { return m_isPlayerComment; }
  void setIsPlayerComment(bool player) { m_isPlayerComment = player; }
  qint64 entityId() const { return m_entityId; }
  void setEntityId(qint64 id) { m_entityId = id; }
  qint64 entityType() const { return m_entityType; }
  void setEntityType(qint64 type) { m_entityType = type; }
  qint64 replyId() const { return m_replyId; }
  void setReplyId(qint64 id) { m_replyId = id; }
  // A comment to show alone, without a request.
  const std::shared_ptr<ZQComment>& comment() const { return m_comment; }
  void setComment(std::shared_ptr<ZQComment> comment) { m_comment = std::move(comment); }
  ui::TableView* tableView() const { return m_tableView; }
  // Kept for subclasses; the section holds the lists.
  ZQList<ZQComment>& comments() { return m_comments; }
  ZQCommentHelper* commentHelper() const { return m_commentHelper; }

  void viewDidLoad() override;

  // The steps of opening.
  virtual void initCommentHelper();
  virtual void startCommentHelper();
  virtual void loadCommentsData();

  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;

  QList<ui::View*> zqr_needHiddenViews() override;

 protected:
  void setCommentHelper(ZQCommentHelper* helper);

 private:
  bool m_isPlayerComment = false;
  qint64 m_entityId = 0;
  qint64 m_entityType = 0;
  qint64 m_replyId = 0;
  std::shared_ptr<ZQComment> m_comment;
  ui::TableView* m_tableView = nullptr;
  ZQList<ZQComment> m_comments;
  QPointer<ZQCommentHelper> m_commentHelper;
};

}  // namespace zq
