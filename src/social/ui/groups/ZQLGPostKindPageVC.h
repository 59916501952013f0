#pragma once
// A group main screen's page of one kind of post, in pages, newest or hottest first: the
// recommendation page (books and programmes recommended) and the recording page are this
// one page configured by a table. It sorts, pages, shows its status rows and opens topic
// links itself; every other tap and its scrolling go to the group screen when that is its
// parent, and nowhere otherwise.
//
// Its first pages come in generations (ZQLGBaseVC): the newest wins whatever order the
// replies come in.
#include "models/ZQBaseModel.h"
#include "social/ui/groups/ZQLGBaseVC.h"
#include "social/ui/groups/ZQLGDynamicCell.h"

#include <functional>

namespace zq {

class ZQError;
class ZQListenerGroupTopVC;

// What tells the two pages apart.
struct ZQLGPostKind {
  quint64 newestType = 0;  // the request's sort type for "最新" (the default)
  quint64 hotType = 0;     // and for "热门"
  QString headerTitle;
  QString emptyText;
  // Next pages merged by the post ordering (by time for newest, by likes for hot), else
  // appended.
  bool mergeNextPages = false;
  // A row whose attached item is gone says so instead of opening.
  bool checkEntityOnTap = false;

  static const ZQLGPostKind& recommendations();
  static const ZQLGPostKind& recordings();
};

class ZQLGPostKindPageVC : public ZQLGBaseVC, public ZQLGDynamicCellDelegate {
  Q_OBJECT
 public:
  using Completion = std::function<void(const std::shared_ptr<const ZQError>& error)>;

  explicit ZQLGPostKindPageVC(const ZQLGPostKind& kind, QObject* parent = nullptr);

  const ZQLGPostKind& kind() const { return m_kind; }
  const std::shared_ptr<ZQListenerGroupDetail>& groupDetail() const { return m_groupDetail; }
  // Stores the group and loads the first page (the newest order unless a sort of this
  // page is chosen).
  void setGroupDetail(const std::shared_ptr<ZQListenerGroupDetail>& detail) override;
  quint64 curType() const { return m_curType; }
  void setCurType(quint64 type) { m_curType = type; }
  const ZQList<ZQLGDynamicFrame>& postList() const { return m_list; }

  void reloadDataWithCompletion(std::function<void()> completion) override;
  // The same with the load's error (none after a success, also an empty one).
  void reloadDataWithErrorCompletion(Completion completion);
  void deleteDynamicWithDynamic(const std::shared_ptr<ZQListenerGroupDynamic>& dynamic) override;
  void addFootRefresh() override;

  void loadSoundDynamicWithSortType(quint64 sortType, Completion completion);
  void loadMoreData();
  void changeSortType(quint64 sortIndex);

  QList<const ZQList<ZQLGDynamicFrame>*> shownPosts() const override { return {&m_list}; }

  void viewDidLoad() override;
  int numberOfRowsInSection(ui::TableView*, int) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void scrollViewDidScroll(ui::ScrollView*) override;
  void scrollViewDidEndDecelerating(ui::ScrollView*) override;

  void LGDynamicCell_didClickEntiyView(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override;
  void LGDynamicCell_didClickEntityCover(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override;
  void LGDynamicCell_didClickActionCell(ZQLGDynamicCell*, ZQLGActionCell*, quint64 actionType) override;
  void LGDynamicCell_didClickLinkWithUrl(ZQLGDynamicCell*, const QString& address) override;

 private:
  ZQListenerGroupTopVC* groupScreen() const;

  const ZQLGPostKind m_kind;
  std::shared_ptr<ZQListenerGroupDetail> m_groupDetail;
  quint64 m_curType = 0;
  ZQList<ZQLGDynamicFrame> m_list;
};

// Recommendation posts.
class ZQLGRecommendTopicVC : public ZQLGPostKindPageVC {
  Q_OBJECT
 public:
  explicit ZQLGRecommendTopicVC(QObject* parent = nullptr)
      : ZQLGPostKindPageVC(ZQLGPostKind::recommendations(), parent) {}
  const ZQList<ZQLGDynamicFrame>& recommendList() const { return postList(); }
};

// Recording posts.
class ZQLGSoundVC : public ZQLGPostKindPageVC {
  Q_OBJECT
 public:
  explicit ZQLGSoundVC(QObject* parent = nullptr) : ZQLGPostKindPageVC(ZQLGPostKind::recordings(), parent) {}
  const ZQList<ZQLGDynamicFrame>& soundList() const { return postList(); }
};

}  // namespace zq
