// "我的下载" end to end over the real download manager and the local service: three
// chapters of a demo book and two audios of a demo programme (one sharing an id with a
// chapter), held at their first write until a test lets them go. Progress moves only the
// matching row and reloads only that row; single and bulk controls; the network check;
// deletes that remove files and rows (also with the list ordered unlike the queue); edit
// mode; notifications from a worker; the downloaded page's tap and confirmed delete.
#include "DownloadScreenSupport.h"
#include "data/ZQDBManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "download/DownloadFiles.h"
#include "download/DownloadNotifications.h"
#include "download/ZQDownloadModel.h"
#include "download/ZQDownloadTask.h"
#include "download/ZQDownloader.h"
#include "download/ZQNewDownloadManager.h"
#include "download/ui/ZQDownloadMissionCell.h"
#include "download/ui/ZQDownloadVC.h"
#include "download/ui/ZQDownloadedListView.h"
#include "download/ui/ZQDownloadingListView.h"
#include "mine/ZQSettingManager.h"
#include "models/ZQBook.h"
#include "models/ZQBookDetail.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQProgramme.h"
#include "models/ZQSection.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/RichLabel.h"
#include "screen/ui/ZQBaseVC.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "widgets/ui/controls/ZQProgressView.h"
#include "widgets/ui/rows/ZQBooklistCell.h"
#include "widgets/ui/status/ZQErrorView.h"

#include <QFile>
#include <QPointer>
#include <QSet>
#include <atomic>
#include <mutex>
#include <thread>

namespace zq::test {
namespace {

constexpr qint64 kBook = 4;
constexpr qint64 kProgramme = 2;

// Counts the rows the table asks for, passing everything on to the page.
class CountingSource : public ui::TableViewDataSource {
 public:
  explicit CountingSource(ZQDownloadingListView* page) : m_page(page) {}
  int numberOfRowsInSection(ui::TableView* t, int s) override { return m_page->numberOfRowsInSection(t, s); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* t, const ui::IndexPath& p) override {
    ++cells;
    return m_page->cellForRowAtIndexPath(t, p);
  }
  int cells = 0;

 private:
  ZQDownloadingListView* m_page;
};

// Files whose writes no longer hold; read from the transfer thread.
class FreedFiles {
 public:
  void add(const QString& path) {
    std::lock_guard lock(m_mutex);
    m_paths.insert(path);
  }
  void remove(const QString& path) {
    std::lock_guard lock(m_mutex);
    m_paths.remove(path);
  }
  bool contains(const QString& path) const {
    std::lock_guard lock(m_mutex);
    return m_paths.contains(path);
  }

 private:
  mutable std::mutex m_mutex;
  QSet<QString> m_paths;
};

class Downloads : public DownloadScreenTest {
 protected:
  void SetUp() override {
    DownloadScreenTest::SetUp();
    // Every transfer holds at its first write until the test opens the gate (or lets that
    // one file's writes go).
    auto gate = m_gate;
    auto freed = m_freed;
    ZQDownloadTask::setFileWriterFactory([gate, freed] {
      class Writer : public ZQDownloadFileWriter {
       public:
        Writer(std::shared_ptr<std::atomic<bool>> g, std::shared_ptr<FreedFiles> f)
            : m_gate(std::move(g)), m_freed(std::move(f)) {}
        bool open(const QString& path, bool truncate) override {
          m_file.setFileName(path);
          return m_file.open(truncate ? QIODevice::WriteOnly | QIODevice::Truncate
                                      : QIODevice::WriteOnly | QIODevice::Append);
        }
        bool write(const QByteArray& data) override {
          while (!m_gate->load() && !m_freed->contains(m_file.fileName())) std::this_thread::yield();
          return m_file.write(data) == data.size();
        }
        bool close() override {
          m_file.close();
          return true;
        }

       private:
        std::shared_ptr<std::atomic<bool>> m_gate;
        std::shared_ptr<FreedFiles> m_freed;
        QFile m_file;
      };
      return std::make_unique<Writer>(gate, freed);
    });
    book = std::make_shared<ZQBook>();
    book->bId = 101;
    book->name = QStringLiteral("演示有声书");
    programme = std::make_shared<ZQProgramme>();
    programme->pId = 900;
    programme->name = QStringLiteral("演示节目");
    // Stored as the detail screens that start downloads store them: the downloaded rows
    // read the book and the programme back from the database.
    ZQBookDetail stored;
    stored.bId = 101;
    stored.name = book->name;
    stored.announcer = QStringLiteral("青禾");
    stored.sections = 3;
    ASSERT_TRUE(ZQDBManager::shareDBManager().saveBookDetailInfoToDatabase(stored));
    programme->announcer = QStringLiteral("白露");
    programme->sections = 2;
    ASSERT_TRUE(ZQDBManager::shareDBManager().updateProgrammeDetail(programme.get()));
  }
  void TearDown() override {
    *m_gate = true;  // never leave a transfer thread held
    ui::ProgressHud::dismiss();
    DownloadScreenTest::TearDown();
  }
  void release() { *m_gate = true; }

  // Chapter `section` of the demo book, id `id`, whose file is `file` of the service.
  std::shared_ptr<ZQSection> chapter(qint64 id, qint64 section, const QString& file) const {
    auto s = std::make_shared<ZQSection>();
    s->sId = id;
    s->sBookId = 101;
    s->section = section;
    s->name = QStringLiteral("第%1章").arg(section);
    s->path = fileUrl(file);
    s->size = sourceSize(file);
    return s;
  }
  // Chapters 1011–1013 and audios 1011 and 2002; the first chapter starts and holds.
  void queueFive() {
    for (qint64 i = 1; i <= 3; ++i) manager().addNewOneDownloadMissionWithBook(book, chapter(1010 + i, i, kBigFile), nullptr);
    for (qint64 id : {1011, 2002}) {
      auto a = std::make_shared<ZQProgrammeAudio>();
      a->aId = id;
      a->section = id == 1011 ? 1 : 2;
      a->name = QStringLiteral("节目%1").arg(id);
      a->url = fileUrl(kBigFile);
      a->size = sourceSize(kBigFile);
      manager().addOneDownloadMissionWithProgramme(programme, a, nullptr);
    }
    ASSERT_EQ(queue().taskArray().size(), 5);
    ASSERT_TRUE(spinUntil([] { return queue().hasUpdateProgressTimer(); }));
  }
  ZQDownloadVC* open(int tab, const DeviceProfile& profile = DeviceProfile::phone375x667()) {
    vc = new ZQDownloadVC(tab);
    show(vc, profile);
    return vc;
  }
  ZQDownloadingListView* page() const { return vc->downloadingView(); }
  ui::TableView* table() const { return page()->downloadingTableView(); }
  int rowOf(qint64 id, qint64 type) const {
    const auto& list = page()->downloadingList();
    for (int i = 0; i < list.size(); ++i)
      if (list.at(i)->dId == id && list.at(i)->entityType == type) return i;
    return -1;
  }
  ZQDownloadMissionCell* cellOf(qint64 id, qint64 type) {
    const int row = rowOf(id, type);
    if (row < 0) return nullptr;
    return qobject_cast<ZQDownloadMissionCell*>(driver->cellAt(table(), ui::IndexPath(0, row)));
  }
  static qint64 status(qint64 id, qint64 type) {
    return ZQDBManager::shareDBManager().queryAudioDownloadStatusWithByAudioId(id, type);
  }
  bool shows(const QString& text) const { return driver->findByText(text) != nullptr; }
  void tapRightItem() {
    ASSERT_TRUE(driver->tap(vc->rightItem())) << driver->lastFailure().toStdString();
    driver->settle();
  }
  // Every stored row says paused; otherwise the rows that do not, with their states.
  ::testing::AssertionResult allPaused() const {
    QStringList others;
    for (auto [id, type] : kFive)
      if (const qint64 s = status(id, type); s != 3) others << QStringLiteral("%1/%2: %3").arg(id).arg(type).arg(s);
    if (others.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << others.join(QStringLiteral(", ")).toStdString();
  }
  static ZQNewDownloadManager& manager() { return ZQNewDownloadManager::sharedDownloadManager(); }
  static ZQDownloader& queue() { return ZQDownloader::sharedDownloadManager(); }

  static constexpr std::pair<qint64, qint64> kFive[] = {
      {1011, kBook}, {1012, kBook}, {1013, kBook}, {1011, kProgramme}, {2002, kProgramme}};
  std::shared_ptr<std::atomic<bool>> m_gate = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<FreedFiles> m_freed = std::make_shared<FreedFiles>();
  std::shared_ptr<ZQBook> book;
  std::shared_ptr<ZQProgramme> programme;
  ZQDownloadVC* vc = nullptr;
};

TEST_F(Downloads, ProgressMovesOnlyItsRowAndAFinishedFileMovesToDownloaded) {
  queueFive();
  open(ZQDownloadVC::DownloadingTab);
  ASSERT_EQ(page()->getDownloadingItemCount(), 5u);
  EXPECT_EQ(vc->rightItem()->useType(), ZQDownloadVC::EditUse);
  EXPECT_EQ(vc->rightItem()->editTextLabel()->text(), QStringLiteral("编辑"));
  EXPECT_EQ(manager().delegate(), page());
  CountingSource counting(page());
  table()->setDataSource(&counting);
  driver->settle();
  counting.cells = 0;  // a new data source reloads every row once
  const QString chapterBefore = cellOf(1011, kBook)->progressLabel()->text();

  // The audio sharing the chapter's id: only its row moves, and only its row reloads.
  manager().downloadTaskProgressValueDidChanged(1011, 0.42, kProgramme);
  driver->settle();
  EXPECT_EQ(counting.cells, 1);
  EXPECT_EQ(cellOf(1011, kProgramme)->progressLabel()->text(), QStringLiteral("42%"));
  EXPECT_EQ(cellOf(1011, kProgramme)->downloadStatus(), 2);
  EXPECT_EQ(cellOf(1011, kBook)->progressLabel()->text(), chapterBefore);
  manager().downloadTaskProgressValueDidChanged(4242, 0.9, kBook);  // in no row
  driver->settle();
  EXPECT_EQ(counting.cells, 1);
  // Hidden, the page ignores progress.
  page()->setIsShowed(false);
  manager().downloadTaskProgressValueDidChanged(2002, 0.7, kProgramme);
  driver->settle();
  EXPECT_EQ(counting.cells, 1);
  page()->setIsShowed(true);
  table()->setDataSource(page());
  shot(QStringLiteral("downloading-rows-375"));

  release();
  ASSERT_TRUE(spinUntil([&] { return status(2002, kProgramme) == 4 && page()->getDownloadingItemCount() == 0; }, 60000));
  driver->settle();
  EXPECT_FALSE(page()->nothingHintView()->isHidden());
  EXPECT_TRUE(page()->btnBgView()->isHidden());
  EXPECT_EQ(vc->downloadedView()->downloadedList().size(), 2);
  ASSERT_TRUE(driver->tap(driver->findByText(QStringLiteral("已下载"))));
  driver->settle();
  // Each downloaded row shows its entity's title, announcer, cover, mark and the delete
  // button at the row's right.
  const QStringList titles = {QStringLiteral("演示节目"), QStringLiteral("演示有声书")};
  const QStringList announcers = {QStringLiteral("主播：白露"), QStringLiteral("主播：青禾")};
  const QStringList marks = {QStringLiteral("album_icon"), QStringLiteral("book_icon")};
  for (int row = 0; row < 2; ++row) {
    auto* cell = qobject_cast<ZQBooklistCell*>(driver->cellAt(vc->downloadedView()->downloadedTableView(), {0, row}));
    ASSERT_NE(cell, nullptr) << row;
    EXPECT_EQ(cell->cellTitle()->text(), titles[row]);
    EXPECT_TRUE(driver->isVisibleOnScreen(cell->cellTitle()));
    EXPECT_GT(cell->cellTitle()->frame().width(), 0);
    EXPECT_EQ(cell->announcerLabel()->text(), announcers[row]);
    EXPECT_FALSE(cell->bookCover()->image().isNull());
    EXPECT_EQ(cell->entityTypeImage()->image().name(), marks[row]);
    EXPECT_EQ(cell->deleteButton()->imageForState(ui::StateNormal).name(), QStringLiteral("trash"));
    EXPECT_EQ(cell->deleteButton()->frame(), QRectF(375 - 44, 16, 47, 44));
    EXPECT_TRUE(driver->isVisibleOnScreen(cell->deleteButton()));
  }
  shot(QStringLiteral("downloaded-rows-375"));
}

TEST_F(Downloads, SingleAndBulkControlsGoThroughTheManagerAndTheNetworkCheck) {
  queueFive();
  open(ZQDownloadVC::DownloadingTab);
  // The running chapter: pause, then continue.
  ZQDownloadMissionCell* running = cellOf(1011, kBook);
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(running->controlBtn()->currentTitle(), QStringLiteral("暂停"));
  ASSERT_TRUE(driver->tap(running->controlBtn()));
  driver->settle();
  EXPECT_EQ(status(1011, kBook), 3);
  EXPECT_EQ(cellOf(1011, kBook)->controlBtn()->currentTitle(), QStringLiteral("继续"));
  // The cancel waits behind the held write: let this chapter's writes go until its paused
  // transfer has ended.
  ASSERT_NE(queue().downloadForTaskId(1011, kBook), nullptr);
  const QString taskId = queue().downloadForTaskId(1011, kBook)->getTaskId();
  m_freed->add(getDownAudioFilePathWithEntityId(1011, kBook));
  ASSERT_TRUE(spinUntil([&] { return ZQDownloadTask::shareManager().downLoadingModelForTaskId(taskId) == nullptr; }));
  // The transfer's end reaches the queue a little later; then the next chapter takes over.
  ASSERT_TRUE(spinUntil([&] {
    const auto next = queue().downloadForTaskId(1012, kBook);
    return next && next->downloadStatus == 2;
  }));
  m_freed->remove(getDownAudioFilePathWithEntityId(1011, kBook));  // restarted, it holds again
  ASSERT_TRUE(driver->tap(cellOf(1011, kBook)->controlBtn()));
  driver->settle();
  // The queue runs one job at a time and the next chapter took over after the pause: the
  // continued one waits in the queue (its stored row still says paused until it starts).
  ASSERT_NE(queue().downloadForTaskId(1011, kBook), nullptr);
  EXPECT_EQ(queue().downloadForTaskId(1011, kBook)->downloadStatus, 1);
  EXPECT_EQ(cellOf(1011, kBook)->controlBtn()->currentTitle(), QStringLiteral("暂停"));

  ASSERT_TRUE(driver->tap(page()->allPauseButton()));
  driver->settle();
  EXPECT_TRUE(shows(QStringLiteral("暂停下载")));
  EXPECT_TRUE(allPaused());
  shot(QStringLiteral("downloading-paused-375"));

  // Mobile network with Wi-Fi only on (the template's value): the prompt, and nothing
  // resumes when the user keeps the setting.
  ASSERT_TRUE(ZQSettingManager::sharedSettingManager().isDownloadWithWifiOnly());
  setNetwork(NetworkInfo::ReachableViaWWAN);
  ASSERT_TRUE(driver->tap(page()->allStartButton()));
  driver->settle();
  ASSERT_TRUE(shows(QStringLiteral("下载提示")));
  ASSERT_TRUE(driver->tapText(QStringLiteral("暂不修改")));
  driver->settle();
  EXPECT_TRUE(allPaused());

  setNetwork(NetworkInfo::ReachableViaWiFi);
  ASSERT_TRUE(driver->tap(page()->allStartButton()));
  driver->settle();
  EXPECT_FALSE(allPaused());
}

TEST_F(Downloads, ARowGivenUpSaysWhetherTheFileWasBrokenOrTheConnectionLost) {
  release();
  const auto s = chapter(1011, 1, kChapterAudio);
  struct Case {
    const char* fault;
    QString said;  // in the row and in the tip
  };
  // All the service announced arrives, but it is not the chapter's size: a broken file.
  // The reply ends before its announced length: a lost connection.
  for (const Case& c : {Case{"status=200&body=short&times=1", QStringLiteral("文件不完整，下载未完成")},
                        Case{"body=truncated&times=1", QStringLiteral("网络错误")}}) {
    SCOPED_TRACE(c.fault);
    failFile(kChapterAudio, QString::fromLatin1(c.fault));
    if (!vc) {
      manager().addNewOneDownloadMissionWithBook(book, s, nullptr);
      open(ZQDownloadVC::DownloadingTab);
    } else {
      // 继续 tries again, and the failure is told again.
      ASSERT_TRUE(driver->tap(cellOf(1011, kBook)->controlBtn())) << driver->lastFailure().toStdString();
    }
    ASSERT_TRUE(spinUntil([&] {
      driver->settle();
      const ZQDownloadMissionCell* row = cellOf(1011, kBook);
      return status(1011, kBook) == 3 && row && row->progressLabel()->text() == c.said;
    })) << "page item " << page()->downloadingList().value(rowOf(1011, kBook))->downloadStatus << " status " << status(1011, kBook) << " failure " << manager().failureOfDownload(1011, kBook).toStdString() << ", row "
        << (cellOf(1011, kBook) ? cellOf(1011, kBook)->progressLabel()->text().toStdString() : std::string("none"));
    EXPECT_EQ(cellOf(1011, kBook)->controlBtn()->currentTitle(), QStringLiteral("继续"));
    EXPECT_TRUE(shows(c.said)) << "the tip";
    EXPECT_EQ(ZQDBManager::shareDBManager().queryAudioDownloadStatusWithByAudioId(1011, kBook), 3) << "never finished";
    shot(c.said.startsWith(QStringLiteral("文件")) ? QStringLiteral("downloading-broken-file-375")
                                                   : QStringLiteral("downloading-connection-lost-375"));
    driver->advance(5000);  // the tip leaves
  }
  // A lost connection waits for its host, and the host answering sends the download on by
  // itself; where that has not happened yet, 继续 sends it on. Either way, with the file
  // whole, it finishes and the row says nothing of the past.
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return status(1011, kBook) == 4 || (!manager().isWaitingForItsHost(1011, kBook) && status(1011, kBook) == 3);
  }, 60000)) << "status " << status(1011, kBook);
  if (status(1011, kBook) != 4) {
    ASSERT_TRUE(driver->tap(cellOf(1011, kBook)->controlBtn()));
  }
  ASSERT_TRUE(spinUntil([&] { return status(1011, kBook) == 4; }, 60000));
  EXPECT_TRUE(manager().failureOfDownload(1011, kBook).isEmpty());
}

TEST_F(Downloads, SwipeDeleteRemovesExactlyThatDownloadEvenOrderedUnlikeTheQueue) {
  queueFive();
  // Stored again, the running chapter moves to the end of the list (equal update times,
  // a newer row) while it stays first in the queue.
  ASSERT_TRUE(ZQDBManager::shareDBManager().insertDownloadTaskToDatabaseWithDonwloadItem(*queue().taskArray().first()));
  open(ZQDownloadVC::DownloadingTab);
  ASSERT_EQ(rowOf(1011, kBook), 4) << "the list must be ordered unlike the queue";
  ASSERT_TRUE(spinUntil([] { return QFile::exists(getDownAudioFilePathWithEntityId(1011, kBook)); }));
  ASSERT_TRUE(table()->beginSwipeToDelete(ui::IndexPath(0, 4)));
  driver->settle();
  ASSERT_TRUE(driver->tap(table()->cellForRowAtIndexPath(ui::IndexPath(0, 4))->deleteConfirmationButton()));
  driver->settle();
  EXPECT_EQ(status(1011, kBook), 0);
  EXPECT_FALSE(QFile::exists(getDownAudioFilePathWithEntityId(1011, kBook)));
  EXPECT_EQ(queue().downloadForTaskId(1011, kBook), nullptr);
  for (auto [id, type] : {std::pair{1012, kBook}, {1013, kBook}, {1011, kProgramme}, {2002, kProgramme}}) {
    EXPECT_NE(status(id, type), 0) << id << "/" << type;
    EXPECT_NE(queue().downloadForTaskId(id, type), nullptr) << id << "/" << type;
  }
  EXPECT_EQ(page()->getDownloadingItemCount(), 4u);

  // A row the queue does not hold: its partial file and row go directly.
  ZQDBManager& db = ZQDBManager::shareDBManager();
  ZQDownloadItem stray;
  stray.dId = 3003;
  stray.entityType = kProgramme;
  stray.belong = programme;
  stray.downloadStatus = 3;
  stray.name = QStringLiteral("孤立");
  ASSERT_TRUE(db.insertDownloadTaskToDatabaseWithDonwloadItem(stray));
  QFile partial(getDownAudioFilePathWithEntityId(3003, kProgramme));
  ASSERT_TRUE(partial.open(QIODevice::WriteOnly));
  partial.write("part");
  partial.close();
  page()->getDownloadingList();
  const int strayRow = rowOf(3003, kProgramme);
  ASSERT_GE(strayRow, 0);
  table()->setEditing(true);
  page()->commitEditingStyle(table(), ui::TableViewCellEditingStyle::Delete, ui::IndexPath(0, strayRow));
  EXPECT_FALSE(partial.exists());
  EXPECT_EQ(status(3003, kProgramme), 0);
  EXPECT_EQ(queue().taskArray().size(), 4);
}

TEST_F(Downloads, DeletingEverythingEmptiesThePageAndResetsTheRightItem) {
  queueFive();
  open(ZQDownloadVC::DownloadingTab);
  ASSERT_TRUE(driver->tap(page()->allDeleteButton()));
  driver->settle();
  ASSERT_TRUE(shows(QStringLiteral("是否删除所有下载任务")));
  shot(QStringLiteral("delete-all-confirm-375"));
  ASSERT_TRUE(driver->tapText(QStringLiteral("删除")));
  driver->settle();
  EXPECT_TRUE(shows(QStringLiteral("删除所有任务")));
  EXPECT_EQ(page()->getDownloadingItemCount(), 0u);
  EXPECT_TRUE(queue().taskArray().isEmpty());
  for (auto [id, type] : kFive) {
    EXPECT_EQ(status(id, type), 0);
    EXPECT_FALSE(QFile::exists(getDownAudioFilePathWithEntityId(id, type)));
  }
  EXPECT_FALSE(page()->nothingHintView()->isHidden());
  EXPECT_EQ(vc->rightItem()->useType(), ZQDownloadVC::NowPlayingUse);
  // With nothing left the button only reloads.
  page()->didClickDelete();
  driver->settle();
  EXPECT_FALSE(shows(QStringLiteral("是否删除所有下载任务")));
  shot(QStringLiteral("downloading-empty-375"));
  open(ZQDownloadVC::DownloadingTab, DeviceProfile::phone320x568());
  shot(QStringLiteral("downloading-empty-320"));
}

TEST_F(Downloads, TheLastRowSwipedAwayShowsTheHintAndResetsTheRightItem) {
  open(ZQDownloadVC::DownloadingTab);
  manager().addNewOneDownloadMissionWithBook(book, chapter(1011, 1, kBigFile), nullptr);
  page()->getDownloadingList();
  vc->segement()->setSelectedIndex(ZQDownloadVC::DownloadingTab);
  driver->settle();
  ASSERT_EQ(vc->rightItem()->useType(), ZQDownloadVC::EditUse);
  ASSERT_TRUE(table()->beginSwipeToDelete(ui::IndexPath(0, 0)));
  driver->settle();
  ASSERT_TRUE(driver->tap(table()->cellForRowAtIndexPath(ui::IndexPath(0, 0))->deleteConfirmationButton()));
  driver->settle();
  EXPECT_FALSE(page()->nothingHintView()->isHidden());
  EXPECT_TRUE(page()->btnBgView()->isHidden());
  EXPECT_EQ(vc->rightItem()->useType(), ZQDownloadVC::NowPlayingUse);
  EXPECT_EQ(vc->rightItem()->editTextLabel()->text(), QStringLiteral("编辑"));
}

TEST_F(Downloads, EditModePausesLeavingResumesAndATabSwitchOrLeavingEndsIt) {
  queueFive();
  show(new ZQBaseVC);
  vc = new ZQDownloadVC(ZQDownloadVC::DownloadingTab);
  nav->pushViewController(vc, false);
  driver->settle();
  tapRightItem();
  EXPECT_TRUE(table()->isEditing());
  EXPECT_EQ(vc->rightItem()->editTextLabel()->text(), QStringLiteral("完成"));
  EXPECT_TRUE(allPaused());
  shot(QStringLiteral("downloading-edit-375"));
  tapRightItem();
  EXPECT_FALSE(table()->isEditing());
  EXPECT_EQ(vc->rightItem()->editTextLabel()->text(), QStringLiteral("编辑"));
  EXPECT_FALSE(allPaused()) << "leaving edit mode resumes";

  // "全部开始" ends edit mode without telling the screen: the label still reads "完成".
  tapRightItem();
  ASSERT_TRUE(driver->tap(page()->allStartButton()));
  driver->settle();
  EXPECT_FALSE(table()->isEditing());
  EXPECT_EQ(vc->rightItem()->editTextLabel()->text(), QStringLiteral("完成"));
  EXPECT_FALSE(allPaused());
  tapRightItem();  // starts edit mode again
  EXPECT_TRUE(table()->isEditing());
  EXPECT_TRUE(allPaused());

  // A tab switch ends it (and resumes).
  ASSERT_TRUE(driver->tap(driver->findByText(QStringLiteral("已下载"))));
  driver->settle();
  EXPECT_FALSE(table()->isEditing());
  EXPECT_EQ(vc->rightItem()->useType(), ZQDownloadVC::NowPlayingUse);
  EXPECT_FALSE(allPaused());

  // Leaving the screen in edit mode leaves the downloads paused.
  ASSERT_TRUE(driver->tap(driver->findByText(QStringLiteral("下载中"))));
  driver->settle();
  tapRightItem();
  ASSERT_TRUE(table()->isEditing());
  // The popped screen is destroyed on a later turn: its table is read before that.
  const QPointer<ZQDownloadVC> popped(vc);
  const QPointer<ui::TableView> list(table());
  nav->popViewController(false);
  ASSERT_TRUE(list);
  EXPECT_FALSE(list->isEditing());
  driver->settle();
  EXPECT_FALSE(popped);
  vc = nullptr;
  EXPECT_TRUE(allPaused());
  EXPECT_EQ(manager().delegate(), nullptr);
}

TEST_F(Downloads, NotificationsFromAWorkerReloadThePagesOnTheMainThread) {
  queueFive();
  open(ZQDownloadVC::DownloadedTab);
  EXPECT_FALSE(vc->downloadedView()->nothingHintView()->isHidden());
  shot(QStringLiteral("downloaded-empty-375"));
  // The downloads finish while the screen hears nothing of them.
  vc->unregisterNotificationEvent();
  manager().setDelegate(nullptr);
  release();
  ASSERT_TRUE(spinUntil([&] { return status(2002, kProgramme) == 4 && status(1013, kBook) == 4; }, 60000));
  driver->settle();
  ASSERT_TRUE(vc->downloadedView()->downloadedList().isEmpty());
  ASSERT_EQ(page()->getDownloadingItemCount(), 5u);
  // Posted from a worker, the notifications reload both pages on the main thread (the
  // pages assert it).
  vc->registerNotificationEvent();
  std::thread worker([] {
    sendNotificationWithName(QString::fromLatin1(ZQDownloadManagerNotificationDeleteAllDownloadedSection));
    sendNotificationWithName(QString::fromLatin1(ZQDownloadManagerNotificationEndDownload));
  });
  worker.join();
  ASSERT_TRUE(spinUntil([&] { return vc->downloadedView()->downloadedList().size() == 2; }));
  ASSERT_TRUE(spinUntil([&] { return page()->getDownloadingItemCount() == 0; }));
  EXPECT_TRUE(vc->downloadedView()->nothingHintView()->isHidden());
}

TEST_F(Downloads, ADownloadedRowOpensItsDetailOnTheSelectedTabAndDeletesBehindTheHud) {
  queueFive();
  release();
  ASSERT_TRUE(spinUntil([&] { return status(2002, kProgramme) == 4 && status(1013, kBook) == 4; }, 60000));
  showTabs();
  auto* tabNav = qobject_cast<ui::NavigationController*>(tabs->viewControllers().value(tabs->selectedIndex()));
  ASSERT_NE(tabNav, nullptr);
  vc = new ZQDownloadVC(ZQDownloadVC::DownloadedTab);
  tabNav->pushViewController(vc, false);
  driver->settle();
  ZQDownloadedListView* downloaded = vc->downloadedView();
  ASSERT_EQ(downloaded->downloadedList().size(), 2);
  shot(QStringLiteral("downloaded-tabs-375"));
  int bookRow = downloaded->downloadedList().at(0)->entityType == kBook ? 0 : 1;
  ASSERT_TRUE(driver->tap(driver->cellAt(downloaded->downloadedTableView(), ui::IndexPath(0, bookRow))));
  driver->settle();
  auto* detail = qobject_cast<ZQBBookDetailVC*>(tabNav->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->viewIndex(), 1);
  EXPECT_EQ(detail->sectionListType(), 1);
  tabNav->popViewController(false);
  driver->settle();

  // The programme's delete: the same wording, the touch-blocking panel until the worker ends.
  const int programmeRow = 1 - bookRow;
  auto* cell = qobject_cast<ZQBooklistCell*>(driver->cellAt(downloaded->downloadedTableView(), ui::IndexPath(0, programmeRow)));
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(driver->tap(cell->deleteButton()));
  driver->settle();
  ASSERT_TRUE(shows(QStringLiteral("是否确定删除此书已下载的全部章节?")));
  bool deletedNotice = false;
  QObject watcher;
  NotificationCenter::defaultCenter().addObserver(
      &watcher, QString::fromLatin1(ZQDownloadManagerNotificationDeleteAllDownloadedSection), nullptr,
      [&deletedNotice](const Notification&) { deletedNotice = true; });
  // The panel may show and hide within the tap's own settling: every change is heard.
  QList<ui::ProgressHud::Change> hud;
  ui::ProgressHud::setObserver([&hud](const ui::ProgressHud::Change& c) { hud.append(c); });
  ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
  ASSERT_TRUE(spinUntil([&] { return !hud.isEmpty() && !hud.last().shown; }));
  ui::ProgressHud::setObserver({});
  ASSERT_EQ(hud.size(), 2);
  EXPECT_TRUE(hud[0].shown);
  EXPECT_EQ(hud[0].mask, ui::ProgressHud::MaskType::Black);
  EXPECT_EQ(hud[0].text, QStringLiteral("正在删除..."));
  // Posted from the worker after the completion that hides the HUD: it may arrive later.
  EXPECT_TRUE(spinUntil([&] { return deletedNotice; }));
  ASSERT_TRUE(spinUntil([&] { return downloaded->downloadedList().size() == 1; }));
  for (qint64 id : {1011, 2002}) {
    EXPECT_EQ(status(id, kProgramme), 0);
    EXPECT_FALSE(QFile::exists(getDownAudioFilePathWithEntityId(id, kProgramme)));
  }
  EXPECT_EQ(status(1011, kBook), 4);
}

}  // namespace
}  // namespace zq::test
