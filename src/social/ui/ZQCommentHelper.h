#pragma once
// The comment section of one entity inside a host's table: a "评论" title as the header
// of the host's first comment section (which has no rows), and the write-a-comment bar
// "我来发表第%@条评论" as the header of the comment section, whose rows are the first page
// of the entity's comments. It loads that page at once and reloads the host table.
#include <QObject>
#include <QPointer>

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

class ZQCommentHelper : public QObject {
  Q_OBJECT
 public:
  static constexpr double kTitleHeight = 44;
  static constexpr double kWriteBarHeight = 50;
  static constexpr double kCommentRowHeight = 80;

  ZQCommentHelper(ui::ViewController* controller, ui::TableView* tableView, qint64 entityType, qint64 entityId,
                  QObject* parent = nullptr);

  void setTotalCommentCount(qint64 count);
  qint64 totalCommentCount() const { return m_total; }
  const ZQList<ZQComment>& comments() const { return m_comments; }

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
  void loadComments();

  QPointer<ui::ViewController> m_controller;
  QPointer<ui::TableView> m_table;
  qint64 m_entityType = 0;
  qint64 m_entityId = 0;
  qint64 m_total = 0;
  int m_commentSection = -1;
  ZQList<ZQComment> m_comments;
};

}  // namespace zq
