#pragma once
// The screen of a reader book detail's first tab, "详情•评论": one table with the book
// header on top, the information rows (description, the reading-position and newest-chapter
// row, and "本书有真人演播版" for a book with an audiobook edition), then the comment
// section of the book (entity type 10): its "评论" title, its write bar and its hot and
// newest comments with paging. The header follows the detail and the shelf state, and the
// free-period countdown is refreshed once a minute while the tab is in view. Taps go to
// the view model's commands.
#include <QPointer>
#include <memory>
#include <optional>

#include "detail/ui/ZQBookDescCell.h"
#include "detail/ui/ZQInfoCommentTablePart.h"
#include "reader/book/ui/ZQRBookDetailChapterCell.h"
#include "reader/book/ui/ZQRBookInfoCommentVM.h"
#include "reader/book/ui/ZQRBookInfoHeaderView.h"
#include "reader/framework/ui/base/ZQRTableViewController.h"
#include "social/ui/comments/ZQCommentActionsView.h"
#include "social/ui/comments/ZQReplyCommentVC.h"

namespace zq {

class Timer;
class ZQCommentHelper;
class ZQCommentTableFooter;

class ZQRBookInfoCommentVC : public ZQRTableViewController,
                             public ZQCommentActionsViewDelegate,
                             public DismissDelegate,
                             public ZQBookDescCellDelegate,
                             public ZQRBookDetailChapterCellDelegate,
                             public ZQRBookInfoHeaderViewDelegate {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookInfoCommentVC";
  enum Section { SectionInfo = 0, SectionCommentTitle, SectionComments, SectionCount };
  static constexpr double kChapterRowHeight = 90;
  static constexpr double kAudiobookRowHeight = 40;
  static constexpr qint64 kFreeEndTimeInterval = 60000;

  explicit ZQRBookInfoCommentVC(std::shared_ptr<ZQRBookInfoCommentVM> viewModel, QObject* parent = nullptr);
  ~ZQRBookInfoCommentVC() override;
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRBookInfoCommentVM> model() const { return viewModelAs<ZQRBookInfoCommentVM>(); }

  ZQRBookInfoHeaderView* tableHeader() const { return m_tableHeader; }
  // Made on first use, the screen's width and 66 high.
  ZQCommentTableFooter* tableFooterView();
  ZQCommentHelper* commentHelper() const { return m_commentHelper; }
  bool descCellSpreadOut() const { return m_descCellSpreadOut; }
  // The countdown timer; kept (invalidated) while the tab is out of view.
  const std::shared_ptr<Timer>& endTimeTimer() const { return m_endTimeTimer; }
  const std::optional<ui::IndexPath>& selectedIndexPath() const { return m_selectedIndexPath; }
  void setSelectedIndexPath(std::optional<ui::IndexPath> path) { m_selectedIndexPath = std::move(path); }

  // ---- life cycle ----
  void createContentView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  ui::EdgeInsets errorViewInsets() const override { return {-80, 0, 0, 0}; }
  void pullDownRefreshFinished() override;
  void reloadDataAfterDataEmpty() override;

  // ---- table ----
  int numberOfSectionsInTableView(ui::TableView*) override { return SectionCount; }
  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView*, int section) override;
  ui::View* viewForHeaderInSection(ui::TableView*, int section) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;

  // ---- free-period countdown ----
  // Starts the one-minute refresh unless the free period is over.
  void handleFreeEndTime();
  void refreshFreeEndTime();
  void checkEndTimeValid();

  // ---- what the header, the rows and the comment screens send ----
  void clickBookCover() override;
  void clickReadButton() override;
  void clickAddBookShelf() override;
  void clickOrgnizationURL(const QUrl& url) override;
  void clickChapter(const std::shared_ptr<ZQRChapter>& chapter) override;
  void clickChapterCatalog() override;
  void clickNextChapter(const std::shared_ptr<ZQRChapter>& chapter) override;
  void bookDescCellDidClickedSpreadButton(ZQBookDescCell* cell) override;
  void commentActionViewDidDismiss(ZQCommentActionsView* view) override;
  void zqReplyVCDismiss() override;

 private:
  void dataCommandFinished();
  void openAudiobookEdition();
  static void run(const std::shared_ptr<ZQRCommand>& command, const QVariant& input = QVariant());

  QPointer<ZQRBookInfoHeaderView> m_tableHeader;
  QPointer<ZQCommentTableFooter> m_tableFooterView;
  std::unique_ptr<ZQBookDescCell> m_caculateDescHeightCell;
  bool m_descCellSpreadOut = false;
  ZQCommentHelper* m_commentHelper = nullptr;
  ZQInfoCommentTablePart m_commentPart{SectionCommentTitle, SectionComments};
  std::shared_ptr<Timer> m_endTimeTimer;
  std::optional<ui::IndexPath> m_selectedIndexPath;
};

}  // namespace zq
