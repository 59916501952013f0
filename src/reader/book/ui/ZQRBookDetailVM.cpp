/*
 * Owns the two tab view models and carries what passes between them and the reading screen. The
 * constructor only reads the parameters; initialize then creates the tabs with the same book id,
 * makes this object their parent and, for a page opened from reading, gives both the same return
 * command. That command ends in returnToReading, which compares the chosen chapter with the stored
 * history, moves the reading screen if they differ and pops the page.
 */
#include "reader/book/ui/ZQRBookDetailVM.h"

#include "models/ZQRChapter.h"
#include "reader/book/ui/ZQRBookDetailVC.h"
#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "reader/framework/ui/navigation/ZQRNavigationProtocol.h"
#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/reading/ui/ZQRChapterListVM.h"
#include "reader/reading/ui/ZQRScrollPageContainerVC.h"
#include "reader/text/ZQRChapterListApi.h"

namespace zq {

namespace {
const QString kZQRBookDetailTitle = QStringLiteral("书籍详情");
const QString kZQRBookDetailChapterListTitle = QStringLiteral("目录列表");
const QString kZQRBookDetailInfoTitle = QStringLiteral("详情•评论");
}  // namespace

ZQRBookDetailVM::ZQRBookDetailVM(Token token, ZQRViewModelServiceProtocol* services, const QVariantMap& params)
    : ZQRViewModel(token, services, params) {
  setTitle(kZQRBookDetailTitle);
  // A missing parameter leaves its default: book id 0, enter type 0, no reading screen.
  if (params.contains(kZQRDataIdKey)) m_bookId = params.value(kZQRDataIdKey).toLongLong();
  if (params.contains(kZQRReadBookDetailVMEnterTypeKey))
    m_enterType = params.value(kZQRReadBookDetailVMEnterTypeKey).toLongLong();
  if (params.contains(kZQRCurretnReadPageVCKey))
    m_curPageContainerVC = qobject_cast<ZQRScrollPageContainerVC*>(params.value(kZQRCurretnReadPageVCKey).value<QObject*>());
  // The page itself fetches nothing: its tabs do, and the page's loading view follows them.
  setShouldRequestRemoteDataOnFirstViewWillAppear(false);
  setShouldFetchLocalDataOnViewDidLoad(false);
}

// The tabs are created here because shared_from_this needs an object that a shared_ptr already
// owns, which is not yet so in the constructor.
void ZQRBookDetailVM::initialize() {
  ZQRViewModel::initialize();
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRBookDetailVC, ZQRBookDetailVM>(className());
  m_chapterList = ZQRViewModel::create<ZQRChapterListVM>(
      services(), QVariantMap{{kZQRViewModelTitleKey, kZQRBookDetailChapterListTitle}, {kZQRDataIdKey, m_bookId}});
  m_detail = ZQRViewModel::create<ZQRBookInfoCommentVM>(
      services(), QVariantMap{{kZQRViewModelTitleKey, kZQRBookDetailInfoTitle}, {kZQRDataIdKey, m_bookId}});
  if (m_enterType == kEnterFromReading) {
    // One command serves both tabs.
    const auto back = popToReadCommand();
    m_detail->setPopToReadVCCommand(back);
    m_chapterList->setPopToReadVCCommand(back);
  }
  const auto self = shared_from_this();
  m_chapterList->setParentViewModel(self);
  m_detail->setParentViewModel(self);
  // This order is the tab order on screen: details at 0, catalogue at 1.
  m_viewModels = {m_detail, m_chapterList};
}

ZQRScrollPageContainerVC* ZQRBookDetailVM::curPageContainerVC() const {
  return qobject_cast<ZQRScrollPageContainerVC*>(m_curPageContainerVC.data());
}

bool ZQRBookDetailVM::isDataEmpty() const { return m_detail->isDataEmpty(); }

// Calls the tab's local fetch directly, with no input and no completion handler; the refresh
// methods below go through the tab's commands instead.
void ZQRBookDetailVM::reloadBookInfo() { m_detail->fetchLocalData(QVariant(), nullptr); }

void ZQRBookDetailVM::reloadChapterList() { m_chapterList->fetchLocalData(QVariant(), nullptr); }

void ZQRBookDetailVM::refreshBookDetailByForce(bool force) {
  if (force) {
    m_detail->requestRemoteDataCommand()->execute(QVariantMap{{kZQRForceGetRemoteDataKey, 1}});
  } else {
    m_detail->requestLocalDataCommand()->execute();
    m_detail->requestRemoteDataCommand()->execute();
  }
}

void ZQRBookDetailVM::refreshChapterListByForce(bool force) {
  if (force) {
    // The false flag stops the relay: without it the catalogue's refresh could ask for the details
    // again, and the two tabs would keep refreshing each other.
    m_chapterList->requestRemoteDataCommand()->execute(
        QVariantMap{{kZQRForceGetRemoteDataKey, 1}, {kZQRNeedRefreshBookDetailKey, false}});
  } else {
    m_chapterList->requestLocalDataCommand()->execute();
    m_chapterList->requestRemoteDataCommand()->execute();
  }
}

std::shared_ptr<ZQRCommand> ZQRBookDetailVM::popToReadCommand() {
  // Held weakly because the tabs keep this command and this object keeps the tabs; a strong
  // pointer would keep all three alive.
  std::weak_ptr<ZQRViewModel> weak = weak_from_this();
  // Like every tap of the reader, it does not complete.
  return ZQRCommand::initWithConsumeHandler([weak](const QVariant& input, ZQRCommand::Completion) {
    if (auto self = std::static_pointer_cast<ZQRBookDetailVM>(weak.lock())) self->returnToReading(input);
  });
}

void ZQRBookDetailVM::returnToReading(const QVariant& input) {
  if (input.isValid() && !input.isNull()) {
    const QVariantList pair = input.toList();
    // A short list or a value of another type gives a null chapter, and so section 0.
    const auto chapter = pair.size() > 1 ? pair.at(1).value<std::shared_ptr<ZQRChapter>>() : nullptr;
    const qint64 section = chapter ? chapter->section : 0;
    const auto history = ZQRBookHistoryInfo::getBookHistoryInfoForBookId(m_bookId);
    // With history at section 7, choosing section 12 jumps to 12, and choosing 7 leaves the
    // reading position alone. Without a history the book id here is 0, so a real book id does not
    // match and nothing jumps.
    const qint64 readSection = history ? history->chapterSection : 0;
    const qint64 readBook = history ? history->bookId : 0;
    // The reading screen ignores a section below 1, so no chapter moves nothing.
    if (section != readSection && readBook == m_bookId)
      if (auto* reading = curPageContainerVC()) reading->jumpToSpecialChapterWithSection(section, 0);
  }
  // The page is popped whether or not a chapter was given or a jump made.
  if (services()) services()->popViewModelAnimated(true);
}

}  // namespace zq
