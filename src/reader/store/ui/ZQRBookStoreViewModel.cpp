/*
 * Loads the store home as one batch of four requests, turns the results into table sections and
 * banner books, and holds the commands that open further pages. A cached reply and a network reply
 * take the same path: the batch parser fills the parsers of the four shared requests,
 * parsedResults reads them back by position, and refreshDataSource publishes the outcome.
 * initialize makes the commands that sectionItem later copies into the sections, so it has to run
 * before any data is built. The commands take their input as a variant and ignore input of the
 * wrong type or with an unusable id.
 */
#include "reader/store/ui/ZQRBookStoreViewModel.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include "data/ZQSimpleDBCache.h"
#include "reader/book/ZQRAuthorListApi.h"
#include "reader/book/ZQRBookFolderListApi.h"
#include "reader/book/ui/ZQRBookCollectionItemVM.h"
#include "reader/book/ui/ZQRBookCollectionVM.h"
#include "reader/framework/network/ZQRBatchOperationParser.h"
#include "reader/framework/network/ZQRGatewayParallelApi.h"
#include "reader/store/ZQRRankListApi.h"
#include "reader/store/ZQRRecommendBookListApi.h"
#include "reader/store/ui/ZQRFirstBookWithCoverListVM.h"

#include "reader/framework/ui/navigation/ZQRNavigationProtocol.h"
#include "reader/store/ui/ZQRBookStoreCategoryVM.h"
#include "reader/store/ui/ZQRBookStoreDiscountVM.h"
#include "reader/store/ui/ZQRBookStoreRankBooksVM.h"
#include "reader/store/ui/ZQRBookStoreRankVM.h"
#include "reader/store/ui/ZQRBookStoreRecommendBookVM.h"
#include "reader/store/ui/ZQRBookStoreRecommendItemVM.h"
#include "reader/store/ui/ZQRHomeBookRecommandItemVM.h"
#include "reader/store/ui/ZQRRecommendMoreListVM.h"
#include "reader/book/ui/ZQRAuthorBooksVM.h"
#include "reader/book/ui/ZQRBookDetailVM.h"
#include "reader/book/ui/ZQRBookFolderBooksVM.h"
#include "reader/store/ui/ZQRHomeBookFolderVM.h"
#include "reader/store/ui/ZQRSubCategoryVM.h"

// The store's entry taps, for the debug console (off unless QT_LOGGING_RULES asks for
// "zq.reader.store.debug=true").
Q_LOGGING_CATEGORY(lcReaderStoreNav, "zq.reader.store", QtInfoMsg)

namespace zq {

namespace {
// The same value as case 18 in the three name lookups at the end, so the section titled 限时免费 leads
// to the discount page.
constexpr qint64 kZQRBookStoreFreeType = 18;

// The item view model a command was run with (rows and sections travel as item view models).
std::shared_ptr<ZQRItemViewModel> zqrBookStoreItemOf(const QVariant& input) {
  return input.value<std::shared_ptr<ZQRItemViewModel>>();
}

// A number input as an integer; none for anything else.
std::optional<qint64> zqrBookStoreNumberOf(const QVariant& input) {
  bool ok = false;
  const qint64 value = input.toLongLong(&ok);
  // Text is turned away explicitly because a variant holding "101" would convert to 101 without
  // complaint.
  if (!ok || !input.isValid() || input.typeId() == QMetaType::QString) return std::nullopt;
  return value;
}

QVariantMap zqrBookStoreTitled(const QString& title) { return {{kZQRViewModelTitleKey, title}}; }

// Grid books come in two model families, and the compile-time test picks the base pointer each
// record is wrapped as. Null records are dropped, so the result can be shorter than the input.
template <class T>
ZQRStoreBooks zqrBookStoreGridBooks(const QList<std::shared_ptr<T>>& records) {
  ZQRStoreBooks books;
  for (const auto& record : records) {
    if (!record) continue;
    if constexpr (std::is_base_of_v<ZQRModel, T>)
      books.append(ZQRStoreBook(std::static_pointer_cast<const ZQRModel>(record)));
    else
      books.append(ZQRStoreBook(std::static_pointer_cast<const ZQBaseModel>(record)));
  }
  return books;
}

// The batch's parser, clearing the four calls' results before it reads a reply, so that a
// call that fails this time never yields what an earlier reply gave it.
class ZQRBookStoreBatchParser : public ZQRBatchOperationParser {
 public:
  using ZQRBatchOperationParser::ZQRBatchOperationParser;
  bool parseWithJSONObject(const QJsonValue& reply) override {
    // The results sit in the parsers of the shared requests and outlive this object, which is why
    // they have to be emptied by hand. A request without a parser has nothing to clear.
    for (const auto& request : requests()) {
      if (!request || !request->parser()) continue;
      request->parser()->setDatas({});
      request->parser()->setError(std::nullopt);
    }
    return ZQRBatchOperationParser::parseWithJSONObject(reply);
  }
};
}  // namespace

void ZQRBookStoreViewModel::initialize() {
  ZQRTableViewModel::initialize();
  setShouldPullToRefresh(false);
  // The view model owns these commands, so a strong pointer in them would keep it alive for good.
  // The weak pointer is valid only once a shared pointer owns the object; taken in a constructor
  // it would be empty and no command would do anything.
  std::weak_ptr<ZQRViewModel> weak = weak_from_this();
  auto self = [weak] { return std::static_pointer_cast<ZQRBookStoreViewModel>(weak.lock()); };

  m_didClickBannerCommand = ZQRCommand::initWithConsumeHandler([self](const QVariant& input, auto) {
    const auto vm = self();
    const auto index = zqrBookStoreNumberOf(input);
    if (!vm || !index) return;
    const auto& books = vm->bannerBooksValue();
    // The list is read at the time of the tap and may be shorter than the one the pager showed:
    // with five books, index 5 is ignored.
    if (!books || *index < 0 || *index >= books->size()) return;
    const auto& book = books->at(*index);
    if (!book || book->bookId <= 0) return;
    vm->push(ZQRViewModel::create<ZQRBookDetailVM>(vm->services(), QVariantMap{{kZQRDataIdKey, book->bookId}}));
  });

  m_didClickNavBtnCommand = ZQRCommand::initWithConsumeHandler([self](const QVariant& input, auto) {
    const auto vm = self();
    const auto tag = zqrBookStoreNumberOf(input);
    if (!vm || !tag) return;
    qCDebug(lcReaderStoreNav).noquote() << QStringLiteral("type= %1").arg(*tag);
    auto* services = vm->services();
    switch (*tag) {
      case 101:
        vm->push(ZQRViewModel::create<ZQRBookStoreCategoryVM>(services, zqrBookStoreTitled(QStringLiteral("分类"))));
        break;
      case 102:
        vm->push(ZQRViewModel::create<ZQRBookStoreRankVM>(services, zqrBookStoreTitled(QStringLiteral("排行榜"))));
        break;
      // Both tags open the same page and differ in two values: 103 passes type 29 with the title
      // 男生, 104 passes type 30 with 女生.
      case 103:
      case 104:
        vm->push(ZQRViewModel::create<ZQRSubCategoryVM>(
            services, QVariantMap{{kZQRDataIdKey, qint64(-1)},
                                  {kZQRViewModelTypeKey, qint64(*tag == 103 ? 29 : 30)},
                                  {kZQRViewModelTitleKey, *tag == 103 ? QStringLiteral("男生") : QStringLiteral("女生")}}));
        break;
      case 105:
        vm->push(ZQRViewModel::create<ZQRBookStoreDiscountVM>(services, zqrBookStoreTitled(QStringLiteral("限时免费"))));
        break;
      default:
        break;
    }
  });

  m_didClickBookCommand = ZQRCommand::initWithConsumeHandler([self](const QVariant& input, auto) {
    const auto vm = self();
    const auto item = zqrBookStoreItemOf(input);
    // Cover-list rows and grid items both end up here, and both are read through the "entityId"
    // key. A null item fails both casts, so the data is not touched.
    const bool bookItem = std::dynamic_pointer_cast<ZQRBookStoreRecommendBookVM>(item) ||
                          std::dynamic_pointer_cast<ZQRBookCollectionItemVM>(item);
    if (!vm || !bookItem) return;
    // A missing or non-numeric value converts to 0 and is dropped by the check below.
    const qint64 bookId = item->data().value(QStringLiteral("entityId")).toLongLong();
    if (bookId <= 0) return;
    vm->push(ZQRViewModel::create<ZQRBookDetailVM>(vm->services(), QVariantMap{{kZQRDataIdKey, bookId}}));
  });

  m_didClickMoreCommand = ZQRCommand::initWithConsumeHandler([self](const QVariant& input, auto) {
    const auto vm = self();
    if (!vm) return;
    const auto item = zqrBookStoreItemOf(input);
    if (const auto recommend = std::dynamic_pointer_cast<ZQRBookStoreRecommendItemVM>(item)) {
      // The free section has a page of its own; the other types share one list page that is told
      // which type to load and what to call it.
      if (recommend->type == kZQRBookStoreFreeType) {
        vm->push(ZQRViewModel::create<ZQRBookStoreDiscountVM>(vm->services(), zqrBookStoreTitled(QStringLiteral("限时免费"))));
      } else {
        vm->push(ZQRViewModel::create<ZQRRecommendMoreListVM>(
            vm->services(), QVariantMap{{QStringLiteral("listTypeValue"), recommend->type},
                                        {QStringLiteral("listTypeName"), recommend->itemName},
                                        {kZQRViewModelTitleKey, recommend->itemName}}));
      }
    } else if (const auto section = std::dynamic_pointer_cast<ZQRHomeBookRecommandItemVM>(item)) {
      // sectionItem sets 0 for a book list and 1 for a ranking, and that alone picks the page
      // here.
      if (section->itemVMType == 0)
        vm->push(ZQRViewModel::create<ZQRHomeBookFolderVM>(vm->services(), zqrBookStoreTitled(QStringLiteral("书单"))));
      else
        vm->push(ZQRViewModel::create<ZQRBookStoreRankVM>(vm->services(), zqrBookStoreTitled(QStringLiteral("排行榜"))));
    }
  });

  m_didClickAuthorItemCommand = ZQRCommand::initWithConsumeHandler([self](const QVariant& input, auto) {
    const auto vm = self();
    // Only author items pass. Author and book items both keep their id under "entityId", so
    // without the type check a book's id could be taken for an author's.
    const auto author = std::dynamic_pointer_cast<ZQRAuthorCollectionItemVM>(zqrBookStoreItemOf(input));
    if (!vm || !author) return;
    const qint64 authorId = author->data().value(QStringLiteral("entityId")).toLongLong();
    if (authorId <= 0) return;
    const QString name = author->data().value(QStringLiteral("title")).toString();
    // The page title is the name followed by 作品, so an author called A gives "A作品".
    vm->push(ZQRViewModel::create<ZQRAuthorBooksVM>(
        vm->services(), QVariantMap{{kZQRViewModelTitleKey, QStringLiteral("%1作品").arg(name)}, {kZQRDataIdKey, authorId}}));
  });

  m_didClickHeadViewCommand = ZQRCommand::initWithConsumeHandler([self](const QVariant& input, auto) {
    const auto vm = self();
    const auto section = std::dynamic_pointer_cast<ZQRHomeBookRecommandItemVM>(zqrBookStoreItemOf(input));
    if (!vm || !section) return;
    // bookId carries the ranking's id or the book list's id, depending on the kind of section;
    // sectionItem fills it in.
    const QVariantMap params{{kZQRDataIdKey, section->bookId}, {kZQRViewModelTitleKey, section->bookName}};
    // A ranking opens whatever its id is, while a book list needs an id above 0.
    if (section->itemVMType != 0)
      vm->push(ZQRViewModel::create<ZQRBookStoreRankBooksVM>(vm->services(), params));
    else if (section->bookId > 0)
      vm->push(ZQRViewModel::create<ZQRBookFolderBooksVM>(vm->services(), params));
  });
}

const QList<std::shared_ptr<ZQRRequest>>& ZQRBookStoreViewModel::roughtApi() {
  // The requests are made once and then reused, because their parsers are where the results live.
  // Fresh requests on each call would leave parsedResults reading empty parsers.
  if (!m_roughtApi.isEmpty()) return m_roughtApi;
  auto recommend = ZQRRecommendBookListApi::initWithTypes(QStringLiteral("[15,16,17,18,19]"), QStringLiteral(""), 20);
  recommend->setParser(std::make_shared<ZQRRecommendBookListParser>());
  auto ranks = ZQRRankListApi::initWithRankType(QStringLiteral("-1"), 3);
  ranks->setParser(std::make_shared<ZQRRankListParser>());
  auto folders = ZQRBookFolderListApi::initWithType(-1, 1, 3);
  folders->setParser(std::make_shared<ZQRBookFolderParser>());
  auto authors = std::make_shared<ZQRAuthorListApi>();
  authors->type = -1;
  authors->pageSize = 20;
  authors->setParser(std::make_shared<ZQRAuthorParser>());
  // The order is a contract with parsedResults, which reads recommendations, rankings, book lists
  // and authors at positions 0 to 3. Moving one means changing both places.
  m_roughtApi = {recommend, ranks, folders, authors};
  return m_roughtApi;
}

ZQRBookStoreHomeResults ZQRBookStoreViewModel::parsedResults() {
  const auto& api = roughtApi();
  const auto datas = [&api](int i) {
    const auto& parser = api.at(i)->parser();
    // A request without a parser counts as an empty result, so the other three still reach the
    // screen.
    return parser ? parser->datas() : QVariantList();
  };
  return ZQRBookStoreHomeResults::fromDatas(datas(0), datas(1), datas(2), datas(3));
}

bool ZQRBookStoreViewModel::parseReply(const QJsonValue& reply) {
  // This parser can be temporary: what it reads stays in the parsers of the shared requests.
  ZQRBookStoreBatchParser parser(roughtApi());
  return parser.parseWithJSONObject(reply);
}

void ZQRBookStoreViewModel::fetchLocalData(const QVariant& input, ZQRCommand::Completion completion) {
  // The completion is moved into the base call and must not be used after this line. The cached
  // reply is shown afterwards, and a missing or unreadable one leaves the current data alone.
  ZQRTableViewModel::fetchLocalData(input, std::move(completion));
  const QString cached = ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey(cacheKey());
  if (cached.isEmpty()) return;
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(cached.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return;
  if (parseReply(document.object())) refreshDataSource(parsedResults());
}

void ZQRBookStoreViewModel::fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) {
  ZQRTableViewModel::fetchRemoteData(input, completion);
  // The network is skipped only when both hold: the fetch is not forced and the cache is valid.
  if (!forceGetRemoteData() && checkCacheValid()) {
    // Nothing is asked: the command ends here, and the screen shows what it has.
    if (completion) completion({}, QVariant());
    return;
  }
  // The parser is shared and not local as in parseReply, because the reply arrives after this
  // method has returned.
  auto parser = std::make_shared<ZQRBookStoreBatchParser>(roughtApi());
  auto gateway = ZQRGatewayParallelApi::initWithRequests(roughtApi());
  // The view model may be gone by the time the reply comes. The reply is cached and the completion
  // run all the same, which is why the key is copied out beforehand.
  QPointer<ZQRBookStoreViewModel> self(this);
  const QString key = cacheKey();
  gateway->startWithParse(
      parser,
      [self, completion, key, gateway](ZQRRequest& request) {
        // The parsers have been filled by now, so the results can be read back before the raw
        // reply is stored for the next fetchLocalData.
        if (self) self->refreshDataSource(self->parsedResults());
        const QJsonValue reply = request.responseJSONObject().value_or(QJsonValue());
        // The whole reply is stored as text, not the parsed records, so that fetchLocalData can
        // send it through the same parser. A missing reply becomes an empty object.
        ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey(
            key, QString::fromUtf8(QJsonDocument(reply.toObject()).toJson(QJsonDocument::Compact)));
        if (self) self->fetchDataSuccess();
        if (completion) completion({}, QVariant());
      },
      [self, completion, gateway](ZQRRequest& request) {
        // The sections and banner on show are left untouched, so a failed refresh does not blank
        // the home.
        if (self) self->fetchDataFailure();
        if (completion) completion(ZQRCommandError::status(request.responseStatusCode()), QVariant());
      });
}

void ZQRBookStoreViewModel::refreshDataSource(const ZQRBookStoreHomeResults& results) {
  setDataSource(dataSourceWithBooks(results));
  if (dataSourceValue().isEmpty()) setDataEmpty(true);
  // The banner comes from the recommendation groups alone and is set even when there are no
  // sections.
  setBannerBooks(bannerWithBook(results.groups));
}

ZQRTableDataSource ZQRBookStoreViewModel::dataSourceWithBooks(const ZQRBookStoreHomeResults& results) {
  ZQRTableDataSource sections;
  for (const auto& section : ZQRBookStoreHomeSections::sectionsWithResults(results))
    if (auto item = sectionItem(section)) sections.append(ZQRTableSection{item});
  if (sections.isEmpty()) setDataEmpty(true);
  return sections;
}

// Each kind is built in the same way: make the content, give it its tap command, fill it, wrap it,
// then set the texts and the section's commands.
std::shared_ptr<ZQRItemViewModel> ZQRBookStoreViewModel::sectionItem(const ZQRBookStoreHomeSection& section) {
  using Kind = ZQRBookStoreHomeSection::Kind;
  switch (section.kind) {
    case Kind::CoverList: {
      auto books = ZQRViewModel::create<ZQRFirstBookWithCoverListVM>(services());
      books->setDidSelectCommand(m_didClickBookCommand);
      // The books go in before the wrapping, because initWithSubViewModel takes the cell height
      // from the content at that moment.
      books->setBooks(section.books);
      auto item = ZQRBookStoreRecommendItemVM::initWithSubViewModel(books);
      item->itemName = setTypeNameWithResType(section.resType);
      item->moreName = setMoreButtonNameWithResType(section.resType);
      item->itemIcon = setSectionIconNameWithResType(section.resType);
      item->type = section.resType;
      item->didClickMoreButtonCommand = m_didClickMoreCommand;
      return item;
    }
    case Kind::Grid:
    case Kind::AuthorColumn: {
      // Authors use the same grid as books. They differ in grid type, tap command and fixed texts,
      // and have type 0 because no recommendation type belongs to them.
      const bool authors = section.kind == Kind::AuthorColumn;
      auto grid = ZQRViewModel::create<ZQRBookCollectionVM>(services());
      grid->setDidClickCommand(authors ? m_didClickAuthorItemCommand : m_didClickBookCommand);
      if (authors) grid->setType(1);
      grid->setBooks(authors ? zqrBookStoreGridBooks(section.authors) : zqrBookStoreGridBooks(section.books));
      auto item = ZQRBookStoreRecommendItemVM::initWithSubViewModel(grid);
      item->itemName = authors ? QStringLiteral("作者专栏") : setTypeNameWithResType(section.resType);
      item->moreName = authors ? QStringLiteral("进入作者专栏") : setMoreButtonNameWithResType(section.resType);
      item->itemIcon = authors ? QStringLiteral("icon_hot_author_list_bookstore") : setSectionIconNameWithResType(section.resType);
      item->type = authors ? 0 : section.resType;
      // The author command is copied as it stands now, and the screen sets it in viewDidLoad.
      // Setting it later does not reach sections already built.
      item->didClickMoreButtonCommand = authors ? m_didMoreAuthorCommand : m_didClickMoreCommand;
      return item;
    }
    case Kind::Ranking:
    case Kind::BookList: {
      const bool ranking = section.kind == Kind::Ranking;
      auto grid = ZQRViewModel::create<ZQRBookCollectionVM>(services());
      grid->setDidClickCommand(m_didClickBookCommand);
      // The rank or folder is dereferenced without a test, so a section of either kind has to
      // carry its record. Only the book list inside may be absent, and then the grid is empty.
      if (ranking)
        grid->setBooks(zqrBookStoreGridBooks(section.rank->bookList.value_or(QList<ZQRRankItemPtr>())));
      else
        grid->setBooks(zqrBookStoreGridBooks(section.folder->bookList.value_or(QList<ZQRBookFolderItemPtr>())));
      auto item = ZQRHomeBookRecommandItemVM::initWithSubViewModel(grid);
      item->bookName = ranking ? section.rank->name : section.folder->name;
      item->bookDesc = ranking ? section.rank->desc : section.folder->desc;
      item->bookNum = QString::number(ranking ? section.rank->bookCounts : section.folder->bookCounts);
      // One set of fields serves both kinds, so itemVMType has to be set to match: the commands
      // use it to tell whether this id means a ranking or a book list.
      item->bookId = ranking ? section.rank->rankId : section.folder->bookFolderId;
      item->moreName = ranking ? QStringLiteral("更多排行") : QStringLiteral("更多书单");
      item->rankType = ranking ? section.rank->type : 0;
      item->itemVMType = ranking ? 1 : 0;
      item->didClickMoreButtonCommand = m_didClickMoreCommand;
      item->didHeadViewCommand = m_didClickHeadViewCommand;
      return item;
    }
  }
  // Reached only for a kind outside the cases above; dataSourceWithBooks leaves such a section
  // out.
  return nullptr;
}

void ZQRBookStoreViewModel::push(const std::shared_ptr<ZQRViewModel>& viewModel) {
  // Without services the tap is dropped and the new view model is simply released.
  if (services()) services()->pushViewModel(viewModel, true);
}

// The result may be no list or an empty one; the screen hides the banner for both.
ZQOptionalList<ZQRRecommendBook> ZQRBookStoreViewModel::bannerWithBook(const QList<ZQList<ZQRRecommendBook>>& groups) {
  return ZQRBookStoreHomeSections::bannerBooks(groups);
}

// The batch also asks for type 15, which has no text here, so it would give an empty title, an
// empty "more" text and an empty icon name. A new type needs a case in all three lookups.
QString ZQRBookStoreViewModel::setTypeNameWithResType(qint64 resType) {
  switch (resType) {
    case 16: return QStringLiteral("新书抢鲜");
    case 17: return QStringLiteral("热书推荐");
    case 18: return QStringLiteral("限时免费");
    case 19: return QStringLiteral("听友推荐");
    default: return QStringLiteral("");
  }
}

QString ZQRBookStoreViewModel::setMoreButtonNameWithResType(qint64 resType) {
  switch (resType) {
    case 16: return QStringLiteral("进入新书频道");
    case 17: return QStringLiteral("进入热书频道");
    case 18: return QStringLiteral("进入限免频道");
    case 19: return QStringLiteral("进入听友推荐频道");
    default: return QStringLiteral("");
  }
}

// These are image names, which the section's header row looks up in the image store.
QString ZQRBookStoreViewModel::setSectionIconNameWithResType(qint64 resType) {
  switch (resType) {
    case 16: return QStringLiteral("newbook");
    case 17: return QStringLiteral("hotbook");
    case 18: return QStringLiteral("timelimit");
    case 19: return QStringLiteral("friend");
    default: return QStringLiteral("");
  }
}

}  // namespace zq
