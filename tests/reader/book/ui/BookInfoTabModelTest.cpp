// The detail-and-comments tab's view model against the local service: the local load, the
// remote load (stored copy fresh, stale, forced, failed, a reply without a detail) with the
// catalogue refreshes it asks of its page, the shelf, reading and organisation commands,
// and the tab's comment rows.
#include <gtest/gtest.h>

#include "BookInfoTabTestSupport.h"

#include "app/ui/ZQWebViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "reader/book/ui/ZQRBookInfoCommentVM.h"
#include "reader/book/ui/ZQRCommentCell.h"
#include "reader/framework/ui/navigation/ZQRNormalViewControllerModel.h"
#include "reader/reading/ui/ZQRScrollPageContainerVM.h"
#include "reader/text/ZQRBookDetail.h"
#include "reader/text/ZQRBookDetailApi.h"
#include "reader/text/ZQRChapterStore.h"
#include "support/RecordingReaderServices.h"
#include "support/TestSupport.h"

namespace zq::test::book_info_tab_model {
namespace {

const QString kInfoPath = kBookInfoTabInfoPath;

// The detail page as the tab sees it: it only notes the catalogue refreshes asked of it.
class PageStandIn : public ZQRViewModel, public ZQRBookDetailTabParent {
 public:
  using ZQRViewModel::ZQRViewModel;
  void refreshChapterListByForce(bool force) override { refreshes << force; }
  QList<bool> refreshes;
};

class BookInfoTabModel : public BookInfoTabTest {
 protected:
  void SetUp() override {
    BookInfoTabTest::SetUp();
    page = ZQRViewModel::create<PageStandIn>(&services);
  }
  std::shared_ptr<ZQRBookInfoCommentVM> tab(qint64 bookId = 7001) {
    auto vm = ZQRViewModel::create<ZQRBookInfoCommentVM>(
        &services, QVariantMap{{"dataId", bookId}, {"viewModelTitle", QStringLiteral("详情•评论")}});
    vm->setParentViewModel(page);
    return vm;
  }
  static std::shared_ptr<ZQRBookDetail> storedBook(qint64 bookId, const QString& name) {
    auto d = std::make_shared<ZQRBookDetail>();
    d->bookId = bookId;
    d->name = name;
    d->chapterCount = 2;
    d->commentCount = 500;
    EXPECT_TRUE(d->saveBookDetailToDB());
    return d;
  }
  static void storeChapters() {
    ZQList<ZQRChapter> chapters;
    for (int s = 1; s <= 3; ++s) {
      auto c = std::make_shared<ZQRChapter>();
      c->chapterId = 70010 + s;
      c->bookId = 7001;
      c->section = c->serverSection = s;
      c->title = QStringLiteral("第%1章").arg(s);
      chapters.append(c);
    }
    ASSERT_TRUE(ZQRChapterStore::saveChaptersIntoDB(chapters));
  }
  static void readTo(qint64 chapterId, qint64 section, qint64 page) {
    auto entry = std::make_shared<ZQRBookHistoryInfo>();
    entry->bookId = 7001;
    entry->chapterId = chapterId;
    entry->chapterSection = section;
    entry->chapterPageOffset = page;
    ZQRBookHistoryInfo::addBookHistoryInfo(entry);
  }
  static ZQRBookCommentPtr comment(qint64 id) {
    auto c = std::make_shared<ZQRBookComment>();
    c->commentId = id;
    c->commentContent = QStringLiteral("评论%1").arg(id);
    return c;
  }
  static QList<qint64> ids(const ZQRBookInfoCommentVM& vm) {
    QList<qint64> out;
    for (const auto& row : vm.commentViewModels()) out << row->bookComment->commentId;
    return out;
  }

  RecordingReaderServices services;
  std::shared_ptr<PageStandIn> page;
};

TEST_F(BookInfoTabModel, TheLocalLoadReadsTheTablesTheHistoryAndTheShelf) {
  auto vm = tab();
  EXPECT_EQ(vm->bookId(), 7001);
  EXPECT_TRUE(vm->shouldPullToRefresh());
  EXPECT_TRUE(vm->shouldInfiniteScrolling());
  EXPECT_FALSE(vm->shouldFetchLocalDataOnViewDidLoad());
  EXPECT_TRUE(vm->shouldRequestRemoteDataOnFirstViewWillAppear());

  // Nothing stored: no detail, the tab is empty, the command still completes.
  run(vm->requestLocalDataCommand());
  EXPECT_FALSE(vm->bookDetail());
  EXPECT_TRUE(vm->isDataEmpty());
  EXPECT_FALSE(vm->addedBookShelf().get());

  storedBook(7001, QStringLiteral("雾港夜航"));
  storeChapters();
  readTo(70012, 2, 4);
  ZQRBookShelfStoreHelper::addShelfWithBookDetail(ZQRBookDetail::readBookDetailFromDBWithID(7001));
  run(vm->requestLocalDataCommand());
  ASSERT_TRUE(vm->bookDetail());
  EXPECT_FALSE(vm->isDataEmpty());
  EXPECT_TRUE(vm->addedBookShelf().get());
  ASSERT_TRUE(vm->bookDetail()->historyChpater);
  EXPECT_EQ(vm->bookDetail()->historyChpater->chapterId, 70012);
  EXPECT_EQ(vm->bookDetail()->firstChapter->chapterId, 70011);
  EXPECT_EQ(vm->bookDetail()->lastChapter->chapterId, 70013);

  // A history chapter that is no longer stored leaves none.
  readTo(79999, 9, 0);
  run(vm->requestLocalDataCommand());
  EXPECT_FALSE(vm->bookDetail()->historyChpater);
  EXPECT_TRUE(page->refreshes.isEmpty());  // the local load asks nothing of the page
}

TEST_F(BookInfoTabModel, TheRemoteLoadRequestsOnlyWhenForcedOrStaleAndAlwaysCompletes) {
  auto vm = tab();
  // Nothing held: the detail is requested and the catalogue forced once.
  const int before = arrived(kInfoPath);
  ZQRCommandResult r = run(vm->requestRemoteDataCommand(), 0);
  EXPECT_FALSE(r.error.isError());
  EXPECT_EQ(arrived(kInfoPath), before + 1);
  EXPECT_EQ(page->refreshes, QList<bool>{true});
  ASSERT_TRUE(vm->bookDetail());
  EXPECT_EQ(vm->bookDetail()->name, "雾港夜航");
  EXPECT_EQ(vm->bookDetail()->refId, 130);
  ASSERT_TRUE(vm->bookDetail()->firstChapter);
  EXPECT_EQ(vm->bookDetail()->firstChapter->bookId, 7001);
  EXPECT_EQ(vm->bookDetail()->lastChapter->section, 2);
  const auto stored = ZQRBookDetail::readBookDetailFromDBWithID(7001);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->commentCount, 23);

  // A fresh stored copy serves: no request, the catalogue unforced, and the command ends
  // (it used to stay executing, holding the page's loading state).
  page->refreshes.clear();
  auto again = tab();
  run(again->requestLocalDataCommand());
  r = run(again->requestRemoteDataCommand(), 0);
  EXPECT_FALSE(r.error.isError());
  EXPECT_FALSE(again->requestRemoteDataCommand()->isExecuting());
  EXPECT_EQ(arrived(kInfoPath), before + 1);
  EXPECT_EQ(page->refreshes, QList<bool>{false});

  // A pull-down forces, and the flag stays for the loads after it.
  run(again->requestRemoteDataCommand(), QVariantMap{{"forceGetRemoteData", 1}});
  run(again->requestRemoteDataCommand(), 0);
  EXPECT_EQ(arrived(kInfoPath), before + 3);
  EXPECT_EQ(page->refreshes, (QList<bool>{false, true, true}));

  // A copy stored more than a day ago is stale.
  {
    ScopedVirtualClock past;
    past->setNow(QDateTime::currentDateTimeUtc().addDays(-2));
    storedBook(7002, QStringLiteral("旧的书名"));
  }
  auto stale = tab(7002);
  run(stale->requestLocalDataCommand());
  EXPECT_EQ(stale->bookDetail()->name, "旧的书名");
  run(stale->requestRemoteDataCommand(), 0);
  EXPECT_EQ(arrived(kInfoPath), before + 4);
  EXPECT_EQ(stale->bookDetail()->name, "听潮集");
  EXPECT_EQ(stale->bookDetail()->totalPrice, 1500);
}

TEST_F(BookInfoTabModel, AFailedOrEmptyReplyKeepsWhatIsHeld) {
  storedBook(7001, QStringLiteral("雾港夜航"));
  auto vm = tab();
  run(vm->requestLocalDataCommand());
  // A refusal by the service fails and keeps the stored detail.
  replaceNextBody(*service, kInfoPath, R"({"status":5,"msg":"系统繁忙"})");
  const ZQRCommandResult refused = run(vm->requestRemoteDataCommand(), QVariantMap{{"forceGetRemoteData", 1}});
  ASSERT_TRUE(refused.error.statusNumber());
  EXPECT_EQ(*refused.error.statusNumber(), 200);
  ASSERT_TRUE(vm->bookDetail());
  EXPECT_EQ(vm->bookDetail()->commentCount, 500);

  // An unknown book: the reply has no detail, nothing is stored, the tab stays empty.
  auto unknown = tab(7099);
  EXPECT_FALSE(run(unknown->requestRemoteDataCommand(), 0).error.isError());
  EXPECT_FALSE(unknown->bookDetail());
  EXPECT_TRUE(unknown->isDataEmpty());
  EXPECT_FALSE(ZQRBookDetail::readBookDetailFromDBWithID(7099));

  // A hostile detail: wrong kinds, a 10,000-character description, numbers as text, a
  // chapter list that is no list.
  auto odd = tab(7098);
  EXPECT_FALSE(run(odd->requestRemoteDataCommand(), 0).error.isError());
  ASSERT_TRUE(odd->bookDetail());
  EXPECT_EQ(odd->bookDetail()->bookId, 7098);
  EXPECT_EQ(odd->bookDetail()->desc.size(), 10000);
  EXPECT_EQ(odd->bookDetail()->refId, 0);
  EXPECT_FALSE(odd->bookDetail()->firstChapter);
  EXPECT_TRUE(ZQRBookDetail::readBookDetailFromDBWithID(7098));

  // An HTTP failure reports its status (last: the request layer then leaves the host).
  failNext(kInfoPath, "status=503");
  const ZQRCommandResult failed = run(vm->requestRemoteDataCommand());
  ASSERT_TRUE(failed.error.statusNumber());
  EXPECT_EQ(*failed.error.statusNumber(), 503);
  EXPECT_EQ(vm->bookDetail()->commentCount, 500);
}

TEST_F(BookInfoTabModel, AddingToTheShelfHappensOnceAndNeedsADetail) {
  int posted = 0;
  NotificationCenter::defaultCenter().addObserver(&observer, QString::fromLatin1(kAddShelfNotification), nullptr,
                                                  [&](const Notification& n) {
                                                    if (n.userInfo && n.userInfo->value("bookId").toLongLong() == 7001)
                                                      ++posted;
                                                  });
  auto vm = tab();
  run(vm->didClickedAddShelfCommand());
  EXPECT_FALSE(vm->addedBookShelf().get());
  EXPECT_EQ(posted, 0);

  storedBook(7001, QStringLiteral("雾港夜航"));
  run(vm->requestLocalDataCommand());
  run(vm->didClickedAddShelfCommand());
  EXPECT_TRUE(vm->addedBookShelf().get());
  EXPECT_TRUE(ZQRBookShelfStoreHelper::isAddedBookShelfForBookId(7001));
  EXPECT_EQ(posted, 1);

  // Already there (a second tab of the same book): no second addition, the state is set.
  auto other = tab();
  other->setBookDetail(vm->bookDetail());
  run(other->didClickedAddShelfCommand());
  EXPECT_TRUE(other->addedBookShelf().get());
  EXPECT_EQ(posted, 1);
}

TEST_F(BookInfoTabModel, ReadingOpensTheReadingScreenOrGoesBackToTheOneThatOpenedThePage) {
  auto vm = tab();
  run(vm->didClickedBeginReadCommand());
  run(vm->readChapterCommand(), QVariant::fromValue(std::make_shared<ZQRChapter>()));
  EXPECT_TRUE(services.pushed.empty());  // no detail held: nothing opens

  auto detail = storedBook(7001, QStringLiteral("雾港夜航"));
  run(vm->requestLocalDataCommand());
  struct Case {
    const char* what;
    std::function<void()> act;
    qint64 section, page;
  };
  auto chapter = std::make_shared<ZQRChapter>();
  chapter->section = 7;
  const Case cases[] = {
      {"begin without a history", [&] { run(vm->didClickedBeginReadCommand()); }, 0, 0},
      {"begin at the history", [&] { readTo(70012, 2, 4); run(vm->didClickedBeginReadCommand()); }, 2, 4},
      {"a chapter", [&] { run(vm->readChapterCommand(), QVariant::fromValue(chapter)); }, 7, 0},
      {"no chapter", [&] { run(vm->readChapterCommand()); }, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    services.pushed.clear();
    c.act();
    ASSERT_EQ(services.pushed.size(), 1u);
    const auto reading = std::dynamic_pointer_cast<ZQRScrollPageContainerVM>(services.pushed.front());
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->params().value("bookId").toLongLong(), 7001);
    EXPECT_EQ(reading->params().value("openChapterSection").toLongLong(), c.section);
    EXPECT_EQ(reading->params().value("openChapterPageOffset").toLongLong(), c.page);
    EXPECT_EQ(reading->params().value("bookTitle").toString(), "雾港夜航");
    EXPECT_EQ(reading->params().value("chapterTotal").toLongLong(), 2);
  }

  // Opened from a reading screen: the return command runs instead, never a second screen.
  QList<QVariant> returns;
  vm->setPopToReadVCCommand(ZQRCommand::initWithConsumeHandler([&](const QVariant& input, ZQRCommand::Completion done) {
    returns << input;
    done({}, QVariant());
  }));
  services.pushed.clear();
  run(vm->didClickedBeginReadCommand());
  run(vm->readChapterCommand(), QVariant::fromValue(chapter));
  run(vm->readChapterCommand());
  EXPECT_TRUE(services.pushed.empty());
  ASSERT_EQ(returns.size(), 3);
  EXPECT_FALSE(returns[0].isValid());
  const QVariantList pair = returns[1].toList();
  ASSERT_EQ(pair.size(), 2);
  EXPECT_EQ(pair[0].toLongLong(), 7001);
  EXPECT_EQ(pair[1].value<std::shared_ptr<ZQRChapter>>(), chapter);
  EXPECT_FALSE(returns[2].toList().value(1).value<std::shared_ptr<ZQRChapter>>());
}

TEST_F(BookInfoTabModel, OnlyAWebAddressOpensTheOrganisationPage) {
  auto vm = tab();
  const QVariant inputs[] = {QVariant(QUrl("javascript:alert('http://x')")), QVariant(QUrl("ftp://127.0.0.1/a")),
                             QVariant(QStringLiteral("https://127.0.0.1/text")), QVariant(QUrl("http:///nohost")),
                             QVariant()};
  for (const auto& input : inputs) run(vm->didClickedOrgnizationCommand(), input);
  EXPECT_TRUE(services.pushed.empty());

  run(vm->didClickedOrgnizationCommand(), QUrl("https://127.0.0.1/org/chaosheng"));
  ASSERT_EQ(services.pushed.size(), 1u);
  const auto wrapper = std::dynamic_pointer_cast<ZQRNormalViewControllerModel>(services.pushed.front());
  ASSERT_TRUE(wrapper);
  auto* web = qobject_cast<ZQWebViewController*>(wrapper->attachViewController());
  ASSERT_TRUE(web);
  EXPECT_EQ(web->urlStr(), "https://127.0.0.1/org/chaosheng");
  delete web;
}

TEST_F(BookInfoTabModel, CommentRowsMergeInsertAndRemove) {
  auto vm = tab();
  EXPECT_TRUE(vm->commentViewModelsWithModels({}).isEmpty());
  vm->addBookCommentModels({});
  EXPECT_TRUE(vm->commentViewModels().isEmpty());

  vm->addBookCommentModels({comment(1), comment(2), comment(3)});
  const auto rows = vm->commentViewModels();
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0]->data().value(kZQRCommentCellContent).toString(), "评论1");
  EXPECT_EQ(rows[0]->didClickAvatarCommand, vm->didClickedUserAvatarCommand());
  EXPECT_EQ(rows[2]->didClickReplyUserNickCommand, vm->didClickedUserAvatarCommand());
  EXPECT_FALSE(rows[1]->defaultAvatar.isNull());

  // A page repeating two held comments holds each once, at its place in the page.
  vm->addBookCommentModels({comment(3), comment(4), comment(1)});
  EXPECT_EQ(ids(*vm), (QList<qint64>{2, 3, 4, 1}));

  // One new comment goes first; the book counts one more than it had, not the rows held.
  auto detail = std::make_shared<ZQRBookDetail>();
  detail->commentCount = 500;
  vm->setBookDetail(detail);
  vm->addBookComment(comment(9));
  EXPECT_EQ(ids(*vm), (QList<qint64>{9, 2, 3, 4, 1}));
  EXPECT_EQ(detail->commentCount, 501);

  vm->removeBookCommentAtIndex(1);
  vm->removeBookCommentAtIndex(99);
  EXPECT_EQ(ids(*vm), (QList<qint64>{9, 3, 4, 1}));
  EXPECT_EQ(detail->commentCount, 501);
  EXPECT_FALSE(run(vm->didClickedUserAvatarCommand(), QVariant::fromValue(comment(3))).error.isError());
}

}  // namespace
}  // namespace zq::test::book_info_tab_model
