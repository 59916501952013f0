#pragma once
// The comment section of one entity inside a host's table: a "评论" title as the header
// of the host's first comment section (which has no rows), and the write-a-comment bar
// "我来发表第%@条评论" as the header of the comment section, whose rows are the first page
// of the entity's comments. It loads that page at once (unless told not to) and reloads
// the host table. A host may instead embed only the comment rows and the separate write
// row (the player's comments page), load the first page itself and follow the count.
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "API/ZQError.h"
#include "platform/foundation/Observable.h"

#include "models/ZQBaseModel.h"
#include "platform/ui/IndexPath.h"

namespace zq::ui {
class TableView;
class TableViewCell;
class View;
class ViewController;
}  // namespace zq::ui

namespace zq {

class ZQComment;
class ZQBookWriteCommentCell;

class ZQCommentHelper : public QObject {
  Q_OBJECT
 public:
  static constexpr double kTitleHeight = 44;
  static constexpr double kWriteBarHeight = 50;
  static constexpr double kCommentRowHeight = 80;

  using CommentsSuccess = std::function<void(const ZQList<ZQComment>& comments)>;
  using CommentsFailure = std::function<void(const ZQErrorPtr& error)>;

  // Installs the table's load-more footer; loads the first page at once when asked.
  ZQCommentHelper(ui::ViewController* controller, ui::TableView* tableView, qint64 entityType, qint64 entityId,
                  bool requestImmediately, QObject* parent = nullptr);
  ZQCommentHelper(ui::ViewController* controller, ui::TableView* tableView, qint64 entityType, qint64 entityId,
                  QObject* parent = nullptr)
      : ZQCommentHelper(controller, tableView, entityType, entityId, true, parent) {}

  qint64 entityType() const { return m_entityType; }
  qint64 entityId() const { return m_entityId; }

  // Observable: hosts follow it to show the running count.
  void setTotalCommentCount(qint64 count) { m_total.set(count); }
  qint64 totalCommentCount() const { return m_total.get(); }
  Observable<qint64>& totalCommentCountProperty() { return m_total; }
  const ZQList<ZQComment>& comments() const { return m_comments; }

  // Loads the first page, fills the host table, then calls one of the blocks (main
  // thread). A reply of another load started meanwhile is dropped.
  void loadCommentsSuccess(CommentsSuccess success, CommentsFailure fail);

  // Clear rows and write row for dark hosts; the driver's own list footer stays hidden
  // so that the host shows its own empty state.
  bool clearStyle() const { return m_clearStyle; }
  void setClearStyle(bool clear);
  // Screens the section opens go through the app's tab controller (the player is
  // presented over it).
  bool isPlayerComment() const { return m_isPlayerComment; }
  void setIsPlayerComment(bool player) { m_isPlayerComment = player; }
  // The chapter or audio a new comment refers to; none is sent as -1.
  std::optional<qint64> subEntityId() const { return m_subEntityId; }
  void setSubEntityId(std::optional<qint64> id) { m_subEntityId = id; }

  // The write row for a host table, showing the running count.
  ZQBookWriteCommentCell* writeCommentCellWithIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath);
  // Writing starts after the login check; without a logged-in user nothing more happens.
  void didselectWriteComment();

  int numbersOfRowsInFirstSection(int) const { return 0; }
  int numbersOfRowsInCommentSection(int section);
  ui::TableViewCell* cellForIndexPath(const ui::IndexPath& indexPath);
  double cellHeightForIndexPath(const ui::IndexPath&) const { return kCommentRowHeight; }
  double heightForFirstHeaderInSection(int) const { return kTitleHeight; }
  ui::View* viewForFirstHeaderInSection(int);
  double heightForHeaderInSection(int) const { return kWriteBarHeight; }
  ui::View* viewForHeaderInSection(int);
  void didSelectCellForIndexPath(const ui::IndexPath& indexPath);
  // The text of the write-a-comment bar.
  QString writeBarText() const;

 private:
  void loadMoreComments();

  QPointer<ui::ViewController> m_controller;
  QPointer<ui::TableView> m_table;
  qint64 m_entityType = 0;
  qint64 m_entityId = 0;
  Observable<qint64> m_total{0};
  bool m_clearStyle = false;
  bool m_isPlayerComment = false;
  std::optional<qint64> m_subEntityId;
  quint64 m_loadGeneration = 0;
  int m_commentSection = -1;
  ZQList<ZQComment> m_comments;
};

}  // namespace zq
