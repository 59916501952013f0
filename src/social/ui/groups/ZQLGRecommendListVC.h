#pragma once
// "推荐好书给听友": the picker of a book or programme to recommend in a group, from the
// user's recent listens. A row's "推荐" button opens the recommendation composer with
// that record; a tap on the row itself goes on listening, as everywhere else.
#include "screen/ui/ZQBaseVC.h"

namespace zq {

class ZQHistoryListView;

class ZQLGRecommendListVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQLGRecommendListVC(QObject* parent = nullptr);

  qint64 curGroupId() const { return m_curGroupId; }
  void setCurGroupId(qint64 groupId) { m_curGroupId = groupId; }
  ZQHistoryListView* historyListView() const { return m_historyListView; }

  void viewDidLoad() override;

 private:
  void setupNavBar();
  void setupUI();

  qint64 m_curGroupId = 0;
  ZQHistoryListView* m_historyListView = nullptr;
};

}  // namespace zq
