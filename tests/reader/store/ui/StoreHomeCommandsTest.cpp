// The store home's commands: which page each tap opens and with what, and the inputs that
// open nothing; the slot names and the banner's slot.
#include <gtest/gtest.h>

#include "data/ZQSimpleDBCache.h"
#include "reader/book/ui/ZQRBookCollectionItemVM.h"
#include "reader/book/ui/ZQRBookFolderBooksVM.h"
#include "reader/framework/ui/navigation/ZQRNavigationProtocol.h"
#include "reader/store/ui/ZQRBookStoreRecommendBookVM.h"
#include "reader/store/ui/ZQRBookStoreRecommendItemVM.h"
#include "reader/store/ui/ZQRBookStoreViewModel.h"
#include "reader/store/ui/ZQRHomeBookRecommandItemVM.h"
#include "support/RecordingReaderServices.h"

namespace zq::test::store_home_commands {
namespace {

using RecordingServices = RecordingReaderServices;

// QVariant keeps the exact type it is given, so each kind of item is converted to the base pointer
// here; a command has to find out by itself whether it got a book, an author or a section.
QVariant item(std::shared_ptr<ZQRItemViewModel> vm) { return QVariant::fromValue(std::move(vm)); }

// The id and the type are set after initialize(), so nothing it does to the fields can overwrite
// them.
std::shared_ptr<ZQRRecommendBook> book(qint64 id, qint64 type) {
  auto b = std::make_shared<ZQRRecommendBook>();
  b->initialize();
  b->bookId = id;
  b->resType = type;
  return b;
}

class StoreHomeCommands : public ::testing::Test {
 protected:
  // Declared before vm on purpose: members are built in order and destroyed in reverse, so the
  // pointer vm is created with is valid from its creation to its end.
  RecordingServices services;
  std::shared_ptr<ZQRBookStoreViewModel> vm = ZQRViewModel::create<ZQRBookStoreViewModel>(&services);

  // The one page the run opened as (class, params); none when it opened nothing.
  std::optional<std::pair<QString, QVariantMap>> run(const std::shared_ptr<ZQRCommand>& command, const QVariant& input) {
    // A test calls run() many times on one fixture, so a page left from the call before would be
    // taken for this command's answer.
    services.pushed.clear();
    command->execute(input);
    // A non-fatal check, because the ASSERT_ macros return without a value and cannot stand in a
    // function that returns one.
    EXPECT_LE(services.pushed.size(), 1u);
    if (services.pushed.empty()) return std::nullopt;
    // The whole parameter map is compared later, so a parameter too many fails a case just as a
    // missing one does.
    return std::make_pair(services.pushed[0]->className(), services.pushed[0]->params());
  }
};

using Opened = std::optional<std::pair<QString, QVariantMap>>;
Opened page(const char* cls, QVariantMap params) { return std::make_pair(QString::fromLatin1(cls), std::move(params)); }

TEST_F(StoreHomeCommands, EntriesByTag) {
  EXPECT_FALSE(vm->shouldPullToRefresh());
  // Tags 103 and 104 open the same class and differ in viewModelType (29 or 30) and title. 106,
  // just past the last entry, and 0 must open nothing.
  const std::vector<std::pair<qint64, Opened>> cases = {
      {101, page("ZQRBookStoreCategoryVM", {{"viewModelTitle", "分类"}})},
      {102, page("ZQRBookStoreRankVM", {{"viewModelTitle", "排行榜"}})},
      {103, page("ZQRSubCategoryVM", {{"dataId", -1}, {"viewModelType", 29}, {"viewModelTitle", "男生"}})},
      {104, page("ZQRSubCategoryVM", {{"dataId", -1}, {"viewModelType", 30}, {"viewModelTitle", "女生"}})},
      {105, page("ZQRBookStoreDiscountVM", {{"viewModelTitle", "限时免费"}})},
      {106, std::nullopt},
      {0, std::nullopt},
  };
  for (const auto& [tag, expected] : cases) {
    SCOPED_TRACE(tag);
    EXPECT_EQ(run(vm->didClickNavBtnCommand(), QVariant::fromValue<qint64>(tag)), expected);
  }
  // QVariant would readily convert the text "101" to the number 101, so this case holds the
  // command to the type of its input and not just to a value that converts.
  EXPECT_EQ(run(vm->didClickNavBtnCommand(), QVariant(QStringLiteral("101"))), std::nullopt);
}

TEST_F(StoreHomeCommands, BannerOpensOnlyABookInsideTheList) {
  // Two books, the second with id 0: index 0 is the one tap that can open a page.
  vm->setBannerBooks(ZQList<ZQRRecommendBook>{book(7001, 15), book(0, 15)});
  EXPECT_EQ(run(vm->didClickBannerCommand(), 0), page("ZQRBookDetailVM", {{"dataId", 7001}}));
  // 1 is inside the list but its book has id 0, 2 is one past the end, and -1 lies before the
  // start.
  for (const int index : {1, 2, -1}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(run(vm->didClickBannerCommand(), index), std::nullopt);
  }
  // With no list at all, even index 0 has nothing to point at.
  vm->setBannerBooks(std::nullopt);
  EXPECT_EQ(run(vm->didClickBannerCommand(), 0), std::nullopt);
}

TEST_F(StoreHomeCommands, BookRowsOpenTheirDetail) {
  EXPECT_EQ(run(vm->didClickBookCommand(), item(ZQRBookStoreRecommendBookVM::initWithDict({{"entityId", 501}}))),
            page("ZQRBookDetailVM", {{"dataId", 501}}));
  // An id of 0 counts as no book, so the right kind of item is not enough.
  EXPECT_EQ(run(vm->didClickBookCommand(), item(ZQRBookStoreRecommendBookVM::initWithDict({{"entityId", 0}}))),
            std::nullopt);
  // A book of a grid opens its detail too.
  EXPECT_EQ(run(vm->didClickBookCommand(), item(ZQRBookCollectionItemVM::initWithDict({{"entityId", "7104"}}))),
            page("ZQRBookDetailVM", {{"dataId", 7104}}));
  // Another kind of item (an author included), or no item.
  EXPECT_EQ(run(vm->didClickBookCommand(), item(ZQRItemViewModel::initWithDict({{"entityId", 501}}))), std::nullopt);
  // The author carries a usable id, 401, yet opens nothing here: the kind of the item decides
  // before its id does.
  EXPECT_EQ(run(vm->didClickBookCommand(), item(ZQRAuthorCollectionItemVM::initWithDict({{"entityId", 401}}))),
            std::nullopt);
  EXPECT_EQ(run(vm->didClickBookCommand(), QVariant()), std::nullopt);
}

TEST_F(StoreHomeCommands, AnAuthorOpensTheirBooks) {
  // The page title is the author's name with "作品" added: "林默" gives "林默作品".
  EXPECT_EQ(run(vm->didClickAuthorItemCommand(),
                item(ZQRAuthorCollectionItemVM::initWithDict({{"entityId", 401}, {"title", "林默"}}))),
            page("ZQRAuthorBooksVM", {{"viewModelTitle", "林默作品"}, {"dataId", 401}}));
  EXPECT_EQ(run(vm->didClickAuthorItemCommand(),
                item(ZQRAuthorCollectionItemVM::initWithDict({{"entityId", 0}, {"title", "无号"}}))),
            std::nullopt);
  // The reverse of the author tapped as a book: same id field, wrong kind.
  EXPECT_EQ(run(vm->didClickAuthorItemCommand(), item(ZQRBookCollectionItemVM::initWithDict({{"entityId", 401}}))),
            std::nullopt);
}

TEST_F(StoreHomeCommands, MoreAndHeadBySectionKind) {
  auto slot = [](qint64 type) {
    auto s = ZQRBookStoreRecommendItemVM::initWithSubViewModel(nullptr);
    s->type = type;
    return s;
  };
  auto section = [](qint64 kind, qint64 id, const char* name) {
    auto s = ZQRHomeBookRecommandItemVM::initWithSubViewModel(nullptr);
    s->itemVMType = kind;
    s->bookId = id;
    s->bookName = QString::fromUtf8(name);
    return s;
  };
  // The slot was given no itemName, so this title is the command's own and not the item's.
  EXPECT_EQ(run(vm->didClickMoreCommand(), item(slot(18))), page("ZQRBookStoreDiscountVM", {{"viewModelTitle", "限时免费"}}));
  // Slot 17 goes to the general list instead: its type becomes listTypeValue, and its itemName
  // fills both listTypeName and the title.
  auto hot = slot(17);
  hot->itemName = QStringLiteral("热书推荐");
  EXPECT_EQ(run(vm->didClickMoreCommand(), item(hot)),
            page("ZQRRecommendMoreListVM", {{"listTypeValue", 17}, {"listTypeName", "热书推荐"}, {"viewModelTitle", "热书推荐"}}));
  // "More" leads to the overview of all lists, so the section's id 31 and its name do not reach
  // the page; the head, tested below, passes both on.
  EXPECT_EQ(run(vm->didClickMoreCommand(), item(section(0, 31, "夜读书单"))),
            page("ZQRHomeBookFolderVM", {{"viewModelTitle", "书单"}}));
  EXPECT_EQ(run(vm->didClickMoreCommand(), item(section(1, 2, "畅销榜"))), page("ZQRBookStoreRankVM", {{"viewModelTitle", "排行榜"}}));
  EXPECT_EQ(run(vm->didClickMoreCommand(), item(ZQRItemViewModel::initWithDict({}))), std::nullopt);

  // Kind 1 opens a ranking's books and kind 0 a folder's, each with the section's own id and name.
  EXPECT_EQ(run(vm->didClickHeadViewCommand(), item(section(1, 2, "畅销榜"))),
            page("ZQRBookStoreRankBooksVM", {{"dataId", 2}, {"viewModelTitle", "畅销榜"}}));
  EXPECT_EQ(run(vm->didClickHeadViewCommand(), item(section(0, 31, "夜读书单"))),
            page("ZQRBookFolderBooksVM", {{"dataId", 31}, {"viewModelTitle", "夜读书单"}}));
  EXPECT_EQ(run(vm->didClickHeadViewCommand(), item(section(0, 0, "无号"))), std::nullopt);
  // A slot has a "more" page but no head page, so the same item that opened a list above opens
  // nothing here.
  EXPECT_EQ(run(vm->didClickHeadViewCommand(), item(slot(17))), std::nullopt);
}

TEST_F(StoreHomeCommands, EachBookListOpenedKeepsItsOwnCache) {
  // Gives null when nothing was pushed or the page is of another class; the caller asserts on both
  // pages before using them.
  auto head = [&](qint64 id) {
    auto s = ZQRHomeBookRecommandItemVM::initWithSubViewModel(nullptr);
    s->bookId = id;
    s->bookName = QStringLiteral("夜读书单");
    services.pushed.clear();
    vm->didClickHeadViewCommand()->execute(item(s));
    EXPECT_EQ(services.pushed.size(), 1u);
    return services.pushed.empty() ? nullptr : std::dynamic_pointer_cast<ZQRBookFolderBooksVM>(services.pushed[0]);
  };
  const auto first = head(31);
  // Same name as the first, another id: the cache keys can differ through the id alone. With a
  // shared key, one list could show the other's cached books.
  const auto second = head(32);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->bookFolderId(), 31);
  EXPECT_EQ(first->cacheKey(), ZQSimpleDBCache::buildCacheKeyWithSeed(QStringLiteral("ZQRBookFolderBooksVM_id31")));
  EXPECT_NE(first->cacheKey(), second->cacheKey());
  EXPECT_EQ(first->titleText(), "夜读书单");
  // Opened by the router without an id: the list 0.
  EXPECT_EQ(ZQRViewModel::create<ZQRBookFolderBooksVM>(&services)->cacheKey(),
            ZQSimpleDBCache::buildCacheKeyWithSeed(QStringLiteral("ZQRBookFolderBooksVM_id0")));
}

TEST(StoreHomeSlots, NamesAndTheBannerSlot) {
  struct Case {
    qint64 type;
    const char *name, *more, *icon;
  };
  // The four named slots have all three texts; 15, the banner's type, and the unknown 0 give empty
  // strings.
  const Case cases[] = {
      {16, "新书抢鲜", "进入新书频道", "newbook"},     {17, "热书推荐", "进入热书频道", "hotbook"},
      {18, "限时免费", "进入限免频道", "timelimit"},   {19, "听友推荐", "进入听友推荐频道", "friend"},
      {15, "", "", ""},                               {0, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(ZQRBookStoreViewModel::setTypeNameWithResType(c.type), QString::fromUtf8(c.name));
    EXPECT_EQ(ZQRBookStoreViewModel::setMoreButtonNameWithResType(c.type), QString::fromUtf8(c.more));
    EXPECT_EQ(ZQRBookStoreViewModel::setSectionIconNameWithResType(c.type), QString::fromUtf8(c.icon));
  }
  const auto banner = ZQList<ZQRRecommendBook>{book(1, 15), book(2, 15)};
  // The banner stands last, behind an empty list and one of type 16, so the search must get past a
  // list without a first book and cannot rely on position.
  const auto found = ZQRBookStoreViewModel::bannerWithBook({{}, {book(3, 16)}, banner});
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, banner);
  // No list of type 15 gives no value, rather than an empty list; the same holds for no lists at
  // all.
  EXPECT_FALSE(ZQRBookStoreViewModel::bannerWithBook({{book(3, 16)}, {}}).has_value());
  EXPECT_FALSE(ZQRBookStoreViewModel::bannerWithBook({}).has_value());
}

}  // namespace
}  // namespace zq::test::store_home_commands
