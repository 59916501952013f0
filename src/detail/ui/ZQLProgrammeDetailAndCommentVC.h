#pragma once
// Page 0 of a programme screen, "详情.评论": one table with the programme header on top and
// six sections — the tools row (tip, collect, share, report; an administrator's block
// button in place of report), the expandable description, the uploader, two related
// programmes at a time with "刷新", and the programme's comment section (title and
// comments). In place of the table it shows a loading view or an error view with a retry.
// The programme screen runs the first load through this page's model and then tells the
// page how it went; every further screen goes on the programme screen's stack.
#include "screen/ui/ZQBaseVC.h"
#include "detail/ui/ZQInfoCommentTablePart.h"
#include "platform/ui/TableView.h"

#include <QPointer>
#include <memory>

namespace zq {

class ZQBookDescCell;
class ZQBookShareTabCell;
class ZQCommentHelper;
class ZQErrorView;
class ZQFeedbackVC;
class ZQLoadingWaitingView;
class ZQLProgrammeDetailAndCommentVCModel;
class ZQLProgrammeDetailVC;
class ZQProgramme;
class ZQProgrammeInfoView;

class ZQLProgrammeDetailAndCommentVC : public ZQBaseVC, public ZQInfoCommentTable {
  Q_OBJECT
 public:
  enum Section { SectionTools = 0, SectionDesc, SectionAnnouncer, SectionRecommend, SectionCommentTitle, SectionComments, SectionCount };
  // Display states of changeShowViewWithOpton.
  enum Option { OptionLoading = 0, OptionContent = 1, OptionError = 2 };

  explicit ZQLProgrammeDetailAndCommentVC(std::shared_ptr<ZQProgramme> programme, QObject* parent = nullptr);
  ~ZQLProgrammeDetailAndCommentVC() override;

  ZQLProgrammeDetailAndCommentVCModel* vcModel() const { return m_vcModel; }
  ZQLProgrammeDetailVC* ownerVC() const { return m_ownerVC; }
  void setOwnerVC(ZQLProgrammeDetailVC* owner) { m_ownerVC = owner; }

  // Runs the model's load; success shows it, failure shows the error view.
  void loadProgrammeData();
  void loadProgrammeDataSuccess();
  void loadProgrammeDataFail();
  // 0 loading, 1 content, 2 error; any other value changes nothing.
  void changeShowViewWithOpton(int option);
  int showOption() const { return m_option; }
  void loadRecommendProgramData();
  // The next two related programmes, back to the first two after the last.
  void refreshRecommendData();
  void getCollectionSuccess();
  void changeUserSuccess();

  bool descCellSpreadOut() const { return m_descCellSpreadOut; }
  qint64 curRecommendIndex() const { return m_curRecommendIndex; }
  bool isClickFeedbackBtn() const { return m_clickFeedbackBtn; }
  bool adminIsReport() const { return m_adminIsReport; }

  ui::TableView* tableView() const { return m_tableView; }
  ZQProgrammeInfoView* infoView() const { return m_infoView; }
  ZQLoadingWaitingView* loadingWaitingView() const { return m_loadingWaitingView; }
  // Centred on the table each time it is read.
  ZQErrorView* errorView();
  ZQBookDescCell* propertyCell() const { return m_propertyCell.get(); }
  ZQCommentHelper* commentHelper() const { return m_commentHelper; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  int numberOfSectionsInTableView(ui::TableView*) override { return SectionCount; }
  double heightForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;

  // The placement of the native ad this page selects while it shows.
  static qint64 nativeAdPlacement();

 private:
  void addNotice();
  std::shared_ptr<ZQProgramme> programme() const;
  void markPresented();
  ui::NavigationController* ownerNav() const;

  ui::TableViewCell* toolsCellWithIndexPath(ui::TableView* table, const ui::IndexPath& indexPath);
  ui::TableViewCell* descCellWithIndexPath(ui::TableView* table, const ui::IndexPath& indexPath);
  ui::TableViewCell* announcerCellWithIndexPath(ui::TableView* table, const ui::IndexPath& indexPath);
  ui::TableViewCell* recommendCellWithIndexPath(ui::TableView* table, const ui::IndexPath& indexPath);
  ui::TableViewCell* seprateCellWithIndexPath(ui::TableView* table, const ui::IndexPath& indexPath);

  void onToolsItem(int tag, ZQBookShareTabCell* cell);
  void onToolsMark(ZQBookShareTabCell* cell);
  void onReport(ZQBookShareTabCell* cell);
  void sendBlockState(qint64 state, QPointer<ZQBookShareTabCell> cell);
  void openFeedback(bool withTracking);

  ZQLProgrammeDetailAndCommentVCModel* m_vcModel = nullptr;
  QPointer<ZQLProgrammeDetailVC> m_ownerVC;
  QPointer<ui::TableView> m_tableView;  // owned by the view tree, which may go first
  ZQProgrammeInfoView* m_infoView = nullptr;
  QPointer<ZQLoadingWaitingView> m_loadingWaitingView;
  QPointer<ZQErrorView> m_errorView;
  std::unique_ptr<ZQBookDescCell> m_propertyCell;
  ZQCommentHelper* m_commentHelper = nullptr;
  ZQInfoCommentTablePart m_commentPart{SectionCommentTitle, SectionComments};
  const ZQInfoCommentTablePart& commentPart() const override { return m_commentPart; }
  int infoRowsInSection(int section) override;
  ui::TableViewCell* infoCellForRow(ui::TableView* table, const ui::IndexPath& p) override;
  int m_option = OptionContent;
  bool m_descCellSpreadOut = false;
  qint64 m_curRecommendIndex = 0;
  bool m_clickFeedbackBtn = false;
  bool m_adminIsReport = false;
};

}  // namespace zq
