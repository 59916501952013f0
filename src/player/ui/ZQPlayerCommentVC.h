#pragma once
// The comments page of the full-screen player: a short head (the entity's announcers, a
// thin line, the write-a-comment row with the running count) above the entity's comment
// list, both drawn over the player's background. The list, its rows and writing belong to
// the comment driver; this page makes the driver for the entity, shows loading, empty and
// error states and collapses the announcer row while the listener reads further down.
#include <QPointer>
#include <QVariantMap>
#include <optional>

#include "platform/foundation/Observable.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "screen/ui/ZQScreenHooks.h"
#include "social/ui/comments/ZQCommentHelper.h"

namespace zq {

class ZQPlayerCommentVC : public ZQBaseVC,
                          public ZQNeedHiddenViews,
                          public ui::TableViewDataSource,
                          public ui::TableViewDelegate {
  Q_OBJECT
 public:
  enum TableTag { HeadTableTag = 1, CommentTableTag = 2 };
  static constexpr double kHeadTop = 10;
  static constexpr double kCollapseOffset = 60;
  static constexpr double kCollapseSeconds = 0.25;
  static constexpr int kLoadingFrames = 14;

  explicit ZQPlayerCommentVC(QObject* parent = nullptr);
  ~ZQPlayerCommentVC() override;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  const QVariantMap& para() const { return m_para; }
  // Parameters equal to the stored ones (as integers) change nothing; loads nothing.
  void setPara(const QVariantMap& para);
  qint64 entityType() const { return m_entityType; }
  qint64 entityId() const { return m_entityId; }
  std::optional<qint64> subEntityId() const { return m_subEntityId; }
  void setSubEntityId(std::optional<qint64> id);

  // (Re)loads the first page of comments; makes the driver first when there is none.
  void loadCommentsData();

  ZQCommentHelper* commentHelper() const { return m_commentHelper; }
  const QList<qint64>& announcerIds() const { return m_announcerIds; }
  ui::TableView* headTableView();
  ui::TableView* tableView();
  bool shouldHideAnnouncer() const { return m_shouldHideAnnouncer; }
  void hideAnnouncerCell(bool hide);

  // Head row heights: 0 announcer row, 1 line, 2 write row.
  double headRowHeight(int row) const;
  // The head's full height (announcer row, line and write row).
  double headFullHeight() const;

  QList<ui::View*> zqr_needHiddenViews() override;

  // ---- tables ----
  int numberOfRowsInSection(ui::TableView* table, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView* scrollView) override;

 private:
  void makeCommentHelper();
  double announcerRowHeight() const;

  QVariantMap m_para;
  qint64 m_entityType = 0;
  qint64 m_entityId = 0;
  std::optional<qint64> m_subEntityId;
  QPointer<ZQCommentHelper> m_commentHelper;
  QList<qint64> m_announcerIds;
  ui::TableView* m_headTableView = nullptr;
  ui::TableView* m_tableView = nullptr;
  bool m_shouldHideAnnouncer = false;
  Observation m_countObservation;
};

}  // namespace zq
