#pragma once
// "最近收听": the full list of recent listens with a delete button on each row, reloaded on
// every appearance and after every save of the playing position.
#include "screen/ui/ZQBaseVC.h"

namespace zq {

class ZQHistoryListView;

class ZQHistoryListVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQHistoryListVC(QObject* parent = nullptr);
  ~ZQHistoryListVC() override;

  ZQHistoryListView* historyListView();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 private:
  ZQHistoryListView* m_list = nullptr;
};

}  // namespace zq
