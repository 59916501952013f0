#pragma once
// The comments of one listen collection ("评论"): a header with the collection, then the
// embedded comment section, to which every table call is forwarded. Opened with the
// collection's detail, or by folder id, in which case the detail is loaded on appearing.
#include "screen/ui/ZQBaseEntityListVC.h"
#include "social/ui/comments/ZQCommentHelper.h"
#include "social/ui/collections/ZQListenCollectionCommentHeadView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

#include <QPointer>
#include <memory>

namespace zq {

class ZQCommentHelper;
class ZQListenCollectionCommentHeadView;
class ZQListenCollectionDetail;

class ZQListenCollectionCommentVC : public ZQBaseEntityListVC {
  Q_OBJECT
 public:
  explicit ZQListenCollectionCommentVC(QObject* parent = nullptr);
  // initWithListenFolderID:
  static ZQListenCollectionCommentVC* initWithListenFolderID(qint64 folderId);
  // The native-ad placement shared with the programme page (configuration).
  static qint64 nativeAdPlacement();

  const std::shared_ptr<ZQListenCollectionDetail>& curListenCollectionDetail() const { return m_detail; }
  void setCurListenCollectionDetail(std::shared_ptr<ZQListenCollectionDetail> detail) { m_detail = std::move(detail); }
  qint64 folderID() const { return m_folderId; }
  QString collectionCover() const { return m_collectionCover; }
  void setCollectionCover(const QString& cover) { m_collectionCover = cover; }
  ZQListenCollectionCommentHeadView* headView() const { return m_headView; }
  ZQCommentHelper* commentHelper() const { return m_commentHelper; }

  void setupHeadViewData();
  void setupCommentHelper();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  int numberOfSectionsInTableView(ui::TableView*) override { return 2; }
  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView*, int section) override;
  ui::View* viewForHeaderInSection(ui::TableView*, int section) override;
  void didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;

 private:
  void loadDetail();

  std::shared_ptr<ZQListenCollectionDetail> m_detail;
  qint64 m_folderId = 0;
  QString m_collectionCover;
  QPointer<ZQListenCollectionCommentHeadView> m_headView;
  QPointer<ZQCommentHelper> m_commentHelper;
};

}  // namespace zq
