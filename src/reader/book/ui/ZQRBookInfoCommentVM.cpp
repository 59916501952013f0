/*
 * Keeps the book detail that the rest of the code works from, runs the tab's actions and builds
 * comment rows. A local load puts the stored detail in place, and a later unforced remote load can
 * then finish without a request; a reply from the service replaces that detail and is written back
 * to the stores. Adding to the shelf and pushing a reading screen both need a held detail and do
 * nothing without one. Reading goes through m_popToRead when that command is set, so a reading
 * screen already open is used instead of a second one.
 */
#include "reader/book/ui/ZQRBookInfoCommentVM.h"

#include "platform/ui/TextMetrics.h"
#include "reader/book/ui/ZQRBookInfoHeaderView.h"
#include "reader/book/ui/ZQRCommentCell.h"
#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "reader/bookshelf/ZQRBookShelfStoreHelper.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/framework/ui/navigation/ZQRNavigationProtocol.h"
#include "reader/framework/ui/navigation/ZQRNormalViewControllerModel.h"
#include "reader/reading/ui/ZQRScrollPageContainerVM.h"
#include "reader/text/ZQRBookDetailApi.h"
#include "reader/text/ZQRChapterStore.h"
#include "screen/ui/ZQShell.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kZQRBookInfoDescLineSpacing = 1.2;
}  // namespace

ZQRBookInfoCommentVM::ZQRBookInfoCommentVM(Token token, ZQRViewModelServiceProtocol* services, const QVariantMap& params)
    : ZQRTableViewModel(token, services, params), m_bookId(params.value(kZQRDataIdKey).toLongLong()) {}

// The commands are members of the view model, so their handlers capture only a weak pointer; a
// strong one would form a cycle and keep the view model alive. Each handler calls done even when
// the view model is gone or has nothing to do, so an execution does not stay pending.
void ZQRBookInfoCommentVM::initialize() {
  ZQRTableViewModel::initialize();
  setShouldPullToRefresh(true);
  setShouldInfiniteScrolling(true);
  setShouldFetchLocalDataOnViewDidLoad(false);
  setShouldRequestRemoteDataOnViewDidLoad(false);
  setShouldRequestRemoteDataOnFirstViewWillAppear(true);

  std::weak_ptr<ZQRViewModel> weak = weak_from_this();
  const auto self = [weak] { return std::static_pointer_cast<ZQRBookInfoCommentVM>(weak.lock()); };
  m_addShelf = ZQRCommand::initWithConsumeHandler([self](const QVariant&, ZQRCommand::Completion done) {
    // Without a detail there is nothing to store, and the shelf flag keeps its value. For a book
    // already on the shelf the store is skipped but the flag is still set, which brings a flag
    // left at false back in line.
    if (const auto vm = self(); vm && vm->m_bookDetail) {
      if (!ZQRBookShelfStoreHelper::isAddedBookShelfForBookId(vm->m_bookId))
        ZQRBookShelfStoreHelper::addShelfWithBookDetail(vm->m_bookDetail);
      vm->m_addedBookShelf.set(true);
    }
    done({}, QVariant());
  });
  m_beginRead = ZQRCommand::initWithConsumeHandler([self](const QVariant&, ZQRCommand::Completion done) {
    if (const auto vm = self()) vm->beginRead();
    done({}, QVariant());
  });
  m_readChapter = ZQRCommand::initWithConsumeHandler([self](const QVariant& input, ZQRCommand::Completion done) {
    if (const auto vm = self()) vm->readChapter(input.value<std::shared_ptr<ZQRChapter>>());
    done({}, QVariant());
  });
  m_organisation = ZQRCommand::initWithConsumeHandler([self](const QVariant& input, ZQRCommand::Completion done) {
    if (const auto vm = self()) vm->openOrganisation(input);
    done({}, QVariant());
  });
  // Nothing in the tab opens a commenter's page yet: the rows' taps end here.
  m_userAvatar = ZQRCommand::initWithConsumeHandler([](const QVariant&, ZQRCommand::Completion done) { done({}, QVariant()); });
}

// Null when there is no parent or the parent does not implement the tab interface, so callers test
// the result before using it.
ZQRBookDetailTabParent* ZQRBookInfoCommentVM::tabParent() const {
  return dynamic_cast<ZQRBookDetailTabParent*>(parentViewModel().get());
}

// Overwrites all three chapters of the detail. A book with no reading history gets a null history
// chapter.
void ZQRBookInfoCommentVM::readLocalChapters(ZQRBookDetail& detail) const {
  const auto history = ZQRBookHistoryInfo::getBookHistoryInfoForBookId(m_bookId);
  detail.historyChpater = history ? ZQRChapterStore::readChapterFromDBOfChapterId(history->chapterId) : nullptr;
  detail.lastChapter = ZQRChapterStore::queryLastReadChapterWithBookId(m_bookId);
  detail.firstChapter = ZQRChapterStore::queryFirstReadChapterWithBookId(m_bookId);
}

void ZQRBookInfoCommentVM::fetchLocalData(const QVariant&, ZQRCommand::Completion completion) {
  m_addedBookShelf.set(ZQRBookShelfStoreHelper::isAddedBookShelfForBookId(m_bookId));
  // Replaces the held detail even when nothing is stored; the null left behind makes the next
  // fetchRemoteData send a request.
  m_bookDetail = ZQRBookDetail::readBookDetailFromDBWithID(m_bookId);
  if (m_bookDetail) readLocalChapters(*m_bookDetail);
  if (completion) completion({}, QVariant());
}

void ZQRBookInfoCommentVM::fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) {
  ZQRTableViewModel::fetchRemoteData(input, completion);
  // Forcing has to be checked after the base call above, which receives the input that can carry
  // the flag. A request is skipped only if the load is unforced and the held detail is valid; a
  // missing or invalid detail goes to the service even when unforced.
  if (!forceGetRemoteData() && m_bookDetail && m_bookDetail->dataValid()) {
    // The stored detail serves; the catalogue refreshes itself only when it is stale.
    if (auto* parent = tabParent()) parent->refreshChapterListByForce(false);
    if (completion) completion({}, QVariant());
    return;
  }
  auto api = std::make_shared<ZQRBookDetailApi>(m_bookId);
  auto parser = std::make_shared<ZQRBookDetailParser>();
  // The reply can arrive after the tab has been closed; the weak pointer lets the view model go in
  // the meantime, and such a reply is dropped.
  std::weak_ptr<ZQRViewModel> weak = weak_from_this();
  api->startWithParse(
      parser,
      [weak, parser, completion](ZQRRequest& request) {
        auto self = std::static_pointer_cast<ZQRBookInfoCommentVM>(weak.lock());
        if (!self) return;
        // A reply without a detail (an unknown book) leaves the one held.
        if (const auto detail = parser->detail()) {
          self->m_bookDetail = detail;
          detail->saveBookDetailToDB();
          // The history and shelf records carry their own cover, so a new one is copied to both.
          ZQRBookHistoryInfo::updateBookHistoryCover(detail->cover, detail->bookId);
          ZQRBookShelfStoreHelper::updateShelfBookWithNewCover(detail->cover, detail->bookId);
          // The local chapter replaces the one in the new detail only when both the history and
          // its chapter record are found; otherwise the detail's own value stays.
          if (const auto history = ZQRBookHistoryInfo::getBookHistoryInfoForBookId(self->m_bookId))
            if (auto chapter = ZQRChapterStore::readChapterFromDBOfChapterId(history->chapterId))
              detail->historyChpater = std::move(chapter);
          if (detail->lastChapter) detail->lastChapter->bookId = self->m_bookId;
          if (detail->firstChapter) detail->firstChapter->bookId = self->m_bookId;
        }
        // Cleared before success is reported, so an error from an earlier failed load does not
        // outlive this one.
        self->setError(std::nullopt);
        self->fetchDataSuccess();
        if (completion) completion({}, QVariant::fromValue(request.shared_from_this()));
      },
      [weak, completion](ZQRRequest& request) {
        auto self = std::static_pointer_cast<ZQRBookInfoCommentVM>(weak.lock());
        if (!self) return;
        self->setError(request.error());
        self->fetchDataFailure();
        if (completion) completion(ZQRCommandError::status(request.responseStatusCode()), QVariant());
      });
  // Placed outside both callbacks, so the catalogue reload does not depend on how the detail
  // request ends.
  if (auto* parent = tabParent()) parent->refreshChapterListByForce(true);
}

void ZQRBookInfoCommentVM::beginRead() {
  if (m_popToRead) {
    m_popToRead->execute();
    return;
  }
  if (!m_bookDetail) return;
  const auto history = ZQRBookHistoryInfo::getBookHistoryInfoForBookId(m_bookId);
  // Resumes at the saved position: a history with section 12 and page offset 3 opens there, and a
  // book without history opens at section 0, page 0.
  pushReadVCWithBookId(m_bookId, history ? history->chapterSection : 0, history ? history->chapterPageOffset : 0);
}

void ZQRBookInfoCommentVM::readChapter(const std::shared_ptr<ZQRChapter>& chapter) {
  if (m_popToRead) {
    // The list has two entries in every case; with no chapter the second is an invalid QVariant,
    // so the receiver can read both positions.
    m_popToRead->execute(QVariantList{QVariant(m_bookId), chapter ? QVariant::fromValue(chapter) : QVariant()});
    return;
  }
  // Unlike beginRead, this starts at page 0 of the chosen chapter and ignores the saved offset. No
  // chapter means section 0.
  pushReadVCWithBookId(m_bookId, chapter ? chapter->section : 0, 0);
}

// The title, sort order and chapter count come from the held detail, so bookId must be the id of
// that same book.
void ZQRBookInfoCommentVM::pushReadVCWithBookId(qint64 bookId, qint64 section, qint64 page) {
  if (!m_bookDetail || !services()) return;
  const QVariantMap params{{QStringLiteral("bookId"), bookId},
                           {QStringLiteral("openChapterSection"), section},
                           {QStringLiteral("openChapterPageOffset"), page},
                           {QStringLiteral("bookTitle"), m_bookDetail->name},
                           {QStringLiteral("chapterSort"), m_bookDetail->descend},
                           {QStringLiteral("chapterTotal"), m_bookDetail->chapterCount}};
  services()->pushViewModel(ZQRViewModel::create<ZQRScrollPageContainerVM>(services(), params), true);
}

void ZQRBookInfoCommentVM::openOrganisation(const QVariant& input) {
  // The variant must hold a QUrl itself; an address passed as a string is ignored.
  if (input.typeId() != QMetaType::QUrl || !services()) return;
  // Only a web address goes to the in-app page, whoever sent it.
  const auto link = ZQRBookInfoHeaderView::organisationLink(input.toUrl().toString());
  if (!link) return;
  auto* page = ZQShell::shared().webScreen(link->toString(QUrl::FullyEncoded));
  const auto wrapper = ZQRNormalViewControllerModel::initWithServices(services(), page);
  if (!wrapper) {
    // With no wrapper made, nothing is pushed that could take over the page, so it is deleted
    // here.
    delete page;
    return;
  }
  services()->pushViewModel(wrapper, true);
}

// With no detail held the result is an empty text with the same attributes.
ui::AttributedString ZQRBookInfoCommentVM::attributeDesc() const {
  ui::TextAttributes attributes;
  attributes.font = ui::TextMetrics::shared().font(style::kSubheadFontSize);
  attributes.color = zqrColor666666();
  ui::ParagraphStyle paragraph;
  paragraph.lineSpacing = kZQRBookInfoDescLineSpacing;
  paragraph.lineBreakMode = ui::LineBreakMode::WordWrap;
  attributes.paragraph = paragraph;
  return ui::AttributedString(m_bookDetail ? m_bookDetail->desc : QString(), attributes);
}

// A record the reformer gives no data for is skipped, so the result can be shorter than models and
// its indexes need not match.
QList<std::shared_ptr<ZQRCommentCellItemVM>> ZQRBookInfoCommentVM::commentViewModelsWithModels(
    const QList<ZQRBookCommentPtr>& models) const {
  QList<std::shared_ptr<ZQRCommentCellItemVM>> rows;
  if (models.isEmpty()) return rows;
  const ZQRCommentCellReformer reformer;
  const ui::Image avatar = ZQRCommentCellItemVM::placeholderImage();
  rows.reserve(models.size());
  for (const auto& model : models) {
    const auto data = reformer.reformerDataWithModle(model);
    if (!data) continue;  // no record
    auto row = ZQRCommentCellItemVM::initWithDict(*data);
    // addBookCommentModels compares rows through this record; a row without it is never recognised
    // as a duplicate.
    row->bookComment = model;
    row->defaultAvatar = avatar;
    row->didClickAvatarCommand = m_userAvatar;
    row->didClickCommentNickCommand = m_userAvatar;
    row->didClickReplyUserNickCommand = m_userAvatar;
    rows.append(row);
  }
  return rows;
}

// When the record yields no row, both the list and the count stay unchanged. With 20 rows loaded
// and a count of 137, a new comment gives 21 rows and a count of 138.
void ZQRBookInfoCommentVM::addBookComment(const ZQRBookCommentPtr& comment) {
  const auto rows = commentViewModelsWithModels({comment});
  if (rows.isEmpty()) return;
  auto copy = m_commentViewModels;
  copy.insert(0, rows.first());
  m_commentViewModels = copy;
  // One comment more than the book had, not the number of rows loaded so far.
  if (m_bookDetail) m_bookDetail->commentCount += 1;
}

// Held rows that the page repeats are removed before the page is appended, so no comment shows
// twice when pages overlap. Holding A, B, C and receiving B, D gives A, C, B, D.
void ZQRBookInfoCommentVM::addBookCommentModels(const QList<ZQRBookCommentPtr>& models) {
  auto copy = m_commentViewModels;
  copy.removeIf([&](const std::shared_ptr<ZQRCommentCellItemVM>& row) {
    return row->bookComment && row->bookComment->isContainedByComments(models);
  });
  copy.append(commentViewModelsWithModels(models));
  // If every held row was removed and the page produced no rows, the old list is kept instead of
  // being emptied.
  if (!copy.isEmpty()) m_commentViewModels = copy;
}

// An index out of range is ignored. Only the row list changes here, not the detail's comment
// count.
void ZQRBookInfoCommentVM::removeBookCommentAtIndex(qsizetype index) {
  if (index < 0 || index >= m_commentViewModels.size()) return;
  auto copy = m_commentViewModels;
  copy.removeAt(index);
  m_commentViewModels = copy;
}

void ZQRBookInfoCommentVM::zqLoginVCDismiss(ZQLoginViewController*) {
  if (services()) services()->dismissViewModelAnimated(true, nullptr);
}

}  // namespace zq
