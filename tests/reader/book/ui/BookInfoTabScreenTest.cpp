// The detail-and-comments tab's screen in a window of its own against the local service:
// the loading view until the first fetch, then the header, the information rows and the
// comment section with its paging; the stored copy serving without a request, a stale one
// and a pull-down; the shelf, reading, the audiobook row, writing a comment; the
// free-period countdown; and its pictures at 375 and 320 points.
#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>
#include <gtest/gtest.h>

#include "BookInfoTabTestSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "models/ZQBook.h"
#include "models/ZQComment.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TableView.h"
#include "reader/book/ui/ZQRBookInfoCommentVC.h"
#include "reader/book/ui/ZQRReadCommentVC.h"
#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "reader/bookshelf/ZQRBookShelfStoreHelper.h"
#include "reader/reading/ZQRReadDataPrepareHandler.h"
#include "reader/reading/ui/ZQRScrollPageContainerVC.h"
#include "reader/text/ZQRBookDetail.h"
#include "reader/text/ZQRChapterStore.h"
#include "social/ui/comments/ZQCommentHelper.h"
#include "social/ui/comments/ZQWriteCommentView.h"
#include "support/PicturesArrived.h"
#include "support/ReaderWindowSupport.h"
#include "support/TestSupport.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshHeader.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq::test::book_info_tab_screen {
namespace {

const QString kInfoPath = kBookInfoTabInfoPath;
const QString kCommentsPath = QStringLiteral("/zzharu/interactclient/GetBookComment.action");
constexpr qint64 kHourMs = 3600000;

// The detail reply of book 7001 with its free period ending `endInMs` from now.
QString freeBookReply(qint64 endInMs) {
  QJsonObject data{{"id", 7001},         {"name", "雾港夜航"},     {"author", "林川"},
                   {"type", "悬疑"},     {"desc", "雾港的灯塔熄灭那夜，老船长带着一封没有署名的信出海。十二个夜晚，十二段航程。"},
                   {"orgName", "潮声文学"}, {"orgUrl", "https://127.0.0.1/org/chaosheng"},
                   {"wordsPrice", 5},    {"words", 123456},        {"contentState", 1},
                   {"commentCount", 23}, {"sections", 2},          {"payType", 1},
                   {"refId", 130},       {"freeEndTime", double(Clock::current()->nowMs() + endInMs)},
                   {"cover", QString(sharedService()->baseUrl() + QStringLiteral("/files/images/cover-1.bmp"))}};
  data.insert("resList", QJsonArray{QJsonObject{{"resId", 70011}, {"section", 1}, {"name", "第一章 起锚"}},
                                    QJsonObject{{"resId", 70012}, {"section", 2}, {"name", "第二章 夜雾"}}});
  return QString::fromUtf8(
      QJsonDocument(QJsonObject{{"status", 0}, {"msg", "成功"}, {"data", data}}).toJson(QJsonDocument::Compact));
}

class BookInfoTabScreen : public BookInfoTabTest {
 protected:
  void SetUp() override {
    BookInfoTabTest::SetUp();
    w.open();
  }
  void TearDown() override {
    ZQRReadDataPrepareQueue::shared()->stopAll();
    EXPECT_TRUE(spinUntilNoRequestInFlight());
    w.close();
    Device::setProfile(DeviceProfile::phone375x667());
    BookInfoTabTest::TearDown();
  }
  // The tab of `bookId` pushed on the window's stack.
  ZQRBookInfoCommentVC* open(qint64 bookId) {
    vm = ZQRViewModel::create<ZQRBookInfoCommentVM>(
        w.services.get(), QVariantMap{{"dataId", bookId}, {"viewModelTitle", QStringLiteral("详情•评论")}});
    screen = new ZQRBookInfoCommentVC(vm);
    w.nav->pushViewController(screen, false);
    w.driver->settle();
    return screen;
  }
  bool loaded() const { return vm && vm->bookDetail() && !vm->requestRemoteDataCommand()->isExecuting(); }
  bool commentsShown(qsizetype newest) const {
    return screen->commentHelper()->comments().size() == newest && screen->commentHelper()->goodComments().size() == 2;
  }
  bool shows(const QString& text) const {
    for (ui::View* v : w.driver->findAllByText(text, w.window.get()))
      if (w.driver->isVisibleOnScreen(v)) return true;
    return false;
  }
  ui::TableView* table() const { return screen->tableView(); }
  void signIn() {
    auto user = std::make_shared<ZQUser>();
    user->userId = 2001;
    user->nickname = "夜航人";
    user->token = ZQUserManager::shareUserManager().token();
    ZQUserManager::shareUserManager().setActiveUser(user);
  }
  // The screen once its replies and pictures have come; a book of the service shows its
  // cover, not the placeholder.
  void savePicture(const QString& name) {
    EXPECT_TRUE(picturesArrived(*w.driver)) << name.toStdString();
    if (vm->bookDetail() && !vm->bookDetail()->cover.isEmpty()) {
      EXPECT_NE(screen->tableHeader()->cover()->image().name(), QStringLiteral("loading_cover")) << name.toStdString();
    }
    EXPECT_FALSE(w.driver->savePng(outputDir() + "/reader-book", name).isEmpty());
  }

  ReaderWindow w;
  std::shared_ptr<ZQRBookInfoCommentVM> vm;
  QPointer<ZQRBookInfoCommentVC> screen;
};

TEST_F(BookInfoTabScreen, TheLoadingViewThenTheBookItsRowsAndItsCommentsWithPaging) {
  const int before = arrived(kInfoPath);
  // The reply is held at the service, so the loading view is seen before it comes.
  control(*service, QStringLiteral("/_test/fail?times=1&hold=1&status=200&path=") + kInfoPath +
                        QStringLiteral("&content=") +
                        QString::fromLatin1(QUrl::toPercentEncoding(freeBookReply(2 * 24 * kHourMs + 3 * kHourMs))));
  open(7001);
  // Until the first fetch ends only the loading view shows.
  EXPECT_TRUE(vm->requestRemoteDataCommand()->isExecuting());
  EXPECT_TRUE(table()->isHidden());
  release(kInfoPath);
  ASSERT_TRUE(w.driver->runUntil([&] { return loaded() && commentsShown(20); }));
  w.driver->settle();
  EXPECT_EQ(arrived(kInfoPath), before + 1);
  EXPECT_FALSE(table()->isHidden());

  // Header, description, the chapter row of a book never read, the audiobook row.
  EXPECT_EQ(screen->tableHeader()->title()->text(), "雾港夜航");
  EXPECT_TRUE(screen->tableHeader()->freeTimeEndLabel()->text().startsWith("限免还剩"));
  EXPECT_EQ(table()->numberOfRowsInSection(ZQRBookInfoCommentVC::SectionInfo), 3);
  EXPECT_TRUE(shows("首章"));
  EXPECT_TRUE(shows("本书有真人演播版"));
  EXPECT_TRUE(shows(QStringLiteral("内容简介")));
  // The comment section: its title, the write bar with the book's count, hot and newest.
  EXPECT_EQ(screen->commentHelper()->entityType(), 10);
  EXPECT_EQ(screen->commentHelper()->entityId(), 7001);
  EXPECT_EQ(screen->commentHelper()->totalCommentCount(), 23);
  EXPECT_EQ(table()->numberOfRowsInSection(ZQRBookInfoCommentVC::SectionCommentTitle), 0);
  EXPECT_TRUE(hasParams(lastParams(kCommentsPath), {{"entityType", "10"}, {"entityId", "7001"}}));
  savePicture("info-tab-free-375");

  table()->scrollToRowAtIndexPath({ZQRBookInfoCommentVC::SectionComments, 0}, ui::TableViewScrollPosition::Top, false);
  w.driver->settle();
  EXPECT_TRUE(shows("评论"));
  EXPECT_TRUE(shows(ZQCommentHelper::writeCommentText(23)));
  savePicture("info-tab-comments-375");

  // The next page arrives at the end of the list.
  ZQRefreshFooter* more = footer(table());
  ASSERT_TRUE(more);
  more->beginRefreshing();
  ASSERT_TRUE(w.driver->runUntil([&] { return commentsShown(23); }));
  EXPECT_EQ(lastParams(kCommentsPath).value("referId").toString(), "701021");
  EXPECT_EQ(arrived(kInfoPath), before + 1);

  // A comment row opens the section's action sheet.
  auto* commentRow = w.driver->cellAt(table(), {ZQRBookInfoCommentVC::SectionComments, 0});
  ASSERT_TRUE(commentRow);
  ASSERT_TRUE(w.driver->tap(commentRow->contentView())) << w.driver->lastFailure().toStdString();
  w.driver->settle();
  EXPECT_TRUE(screen->commentHelper()->actionSheet());
}

TEST_F(BookInfoTabScreen, AStoredCopyServesAStaleOneIsFetchedAndAPullDownForces) {
  auto stored = std::make_shared<ZQRBookDetail>();
  stored->bookId = 7002;
  stored->name = "听潮集（存）";
  stored->totalPrice = 1500;
  ASSERT_TRUE(stored->saveBookDetailToDB());
  const int before = arrived(kInfoPath);
  open(7002);
  ASSERT_TRUE(w.driver->runUntil([&] { return loaded(); }));
  w.driver->settle();
  EXPECT_EQ(arrived(kInfoPath), before);
  EXPECT_EQ(screen->tableHeader()->title()->text(), "听潮集（存）");
  EXPECT_EQ(table()->numberOfRowsInSection(ZQRBookInfoCommentVC::SectionInfo), 2);

  w.driver->pullToRefresh(table(), 90);
  ASSERT_TRUE(w.driver->runUntil([&] { return arrived(kInfoPath) == before + 1 && loaded(); }));
  w.driver->settle();
  EXPECT_EQ(screen->tableHeader()->title()->text(), "听潮集");
  EXPECT_EQ(screen->tableHeader()->price()->text(), "价格：150墨鲸币");
  EXPECT_EQ(ZQRBookDetail::readBookDetailFromDBWithID(7002)->name, "听潮集");
  EXPECT_FALSE(header(table())->isRefreshing());

  // A copy stored two days ago is fetched again when the tab first shows.
  w.nav->popViewController(false);
  w.driver->settle();
  {
    ScopedVirtualClock past;
    past->setNow(QDateTime::currentDateTimeUtc().addDays(-2));
    ASSERT_TRUE(stored->saveBookDetailToDB());
  }
  open(7002);
  ASSERT_TRUE(w.driver->runUntil([&] { return arrived(kInfoPath) == before + 2 && loaded(); }));
  w.driver->settle();
  EXPECT_EQ(screen->tableHeader()->title()->text(), "听潮集");
  // No comments yet: the section ends in its empty footer.
  ASSERT_TRUE(w.driver->runUntil([&] { return table()->tableFooterView() == screen->commentHelper()->footerView(); }));
  savePicture("info-tab-whole-375");
  Device::setProfile(DeviceProfile::phone320x568());
  open(7002);
  ASSERT_TRUE(w.driver->runUntil(
      [&] { return loaded() && table()->tableFooterView() == screen->commentHelper()->footerView(); }));
  savePicture("info-tab-whole-320");
}

TEST_F(BookInfoTabScreen, ShelfReadingAndTheAudiobookRow) {
  // The catalogue as the page's catalogue tab stores it.
  ZQList<ZQRChapter> stored;
  for (int s = 1; s <= 2; ++s) {
    auto c = std::make_shared<ZQRChapter>();
    c->chapterId = 70010 + s;
    c->bookId = 7001;
    c->section = c->serverSection = s;
    c->title = s == 1 ? "第一章 起锚" : "第二章 夜雾";
    stored.append(c);
  }
  ASSERT_TRUE(ZQRChapterStore::saveChaptersIntoDB(stored));
  replaceNextBody(*service, kInfoPath, freeBookReply(5 * kHourMs));
  open(7001);
  ASSERT_TRUE(w.driver->runUntil([&] { return loaded(); }));
  w.driver->settle();

  // Put on the shelf: the store holds it and the button says so.
  ASSERT_TRUE(w.driver->tap(screen->tableHeader()->addShelf())) << w.driver->lastFailure().toStdString();
  w.driver->settle();
  EXPECT_TRUE(ZQRBookShelfStoreHelper::isAddedBookShelfForBookId(7001));
  EXPECT_TRUE(vm->addedBookShelf().get());
  EXPECT_EQ(screen->tableHeader()->addShelf()->currentTitle(), "已在书架");

  // A book put on the shelf elsewhere: only another book's notice is ignored.
  auto notice = [](qint64 bookId) {
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kAddShelfNotification), nullptr,
                                             QVariantMap{{"bookId", bookId}});
  };
  screen->tableHeader()->setAddedBookShelf(false);
  notice(7999);
  EXPECT_FALSE(screen->tableHeader()->addedBookShelf().get());
  notice(7001);
  EXPECT_TRUE(screen->tableHeader()->addedBookShelf().get());

  // The audiobook edition opens the audiobook's page; back again.
  auto* row = w.driver->cellAt(table(), {ZQRBookInfoCommentVC::SectionInfo, 2});
  ASSERT_TRUE(row);
  ASSERT_TRUE(w.driver->tap(row->contentView())) << w.driver->lastFailure().toStdString();
  w.driver->settle();
  auto* audiobook = qobject_cast<ZQBBookDetailVC*>(w.nav->topViewController());
  ASSERT_TRUE(audiobook);
  EXPECT_EQ(audiobook->book()->bId, 130);
  w.nav->popViewController(false);
  w.driver->settle();
  EXPECT_EQ(w.nav->topViewController(), screen);

  // "首章" opens the reading screen at section 1.
  auto* chapters = qobject_cast<ZQRBookDetailChapterCell*>(w.driver->cellAt(table(), {ZQRBookInfoCommentVC::SectionInfo, 1}));
  ASSERT_TRUE(chapters);
  ASSERT_TRUE(w.driver->tap(chapters->firstLeftButton())) << w.driver->lastFailure().toStdString();
  w.driver->settle();
  auto* reading = qobject_cast<ZQRScrollPageContainerVC*>(w.nav->topViewController());
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->viewModel()->params().value("openChapterSection").toLongLong(), 1);
  EXPECT_EQ(reading->viewModel()->params().value("bookTitle").toString(), "雾港夜航");
  ZQRReadDataPrepareQueue::shared()->stopAll();
  w.nav->popViewController(false);
  w.driver->settle();

  // Having read on to chapter 2, the row says "读至" and the header "继续阅读".
  auto entry = std::make_shared<ZQRBookHistoryInfo>();
  entry->bookId = 7001;
  entry->chapterId = 70012;
  entry->chapterSection = 2;
  entry->chapterPageOffset = 3;
  ZQRBookHistoryInfo::addBookHistoryInfo(entry);
  screen->viewWillAppear(false);  // as the page passes its appearance on
  w.driver->settle();
  EXPECT_TRUE(shows("读至"));
  EXPECT_EQ(screen->tableHeader()->beginReading()->currentTitle(), "继续阅读");
  savePicture("info-tab-continued-375");
  ASSERT_TRUE(w.driver->tap(screen->tableHeader()->beginReading())) << w.driver->lastFailure().toStdString();
  w.driver->settle();
  reading = qobject_cast<ZQRScrollPageContainerVC*>(w.nav->topViewController());
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->viewModel()->params().value("openChapterSection").toLongLong(), 2);
  EXPECT_EQ(reading->viewModel()->params().value("openChapterPageOffset").toLongLong(), 3);
  ZQRReadDataPrepareQueue::shared()->stopAll();
  w.nav->popViewController(false);
  w.driver->settle();

  // The same book on a narrow screen, from the stored copy.
  const int before = arrived(kInfoPath);
  Device::setProfile(DeviceProfile::phone320x568());
  open(7001);
  ASSERT_TRUE(w.driver->runUntil([&] { return loaded(); }));
  EXPECT_EQ(arrived(kInfoPath), before);
  EXPECT_EQ(screen->tableHeader()->beginReading()->currentTitle(), "继续阅读");
  savePicture("info-tab-continued-320");
}

TEST_F(BookInfoTabScreen, AWrittenCommentGoesFirstAndTheCountRises) {
  signIn();
  replaceNextBody(*service, kInfoPath, freeBookReply(5 * kHourMs));
  open(7001);
  ASSERT_TRUE(w.driver->runUntil([&] { return loaded() && commentsShown(20); }));
  w.driver->settle();
  table()->setContentOffset(QPointF(0, table()->rectForSection(ZQRBookInfoCommentVC::SectionComments).top()));
  w.driver->settle();
  ui::View* bar = table()->headerViewForSection(ZQRBookInfoCommentVC::SectionComments);
  ASSERT_TRUE(bar);
  ASSERT_TRUE(w.driver->tap(bar)) << w.driver->lastFailure().toStdString();
  w.driver->settle();
  ZQCommentHelper* helper = screen->commentHelper();
  ASSERT_TRUE(helper->writeCommentView());
  ASSERT_TRUE(w.driver->type(QStringLiteral("雾港的夜写得真好")));
  w.driver->pressReturn();
  ASSERT_TRUE(w.driver->runUntil([&] { return helper->comments().size() == 21; }));
  EXPECT_EQ(helper->comments().first()->cContent, "雾港的夜写得真好");
  EXPECT_EQ(helper->totalCommentCount(), 24);
  w.driver->settle();
  EXPECT_TRUE(shows("雾港的夜写得真好"));
  savePicture("info-tab-written-375");

  // A comment sent from the reading screen's composer shows in the open tab too.
  replaceNextBody(*service, QStringLiteral("/zzharu/interactclient/AddComment.action"),
                  R"({"status":0,"msg":"成功","commentId":700199,"addPoint":0})");
  auto composerModel = std::make_shared<ZQRReadCommentVM>();
  composerModel->bookId = 7001;
  composerModel->bookDetail = vm->bookDetail();
  auto* composer = new ZQRReadCommentVC(composerModel, w.window.get());
  composer->show();
  w.driver->settle();
  ASSERT_TRUE(w.driver->type(QStringLiteral("夜航的结尾很动人")));
  w.driver->pressReturn();
  ASSERT_TRUE(w.driver->runUntil([&] { return helper->comments().size() == 22; }));
  EXPECT_EQ(helper->comments().first()->cContent, "夜航的结尾很动人");
  EXPECT_EQ(ZQRBookDetail::readBookDetailFromDBWithID(7001)->commentCount, 24);
}

TEST_F(BookInfoTabScreen, TheCountdownTicksWhileShownStopsAfterTheEndAndRestartsOnReturn) {
  Device::setProfile(DeviceProfile::phone320x568());
  replaceNextBody(*service, kInfoPath, freeBookReply(5 * kHourMs));
  open(7001);
  ASSERT_TRUE(w.driver->runUntil([&] { return loaded() && commentsShown(20); }));
  savePicture("info-tab-free-320");
  std::shared_ptr<Timer> timer = screen->endTimeTimer();
  ASSERT_TRUE(timer);
  EXPECT_TRUE(timer->isValid());
  EXPECT_EQ(timer->interval(), 60000);
  EXPECT_EQ(timer->mode(), TimerMode::Common);  // also while the table scrolls

  // Leaving stops it; coming back starts a new one.
  screen->viewWillDisappear(false);
  EXPECT_FALSE(timer->isValid());
  EXPECT_EQ(screen->endTimeTimer(), timer);
  screen->viewWillAppear(false);
  w.driver->settle();
  ASSERT_TRUE(screen->endTimeTimer());
  EXPECT_NE(screen->endTimeTimer(), timer);
  EXPECT_TRUE(screen->endTimeTimer()->isValid());

  // A tick refreshes the header (on a narrow screen the countdown is in the price line);
  // the tick after the end shows the end and stops.
  timer = screen->endTimeTimer();
  ui::Label* price = screen->tableHeader()->price();
  price->setText(QStringLiteral("0.5墨鲸币／千字"));
  timer->fire();
  EXPECT_EQ(price->text(), "0.5墨鲸币／千字  限免还剩5小时");
  EXPECT_TRUE(timer->isValid());
  vm->bookDetail()->freeEndTime = double(Clock::current()->nowMs() - 1);
  ASSERT_TRUE(vm->bookDetail()->saveBookDetailToDB());
  timer->fire();
  EXPECT_FALSE(timer->isValid());
  EXPECT_FALSE(screen->endTimeTimer());
  EXPECT_EQ(price->text(), "0.5墨鲸币／千字");
  // After the free period no timer starts.
  screen->viewWillDisappear(false);
  screen->viewWillAppear(false);
  w.driver->settle();
  EXPECT_FALSE(screen->endTimeTimer());
}

TEST_F(BookInfoTabScreen, AnUnknownBookShowsTheEmptyStateAndTheTabStillHasItsRows) {
  const int before = arrived(kInfoPath);
  open(7099);
  ASSERT_TRUE(w.driver->runUntil(
      [&] { return !vm->requestRemoteDataCommand()->isExecuting() && arrived(kInfoPath) == before + 1; }));
  w.driver->settle();
  EXPECT_TRUE(vm->isDataEmpty());
  EXPECT_EQ(table()->numberOfRowsInSection(ZQRBookInfoCommentVC::SectionInfo), 2);
  EXPECT_TRUE(screen->commentHelper());
  savePicture("info-tab-unknown-375");
}

TEST_F(BookInfoTabScreen, ATabClosedWhileItsDetailIsOnTheWayIgnoresTheLateReply) {
  const int before = arrived(kInfoPath);
  holdNext(kInfoPath);
  open(7002);
  ASSERT_TRUE(w.driver->runUntil([&] { return arrived(kInfoPath) == before + 1; }));
  std::weak_ptr<ZQRBookInfoCommentVM> weak = vm;
  vm.reset();
  w.nav->popViewController(false);
  w.driver->settle();
  ASSERT_TRUE(w.driver->runUntil([&] { return !screen && weak.expired(); }));
  release(kInfoPath);
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  w.driver->settle();
  EXPECT_FALSE(ZQRBookDetail::readBookDetailFromDBWithID(7002));  // nobody took the reply
}

// The whole comment list is in before the detail: the detail's own count gives way to the
// list at once, not only when the list is scrolled to its end again.
TEST_F(BookInfoTabScreen, ADetailAfterTheWholeCommentListKeepsTheListsCount) {
  const QString reply = QStringLiteral(
      R"({"status":0,"msg":"成功","data":{"id":7002,"name":"听潮集","author":"周屿","type":"散文",)"
      R"("commentCount":4,"sections":30,"payType":2,"contentState":2,"words":98000,"allPrice":1500}})");
  const int before = arrived(kInfoPath);
  const int comments = arrived(kCommentsPath);
  control(*service, QStringLiteral("/_test/fail?times=1&hold=1&status=200&path=") + kInfoPath +
                        QStringLiteral("&content=") + QString::fromLatin1(QUrl::toPercentEncoding(reply)));
  open(7002);
  // The (empty) list has come and ended while the detail is held.
  ASSERT_TRUE(w.driver->runUntil([&] {
    ZQRefreshFooter* more = footer(table());
    return arrived(kInfoPath) == before + 1 && arrived(kCommentsPath) > comments && more &&
           (more->state() == ZQRefreshFooter::State::NoMoreData || !more->isRefreshEnabled());
  }));
  release(kInfoPath);
  ASSERT_TRUE(w.driver->runUntil([&] { return loaded(); }));
  w.driver->settle();
  EXPECT_EQ(screen->commentHelper()->totalCommentCount(), 0);
  EXPECT_EQ(screen->commentHelper()->writeBarText(), ZQCommentHelper::writeCommentText(0));
}

TEST_F(BookInfoTabScreen, AHostileBookShowsAndItsLongDescriptionFoldsOutAndBack) {
  open(7098);
  ASSERT_TRUE(w.driver->runUntil([&] { return loaded(); }));
  w.driver->settle();
  const ui::IndexPath descRow{ZQRBookInfoCommentVC::SectionInfo, 0};
  const double folded = table()->rectForRowAtIndexPath(descRow).height();
  auto* desc = qobject_cast<ZQBookDescCell*>(w.driver->cellAt(table(), descRow));
  ASSERT_TRUE(desc);
  ASSERT_FALSE(desc->showAllBtn()->isHidden());
  ASSERT_TRUE(w.driver->tap(desc->showAllBtn())) << w.driver->lastFailure().toStdString();
  w.driver->settle();
  EXPECT_TRUE(screen->descCellSpreadOut());
  const double unfolded = table()->rectForRowAtIndexPath(descRow).height();
  EXPECT_GT(unfolded, folded * 10);
  // The fold control is at the end of the long text.
  table()->setContentOffset(QPointF(0, table()->rectForRowAtIndexPath(descRow).bottom() - 300));
  w.driver->settle();
  desc = qobject_cast<ZQBookDescCell*>(table()->cellForRowAtIndexPath(descRow));
  ASSERT_TRUE(desc);
  ASSERT_TRUE(w.driver->tap(desc->showAllBtn())) << w.driver->lastFailure().toStdString();
  w.driver->settle();
  EXPECT_FALSE(screen->descCellSpreadOut());
  EXPECT_DOUBLE_EQ(table()->rectForRowAtIndexPath(descRow).height(), folded);
}

}  // namespace
}  // namespace zq::test::book_info_tab_screen
