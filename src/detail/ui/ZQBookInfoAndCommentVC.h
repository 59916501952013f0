#pragma once
// Page 0 of a book detail screen, "详情•评论": one table with the book header on top and
// eight sections — purchase-activity entry, tools row, description (with the e-book link),
// announcers, collections holding the book, books listeners also heard, and the embedded
// comment section (title and comments). It switches between content, loading and
// failure when its container says so; every further screen goes on, or over, the
// container's navigation stack.
#include "screen/ui/ZQBaseVC.h"
#include "detail/ui/ZQInfoCommentTablePart.h"
#include "platform/ui/TableView.h"

#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>

namespace zq::ui {
class Label;
}  // namespace zq::ui

namespace zq {

class ZQBookDescCell;
class ZQBookDetail;
class ZQBookInfoAndCommentVM;
class ZQBookInfoView;
class ZQBookShareTabCell;
class ZQCommentHelper;
class ZQErrorView;
class ZQLoadingWaitingView;

class ZQBookInfoAndCommentVC : public ZQBaseVC, public ZQInfoCommentTable {
  Q_OBJECT
 public:
  enum Section {
    SectionPurchase = 0,
    SectionTools,
    SectionDesc,
    SectionAnnouncers,
    SectionFolders,
    SectionRecommend,
    SectionCommentTitle,
    SectionComments,
    SectionCount
  };

  explicit ZQBookInfoAndCommentVC(std::shared_ptr<ZQBookDetail> detail, QObject* parent = nullptr);
  ~ZQBookInfoAndCommentVC() override;

  ZQBookInfoAndCommentVM* ownVM() const { return m_vm.get(); }
  // 1 content, 2 loading, 3 failure; any other value changes nothing.
  void changeViewWithOption(int option);
  int viewOption() const { return m_option; }
  // Fills the page with a loaded detail and fetches collections and recommendations.
  void refreshBookDetailAndOtherInfoData(const std::shared_ptr<ZQBookDetail>& detail);
  // Reloads the book (the failure view's reload button).
  void loadBookDetailAndOtherInfoData();
  // Shows the next two recommended books.
  void refreshRecommendData();

  bool isFromComment() const { return m_isFromComment; }
  void setIsFromComment(bool on) { m_isFromComment = on; }
  void setCoverTapBlock(std::function<void()> block) { m_coverTapBlock = std::move(block); }
  ui::ViewController* fatherVC() const { return m_father; }
  void setFatherVC(ui::ViewController* father) { m_father = father; }
  void setTrackingParams(const QVariant& params);

  qint64 curRecommendIndex() const { return m_curRecommendIndex; }
  bool descCellSpreadOut() const { return m_descCellSpreadOut; }
  bool isClickFeedbackBtn() const { return m_clickFeedbackBtn; }
  ui::TableView* commentTableView() const { return m_table; }
  ZQBookInfoView* headerView() const { return m_header; }
  ZQCommentHelper* commentHelper() const { return m_commentHelper; }
  ZQErrorView* errorView() const { return m_errorView; }
  ZQLoadingWaitingView* loadingWaitingView() const { return m_loadingWaitingView; }
  // The header's title.
  ui::Label* nameLabel() const;

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

  int numberOfSectionsInTableView(ui::TableView*) override { return SectionCount; }
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;

 private:
  void addNotice();
  void changeUserSuccess();
  void getCollectionSuccess();
  void applyLoadedDetail(const std::shared_ptr<ZQBookDetail>& detail);
  void fetchFoldersAndRecommendations();
  void markPresented();
  ui::NavigationController* containerNav() const;
  void onToolsItem(int tag, ZQBookShareTabCell* cell);
  void onToolsMark(ZQBookShareTabCell* cell);
  // The report item: the feedback screen, after a login when there is none.
  void onReport();
  void openFeedback(bool withTracking);
  void openFolderList();

  ui::TableViewCell* purchaseEnterCellWithIndex(ui::TableView* table, const ui::IndexPath& indexPath);
  ui::TableViewCell* toolsCellWithIndex(ui::TableView* table, const ui::IndexPath& indexPath);
  ui::TableViewCell* bookDescCellWithIndex(ui::TableView* table, const ui::IndexPath& indexPath);
  ui::TableViewCell* announcerCellWithIndex(ui::TableView* table, const ui::IndexPath& indexPath);
  ui::TableViewCell* folderCellWithIndex(ui::TableView* table, const ui::IndexPath& indexPath);
  ui::TableViewCell* recommendCellWithIndex(ui::TableView* table, const ui::IndexPath& indexPath);
  ui::TableViewCell* titleCellWithIndexPath(ui::TableView* table, const ui::IndexPath& indexPath, int cellType);
  ui::TableViewCell* seprateCellWithIndexPath(ui::TableView* table, const ui::IndexPath& indexPath);

  std::shared_ptr<ZQBookInfoAndCommentVM> m_vm;
  int m_option = 1;
  bool m_isFromComment = false;
  bool m_descCellSpreadOut = false;
  bool m_clickFeedbackBtn = false;
  qint64 m_curRecommendIndex = 0;
  std::function<void()> m_coverTapBlock;
  QPointer<ui::ViewController> m_father;
  QPointer<ui::TableView> m_table;  // owned by the view tree, which may go first
  ZQBookInfoView* m_header = nullptr;
  std::unique_ptr<ZQBookDescCell> m_propertyCell;
  ZQCommentHelper* m_commentHelper = nullptr;
  ZQInfoCommentTablePart m_commentPart{SectionCommentTitle, SectionComments};
  const ZQInfoCommentTablePart& commentPart() const override { return m_commentPart; }
  int infoRowsInSection(int section) override;
  ui::TableViewCell* infoCellForRow(ui::TableView* table, const ui::IndexPath& p) override;
  ZQLoadingWaitingView* m_loadingWaitingView = nullptr;
  ZQErrorView* m_errorView = nullptr;
};

}  // namespace zq
