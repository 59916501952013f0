#pragma once
// One listener-group post in full with its comments beneath: like, report, share, the
// attached book, programme or recording, the picture full screen, topic and web links,
// and for the group's officers, the author and administrators, deleting; officers also pin
// and recommend. Opened with a post (and its group), or by the post's id, when it loads the
// post and then its group; a screen opened by id never shows the officers' buttons.
#include "screen/ui/ZQBaseEntityListVC.h"
#include "social/ui/groups/ZQLGActionCell.h"
#include "social/ui/groups/ZQLGDynamicCell.h"

#include <QPointer>
#include <memory>

namespace zq {

class ZQCommentHelper;
class ZQLGDynamicFrame;
class ZQListenerGroupDetail;
class ZQListenerGroupDynamic;

// Posted when a post or a dynamic was deleted (here or on a dynamic's own page), the
// deleted one in the user info.
inline constexpr const char* kNotificationDeleteDynamic = "notificationDeleteDynamic";
// Posted when a post was pinned or recommended, or that was taken back; user info
// "upTopOrRecommendChangedDynamic", the post.
inline constexpr const char* kUpTopDynamicNotification = "upTopDynamicNotification";

class ZQLGDynamicDetailVC : public ZQBaseEntityListVC, public ZQLGDynamicCellDelegate, public ZQLGActionCellDelegate {
  Q_OBJECT
 public:
  enum : int { kSectionPost = 0, kSectionCommentTitle = 1, kSectionComments = 2 };

  // Opened by the post's id.
  explicit ZQLGDynamicDetailVC(qint64 contentId, QObject* parent = nullptr);
  static ZQLGDynamicDetailVC* initWithContentId(qint64 contentId) { return new ZQLGDynamicDetailVC(contentId); }
  // A post shown by a group screen; the opener gives the group with setCurCroup.
  static ZQLGDynamicDetailVC* initWithLGDynamic(std::shared_ptr<ZQListenerGroupDynamic> dynamic);
  ~ZQLGDynamicDetailVC() override;

  // The post shown (or asked for).
  qint64 contentId() const;
  // The id the screen was opened with; 0 when opened with a post.
  qint64 curContentId() const { return m_curContentId; }
  const std::shared_ptr<ZQListenerGroupDynamic>& curLGDynamic() const { return m_curLGDynamic; }
  const std::shared_ptr<ZQListenerGroupDynamic>& dynamic() const { return m_curLGDynamic; }
  const std::shared_ptr<ZQListenerGroupDetail>& curGroup() const { return m_curCroup; }
  // Nothing is redrawn.
  void setCurCroup(std::shared_ptr<ZQListenerGroupDetail> group) { m_curCroup = std::move(group); }
  ZQCommentHelper* commentHelper() const { return m_commentHelper; }
  // The detail layout of the post, made once per post record.
  const std::shared_ptr<ZQLGDynamicFrame>& detailFrame() const { return m_detailFrame; }
  // The post row, once the table has made it.
  ZQLGDynamicCell* postCell() const { return m_postCell; }
  bool isLoadingGroup() const { return m_loadingGroup; }

  // Which officer buttons the post row shows, from the viewer's role in the group (1
  // president, 2 vice-president), the author's, the administrator bit, authorship, login
  // and whether the screen was opened by id. `packed`: a vice-president on the president's
  // post, whose pin and recommend buttons move into the places of delete and pin.
  struct OfficerButtons {
    bool deleteShown = false;
    bool upTopShown = false;
    bool recommendShown = false;
    bool packed = false;
    bool operator==(const OfficerButtons&) const = default;
  };
  static OfficerButtons officerButtonsFor(quint64 viewerRole, quint64 authorRole, bool admin, bool author,
                                          bool loggedIn, bool openedById);
  // The tip for a refused pin (recommend NO) or recommendation (YES) from the server's
  // message.
  static QString topRefusalTip(const QString& serverMessage, bool recommend);

  void loadLGDynamicDetail();
  void loadGroupDetail();
  void setupCommentHelper();
  void deleteDynamic();
  void upTopDynamic(ZQLGDynamicCell* cell);
  void recommendDynamic(ZQLGDynamicCell* cell);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  int numberOfSectionsInTableView(ui::TableView*) override { return 3; }
  int numberOfRowsInSection(ui::TableView*, int section) override;
  double heightForHeaderInSection(ui::TableView*, int section) override;
  ui::View* viewForHeaderInSection(ui::TableView*, int section) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override;

  void LGDynamicCell_didClickEntityCover(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override;
  void LGDynamicCell_didClickEntiyView(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override;
  void LGDynamicCell_didClickActionCell(ZQLGDynamicCell*, ZQLGActionCell*, quint64 actionType) override;
  void LGDynamicCell_didClickContentImage(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override;
  void LGDynamicCell_didClickDeleteButton(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override;
  void LGDynamicCell_didClickUpTopButton(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override;
  void LGDynamicCell_didClickRecommendButton(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override;
  void LGDynamicCell_didClickLinkWithUrl(ZQLGDynamicCell*, const QString& address) override;

  void ZQLGActionCell_didClickLikeButtonWithDynamic(ZQLGActionCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override;
  void ZQLGActionCell_didClickMiddleButtonWithDynamic(ZQLGActionCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override;
  void ZQLGActionCell_didClickShareButtonWithDynamic(ZQLGActionCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override;

 private:
  void setCurLGDynamic(std::shared_ptr<ZQListenerGroupDynamic> dynamic);
  void decideOfficerButtons(ZQLGDynamicCell* cell);
  void placeHeaderOfCell(ZQLGDynamicCell* cell);
  void sendTopRequest(ZQLGDynamicCell* cell, bool recommend);
  void pushScreen(ui::ViewController* screen);

  qint64 m_curContentId = 0;
  std::shared_ptr<ZQListenerGroupDynamic> m_curLGDynamic;
  std::shared_ptr<ZQLGDynamicFrame> m_detailFrame;
  std::shared_ptr<ZQListenerGroupDetail> m_curCroup;
  ZQCommentHelper* m_commentHelper = nullptr;
  QPointer<ZQLGDynamicCell> m_postCell;
  bool m_loadingGroup = false;
};

}  // namespace zq
