#pragma once
// The posts of a group that carry one topic, opened from a topic link: titled "#topic#",
// newest or hottest first, in pages of 10 with load-more and pull-to-refresh, the first
// page asked again on every appearance, deletion and like. From a row the post detail, its
// attached book or programme, its recording (played by the group screen below), like,
// share, the picture and further topics.
#include "screen/ui/ZQBaseEntityListVC.h"
#include "social/ui/groups/ZQLGPostRows.h"
#include "social/ui/groups/ZQLGTopicVCModel.h"

#include <memory>

namespace zq {

class ZQLGActionCell;
class ZQListenerGroupDetail;
class ZQListenerGroupDynamic;

class ZQLGTopicViewController : public ZQBaseEntityListVC, public ZQLGPostRows {
  Q_OBJECT
 public:
  explicit ZQLGTopicViewController(QObject* parent = nullptr);
  // The list of `keyWord` in `group`.
  ZQLGTopicViewController(std::shared_ptr<ZQListenerGroupDetail> group, const QString& keyWord,
                          QObject* parent = nullptr);

  ZQLGTopicVCModel* vcModel() const { return m_vcModel; }
  const std::shared_ptr<ZQListenerGroupDetail>& groupDetail() const { return m_vcModel->groupDetail(); }
  const QString& keyWord() const { return m_vcModel->keyWord(); }

  void requestData();
  void requestMoreData();
  void changeSortType(quint64 sortType);
  bool checkLogin();
  void didBackBarButonItem();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  int numberOfRowsInSection(ui::TableView*, int) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

 protected:
  ui::ViewController* postRowsScreen() override { return this; }
  std::shared_ptr<ZQListenerGroupDetail> postRowsGroup() const override { return groupDetail(); }

 private:
  void configurateUI();

  ZQLGTopicVCModel* m_vcModel = nullptr;
};

}  // namespace zq
