/*
 * Runs the reader's book search page by page and opens the detail of a found book. searchCommand
 * hands its input to search, which keeps one request at a time in m_request and the command's
 * completion in m_pending. When the answer comes, the books become row items, the page number
 * moves on, the completion gets the row count, and isLoadAll is set last. The commands are built
 * on first use and hold the view model weakly.
 */
#include "reader/store/ui/ZQRSearchViewModel.h"

#include "reader/framework/ui/navigation/ZQRNavigationProtocol.h"
#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/store/ZQRReaderSearchApi.h"
#include "reader/store/ui/ZQRSearchViewController.h"
#include "reader/store/ui/ZQRWithCoverCellReformer.h"
#include "reader/book/ui/ZQRBookDetailVM.h"

namespace zq {

ZQRSearchViewModel::~ZQRSearchViewModel() {
  if (m_request) m_request->stop();
}

void ZQRSearchViewModel::initialize() {
  ZQRViewModel::initialize();
  // The screen asks for nothing until the first search.
  setShouldRequestRemoteDataOnViewDidLoad(false);
  setShouldRequestRemoteDataOnFirstViewWillAppear(false);
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRSearchViewController, ZQRSearchViewModel>(className());
}

const std::shared_ptr<ZQRCommand>& ZQRSearchViewModel::popSelfCommand() {
  if (!m_popSelfCommand) {
    // The command is owned by this view model, so a strong capture would keep both alive forever.
    // If the view model is already gone, done is still called so that the run ends.
    std::weak_ptr<ZQRViewModel> weak = weak_from_this();
    m_popSelfCommand = ZQRCommand::initWithConsumeHandler([weak](const QVariant&, ZQRCommand::Completion done) {
      if (const auto self = weak.lock())
        if (self->services()) self->services()->popViewModelAnimated(true);
      done({}, QVariant());
    });
  }
  return m_popSelfCommand;
}

const std::shared_ptr<ZQRCommand>& ZQRSearchViewModel::searchCommand() {
  if (!m_searchCommand) {
    std::weak_ptr<ZQRViewModel> weak = weak_from_this();
    m_searchCommand = ZQRCommand::initWithConsumeHandler([weak](const QVariant& input, ZQRCommand::Completion done) {
      if (const auto self = std::static_pointer_cast<ZQRSearchViewModel>(weak.lock()))
        self->search(input, std::move(done));
      else
        done({}, QVariant());
    });
  }
  return m_searchCommand;
}

void ZQRSearchViewModel::search(const QVariant& input, ZQRCommand::Completion completion) {
  // The input's type decides, not its content: an empty QString still counts as a keyword, while
  // an invalid QVariant asks for the next page.
  const bool withKeyword = input.metaType().id() == QMetaType::QString;
  if (m_request) {
    // The command is still executing for the request in flight, whose completion ends this
    // run too: a next page asked meanwhile is dropped; a new keyword stops that request,
    // drops its answer and takes its place.
    if (!withKeyword) return;
    m_request->stop();
    m_request.reset();
    m_pending = nullptr;
  }
  // A keyword resets the page but not the rows, so new books are appended to whatever
  // m_searchItemVMs still holds; a caller that wants a fresh list clears it first.
  if (withKeyword) {
    m_keyWords = input.toString();
    m_latestPage = 1;
  }
  auto request = std::make_shared<ZQRReaderSearchApi>();
  request->keyWords = m_keyWords;
  request->page = m_latestPage;
  m_request = request;
  m_pending = std::move(completion);
  auto parser = std::make_shared<ZQRReaderSearchParser>();
  std::weak_ptr<ZQRViewModel> weak = weak_from_this();
  const auto finish = [weak, request, parser](bool succeeded) {
    const auto self = std::static_pointer_cast<ZQRSearchViewModel>(weak.lock());
    // Comparing the request by identity rejects an answer from one that a newer search has
    // replaced.
    if (!self || self->m_request != request) return;
    // Both members are emptied before done is called, so a search started from inside it finds no
    // request in flight.
    self->m_request.reset();
    ZQRCommand::Completion done = std::exchange(self->m_pending, nullptr);
    if (succeeded && parser->searchStatus() == 0) {
      const qint64 count = parser->books() ? parser->books()->size() : 0;
      // The page advances only on success: if page 2 fails, m_latestPage stays 2 and the next run
      // asks for it again.
      self->m_latestPage += 1;
      self->addSearchItemVMsWithBooks(parser->books());
      if (done) done({}, self->rowCount());
      // No book list counts as 0. With 20 a page, 20 books give false and 13 give true.
      self->m_isLoadAll.set(count < kZQRReaderSearchPageSize);
      return;
    }
    if (done) done(ZQRCommandError(parser->error()), QVariant());
  };
  request->startWithParse(
      parser, [finish](ZQRRequest&) { finish(true); }, [finish](ZQRRequest&) { finish(false); });
}

const std::shared_ptr<ZQRCommand>& ZQRSearchViewModel::pushIntoBookDetailCommand() {
  if (!m_pushIntoBookDetailCommand) {
    std::weak_ptr<ZQRViewModel> weak = weak_from_this();
    m_pushIntoBookDetailCommand =
        ZQRCommand::initWithConsumeHandler([weak](const QVariant& input, ZQRCommand::Completion done) {
          const auto self = std::static_pointer_cast<ZQRSearchViewModel>(weak.lock());
          bool isRow = false;
          const int row = input.toInt(&isRow);
          if (self && isRow && row >= 0 && row < self->rowCount()) {
            const auto& item = self->m_searchItemVMs->at(row);
            // An item without a book opens the detail with id 0.
            const qint64 bookId = item->searchBook ? item->searchBook->bookId : 0;
            auto detail = ZQRViewModel::create<ZQRBookDetailVM>(self->services(), QVariantMap{{kZQRDataIdKey, bookId}});
            if (self->services()) self->services()->pushViewModel(detail, true);
          }
          done({}, QVariant());
        });
  }
  return m_pushIntoBookDetailCommand;
}

void ZQRSearchViewModel::addSearchItemVMsWithBooks(const std::optional<QList<ZQRSearchResultBookPtr>>& books) {
  const bool none = !books || books->isEmpty();
  QList<ZQRSearchResultItemVMPtr> rows;
  if (m_searchItemVMs) {
    rows = *m_searchItemVMs;
    // The old last row keeps its mark only if the new page is empty. With 20 rows and 5 new books,
    // row 19 loses the mark and row 24 gets it.
    if (!rows.isEmpty()) rows.last()->setIsLastOne(none);
  }
  if (!none) {
    const ZQRWithCoverCellReformer reformer;
    for (qsizetype i = 0; i < books->size(); ++i) {
      const ZQRSearchResultBookPtr& book = books->at(i);
      const std::shared_ptr<const ZQRModel> record = book;
      // A book the reformer gives nothing for still gets a row, with empty data.
      auto item = ZQRSearchResultItemVM::initWithDict(reformer.reformerDataWithModle(record).value_or(QVariantMap()));
      item->searchBook = book;
      item->setIsLastOne(i == books->size() - 1);
      rows.append(item);
    }
  }
  if (rows.isEmpty())
    m_searchItemVMs.reset();
  else
    m_searchItemVMs = rows;
}

}  // namespace zq
