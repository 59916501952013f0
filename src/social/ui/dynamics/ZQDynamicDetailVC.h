#pragma once
// One dynamic: a head drawing it as its row does, with the whole text, and below it the
// dynamic's own comments. The head opens the author's centre and the book or programme;
// the author may delete the dynamic, which tells the lists and closes the screen. Opened
// with a record, or by id (the record is then asked for when the screen shows).
#include "screen/ui/ZQBaseEntityListVC.h"
#include "social/ui/dynamics/ZQMsgCommentCell.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

namespace zq {

class ZQCommentHelper;
class ZQDynamic;

// A comment or reply written on a dynamic (the comment sections' "kReplySuccessNotification"
// of a dynamic) counts at once in the dynamics `shown` gives, each record once; `changed`
// then shows the new counts. Until `owner` goes.
void dynamicFollowComments(QObject* owner, std::function<QList<std::shared_ptr<ZQDynamic>>()> shown,
                           std::function<void()> changed);

class ZQDynamicDetailVC : public ZQBaseEntityListVC, public ZQMsgCommentCellDelegate {
  Q_OBJECT
 public:
  explicit ZQDynamicDetailVC(QObject* parent = nullptr);
  // Opened by id; the caller sets the title.
  explicit ZQDynamicDetailVC(qint64 dynamicID, QObject* parent = nullptr);

  const std::shared_ptr<ZQDynamic>& curDynamic() const { return m_curDynamic; }
  void setCurDynamic(std::shared_ptr<ZQDynamic> dynamic) { m_curDynamic = std::move(dynamic); }
  qint64 dynamicID() const { return m_dynamicID; }
  // The id of the dynamic shown.
  qint64 shownId() const;
  ZQCommentHelper* commentHelper() const { return m_commentHelper; }
  ZQMsgCommentCell* headCell() const { return m_headCell; }
  // The head's height for a text (blanks and line breaks at the ends trimmed, others removed).
  static double headHeightForText(const QString& text);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void setUpheadWithDynamic();

  void didClickEntityCoverInCell(ZQMsgCommentCell* cell) override;
  void didClickWholeEntityViewInCell(ZQMsgCommentCell* cell) override { didClickEntityCoverInCell(cell); }
  void didTouchReplyButtonOfCell(ZQMsgCommentCell*) override {}
  void didClickDeleteButtonWithCell(ZQMsgCommentCell* cell) override;

  int numberOfSectionsInTableView(ui::TableView*) override { return 2; }
  int numberOfRowsInSection(ui::TableView*, int section) override;
  double heightForHeaderInSection(ui::TableView*, int section) override;
  ui::View* viewForHeaderInSection(ui::TableView*, int section) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override;

 private:
  void requestDetail();
  void deleteDynamic();

  std::shared_ptr<ZQDynamic> m_curDynamic;
  ZQCommentHelper* m_commentHelper = nullptr;
  qint64 m_dynamicID = 0;
  QPointer<ZQMsgCommentCell> m_headCell;
};

}  // namespace zq
