// The shelf view model's commands on the virtual clock against the local service: the
// appearance refresh with its daily checks, the synchronisation and the bought list with
// their view states, deletion, downloads and their failures; and the cell and history
// view models it drives (download button rule, tap parameters, task mirroring).
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "../ShelfTestSupport.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkInfo.h"
#include "reader/bookshelf/ui/ZQRBookShelfViewModel.h"
#include "reader/framework/network/ZQRRequest.h"
#include "reader/framework/ui/navigation/ZQRNavigationProtocol.h"
#include "reader/text/ZQRBookDownloader.h"
#include "reader/text/ZQRDownloadError.h"
#include "support/RecordingReaderServices.h"

namespace zq::test::shelf_view_model {
namespace {

using namespace shelf;

using RecordingServices = RecordingReaderServices;

// A chapter runner that holds every task until released, then finishes it or fails it.
class HeldRunner {
 public:
  void install() {
    ZQRBookDownloader::shareDownloader().setChapterRunner([this](const std::shared_ptr<ZQRBookDownloadTask>& task) {
      running = task->bookId();
      std::unique_lock lock(m_mutex);
      m_cv.wait(lock, [&] { return m_released || task->isPaused(); });
      if (task->isPaused()) return std::optional<ZQRError>();
      task->setDownloadProgress(1.0);
      return m_failure;
    });
  }
  void release(std::optional<ZQRError> failure = std::nullopt) {
    std::lock_guard lock(m_mutex);
    m_failure = failure;
    m_released = true;
    m_cv.notify_all();
  }
  void wakeForPause() { m_cv.notify_all(); }
  std::atomic<qint64> running{0};

 private:
  std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_released = false;
  std::optional<ZQRError> m_failure;
};

class ShelfViewModel : public ShelfTest {
 protected:
  void SetUp() override {
    ShelfTest::SetUp();
    model = ZQRViewModel::create<ZQRBookShelfViewModel>(&services);
  }
  void TearDown() override {
    runner.release();
    ZQRBookDownloader::shareDownloader().waitUntilIdle();
    ZQRBookDownloader::shareDownloader().setChapterRunner(nullptr);
    ZQRBookDownloader::shareDownloader().removeAllTasks();
    drainMainQueue();
    model.reset();
    ShelfTest::TearDown();
  }
  // Runs `command` with `input` and waits for its result.
  ZQRCommand::Result run(const std::shared_ptr<ZQRCommand>& command, const QVariant& input = {}) {
    const auto before = command->result().get();
    command->execute(input);
    EXPECT_TRUE(spinUntil([&] { return !command->isExecuting() && command->result().get() != before; }));
    EXPECT_TRUE(spinUntilQuiet());
    return command->result().get();
  }
  QList<qint64> shownIds() const {
    QList<qint64> ids;
    for (const auto& cell : model->currentCellVMs()) ids << cell->shelfBookInfo()->bookIdValue();
    return ids;
  }
  ZQRBookShelfCurrentVMPtr cellOf(qint64 bookId) const {
    for (const auto& cell : model->currentCellVMs())
      if (cell->shelfBookInfo()->bookIdValue() == bookId) return cell;
    return nullptr;
  }
  void addDownloaded(qint64 bookId, int chapters) {
    for (int i = 1; i <= chapters; ++i)
      ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(
          ZQStatement("INSERT INTO ReadBookDownload (d_bookId, d_chapterId) VALUES (?, ?)", {bookId, i})));
  }

  RecordingServices services;
  std::shared_ptr<ZQRBookShelfViewModel> model;
  HeldRunner runner;
};

TEST_F(ShelfViewModel, TheAppearanceRefreshSynchronisesOnceADay) {
  ScopedVirtualClock clock;
  putRow(1, 2, 5);
  ZQRBookHistoryInfo::addStoreBookHistoryInfo(std::make_shared<ZQRBookHistoryInfo>());
  struct Step {
    qint64 advanceMs;
    quint64 type;
    bool remote;
    int pulls;      // pulls so far
    int histories;  // history uploads so far
    int boughts;    // bought fetches so far
  };
  logIn();
  const Step steps[] = {
      {0, 0, true, 1, 1, 0},                  // first appearance: synchronise, upload the history
      {3600 * 1000, 0, false, 1, 1, 0},       // within a day: the local shelf only
      {0, 1, true, 1, 1, 1},                  // the bought view fetches every time
      {0, 1, true, 1, 1, 2},
      {82800 * 1000, 0, false, 1, 1, 2},      // 86,400 s after the first: not yet more
      {1000, 0, true, 2, 2, 2},               // 86,401 s: again
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << "advance " << s.advanceMs << " type " << s.type);
    clock->advance(s.advanceMs);
    const auto result = run(model->autoSyncOneTimePerDayCommand(), s.type);
    EXPECT_FALSE(result->error.isError());
    EXPECT_EQ(result->content.toBool(), s.remote);
    if (s.type == 0) {
      ASSERT_TRUE(spinUntil([&] { return !model->synchronizeBookCommand()->isExecuting(); }));
    }
    ASSERT_TRUE(spinUntil([&] { return !model->getBoughtBookCommand()->isExecuting(); }));
    ASSERT_TRUE(spinUntilQuiet());
    EXPECT_EQ(received(kPullPath).size(), s.pulls);
    EXPECT_EQ(received(kHistoryPath).size(), s.histories);
    EXPECT_EQ(received(kBoughtPath).size(), s.boughts);
  }
  EXPECT_EQ(model->bookShelfHistoryVM()->itemVMs().get().size(), 1);
  EXPECT_TRUE(model->emptyCellVM());
}

TEST_F(ShelfViewModel, SynchronisationShowsTheLocalShelfWhateverTheOutcome) {
  putRow(11, 2, 1);
  putRow(12, 0);
  replaceNextBody(*service, kPullPath, R"({"status":0,"list":[{"collectionId":1,"id":11,"name":"甲"}]})");
  auto result = run(model->synchronizeBookCommand(), 1);
  EXPECT_FALSE(result->error.isError());
  EXPECT_EQ(result->content.toString(), "同步成功！");
  EXPECT_EQ(shownIds(), (QList<qint64>{12, 11}));
  EXPECT_EQ(model->viewType().get(), ZQRShelfViewContent);

  // A refusal keeps the shelf and, in the all view, the view state.
  replaceNextBody(*service, kUploadPath, R"({"status":3})");
  putRow(13, 0);
  result = run(model->synchronizeBookCommand(), 1);
  EXPECT_EQ(result->error.statusNumber(), 3);
  EXPECT_EQ(result->content.toString(), "书架不能收藏超过100本！");
  EXPECT_EQ(shownIds(), (QList<qint64>{13, 12, 11}));
  EXPECT_EQ(model->viewType().get(), ZQRShelfViewContent);

  // Signed in elsewhere (101): the local shelf is emptied.
  failNext(kUploadPath, "status=481");
  result = run(model->synchronizeBookCommand(), 1);
  EXPECT_EQ(result->error.statusNumber(), 101);
  EXPECT_TRUE(model->currentCellVMs().isEmpty());
  EXPECT_TRUE(rows().empty());

  const auto local = run(model->getLocalShelfBookCommand());
  EXPECT_FALSE(local->error.isError());
  EXPECT_EQ(model->viewType().get(), ZQRShelfViewContent);  // an empty shelf shows its add-book cell
}

TEST_F(ShelfViewModel, TheBoughtViewStates) {
  model->bookShelfType().set(ZQRShelfTypeBought);
  // Logged out: the empty view, no request, the table untouched.
  auto info = std::make_shared<ZQRBoughtBookInfo>();
  info->bookId = 99;
  ZQRBoughtBookStoreHelper::mergeBookInfoList({info});
  auto result = run(model->getBoughtBookCommand());
  EXPECT_FALSE(result->error.isError());
  EXPECT_EQ(model->viewType().get(), ZQRShelfViewEmpty);
  EXPECT_EQ(received(kBoughtPath).size(), 0);
  EXPECT_EQ(ZQRBoughtBookStoreHelper::getBookInfoList().size(), 1);

  logIn();
  replaceNextBody(*service, kBoughtPath, R"({"status":0,"list":[{"id":301,"name":"甲"},{"id":302,"name":"乙"}]})");
  result = run(model->getBoughtBookCommand());
  EXPECT_FALSE(result->error.isError());
  ASSERT_EQ(model->boughtCellVMs().get().size(), 2);
  EXPECT_EQ(model->viewType().get(), ZQRShelfViewContent);
  EXPECT_EQ(ZQRBoughtBookStoreHelper::getBookInfoList().size(), 2);  // the old row went first

  // A refusal answered with HTTP 200: its status and text; status 4 empties the table.
  replaceNextBody(*service, kBoughtPath, R"({"status":1})");
  result = run(model->getBoughtBookCommand());
  EXPECT_EQ(result->error.statusNumber(), 1);
  EXPECT_EQ(result->content.toString(), "服务器错误！");
  EXPECT_EQ(model->viewType().get(), ZQRShelfViewFailed);
  replaceNextBody(*service, kBoughtPath, R"({"status":4})");
  result = run(model->getBoughtBookCommand());
  EXPECT_EQ(result->error.statusNumber(), 4);
  EXPECT_EQ(result->content.toString(), kZQRSessionEndedTip);
  EXPECT_EQ(model->viewType().get(), ZQRShelfViewEmpty);
  EXPECT_TRUE(model->boughtCellVMs().get().isEmpty());
  EXPECT_TRUE(ZQRBoughtBookStoreHelper::getBookInfoList().isEmpty());

  // An empty list: no cells, the empty view, an empty table.
  replaceNextBody(*service, kBoughtPath, R"({"status":0})");
  result = run(model->getBoughtBookCommand());
  EXPECT_FALSE(result->error.isError());
  EXPECT_EQ(model->viewType().get(), ZQRShelfViewEmpty);

  // The local table.
  ZQRBoughtBookStoreHelper::mergeBookInfoList({info});
  run(model->getLocalBoughtBookCommand());
  EXPECT_EQ(model->boughtCellVMs().get().size(), 1);
  EXPECT_EQ(model->viewType().get(), ZQRShelfViewContent);

  // Last (the request layer then turns to another host): no connection while cells are
  // shown gives the error view of no network and keeps the cells; the parser never ran,
  // so the status is 0.
  network->setStatus(NetworkInfo::NotReachable);
  dropRequests(kBoughtPath);
  result = run(model->getBoughtBookCommand());
  EXPECT_EQ(result->error.statusNumber(), 0);
  EXPECT_EQ(model->viewType().get(), ZQRShelfViewNoNetwork);
  EXPECT_EQ(model->boughtCellVMs().get().size(), 1);
}

TEST_F(ShelfViewModel, DeletingTheSelection) {
  auto result = run(model->multDeleteCommand());
  ASSERT_NE(result->error.error(), nullptr);
  EXPECT_EQ(result->error.error()->domain, kBookShelfDeleteErrorDomain);
  EXPECT_EQ(result->error.error()->code, 1001);

  for (qint64 id = 21; id <= 23; ++id) putRow(id, 2, id);
  run(model->getLocalShelfBookCommand());
  model->addSelectCellVM(cellOf(21));
  model->addSelectCellVM(cellOf(23));
  model->addSelectCellVM(cellOf(23));
  EXPECT_EQ(model->createIdsFromSelectedVMs(), (QList<qint64>{21, 23}));
  result = run(model->multDeleteCommand());
  EXPECT_FALSE(result->error.isError());
  EXPECT_EQ(result->content.toString(), "同步成功！");
  EXPECT_EQ(layout(), (std::vector<std::tuple<qint64, qint64, qint64>>{{1, 22, 2}}));
  const QJsonArray items = sentItems(kUploadPath);
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0].toObject()["opType"].toInt(), 1);

  model->clearSelectCellVMs();
  run(model->getLocalShelfBookCommand());
  model->addSelectCellVM(cellOf(22));
  failNext(kUploadPath, "status=481");
  result = run(model->multDeleteCommand());
  ASSERT_NE(result->error.error(), nullptr);
  EXPECT_EQ(result->error.error()->domain, kBookShelfSyncErrorDomain);
  EXPECT_EQ(result->error.error()->code, 101);
  EXPECT_TRUE(rows().empty());
}

TEST_F(ShelfViewModel, DownloadsOfTheSelectionAndOfOneBook) {
  runner.install();
  putRow(31, 2);  // count unknown: downloadable
  putRow(32, 2);  // paused before
  putRow(33, 2);  // every chapter downloaded
  putRow(34, 2);  // waiting
  ZQRBookShelfStoreHelper::updateDownloadCountWithBookIdWithDownloadCount(33, 2);
  addDownloaded(33, 2);
  run(model->getLocalShelfBookCommand());

  // Only books with nothing left: the download error 101.
  model->addSelectCellVM(cellOf(33));
  auto result = run(model->multDownloadCommand());
  ASSERT_NE(result->error.error(), nullptr);
  EXPECT_EQ(result->error.error()->domain, kZQRDownloadErrorDomain);
  EXPECT_EQ(result->error.error()->code, 101);
  EXPECT_EQ(result->error.error()->description, "没有可下载的章节了");

  // A mix: the idle and the paused books start, the waiting one is left as it is.
  cellOf(32)->setDownloadState(ZQRShelfDownloadPaused);
  auto waiting = ZQRBookDownloadTask::initWithBookId(34);
  cellOf(34)->setDownloadTask(waiting);
  for (const qint64 id : {31, 32, 34}) model->addSelectCellVM(cellOf(id));
  result = run(model->multDownloadCommand());
  EXPECT_FALSE(result->error.isError());
  ASSERT_TRUE(cellOf(31)->downloadTask());
  ASSERT_TRUE(cellOf(32)->downloadTask());
  EXPECT_EQ(cellOf(34)->downloadTask(), waiting);
  EXPECT_EQ(cellOf(31)->downloadState(), ZQRShelfDownloadWaiting);
  EXPECT_EQ(ZQRBookDownloader::shareDownloader().downloadTaskWithBookId(31), cellOf(31)->downloadTask());

  // A rebuilt list re-attaches the running task to the new cell.
  const auto task31 = cellOf(31)->downloadTask();
  run(model->getLocalShelfBookCommand());
  EXPECT_EQ(cellOf(31)->downloadTask(), task31);
  EXPECT_EQ(cellOf(31)->downloadState(), ZQRShelfDownloadWaiting);

  // One book's toggle: a running download pauses; the next tap starts a new task.
  run(model->oneItemDownloadCommand(), QVariant::fromValue(cellOf(31)));
  runner.wakeForPause();
  ASSERT_TRUE(spinUntil([&] { return cellOf(31)->downloadState() == ZQRShelfDownloadPaused; }));
  run(model->oneItemDownloadCommand(), QVariant::fromValue(cellOf(31)));
  ASSERT_TRUE(cellOf(31)->downloadTask());
  EXPECT_NE(cellOf(31)->downloadTask(), task31);
  EXPECT_EQ(cellOf(31)->downloadState(), ZQRShelfDownloadWaiting);

  // The rest finish: the state follows to 4 and the progress to 1.
  runner.release();
  ASSERT_TRUE(spinUntil([&] { return cellOf(32)->downloadState() == ZQRShelfDownloadFinished; }));
  EXPECT_DOUBLE_EQ(cellOf(32)->downloadProgress(), 1.0);
}

TEST_F(ShelfViewModel, TaskFailuresFinishOrPauseTheDownload) {
  struct Case {
    qint64 code;
    qint64 state;
    qint64 count;  // stored downloadable count afterwards
  };
  const Case cases[] = {{101, ZQRShelfDownloadFinished, 0}, {10, ZQRShelfDownloadFinished, 0}, {7, ZQRShelfDownloadPaused, -1}};
  qint64 book = 40;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    ++book;
    putRow(book, 2);
    run(model->getLocalShelfBookCommand());
    ZQRBookDownloader::shareDownloader().setChapterRunner(
        [code = c.code](const std::shared_ptr<ZQRBookDownloadTask>&) {
          return std::optional<ZQRError>(ZQRDownloadError::downloadErrorWithCode(code, QStringLiteral("服务说不行")));
        });
    run(model->oneItemDownloadCommand(), QVariant::fromValue(cellOf(book)));
    ASSERT_TRUE(spinUntil([&] { return model->downloadError().get().has_value() && model->downloadError().get()->code == c.code; }));
    ASSERT_TRUE(spinUntil([&] { return cellOf(book)->downloadState() == c.state; }));
    EXPECT_EQ(ZQRBookShelfStoreHelper::downloadCountWithBookId(book), c.count);
    EXPECT_EQ(cellOf(book)->isShowDownloadButton(), c.count != 0);
    model->downloadError().set(std::nullopt);
  }
}

TEST_F(ShelfViewModel, TheDownloadButtonRuleAndTheTapParameters) {
  struct Case {
    qint64 count;
    int downloaded;
    bool shown;
  };
  const Case cases[] = {{-1, 5, true}, {0, 0, false}, {10, 10, false}, {10, 9, true}, {-7, 0, false}};
  qint64 book = 50;
  for (const auto& c : cases) {
    ++book;
    auto info = std::make_shared<ZQRShelfBookInfo>();
    info->bookId = book;
    info->downloadCount = c.count;
    addDownloaded(book, c.downloaded);
    const auto cell = model->cellVMsWithDatas(QList<ZQRShelfBookInfoPtr>{info}).first();
    EXPECT_EQ(cell->isShowDownloadButton(), c.shown) << c.count << " " << c.downloaded;
  }

  // The reading screen's parameters, without and with a history entry.
  auto info = std::make_shared<ZQRShelfBookInfo>();
  info->bookId = 61;
  info->name = "六十一";
  info->updateState = 3;
  auto cell = model->cellVMsWithDatas(QList<ZQRShelfBookInfoPtr>{info}).first();
  run(cell->clickedCommand());
  ASSERT_EQ(services.pushed.size(), 1u);
  EXPECT_EQ(services.pushed[0]->className(), "ZQRScrollPageContainerVM");
  EXPECT_EQ(services.pushed[0]->params(),
            (QVariantMap{{"bookId", 61}, {"openChapterId", 0}, {"openChapterSection", 1}, {"bookMaxSection", 1},
                         {"bookTitle", "六十一"}, {"openChapterPageOffset", 0}, {"chapterTotal", 0}, {"chapterSort", true},
                         {"updateState", 0}}));
  auto entry = std::make_shared<ZQRBookHistoryInfo>();
  entry->bookId = 61;
  entry->name = "历史名";
  entry->chapterId = 6112;
  entry->chapterSection = 12;
  entry->chapterPageOffset = 3;
  entry->totalSection = 300;
  ZQRBookHistoryInfo::addStoreBookHistoryInfo(entry);
  info->updateState = 1;
  run(cell->clickedCommand());
  ASSERT_EQ(services.pushed.size(), 2u);
  EXPECT_EQ(services.pushed[1]->params(),
            (QVariantMap{{"bookId", 61}, {"openChapterId", 6112}, {"openChapterSection", 12}, {"bookMaxSection", 300},
                         {"bookTitle", "历史名"}, {"openChapterPageOffset", 3}, {"chapterTotal", 300},
                         {"chapterSort", true}, {"updateState", 1}}));

  // A bought book opens its detail page; the history strip's cover the reading screen.
  auto bought = std::make_shared<ZQRBoughtBookInfo>();
  bought->bookId = 62;
  run(model->cellVMsWithDatas(QList<ZQRBoughtBookInfoPtr>{bought}).first()->clickedCommand());
  ASSERT_EQ(services.pushed.size(), 3u);
  EXPECT_EQ(services.pushed[2]->className(), "ZQRBookDetailVM");
  EXPECT_EQ(services.pushed[2]->params(), (QVariantMap{{"dataId", 62}}));
  const auto item = model->bookShelfHistoryVM()->itemVMs().get().first();
  run(item->tapCommand());
  ASSERT_EQ(services.pushed.size(), 4u);
  EXPECT_EQ(services.pushed[3]->params(),
            (QVariantMap{{"bookId", 61}, {"openChapterId", 6112}, {"openChapterSection", 12}, {"bookTitle", "历史名"},
                         {"bookMaxSection", 300}, {"openChapterPageOffset", 3}, {"chapterTotal", 300},
                         {"chapterSort", true}}));
}

TEST_F(ShelfViewModel, ACellFollowsOnlyItsCurrentTask) {
  auto info = std::make_shared<ZQRShelfBookInfo>();
  info->bookId = 71;
  const auto cell = model->cellVMsWithDatas(QList<ZQRShelfBookInfoPtr>{info}).first();
  auto first = ZQRBookDownloadTask::initWithBookId(71);
  first->setDownloadProgress(0.5);
  cell->setDownloadTask(first);
  EXPECT_EQ(cell->downloadState(), ZQRShelfDownloadWaiting);
  EXPECT_DOUBLE_EQ(cell->downloadProgress(), 0.5);
  cell->setDownloadTask(nullptr);  // keeps what it showed
  EXPECT_EQ(cell->downloadState(), ZQRShelfDownloadWaiting);
  auto second = ZQRBookDownloadTask::initWithBookId(71);
  cell->setDownloadTask(second);
  // The old task's late news changes nothing; the current one's arrives on the main thread.
  std::thread([&] {
    first->setDownloadStatus(ZQRBookDownloadFinished);
    second->setDownloadProgress(0.25);
  }).join();
  ASSERT_TRUE(spinUntil([&] { return cell->downloadProgress() == 0.25; }));
  drainMainQueue();
  EXPECT_EQ(cell->downloadState(), ZQRShelfDownloadWaiting);
}

TEST_F(ShelfViewModel, TheHistoryStripReadsFiveAndRemovesOne) {
  for (qint64 id = 1; id <= 7; ++id) {
    auto e = std::make_shared<ZQRBookHistoryInfo>();
    e->bookId = id;
    ZQRBookHistoryInfo::addStoreBookHistoryInfo(e);
  }
  const auto& history = model->bookShelfHistoryVM();
  int notices = 0;
  QObject owner;
  history->itemVMs().observe(&owner, [&](const auto&, const auto&) { ++notices; }, int(ObserveOption::EveryAssignment));
  const auto ids = [&] {
    QList<qint64> out;
    for (const auto& item : history->itemVMs().get()) out << item->historyBookInfo()->bookId;
    return out;
  };
  EXPECT_EQ(ids(), (QList<qint64>{7, 6, 5, 4, 3}));
  EXPECT_EQ(notices, 0);  // the first read loads without telling
  history->removeItemVMWithBookId(6);
  EXPECT_EQ(ids(), (QList<qint64>{7, 5, 4, 3, 2}));
  EXPECT_EQ(notices, 1);
  ASSERT_TRUE(spinUntil([&] { return received(kHistoryPath).size() == 1; }));
  EXPECT_EQ(sentItems(kHistoryPath).size(), 6);
}

}  // namespace
}  // namespace zq::test::shelf_view_model
