#pragma once
// The home page of a group's main screen: the group's posts, in pages, newest first (type
// 1) or hottest first (type 6), the pinned posts with text as one-line rows above them in
// newest order, the viewer's failed posts after the pinned ones, deletions, and locating
// the newest post after a publication. Taps, scrolls and links go up to the group screen.
// Its first pages come in generations (ZQLGBaseVC): the newest wins whatever order the
// replies come in, and a superseded load's completion runs once the newest has ended.
#include "models/ZQBaseModel.h"
#include "social/ui/groups/ZQLGBaseVC.h"
#include "social/ui/groups/ZQLGDynamicCell.h"

#include <functional>

namespace zq {

class ZQError;

class ZQLGMainPageVC : public ZQLGBaseVC, public ZQLGDynamicCellDelegate {
  Q_OBJECT
 public:
  enum : quint64 { kTypeNewest = 1, kTypeHottest = 6 };
  static constexpr int kFirstPageSize = kPostsFirstPageSize;
  static constexpr int kNextPageSize = kPostsNextPageSize;
  using Completion = std::function<void(const std::shared_ptr<const ZQError>& error)>;

  explicit ZQLGMainPageVC(QObject* parent = nullptr);

  const std::shared_ptr<ZQListenerGroupDetail>& groupDetail() const { return m_groupDetail; }
  void setGroupDetail(const std::shared_ptr<ZQListenerGroupDetail>& detail) override;
  quint64 curType() const { return m_curType; }
  void setCurType(quint64 type) { m_curType = type; }
  const ZQList<ZQLGDynamicFrame>& dynamicList() const { return m_dynamicList; }
  const ZQList<ZQLGDynamicFrame>& topDynamicList() const { return m_topDynamicList; }

  void reloadDataWithCompletion(std::function<void()> completion) override;
  // The same with the load's error (none after a success).
  void reloadDataWithErrorCompletion(Completion completion);
  void reloadDataWithPostFailedDynamics(const ZQList<ZQLGDynamicFrame>& failed, std::function<void()> completion) override;
  void deleteDynamicWithDynamic(const std::shared_ptr<ZQListenerGroupDynamic>& dynamic) override;
  void locateToNewestDynamicWithDownFailedItem(bool skipFailed);
  void addFootRefresh() override;
  QList<const ZQList<ZQLGDynamicFrame>*> shownPosts() const override {
    return {&m_dynamicList, &m_topDynamicList, &m_dynamicListByTime, &m_dynamicListByHot};
  }

  void loadDynamicListDataWithType(quint64 type, Completion completion);
  void loadMoreDynamicDataWithLocate(bool locate);
  void changeSortType(quint64 sortType);

  void viewDidLoad() override;
  int numberOfSectionsInTableView(ui::TableView*) override;
  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override;
  void scrollViewDidScroll(ui::ScrollView*) override;
  void scrollViewDidEndDecelerating(ui::ScrollView*) override;

  void LGDynamicCell_didClickEntiyView(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override;
  void LGDynamicCell_didClickEntityCover(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override;
  void LGDynamicCell_didClickActionCell(ZQLGDynamicCell*, ZQLGActionCell*, quint64 actionType) override;
  void LGDynamicCell_didClickContentImage(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override;
  void LGDynamicCell_didClickLinkWithUrl(ZQLGDynamicCell*, const QString& address) override;

 private:
  void setDynamicList(const std::optional<ZQList<ZQLGDynamicFrame>>& list);
  ZQList<ZQLGDynamicFrame> checkFailedItem() const;
  void checkTopItem();
  void locateDynamicWithRow(int row);
  int postsSection() const { return m_topDynamicList.isEmpty() ? 0 : 1; }
  class ZQListenerGroupTopVC* groupScreen() const;

  std::shared_ptr<ZQListenerGroupDetail> m_groupDetail;
  quint64 m_curType = kTypeNewest;
  ZQList<ZQLGDynamicFrame> m_dynamicList;
  ZQList<ZQLGDynamicFrame> m_topDynamicList;
  ZQList<ZQLGDynamicFrame> m_dynamicListByTime;
  ZQList<ZQLGDynamicFrame> m_dynamicListByHot;
};

}  // namespace zq
