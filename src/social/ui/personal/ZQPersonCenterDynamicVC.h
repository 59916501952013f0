#pragma once
// The dynamics page of a personal centre: the person's dynamics, ten a page, each opening
// its detail; the book or programme inside a row opens that item. The anonymous user's
// centre asks for a login instead.
#include "social/ui/dynamics/ZQMsgCommentCell.h"
#include "social/ui/personal/ZQPersonalCenterChildVC.h"

#include <QHash>

namespace zq {

class ZQDynamic;
struct Notification;

class ZQPersonCenterDynamicVC : public ZQPersonalCenterChildVC, public ZQMsgCommentCellDelegate {
  Q_OBJECT
 public:
  static constexpr qint64 kPageSize = 10;

  explicit ZQPersonCenterDynamicVC(QObject* parent = nullptr);
  ~ZQPersonCenterDynamicVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void requestDataSource() override;
  void loadDynamicDataWithReferId(qint64 referId, qint64 pageSize);
  QList<std::shared_ptr<ZQDynamic>> dynamics() const;
  double calculateCellHeightWithIndexRow(int row);
  void handleDynamicDelete(const Notification& notification);

  int numberOfRowsInSection(ui::TableView*, int) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override {
    return calculateCellHeightWithIndexRow(path.row);
  }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

  void didClickEntityCoverInCell(ZQMsgCommentCell* cell) override;
  void didClickWholeEntityViewInCell(ZQMsgCommentCell* cell) override;

 private:
  std::shared_ptr<ZQDynamic> dynamicAt(int index) const;

  QHash<int, double> m_cellHeightDic;
};

}  // namespace zq
