/*
 * Drives a table page whose rows come from a view model and whose row layout is fixed by section
 * and row number. The container calls changeViewWithOption, loadBookDetailAndOtherInfoData or
 * refreshBookDetailAndOtherInfoData; a loaded detail goes to the header and the comment helper,
 * then collections and recommendations are fetched and the table reloads. Row counts, heights,
 * cells and taps are worked out in separate methods that must agree on what each row number means.
 * The expanded state of the description, the recommendation offset and the pending report live in
 * the page, since cells are reused. Comment rows are left to m_commentPart, and navigation uses
 * the container's stack.
 */
#include "detail/ui/ZQBookInfoAndCommentVC.h"

#include <QJsonObject>
#include <QVariantList>
#include <algorithm>

#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "detail/ui/ZQAttachmentBookPurchaseCell.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQBookDescCell.h"
#include "detail/ui/ZQBookInfoAndCommentVM.h"
#include "detail/ui/ZQBookInfoView.h"
#include "detail/ui/ZQBookShareTabCell.h"
#include "detail/ui/ZQDetailPageParts.h"
#include "mine/ui/ZQFeedbackVC.h"
#include "models/ReplyReading.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBook.h"
#include "models/ZQBookDetail.h"
#include "models/ZQEntity.h"
#include "models/ZQEntityType.h"
#include "models/ZQListenCollection.h"
#include "platform/foundation/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "reader/framework/ui/base/ZQMiddleTextCell.h"
#include "screen/ui/ZQShell.h"
#include "social/ui/comments/ZQCommentHelper.h"
#include "social/ui/collections/ZQEntityCell.h"
#include "social/ui/collections/ZQEntityInFolderVC.h"
#include "social/ui/collections/ZQListenCollectionDetailVC.h"
#include "social/ui/announcers/ZQMutiAnnouncerCell.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/rows/ZQRecommendSectionHeaderCell.h"
#include "widgets/ui/status/ErrorView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq {

namespace {

// Only a starting height: applyLoadedDetail replaces it with the height the header reports for its
// detail.
constexpr double kHeaderInitialHeight = 140;

const QString kPurchaseCellId = QStringLiteral("identityPurchaseCell");
const QString kShareCellId = QStringLiteral("identityShareCell");
const QString kDescCellId = QStringLiteral("kBookDescCellid");
const QString kSeprateCellId = QStringLiteral("identitySeprateCell");
const QString kAnnouncerCellId = QStringLiteral("identityAnnouncerCell");
const QString kTitleCellId = QStringLiteral("identityTitleCell");
// Shared by the collection rows and the recommended book rows, so a reused cell may last have
// shown the other kind. Both cell methods must set everything that differs between them.
const QString kEntityCellId = QStringLiteral("ZQRecommendEntityCellId");
const QString kBlankCellId = QStringLiteral("blankCell");

QVariant bookTracking(qint64 bookId) { return QVariantMap{{QStringLiteral("bookId"), bookId}}; }

}  // namespace

// The page copes with a null detail: viewDidLoad then gives the comment helper the id 0, and
// loadBookDetailAndOtherInfoData ends in the failure view.
ZQBookInfoAndCommentVC::ZQBookInfoAndCommentVC(std::shared_ptr<ZQBookDetail> detail, QObject* parent)
    : ZQBaseVC(parent), m_vm(std::make_shared<ZQBookInfoAndCommentVM>()) {
  m_vm->bookDetail().setSilently(std::move(detail));
}

ZQBookInfoAndCommentVC::~ZQBookInfoAndCommentVC() { releaseDetailInfoPage(this, m_table); }

void ZQBookInfoAndCommentVC::setTrackingParams(const QVariant& params) {
  pageTrackingState(this).trackingParams = params;
}

// Null until viewDidLoad has built the header.
ui::Label* ZQBookInfoAndCommentVC::nameLabel() const { return m_header ? m_header->bookName() : nullptr; }

// Null when the container is gone or is not in a navigation stack. Callers that have already
// created a screen must then delete it themselves.
ui::NavigationController* ZQBookInfoAndCommentVC::containerNav() const {
  return m_father ? m_father->navigationController() : nullptr;
}

void ZQBookInfoAndCommentVC::markPresented() {
  if (m_father) setDidPresentIfNeed(m_father.data());
}

// ---- view ----

void ZQBookInfoAndCommentVC::viewDidLoad() {
  // Builds the table once. The measuring cell is made before the table gets its data source and
  // delegate, because heightForRowAtIndexPath uses it without a check. The container has to be set
  // before this runs: the comment helper is given m_father here and is not told of a later change.
  ZQBaseVC::viewDidLoad();
  addNotice();
  m_vm->requestBookPurchaseDataFinish();
  m_propertyCell = std::make_unique<ZQBookDescCell>(ui::TableViewCell::Style::Default, kDescCellId);
  m_curRecommendIndex = 0;

  const QRectF b = view()->bounds();
  m_table = new ui::TableView;
  m_table->setFrame(QRectF(0, 0, b.width(), b.height()));
  m_table->setBackgroundColor(style::kPageBackground);
  m_table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_table->setDataSource(this, this);
  m_table->setDelegate(this, this);
  m_header = new ZQBookInfoView(QRectF(0, 0, b.width(), kHeaderInitialHeight));
  QPointer<ZQBookInfoAndCommentVC> self(this);
  // The block is looked up at the moment of the tap, so setCoverTapBlock also works after the view
  // has loaded. The QPointer covers a header that outlives the page.
  m_header->setCoverTapBlock([self] {
    if (self && self->m_coverTapBlock) self->m_coverTapBlock();
  });
  m_table->setTableHeaderView(m_header);
  m_table->registerCellClass<ZQEntityCell>(kEntityCellId);
  m_table->registerCellClass<ZQMiddleTextCell>(ZQMiddleTextCell::cellIdentifier());
  m_table->registerCellClass<ZQAttachmentBookPurchaseCell>(kPurchaseCellId);
  // Registered through a factory because the cell comes from its own create function. The title
  // cell below needs one too, for its extra constructor argument.
  m_table->registerCellClass(kShareCellId, [](const QString& id) -> ui::TableViewCell* {
    return ZQBookShareTabCell::create(id);
  });
  m_table->registerCellClass<ZQBookDescCell>(kDescCellId);
  m_table->registerCellClass<ui::TableViewCell>(kSeprateCellId);
  m_table->registerCellClass<ZQMutiAnnouncerCell>(kAnnouncerCellId);
  m_table->registerCellClass(kTitleCellId, [](const QString& id) -> ui::TableViewCell* {
    return new ZQRecommendSectionHeaderCell(ui::TableViewCell::Style::Default, id, true);
  });
  m_table->registerCellClass<ui::TableViewCell>(kBlankCellId);
  view()->addSubview(m_table);

  const auto& detail = m_vm->detail();
  // The book id is read once, here, so the detail given to the constructor decides which book the
  // comments belong to.
  m_commentHelper = new ZQCommentHelper(m_father, m_table, ZQPlayerEntityBook, detail ? detail->bId : 0, this);
  m_commentPart.setCommentHelper(m_commentHelper);
}

void ZQBookInfoAndCommentVC::viewWillLayoutSubviews() {
  ZQBaseVC::viewWillLayoutSubviews();
  const QRectF b = view()->bounds();
  if (m_table) m_table->setFrame(b);
  if (m_loadingWaitingView) m_loadingWaitingView->setFrame(b);
}

// Switches by hiding, not by removing: the loading and failure views are created on first use and
// kept. Going from 2 to 3, for example, hides the loading view, leaves the table hidden and shows
// the failure view. Calling view() first makes sure viewDidLoad has run, since m_table is used
// below without a check.
void ZQBookInfoAndCommentVC::changeViewWithOption(int option) {
  if (option < 1 || option > 3) return;
  view();
  m_option = option;
  const QRectF b = view()->bounds();
  if (option == 2 && !m_loadingWaitingView) {
    m_loadingWaitingView = new ZQLoadingWaitingView(b);
    m_loadingWaitingView->setHidden(true);
    view()->addSubview(m_loadingWaitingView);
  }
  if (option == 3 && !m_errorView) {
    m_errorView = ZQErrorView::errorNoImageViewWithFrame(QRectF(0, 72, b.width(), 170));
    QPointer<ZQBookInfoAndCommentVC> self(this);
    m_errorView->setButtonTouchEventBlock([self] {
      if (self) self->loadBookDetailAndOtherInfoData();
    });
    // Overrides the y of 72 given above; only the width and the height of 170 last. In a page 600
    // high the centre is at 300, so the view starts at 215.
    m_errorView->setCenter(b.center());
    m_errorView->setHidden(true);
    view()->addSubview(m_errorView);
  }
  m_table->setHidden(option != 1);
  if (m_loadingWaitingView) m_loadingWaitingView->setHidden(option != 2);
  // Asked for again at each failure, so a kept failure view does not show the message of an
  // earlier one. m_errorView cannot be null here, as the block above has just created it if
  // needed.
  if (option == 3) m_errorView->setErrorMessage(failedLoadMessage());
  if (m_errorView) m_errorView->setHidden(option != 3);
  if (option == 1) m_table->reloadData();
}

// ---- loading ----

void ZQBookInfoAndCommentVC::applyLoadedDetail(const std::shared_ptr<ZQBookDetail>& detail) {
  m_commentHelper->setTotalCommentCount(detail->commentCount);
  // A detail that comes after the whole comment list gives way to what the list showed.
  m_commentHelper->correctTotalCommentCount();
  m_header->setBookDetail(detail);
  // The height is asked for only after the header has its detail, because it depends on the
  // content. The header is then handed to the table again with its new frame.
  QRectF frame = m_header->frame();
  frame.setHeight(m_header->bookInfoViewHeight());
  m_header->setFrame(frame);
  m_table->setTableHeaderView(m_header);
  m_vm->checkNeedShowPurchaseEnter();
}

void ZQBookInfoAndCommentVC::fetchFoldersAndRecommendations() {
  QPointer<ZQBookInfoAndCommentVC> self(this);
  // The answer may come after the page or its table is gone. The table is checked separately
  // because the view tree owns it and may be destroyed before the page.
  m_vm->requestIncludeFolderAndRecommendBookDataFinish([self] {
    if (self && self->m_table) self->m_table->reloadData();
  });
}

void ZQBookInfoAndCommentVC::refreshBookDetailAndOtherInfoData(const std::shared_ptr<ZQBookDetail>& detail) {
  if (!detail) return;
  // Loads the view if it has not been shown yet, so that the table, header and comment helper
  // exist for the steps below.
  view();
  m_vm->bookDetail().set(detail);
  QVariantList ids;
  for (qint64 id : detail->announcerIds) ids.append(id);
  // Announcers come from the local database by id; a query without a result becomes an empty list.
  // They are set before the reload because the announcer row's height depends on how many there
  // are.
  m_vm->setAnnouncers(ZQDBManager::shareDBManager().queryAnnouncersDetailWithIds(ids).value_or(ZQList<ZQAnnouncer>()));
  applyLoadedDetail(detail);
  m_table->reloadData();
  fetchFoldersAndRecommendations();
}

void ZQBookInfoAndCommentVC::loadBookDetailAndOtherInfoData() {
  changeViewWithOption(2);
  // Without a detail there is no book to ask for, so the page goes straight on to the failure view
  // instead of staying on loading.
  if (!m_vm->detail()) {
    changeViewWithOption(3);
    return;
  }
  QPointer<ZQBookInfoAndCommentVC> self(this);
  m_vm->requestBookDetailDataSuccess(
      [self](const std::shared_ptr<ZQBookDetail>& detail) {
        if (!self) return;
        self->changeViewWithOption(1);
        self->applyLoadedDetail(detail);
        self->fetchFoldersAndRecommendations();
      },
      [self](const ZQErrorPtr&) {
        if (self) self->changeViewWithOption(3);
      });
}

void ZQBookInfoAndCommentVC::refreshRecommendData() {
  // Moves on by the two books shown at a time and wraps round at the end. With 5 books the offset
  // runs 0, 2, 4 and then, as 6 is past the end, 0 again. With two books or fewer it stays 0.
  m_curRecommendIndex += 2;
  if (m_vm->recommendBooks().size() <= m_curRecommendIndex) m_curRecommendIndex = 0;
  m_table->reloadData();
}

// ---- notifications ----

void ZQBookInfoAndCommentVC::addNotice() {
  observeDetailInfoNotices(this, [this] { changeUserSuccess(); }, [this] { getCollectionSuccess(); });
}

// Finishes a report that onReport had put off until login. The flag is cleared before the feedback
// screen opens, so a later change of user does not open it again.
void ZQBookInfoAndCommentVC::changeUserSuccess() {
  if (m_clickFeedbackBtn) {
    m_clickFeedbackBtn = false;
    markPresented();
    openFeedback(false);
  }
  // The table can be missing: notices are observed before viewDidLoad creates it, and the view
  // tree may drop it before the page goes.
  if (m_table) m_table->reloadData();
}

void ZQBookInfoAndCommentVC::getCollectionSuccess() {
  // The reload rebuilds the tools row, which asks the database again whether the book is
  // collected.
  if (m_table) m_table->reloadData();
}

// ---- table ----

int ZQBookInfoAndCommentVC::infoRowsInSection(int section) {
  const auto& detail = m_vm->detail();
  switch (section) {
    case SectionPurchase:
    case SectionTools:
      return 1;
    case SectionDesc:
      // The second row is the link to the e-book and exists only when the detail refers to one.
      return detail && detail->refId > 0 ? 2 : 1;
    case SectionAnnouncers:
      return 2;
    case SectionFolders: {
      const qsizetype n = m_vm->includeBookFolders().size();
      // Gap, title and at most two collections: 1 collection gives 3 rows, while 2 or 5 give 4.
      // With none the whole section vanishes, gap included.
      return n == 0 ? 0 : int(2 + std::min<qsizetype>(n, 2));
    }
    case SectionRecommend:
      return ZQInfoCommentTablePart::recommendRowCount(m_vm->recommendBooks().size(), m_curRecommendIndex);
    default:
      return 0;
  }
}

double ZQBookInfoAndCommentVC::heightForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& p) {
  if (p.section == SectionComments) return m_commentPart.commentHeight(p);
  const int row = p.row;
  switch (p.section) {
    case SectionPurchase:
      // The row always exists and is folded to zero height when there is nothing to offer, so the
      // row count need not change with it.
      return m_vm->needShowPurchaseEnter() ? 41 : 0;
    case SectionTools:
      return 53;
    case SectionDesc: {
      if (row == 1) return 40;
      const auto& detail = m_vm->detail();
      // Only a null description folds the row; an empty but non-null string is still measured.
      if (!detail || detail->storedDesc().isNull()) return 0;
      // The measuring cell is filled with the same detail and expanded state as the row on screen.
      // Both must be set before cellHeight, or the result would belong to the previous content or
      // state.
      m_propertyCell->setDataSource(detail);
      m_propertyCell->setIsSpreadOut(m_descCellSpreadOut);
      return m_propertyCell->cellHeight();
    }
    case SectionAnnouncers:
      return row == 0 ? 10 : (m_vm->announcers().size() < 2 ? 60 : 70);
    case SectionFolders:
      return row == 0 ? 10 : row == 1 ? 35 : 70;
    case SectionRecommend:
      if (row == 0) return 10;
      if (row == 1) return 40;
      // The last row is a blank strip. With a row count of 5, rows 2 and 3 are books 70 high and
      // row 4 is the strip of 8.
      return row == numberOfRowsInSection(table, p.section) - 1 ? 8 : 70;
    case SectionCommentTitle:
      return 60;
    default:
      return 0;
  }
}

ui::TableViewCell* ZQBookInfoAndCommentVC::infoCellForRow(ui::TableView* table, const ui::IndexPath& p) {
  switch (p.section) {
    case SectionPurchase:
      return purchaseEnterCellWithIndex(table, p);
    case SectionTools:
      return toolsCellWithIndex(table, p);
    case SectionDesc:
      if (p.row == 0) return bookDescCellWithIndex(table, p);
      if (p.row == 1) {
        auto* cell = table->dequeueReusableCell<ZQMiddleTextCell>(ZQMiddleTextCell::cellIdentifier(), p);
        if (cell) cell->middleLabel()->setText(QStringLiteral("边听边读，同步阅读电子书籍"));
        return cell;
      }
      return nullptr;
    case SectionAnnouncers:
      return p.row == 0 ? seprateCellWithIndexPath(table, p) : announcerCellWithIndex(table, p);
    case SectionFolders:
      if (p.row == 0) return seprateCellWithIndexPath(table, p);
      if (p.row == 1) return titleCellWithIndexPath(table, p, SectionFolders);
      return folderCellWithIndex(table, p);
    case SectionRecommend:
      if (p.row == 0) return seprateCellWithIndexPath(table, p);
      if (p.row == 1) return titleCellWithIndexPath(table, p, SectionRecommend);
      // Must be tested before the book rows, as the blank last row would otherwise be taken for
      // one more book.
      if (p.row == numberOfRowsInSection(table, p.section) - 1)
        return ZQInfoCommentTablePart::blankCell(table, p, kBlankCellId);
      return recommendCellWithIndex(table, p);
    default:
      return nullptr;
  }
}

ui::TableViewCell* ZQBookInfoAndCommentVC::purchaseEnterCellWithIndex(ui::TableView* table, const ui::IndexPath& p) {
  auto* cell = table->dequeueReusableCell<ZQAttachmentBookPurchaseCell>(kPurchaseCellId, p);
  if (!cell) return nullptr;
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
  cell->contentView()->setBackgroundColor(style::kWhite);
  // Both branches set the hidden state because the cell is reused. Hiding the content goes with
  // the zero height that heightForRowAtIndexPath gives in this case.
  if (m_vm->needShowPurchaseEnter()) {
    cell->contentView()->setHidden(false);
    cell->setCellData(m_vm->curBookPurchaseEnterInfo());
  } else {
    cell->contentView()->setHidden(true);
  }
  return cell;
}

ui::TableViewCell* ZQBookInfoAndCommentVC::toolsCellWithIndex(ui::TableView* table, const ui::IndexPath& p) {
  auto* cell = table->dequeueReusableCell<ZQBookShareTabCell>(kShareCellId, p);
  if (!cell) return nullptr;
  const auto& detail = m_vm->detail();
  // The collected state is read from the database each time the row is built, so a reload is
  // enough to refresh it. Without a detail both flags are false and its id is not touched.
  setupDetailToolsCell(cell, this, detail && ZQDBManager::shareDBManager().checkBookIsCollection(detail->bId),
                       detail && detail->bookReward != 0,
                       [this](int tag, ZQBookShareTabCell* row) { onToolsItem(tag, row); },
                       [this](ZQBookShareTabCell* row) { onToolsMark(row); });
  return cell;
}

ui::TableViewCell* ZQBookInfoAndCommentVC::bookDescCellWithIndex(ui::TableView* table, const ui::IndexPath& p) {
  QPointer<ZQBookInfoAndCommentVC> self(this);
  // The block flips the page's own flag, not one in the cell. heightForRowAtIndexPath reads the
  // same flag, which keeps the expanded state when the cell is reused.
  return detailDescCell(table, p, kDescCellId, m_vm->detail(), [self] {
    if (self) toggleDetailDescSpread(self->m_table, self->m_descCellSpreadOut);
  });
}

ui::TableViewCell* ZQBookInfoAndCommentVC::seprateCellWithIndexPath(ui::TableView* table, const ui::IndexPath& p) {
  return detailSeparatorCell(table, p, kSeprateCellId);
}

ui::TableViewCell* ZQBookInfoAndCommentVC::announcerCellWithIndex(ui::TableView* table, const ui::IndexPath& p) {
  const auto& detail = m_vm->detail();
  // A pointer to the ids is passed, null when there is no detail, so the list belongs to the
  // detail.
  return detailAnnouncerCell(table, p, kAnnouncerCellId, m_father, detail ? &detail->announcerIds : nullptr);
}

ui::TableViewCell* ZQBookInfoAndCommentVC::titleCellWithIndexPath(ui::TableView* table, const ui::IndexPath& p,
                                                                  int cellType) {
  QPointer<ZQBookInfoAndCommentVC> self(this);
  // Whatever is not SectionFolders is treated as the recommendation title. Its text stays empty
  // while there are no books, and its button pages through them.
  if (cellType != SectionFolders) {
    const QString title = m_vm->recommendBooks().isEmpty() ? QString() : QStringLiteral("听过此书的人还听过");
    return ZQInfoCommentTablePart::recommendTitleCell(table, p, kTitleCellId, title, true, [self] {
      if (self) self->refreshRecommendData();
    });
  }
  auto* cell = table->dequeueReusableCell<ZQRecommendSectionHeaderCell>(kTitleCellId, p);
  if (!cell) return nullptr;
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  cell->contentView()->setBackgroundColor(style::kWhite);
  // The recommendation title uses the same reuse id, so the look, text, button and tap block are
  // all set again here.
  cell->setShowBottomLine(false);
  cell->setBottomTitle(true);
  const qsizetype n = m_vm->includeBookFolders().size();
  cell->setTitleText(n > 0 ? QStringLiteral("包含此书的听单") : QString());
  cell->rightButton()->setTitle(QStringLiteral("更多"));
  // The section shows two collections at most, so the button appears from the third on: hidden for
  // 2, shown for 3.
  cell->rightButton()->setHidden(n < 3);
  cell->setRightBtnTapBlock([self](qint64) {
    if (self) self->openFolderList();
  });
  return cell;
}

ui::TableViewCell* ZQBookInfoAndCommentVC::folderCellWithIndex(ui::TableView* table, const ui::IndexPath& p) {
  auto* cell = table->dequeueReusableCell<ZQEntityCell>(kEntityCellId, p);
  if (!cell) return nullptr;
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  cell->contentView()->setBackgroundColor(style::kWhite);
  // Rows 0 and 1 are the gap and the title, so row 2 shows collection 0. didSelectRowAtIndexPath
  // uses the same offset.
  cell->setDataSource(m_vm->includeBookFolders().value(p.row - 2));
  cell->setBottomLineHidden(p.row == numberOfRowsInSection(table, p.section) - 1);
  return cell;
}

ui::TableViewCell* ZQBookInfoAndCommentVC::recommendCellWithIndex(ui::TableView* table, const ui::IndexPath& p) {
  // The book index is the paging offset plus the row less the gap and title: with an offset of 2,
  // row 3 shows book 3. The last book is on the second to last row, because the blank strip
  // follows it.
  return ZQInfoCommentTablePart::recommendEntityCell(table, p, kEntityCellId,
                                                     m_vm->recommendBooks().value(m_curRecommendIndex + p.row - 2),
                                                     p.row == numberOfRowsInSection(table, p.section) - 2);
}

// ---- taps ----

void ZQBookInfoAndCommentVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& p) {
  if (p.section != SectionComments) table->deselectRowAtIndexPath(p, false);
  // Holds its own reference, so the detail stays alive while the tap is handled even if the view
  // model gets another one.
  const auto detail = m_vm->detail();
  switch (p.section) {
    case SectionPurchase: {
      table->deselectRowAtIndexPath(p, true);
      const auto& info = m_vm->curBookPurchaseEnterInfo();
      if (!info) return;
      // The entry can be tapped only when its record holds a non-empty text link; otherwise
      // nothing happens. An open type of 0 shows it in a web screen on the container's stack, and
      // other values hand it to UrlOpener.
      const QJsonValue link = info->value(QLatin1String("go_url"));
      if (!link.isString() || link.toString().isEmpty()) return;
      const qint64 openType = read::int64(*info, QLatin1String("open_type"));
      if (openType == 0) {
        if (ui::NavigationController* nav = containerNav()) {
          nav->pushViewController(ZQShell::shared().webScreen(link.toString()), true);
        }
      } else {
        UrlOpener::open(QUrl(link.toString()));
      }
      markPresented();
      return;
    }
    case SectionDesc: {
      // Only the e-book row reacts here. That row exists only for a refId above 0, so the entity
      // gets a usable id.
      if (p.row != 1 || !detail) return;
      auto entity = std::make_shared<ZQEntity>();
      entity->et_type = ZQRouteReadReaderBook;
      entity->et_id = QString::number(detail->refId);
      ZQShell::shared().pushToVCWithNav(containerNav(), entity, 0);
      return;
    }
    case SectionFolders: {
      if (p.row < 2) return;
      const auto folder = m_vm->includeBookFolders().value(p.row - 2);
      if (!folder) return;
      auto* page = new ZQListenCollectionDetailVC(folder);
      // The view type is 0 for a collection by the active user and 1 for somebody else's.
      page->setDetailViewType(folder->authorId == ZQUserManager::shareUserManager().activeUserId() ? 0 : 1);
      if (ui::NavigationController* nav = containerNav()) {
        nav->pushViewController(page, true);
      } else {
        // The page has no owner until it is pushed, so it is deleted when there is no navigation
        // stack.
        delete page;
      }
      markPresented();
      return;
    }
    case SectionRecommend: {
      // Takes the book from the cell on screen instead of working out an index. The gap, title and
      // blank rows are not ZQEntityCell, so the cast gives null and the tap ends here.
      auto* cell = dynamic_cast<ZQEntityCell*>(table->cellForRowAtIndexPath(p));
      if (!cell) return;
      const auto book = std::dynamic_pointer_cast<ZQBook>(cell->dataSource());
      if (!book) return;
      markPresented();
      if (ui::NavigationController* nav = containerNav()) nav->pushViewController(new ZQBBookDetailVC(book), true);
      return;
    }
    case SectionComments:
      m_commentPart.didSelect(p);
      return;
    default:
      return;
  }
}

void ZQBookInfoAndCommentVC::onToolsItem(int tag, ZQBookShareTabCell* cell) {
  const auto detail = m_vm->detail();
  if (!detail) return;
  detailToolsItemTapped(tag, cell, m_father, ZQPlayerEntityBook, detail->bId, detail, [this] { onReport(); });
}

void ZQBookInfoAndCommentVC::onReport() {
  if (ZQUserManager::shareUserManager().activeUserId() == kAnonymousUserId) {
    // Set before the login starts, since the login callback may clear it. After a successful login
    // changeUserSuccess finds it set and opens the feedback screen.
    m_clickFeedbackBtn = true;
    QPointer<ZQBookInfoAndCommentVC> self(this);
    // A login screen closed without a login must not leave the report pending for a
    // later, unrelated login.
    checkloginWithVC(m_father, [self](bool isLogined) {
      if (self && !isLogined) self->m_clickFeedbackBtn = false;
    });
    markPresented();
    return;
  }
  markPresented();
  openFeedback(true);
}

void ZQBookInfoAndCommentVC::onToolsMark(ZQBookShareTabCell* cell) {
  const auto detail = m_vm->detail();
  if (!detail) return;
  QPointer<ZQBookInfoAndCommentVC> self(this);
  // The collected state is looked up at the time of the tap, not taken from what the cell last
  // showed.
  detailToolsMarkTapped(cell, m_father, detail, ZQDBManager::shareDBManager().checkBookIsCollection(detail->bId),
                        QString(), [self] {
                          if (self) self->markPresented();
                        });
}

// Called with true for a user who was already logged in and with false after a login made for the
// report; only the first carries the book id as tracking data. Without a navigation stack the new
// screen is deleted.
void ZQBookInfoAndCommentVC::openFeedback(bool withTracking) {
  const auto detail = m_vm->detail();
  auto* feedback = new ZQFeedbackVC;
  feedback->setTitle(QStringLiteral("书籍纠错"));
  if (withTracking && detail) feedback->setTrackingParams(bookTracking(detail->bId));
  feedback->setType(1);
  feedback->setData(detail);
  if (ui::NavigationController* nav = containerNav()) {
    nav->pushViewController(feedback, true);
  } else {
    delete feedback;
  }
}

// Opens the full list behind the button of the collections title, which itself shows only two. As
// with the other screens, it is deleted if it cannot be pushed.
void ZQBookInfoAndCommentVC::openFolderList() {
  const auto detail = m_vm->detail();
  if (!detail) return;
  auto* list = new ZQEntityInFolderVC(ZQFolderEntityBook, detail->bId);
  list->setTrackingParams(bookTracking(detail->bId));
  if (ui::NavigationController* nav = containerNav()) {
    nav->pushViewController(list, true);
  } else {
    delete list;
  }
  markPresented();
}

}  // namespace zq
