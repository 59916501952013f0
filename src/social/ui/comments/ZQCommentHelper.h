#pragma once
// The comment section a detail screen embeds in its own table: the host forwards the
// data-source and delegate calls of its comment rows and headers, and the section answers
// from its lists. An entity section (type 0) loads the entity's hot comments once (at
// most 3 shown, then a "查看更多精彩评论" row and the newest-comments head) and pages the
// newest comments through the table's load-more footer, keeps the total the write row
// shows, follows comments posted, deleted in a conversation or tipped elsewhere in the
// app, and shows an empty-state footer when there is nothing. A good-comment list
// (type 1) pages the hot comments alone; a reply chain pages one conversation and
// follows nothing. The section is a driver owned by its host, not a view.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <limits>
#include <optional>

#include "API/ZQError.h"
#include "models/ZQBaseModel.h"
#include "platform/foundation/Observable.h"
#include "platform/ui/IndexPath.h"
#include "social/ui/comments/ZQCommentTableFooter.h"

namespace zq::ui {
class TableView;
class TableViewCell;
class View;
class ViewController;
}  // namespace zq::ui

namespace zq {

class ZQComment;
class ZQBookWriteCommentCell;
class ZQNewActionSheet;
class ZQTranslucenceView;
class ZQWriteCommentView;
struct Notification;

// Which row of a comment section shows what, from the section's type, its numbers of hot
// (G) and newest (N) comments and whether it is a reply chain. Type 0: hot comments in
// rows 0…G−1; with G = 3 the "more" row in row 3 and the head in row 4, with G = 1 or 2
// the head in row G; the newest comments after the head (from row 0 without hot
// comments). Type 1: the good comments alone. A reply chain: its comments from row 0.
struct ZQCommentRowPlan {
  enum class Kind { None, Hot, Newest, More, Head };
  struct Row {
    Kind kind = Kind::None;
    qsizetype index = -1;  // into the hot or the newest list
  };
  static constexpr double kMoreRowHeight = 40;
  static constexpr double kHeadRowHeight = 52;

  quint64 type = 0;
  qsizetype good = 0;
  qsizetype newest = 0;
  bool replyChain = false;

  int rowCount() const;
  Row rowAt(int row) const;
  bool hasComment(int row) const { return rowAt(row).kind == Kind::Hot || rowAt(row).kind == Kind::Newest; }
  // A row without a comment: 40 under a comment when there are 3 or more hot ones (the
  // "more" row), else 52 (the head).
  double heightWithoutComment(int row) const;
  // Where the first newest comment stands.
  int firstNewestRow() const;
};

class ZQCommentHelper : public QObject, public ZQCommentTableFooterDelegate {
 public:
  // The id of a tip comment made on this device, never stored on the service.
  static constexpr qint64 kLocalTipCommentId = std::numeric_limits<qint64>::max();
  static constexpr qint64 kCommentPageSize = 20;

  using CommentsSuccess = std::function<void(const ZQList<ZQComment>& page)>;
  using CommentsFailure = std::function<void(const ZQErrorPtr& error)>;

  struct ReplyId {
    qint64 value;
  };

  // An entity section: installs the load-more footer, starts it at once when asked (which
  // loads the first page) and follows the posted, deleted and tipped comments.
  ZQCommentHelper(ui::ViewController* controller, ui::TableView* tableView, qint64 entityType, qint64 entityId,
                  bool requestImmediately, QObject* parent = nullptr);
  ZQCommentHelper(ui::ViewController* controller, ui::TableView* tableView, qint64 entityType, qint64 entityId,
                  QObject* parent = nullptr)
      : ZQCommentHelper(controller, tableView, entityType, entityId, true, parent) {}
  // A reply chain: loads only when its host asks, follows nothing, offers no dialogue.
  ZQCommentHelper(ui::ViewController* controller, ui::TableView* tableView, qint64 entityType, qint64 entityId,
                  ReplyId replyId, QObject* parent = nullptr);
  ~ZQCommentHelper() override;

  // ---- settings ----
  quint64 commentHelperType() const { return m_type; }
  void setCommentHelperType(quint64 type) { m_type = type; }
  // Observable: the player's comments page follows it.
  void setTotalCommentCount(qint64 count) { m_total.set(count); }
  qint64 totalCommentCount() const { return m_total.get(); }
  Observable<qint64>& totalCommentCountProperty() { return m_total; }
  // The chapter or audio comments are written on.
  std::optional<qint64> subEntityId() const { return m_subEntityId; }
  void setSubEntityId(std::optional<qint64> id) { m_subEntityId = id; }
  bool forceNoDialogue() const { return m_forceNoDialogue; }
  void setForceNoDialogue(bool on) { m_forceNoDialogue = on; }
  // The transparent look: passed to every row and header; the empty-state footer hides.
  bool clearStyle() const { return m_clearStyle; }
  void setClearStyle(bool clear);
  // Screens opened from the section go through the app's tab controller.
  bool isPlayerComment() const { return m_isPlayerComment; }
  void setIsPlayerComment(bool player) { m_isPlayerComment = player; }
  // One comment to show instead of loading: appended, and the load-more footer is off.
  const std::shared_ptr<ZQComment>& comment() const { return m_comment; }
  void setComment(const std::shared_ptr<ZQComment>& comment);

  // ---- state ----
  ui::ViewController* currentVC() const { return m_controller; }
  ui::TableView* tableView() const { return m_table; }
  qint64 entityType() const { return m_entityType; }
  qint64 entityId() const { return m_entityId; }
  std::optional<qint64> replyId() const { return m_replyId; }
  const ZQList<ZQComment>& goodComments() const { return m_goodComments; }
  const ZQList<ZQComment>& comments() const { return m_comments; }
  qint64 pageNumber() const { return m_pageNumber; }
  qint64 commentPageSize() const { return kCommentPageSize; }
  // The host's comment section, as the last row count asked it.
  int section() const { return m_section; }
  ZQCommentRowPlan rowPlan() const;

  // ---- loading ----
  // The next page; both blocks may be empty (the load-more footer passes none).
  void loadCommentsSuccess(CommentsSuccess success, CommentsFailure fail);
  // Empties the newest comments and loads the first page again (the hot ones stay).
  void refreshCommentsSuccess(CommentsSuccess success, CommentsFailure fail);
  // One list request: kind 0 the newest (or the chain), any other the good comments.
  void requestCommentType(quint64 listKind, CommentsSuccess success, CommentsFailure failure);
  // The hot comments, on the first call of this section only.
  void loadGoodCommentOnce();
  // With the footer at its end, or a total below them, the total becomes the number of
  // newest comments.
  void correctTotalCommentCount();
  void scrollToNewComment();
  // Made on first use, 66 high; hidden in the clear style.
  ZQCommentTableFooter* footerView();
  std::shared_ptr<ZQComment> commentForIndexRow(int row) const;

  // ---- the host's table calls ----
  int numbersOfRowsInFirstSection(int) const { return 0; }
  int numbersOfRowsInCommentSection(int section);
  double heightForFirstHeaderInSection(int) const;
  ui::View* viewForFirstHeaderInSection(int section);
  double heightForHeaderInSection(int) const;
  ui::View* viewForHeaderInSection(int section);
  double cellHeightForIndexPath(const ui::IndexPath& indexPath) const;
  ui::TableViewCell* cellForIndexPath(const ui::IndexPath& indexPath);
  void didSelectCellForIndexPath(const ui::IndexPath& indexPath);
  ui::TableViewCell* normalCommentCellWithIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath);
  // The write row (also a row of the player's own table), showing the running count.
  ZQBookWriteCommentCell* writeCommentCellWithIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath);
  // Opens the write panel over the key window after the login check, holding the text and
  // score of a comment whose submission failed; a second tap while it is open does nothing.
  void didselectWriteComment();
  // "我来发表第%@条评论" with max(total + 1, 1).
  static QString writeCommentText(qint64 total);
  QString writeBarText() const { return writeCommentText(totalCommentCount()); }

  // ---- row actions ----
  // The active user is logged in and has the administrator bit.
  static bool checkUserIsAdmin();
  // "查看对话" is offered for a comment that answers someone, has an id and stands
  // outside a conversation.
  static bool conversationAllowed(const ZQComment& comment, bool forceNoDialogue);
  // The action sheet's entries, in order. A user who is not logged in is "another user".
  static QStringList actionTitles(bool admin, bool own, bool conversationAllowed);
  void didSelectNormalComment(const ui::IndexPath& indexPath);
  // A sheet for a comment with an id; for one without, the row is deselected at once.
  void showCommentActionViewAtIndexPath(const ui::IndexPath& indexPath);
  // Reports the comment (an administrator's "拉黑" sends the same report).
  void informComment(const std::shared_ptr<ZQComment>& comment);
  // Deletes on the service (the local tip comment only here), then from the lists.
  void deleteComment(const std::shared_ptr<ZQComment>& comment, const ui::IndexPath& indexPath);
  // In the player: through the tab bar controller, the host dismissed; else pushed on
  // the host's stack.
  void pushToViewController(ui::ViewController* screen);
  // The person of a comment's avatar, and of its reply name.
  void openAuthorOfComment(const std::shared_ptr<ZQComment>& comment);
  void openReplyUserOfComment(const std::shared_ptr<ZQComment>& comment);
  std::optional<ui::IndexPath> selectedIndexPath() const { return m_selectedIndexPath; }
  // The sheet on screen, if any.
  ZQNewActionSheet* actionSheet() const;

  // ---- writing ----
  // One of the 50 newest play-history rows of state 0 is of this entity id (any type).
  static bool isEntityIdInHistoryRecord(qint64 entityId);
  ZQWriteCommentView* writeCommentView() const;
  ZQTranslucenceView* emojiAlertTranView() const;
  // The local copy of a comment the service has just taken from the active user: its
  // name, cover and V mark, a member for any fee type but 0, dated now.
  static std::shared_ptr<ZQComment> postedCommentOfActiveUser(const QString& text, qint64 stars, qint64 commentId);
  // The panel's send: the emoji alert, or the panel closed and the comment submitted.
  void sendWrittenComment(const QString& text, qint64 stars);

  // ---- what the section follows ----
  void handleReplySuccess(const Notification& notification);
  void handleDeleteSuccess(const Notification& notification);
  void handleRewardEntity(const Notification& notification);

 private:
  void addRefresh();
  void observeNotifications();
  bool isOwnEntity(const Notification& notification) const;
  void pageArrived(const ZQList<ZQComment>& page);
  void footerWorkAfterPage(qsizetype pageSize);
  void showEmptyFooter();
  // Replaces the table's footer view; the table releases the one it had.
  void setTableFooter(ui::View* view);
  void reloadTable();
  void storeTotal();
  void removeCommentLocally(const ZQComment& deleted);
  // The sent comment, answered by the service, at the top of this section.
  void commentSubmitted(const std::shared_ptr<ZQComment>& comment);
  void deselectRow(const std::optional<ui::IndexPath>& indexPath);

  QPointer<ui::ViewController> m_controller;
  QPointer<ui::TableView> m_table;
  qint64 m_entityType = 0;
  qint64 m_entityId = 0;
  quint64 m_type = 0;
  Observable<qint64> m_total{0};
  std::optional<qint64> m_subEntityId;
  bool m_forceNoDialogue = false;
  bool m_clearStyle = false;
  std::shared_ptr<ZQComment> m_comment;
  bool m_isPlayerComment = false;
  ZQList<ZQComment> m_goodComments;
  ZQList<ZQComment> m_comments;
  qint64 m_pageNumber = 1;
  QPointer<ZQCommentTableFooter> m_footerView;
  std::optional<qint64> m_replyId;
  int m_section = -1;
  bool m_goodCommentsLoaded = false;
  std::optional<ui::IndexPath> m_selectedIndexPath;
  QPointer<ZQNewActionSheet> m_actionSheet;
  QPointer<ZQWriteCommentView> m_writeCommentView;
  QPointer<ZQTranslucenceView> m_emojiAlertTranView;
  // A comment whose submission failed, with its score: the next panel opens with it.
  QString m_draftText;
  qint64 m_draftStars = 0;
};

}  // namespace zq
