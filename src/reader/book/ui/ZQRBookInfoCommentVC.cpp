/*
 * Shows a book's header, description, chapter rows and comments in one table, with the book rows
 * built here and the comment rows delegated to m_commentPart. When a local or remote data command
 * ends, dataCommandFinished pushes the current detail into the header, the countdown and the
 * comment count, then reloads the table. Taps travel the other way: the delegate methods near the
 * end mostly just run a command of the view model. The description's folding is kept in
 * m_descCellSpreadOut, outside the cells, because drawing and measuring use different cells. A
 * repeating timer refreshes the free-period label until the end time has passed.
 */
#include "reader/book/ui/ZQRBookInfoCommentVC.h"

#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQDetailPageParts.h"
#include "models/ZQBook.h"
#include "models/ZQEntityType.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "reader/book/ui/ZQRBookWriteCommentCell.h"
#include "reader/book/ui/ZQRCommentCell.h"
#include "reader/bookshelf/ZQRBookShelfStoreHelper.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/framework/ui/base/ZQMiddleTextCell.h"
#include "reader/text/ZQRBookDetail.h"
#include "social/ui/comments/ZQCommentHelper.h"
#include "social/ui/comments/ZQCommentTableFooter.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/status/ErrorView.h"

namespace zq {

namespace {
constexpr double kZQRBookInfoCommentFooterHeight = 66;
constexpr double kZQRBookInfoCommentDescTitleSize = style::kBodyFontSize;
const QString kZQRBookInfoCommentDescCellId = QStringLiteral("kBookDescCellid");
const QString kZQRBookInfoCommentAudiobookText = QStringLiteral("本书有真人演播版");
}  // namespace

// Without a view model an empty one is created, with no services and no parameters, so model() has
// an object to return.
ZQRBookInfoCommentVC::ZQRBookInfoCommentVC(std::shared_ptr<ZQRBookInfoCommentVM> viewModel, QObject* parent)
    : ZQRTableViewController(viewModel ? std::move(viewModel)
                                       : ZQRViewModel::create<ZQRBookInfoCommentVM>(nullptr, QVariantMap()),
                             parent) {}

// Stops the repeating timer and the notifications before the members go, and detaches the
// measuring cell from its delegate.
ZQRBookInfoCommentVC::~ZQRBookInfoCommentVC() {
  if (m_endTimeTimer) m_endTimeTimer->invalidate();
  m_endTimeTimer.reset();
  NotificationCenter::defaultCenter().removeObserver(this);
  if (m_caculateDescHeightCell) m_caculateDescHeightCell->setDelegate(nullptr);
}

// Created on first use, and the same footer is returned afterwards. The width comes from the
// screen, so it does not depend on the table having been laid out.
ZQCommentTableFooter* ZQRBookInfoCommentVC::tableFooterView() {
  if (!m_tableFooterView)
    m_tableFooterView = new ZQCommentTableFooter(QRectF(0, 0, Device::profile().screenSize().width(),
                                                        kZQRBookInfoCommentFooterHeight));
  return m_tableFooterView;
}

// ---- life cycle ----

void ZQRBookInfoCommentVC::createContentView() {
  ZQRTableViewController::createContentView();
  // The table asks for heights as soon as it has a header.
  m_caculateDescHeightCell = std::make_unique<ZQBookDescCell>(ui::TableViewCell::Style::Default,
                                                              kZQRBookInfoCommentDescCellId);
  ui::TableView* table = tableView();
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);

  // The header view sits in a plain container that the table owns as its header; the flexible mask
  // makes it follow the container's size.
  auto* container = new ui::View;
  container->setFrame(QRectF(0, 0, table->bounds().width(), ZQRBookInfoHeaderView::kHeight));
  m_tableHeader = new ZQRBookInfoHeaderView;
  m_tableHeader->setFrame(container->bounds());
  m_tableHeader->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
  m_tableHeader->setDelegate(this, this);
  container->addSubview(m_tableHeader);
  table->setTableHeaderView(container);

  table->setBackgroundColor(zqrColorEEEEEE());
  table->setTableFooterView(tableFooterView());

  // The identifiers must be registered before a row is dequeued with them, and must be the same
  // ones cellForRowAtIndexPath passes.
  table->registerCellClass<ZQBookDescCell>(kZQRBookInfoCommentDescCellId);
  table->registerCellClass<ZQRBookDetailChapterCell>(ZQRBookDetailChapterCell::cellIdentifier());
  table->registerCellClass<ZQRBookWriteCommentCell>(ZQRBookWriteCommentCell::cellIdentifier());
  table->registerCellClass<ZQRCommentCell>(ZQRCommentCell::cellIdentifier());
  table->registerCellClass<ZQMiddleTextCell>(ZQMiddleTextCell::cellIdentifier());
}

void ZQRBookInfoCommentVC::viewDidLoad() {
  ZQRTableViewController::viewDidLoad();
  const auto vm = model();
  QPointer<ZQRBookInfoCommentVC> self(this);

  // Every end of a data command (and the state found now) sets the header, the countdown,
  // the write bar's count and the rows again.
  observeMerged<bool>(
      this,
      [self](const bool& executing, const bool&) {
        if (self && !executing) self->dataCommandFinished();
      },
      int(ObserveOption::Initial), vm->requestLocalDataCommand()->executing(), vm->requestRemoteDataCommand()->executing());

  vm->addedBookShelf().observe(
      this,
      [self](const bool& added, const bool&) {
        if (self && self->m_tableHeader) self->m_tableHeader->setAddedBookShelf(added);
      },
      int(ObserveOption::Initial));

  // The view model stores this command, so the closure holds it weakly; a strong pointer would
  // make the view model own itself.
  std::weak_ptr<ZQRViewModel> weakModel = vm;
  vm->setDidClickFoldDescButtonCommand(
      ZQRCommand::initWithConsumeHandler([weakModel, self](const QVariant&, ZQRCommand::Completion done) {
        if (const auto m = std::static_pointer_cast<ZQRBookInfoCommentVM>(weakModel.lock())) m->setFold(!m->fold());
        if (self && self->tableView()) self->tableView()->reloadData();
        done({}, QVariant());
      }));

  // A book put on the shelf anywhere (the reading screen, a list) shows as on the shelf.
  NotificationCenter::defaultCenter().addObserver(
      this, QString::fromLatin1(kAddShelfNotification), nullptr, [self](const Notification& n) {
        // A notice without user info names no book and is ignored, and so is one for another book.
        if (!self || !self->m_tableHeader || !n.userInfo) return;
        if (n.userInfo->value(QStringLiteral("bookId")).toLongLong() == self->model()->bookId())
          self->m_tableHeader->setAddedBookShelf(true);
      });

  // Created after the observers above, so a run of dataCommandFinished triggered by their initial
  // report finds no helper and skips the comment count. That is why the method tests for it.
  m_commentHelper = new ZQCommentHelper(this, tableView(), EntityTypeReaderBook, vm->bookId(), this);
  m_commentPart.setCommentHelper(m_commentHelper);
}

// Runs after a failed fetch as well as a successful one, so the detail may be null. The header is
// then bound to null, the comment count becomes 0, and an error view already showing stays.
void ZQRBookInfoCommentVC::dataCommandFinished() {
  const auto vm = model();
  const auto& detail = vm->bookDetail();
  if (detail) zqr_hideErrorView(assistContentView());
  if (m_tableHeader) m_tableHeader->bindViewModel(detail);
  handleFreeEndTime();
  if (m_commentHelper) {
    m_commentHelper->setTotalCommentCount(detail ? detail->commentCount : 0);
    // A detail that comes after the whole comment list gives way to what the list showed.
    m_commentHelper->correctTotalCommentCount();
  }
  // Comes last so that the rows are rebuilt from the header state and the counts set above.
  if (tableView()) tableView()->reloadData();
}

void ZQRBookInfoCommentVC::viewWillAppear(bool animated) {
  ZQRTableViewController::viewWillAppear(animated);
  const auto vm = model();
  if (const auto& detail = vm->bookDetail()) pageTrackingState(this).trackingParams = QVariantList{detail->bookId};
  // Reads the store again on each appearance; the end of that command leads back to
  // dataCommandFinished.
  run(vm->requestLocalDataCommand());
  // A timer object that is still set means the countdown had not finished when the screen went
  // away. viewWillDisappear only invalidates it, while checkEndTimeValid also clears the pointer,
  // so a finished countdown is not restarted here.
  if (m_endTimeTimer) handleFreeEndTime();
}

void ZQRBookInfoCommentVC::viewWillDisappear(bool animated) {
  ZQRTableViewController::viewWillDisappear(animated);
  // The pointer is kept on purpose: viewWillAppear reads it as the sign to start the countdown
  // again.
  if (m_endTimeTimer) m_endTimeTimer->invalidate();
}

// The book's data and the comments load separately; once the refresh of the first has finished,
// this starts the comments.
void ZQRBookInfoCommentVC::pullDownRefreshFinished() {
  if (m_commentHelper) m_commentHelper->loadCommentsSuccess(nullptr, nullptr);
}

void ZQRBookInfoCommentVC::reloadDataAfterDataEmpty() {
  if (m_commentHelper) m_commentHelper->loadCommentsSuccess(nullptr, nullptr);
}

// A command may be unset, for example the cover command before the page screen has supplied it;
// the tap then does nothing.
void ZQRBookInfoCommentVC::run(const std::shared_ptr<ZQRCommand>& command, const QVariant& input) {
  if (command) command->execute(input);
}

// ---- table ----

int ZQRBookInfoCommentVC::numberOfRowsInSection(ui::TableView*, int section) {
  switch (section) {
    case SectionInfo: {
      const auto& detail = model()->bookDetail();
      // A nonzero refId adds the audiobook row: refId 0 gives description and chapters, 2 rows,
      // and refId 15 gives 3. Row numbers here must agree with cellForRowAtIndexPath,
      // heightForRowAtIndexPath and didSelectRowAtIndexPath.
      return detail && detail->refId != 0 ? 3 : 2;
    }
    case SectionCommentTitle:
    case SectionComments:
      return m_commentPart.numberOfRows(section);
    default:
      return 0;
  }
}

ui::TableViewCell* ZQRBookInfoCommentVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& p) {
  if (p.section == SectionComments) return m_commentPart.cell(p);
  if (p.section != SectionInfo) return table->dequeueReusableCell(ZQRBaseTableViewCell::cellIdentifier(), p);
  const auto& detail = model()->bookDetail();
  switch (p.row) {
    case 0: {
      auto* cell = table->dequeueReusableCell<ZQBookDescCell>(kZQRBookInfoCommentDescCellId, p);
      if (!cell) return nullptr;
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
      cell->title()->setFont(ui::TextMetrics::shared().font(kZQRBookInfoCommentDescTitleSize));
      // A reused row takes the screen's folding without reporting it back.
      cell->setDelegate(nullptr);
      cell->bindViewModel(detail ? detail->desc : QString());
      if (cell->isSpreadOut() != m_descCellSpreadOut) cell->setIsSpreadOut(m_descCellSpreadOut);
      // Attached again only after the text and folding are set, so from here on the delegate hears
      // of the user's taps and not of the setup.
      cell->setDelegate(this);
      return cell;
    }
    case 1: {
      auto* cell = table->dequeueReusableCell<ZQRBookDetailChapterCell>(ZQRBookDetailChapterCell::cellIdentifier(), p);
      if (!cell) return nullptr;
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
      cell->bindBookDetail(detail);
      cell->setDelegate(this, this);
      return cell;
    }
    // Reached for row 2 alone, since numberOfRowsInSection gives this section at most 3 rows.
    default: {
      auto* cell = table->dequeueReusableCell<ZQMiddleTextCell>(ZQMiddleTextCell::cellIdentifier(), p);
      if (!cell) return nullptr;
      cell->topWholeLine()->setHidden(true);
      cell->middleLabel()->setText(kZQRBookInfoCommentAudiobookText);
      return cell;
    }
  }
}

double ZQRBookInfoCommentVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& p) {
  switch (p.section) {
    case SectionInfo: {
      if (p.row == 1) return kChapterRowHeight;
      if (p.row == 2) return kAudiobookRowHeight;
      const auto& detail = model()->bookDetail();
      // Measures with a cell that is never displayed, filled with the same text and folding as the
      // visible row. A change to what the visible row shows has to be repeated here, or the row
      // height no longer fits it. The cell is used unchecked, so createContentView must have made
      // it.
      m_caculateDescHeightCell->bindViewModel(detail ? detail->desc : QString());
      m_caculateDescHeightCell->setIsSpreadOut(m_descCellSpreadOut);
      return m_caculateDescHeightCell->cellHeight();
    }
    case SectionComments:
      return m_commentPart.commentHeight(p);
    default:
      return 0;
  }
}

double ZQRBookInfoCommentVC::heightForHeaderInSection(ui::TableView*, int section) {
  return m_commentPart.headerHeight(section);
}

ui::View* ZQRBookInfoCommentVC::viewForHeaderInSection(ui::TableView*, int section) {
  return m_commentPart.headerView(section);
}

void ZQRBookInfoCommentVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& p) {
  // The comment part is asked first; when it handles the tap, the selection is left to it. Other
  // rows are deselected at once, and of those just the audiobook row opens something.
  if (m_commentPart.didSelect(p)) return;
  table->deselectRowAtIndexPath(p, true);
  if (p.section == SectionInfo && p.row == 2) openAudiobookEdition();
}

void ZQRBookInfoCommentVC::openAudiobookEdition() {
  const auto& detail = model()->bookDetail();
  if (!detail || detail->refId == 0) return;
  // The stack that holds the detail page (the tab's parent screen).
  ui::NavigationController* nav = navigationController();
  if (!nav) return;
  // The new screen gets a book that carries nothing but its id, taken from refId.
  auto book = std::make_shared<ZQBook>();
  book->bId = detail->refId;
  nav->pushViewController(new ZQBBookDetailVC(book), true);
}

// ---- free-period countdown ----

void ZQRBookInfoCommentVC::handleFreeEndTime() {
  const auto& detail = model()->bookDetail();
  if (detail && detail->isOverEndTime()) return;
  if (m_endTimeTimer) m_endTimeTimer->invalidate();
  m_endTimeTimer.reset();
  QPointer<ZQRBookInfoCommentVC> self(this);
  m_endTimeTimer = Timer::scheduled(
      kFreeEndTimeInterval, true,
      [self](Timer&) {
        if (self) self->refreshFreeEndTime();
      },
      TimerMode::Common);
}

void ZQRBookInfoCommentVC::refreshFreeEndTime() {
  // The label is refreshed before the check, so the tick that reaches the end time still updates
  // it before the timer stops.
  if (m_tableHeader) m_tableHeader->refreshFreeEndTimeLabel();
  checkEndTimeValid();
}

void ZQRBookInfoCommentVC::checkEndTimeValid() {
  const auto& detail = model()->bookDetail();
  // The end time is in milliseconds: with an end of 10000 the countdown goes on at 9999 and stops
  // at 10000. No detail counts as 0, which has already passed.
  const double endMs = detail ? detail->freeEndTime : 0;
  if (double(Clock::current()->nowMs()) < endMs) return;
  if (m_endTimeTimer) m_endTimeTimer->invalidate();
  m_endTimeTimer.reset();
}

// ---- what the header, the rows and the comment screens send ----

void ZQRBookInfoCommentVC::clickBookCover() { run(model()->didClickedBookCoverCommand()); }
void ZQRBookInfoCommentVC::clickReadButton() { run(model()->didClickedBeginReadCommand()); }
void ZQRBookInfoCommentVC::clickAddBookShelf() { run(model()->didClickedAddShelfCommand()); }
void ZQRBookInfoCommentVC::clickOrgnizationURL(const QUrl& url) { run(model()->didClickedOrgnizationCommand(), url); }

void ZQRBookInfoCommentVC::clickChapter(const std::shared_ptr<ZQRChapter>& chapter) {
  // No chapter is sent as an invalid QVariant rather than as one wrapping a null pointer, so the
  // receiver can tell by isValid().
  run(model()->readChapterCommand(), chapter ? QVariant::fromValue(chapter) : QVariant());
}

void ZQRBookInfoCommentVC::clickNextChapter(const std::shared_ptr<ZQRChapter>& chapter) {
  run(model()->readChapterCommand(), chapter ? QVariant::fromValue(chapter) : QVariant());
}

// The catalogue button shares the cover's command, which the page screen sets to jump to the
// catalogue tab.
void ZQRBookInfoCommentVC::clickChapterCatalog() { run(model()->didClickedBookCoverCommand()); }

void ZQRBookInfoCommentVC::bookDescCellDidClickedSpreadButton(ZQBookDescCell*) {
  ui::TableView* table = tableView();
  if (!table) return;
  // Passes the screen's own folding flag, the one that both the row and its height are set from.
  toggleDetailDescSpread(table, m_descCellSpreadOut);
}

void ZQRBookInfoCommentVC::commentActionViewDidDismiss(ZQCommentActionsView*) {
  if (!m_selectedIndexPath) return;
  QPointer<ZQRBookInfoCommentVC> self(this);
  // The path is copied because the deselection runs later on the main queue, when
  // m_selectedIndexPath may have changed or the screen may be gone.
  const ui::IndexPath path = *m_selectedIndexPath;
  dispatchMain([self, path] {
    if (self && self->tableView()) self->tableView()->deselectRowAtIndexPath(path, false);
  });
}

void ZQRBookInfoCommentVC::zqReplyVCDismiss() { dismissViewController(true); }

}  // namespace zq
