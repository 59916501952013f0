/*
 * Loads the column's lists page by page and turns them into table rows. The first page comes from
 * the cache or the network and replaces the data source, while a pull-up asks for the next page
 * and appends its rows. Both paths share one row builder, which hands the two click commands to
 * the grids and rows, so initialize() must have made those commands before rows are built. Request
 * callbacks hold the object through a QPointer and leave it alone once it is gone, yet still
 * complete the command.
 */
#include "reader/store/ui/ZQRHomeBookFolderVM.h"

#include <QJsonDocument>
#include <QPointer>

#include "data/ZQSimpleDBCache.h"
#include "reader/book/ZQRBookFolderListApi.h"
#include "reader/book/ui/ZQRBookCollectionItemVM.h"
#include "reader/book/ui/ZQRBookCollectionVM.h"
#include "reader/book/ui/ZQRBookFolderBooksVM.h"
#include "reader/framework/ui/navigation/ZQRNavigationProtocol.h"
#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/store/ui/ZQRHomeBookFolderVC.h"
#include "reader/store/ui/ZQRHomeBookRecommandItemVM.h"
#include "reader/book/ui/ZQRBookDetailVM.h"

namespace zq {

namespace {
constexpr qint64 kHomeBookFolderListType = 1;

// A variant holding some other type gives a null pointer, and so does an item of another class, so
// one null check in the caller covers both.
template <class Item>
std::shared_ptr<Item> homeBookFolderItemOf(const QVariant& input) {
  return std::dynamic_pointer_cast<Item>(input.value<std::shared_ptr<ZQRItemViewModel>>());
}
}  // namespace

void ZQRHomeBookFolderVM::initialize() {
  setSize(kPageSize);
  setPage(1);
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRHomeBookFolderVC, ZQRHomeBookFolderVM>(className());
  ZQRTableViewModel::initialize();
  setShouldRequestRemoteDataOnFirstViewWillAppear(true);
  setShouldRequestRemoteDataOnViewDidLoad(false);
  setShouldPullToRefresh(true);
  setShouldInfiniteScrolling(true);

  QPointer<ZQRHomeBookFolderVM> self(this);
  setTableViewPullUpCommand(ZQRCommand::initWithConsumeHandler([self](const QVariant&, ZQRCommand::Completion done) {
    if (self) self->loadNextPage(std::move(done));
  }));
  m_didClickBookCommand = ZQRCommand::initWithConsumeHandler([self](const QVariant& input, auto) {
    const auto book = homeBookFolderItemOf<ZQRBookCollectionItemVM>(input);
    if (!self || !book || !self->services()) return;
    // A missing or non-numeric entityId reads as 0 and is dropped by the check below, so no detail
    // page opens for it.
    const qint64 bookId = book->data().value(QStringLiteral("entityId")).toLongLong();
    if (bookId <= 0) return;
    self->services()->pushViewModel(
        ZQRViewModel::create<ZQRBookDetailVM>(self->services(), QVariantMap{{kZQRDataIdKey, bookId}}), true);
  });
  m_didClickBookHeadCommand = ZQRCommand::initWithConsumeHandler([self](const QVariant& input, auto) {
    const auto row = homeBookFolderItemOf<ZQRHomeFolderGridItemVM>(input);
    if (!self || !row || !self->services() || row->bookId <= 0) return;
    const QVariantMap params{{kZQRDataIdKey, row->bookId}, {kZQRViewModelTitleKey, row->bookName}};
    self->services()->pushViewModel(ZQRViewModel::create<ZQRBookFolderBooksVM>(self->services(), params), true);
  });
}

ZQRTableDataSource ZQRHomeBookFolderVM::dataSourceWithBooks(const QList<ZQRBookFolderPtr>& folders) {
  if (folders.isEmpty()) {
    setDataEmpty(true);
    return {};
  }
  ZQRTableDataSource rows;
  for (const auto& folder : folders) {
    // A null entry gives no row, so there can be fewer rows than folders. The end-of-list test in
    // loadNextPage counts folders for that reason, not rows.
    if (!folder) continue;
    auto grid = ZQRViewModel::create<ZQRBookCollectionVM>(services());
    ZQRStoreBooks books;
    for (const auto& book : folder->bookList.value_or(QList<ZQRBookFolderItemPtr>()))
      if (book) books << std::shared_ptr<const ZQRModel>(book);
    // The books go in before the row is made: initWithSubViewModel reads the grid's height once
    // and stores it as the cell height, so books set later would leave that height stale.
    grid->setBooks(books);
    grid->setDidClickCommand(m_didClickBookCommand);
    auto row = ZQRHomeFolderGridItemVM::initWithSubViewModel(grid);
    row->bookName = folder->name;
    row->bookDesc = folder->desc;
    // The count comes from the reply's own total and not from the books put in the grid, so the
    // two may differ.
    row->bookNum = QString::number(folder->bookCounts);
    row->bookId = folder->bookFolderId;
    row->didHeadViewCommand = m_didClickBookHeadCommand;
    rows.append(ZQRTableSection{row});
  }
  return rows;
}

void ZQRHomeBookFolderVM::fetchLocalData(const QVariant& input, ZQRCommand::Completion completion) {
  ZQRTableViewModel::fetchLocalData(input, completion);
  const QString cached = ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey(cacheKey());
  // A null string leaves the rows as they are. Text that is not JSON becomes an empty object, and
  // then the parser's answer decides whether the rows are replaced.
  if (cached.isNull()) return;
  ZQRBookFolderParser parser;
  if (parser.parseWithJSONObject(QJsonDocument::fromJson(cached.toUtf8()).object()))
    setDataSource(dataSourceWithBooks(parser.folders()));
}

void ZQRHomeBookFolderVM::fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) {
  ZQRTableViewModel::fetchRemoteData(input, completion);
  if (!forceGetRemoteData() && checkCacheValid()) {
    completion({}, {});
    return;
  }
  // Earlier pull-ups may have moved the page on. A refresh replaces all rows, so counting starts
  // again and the next pull-up asks for page 2.
  setPage(1);
  auto api = ZQRBookFolderListApi::initWithType(kHomeBookFolderListType, qint64(page()), qint64(size()));
  auto parser = std::make_shared<ZQRBookFolderParser>();
  QPointer<ZQRHomeBookFolderVM> self(this);
  // The key is taken now and captured by value, so the reply can still be cached after the view
  // model is gone.
  const QString key = cacheKey();
  api->startWithParse(
      parser,
      [self, parser, completion, key](ZQRRequest& request) {
        if (self) {
          self->setDataSource(self->dataSourceWithBooks(parser->folders()));
          self->m_isLoadAll.set(false);
        }
        // The reply itself is stored rather than the rows, so that fetchLocalData can put it
        // through the same parser.
        const QJsonValue reply = request.responseJSONObject().value_or(QJsonValue());
        ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey(
            key, QString::fromUtf8(QJsonDocument(reply.toObject()).toJson(QJsonDocument::Compact)));
        if (self) self->fetchDataSuccess();
        completion({}, {});
      },
      [self, completion](ZQRRequest& request) {
        if (self) self->fetchDataFailure();
        completion(ZQRCommandError::status(request.responseStatusCode()), {});
      });
}

void ZQRHomeBookFolderVM::loadNextPage(ZQRCommand::Completion completion) {
  // The page is raised before the request because the request reads it; the failure handler lowers
  // it again.
  setPage(page() + 1);
  auto api = ZQRBookFolderListApi::initWithType(kHomeBookFolderListType, qint64(page()), qint64(size()));
  auto parser = std::make_shared<ZQRBookFolderParser>();
  QPointer<ZQRHomeBookFolderVM> self(this);
  api->startWithParse(
      parser,
      [self, parser, completion](ZQRRequest&) {
        if (self) {
          const QList<ZQRBookFolderPtr> folders = parser->folders();
          self->setDataSource(self->dataSourceValue() + self->dataSourceWithBooks(folders));
          // With 20 lists a page, a reply of 7 ends the list. A full reply of 20 does not, so a
          // total of exactly 40 takes one more request, whose 0 lists then set the flag.
          if (quint64(folders.size()) < self->size()) self->m_isLoadAll.set(true);
        }
        completion({}, {});
      },
      [self, completion](ZQRRequest& request) {
        // The same page is asked for again by the next pull-up.
        if (self) self->setPage(self->page() - 1);
        completion(ZQRCommandError::status(request.responseStatusCode()), {});
      });
}

}  // namespace zq
