// The shelf's grid cell and strip on their own: the art table, hostile records, a reused
// cell that never shows another book's download, the marks of each kind in edit mode, and
// the strip with none, one and four entries.
#include "ShelfScreenSupport.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "reader/bookshelf/ui/ZQRDownloadButton.h"
#include "reader/bookshelf/ui/ZQRShelfArt.h"
#include "support/ArtTestSupport.h"

namespace zq::test::shelf_cell {
namespace {

using namespace shelf;

// Checks one grid cell by hosting it straight on the root view, outside the shelf's collection
// view, and binding hand-built view models to it. Each check binds, lets the driver settle where
// layout matters, then reads the cell's child views back. The cell tests rebind a single cell
// several times, so a value left from the previous binding shows up as a failure. The strip test
// instead opens the whole shelf, because its covers come from the history store.
class ShelfCell : public ShelfScreenTest {
 protected:
  // Needs the window from SetUp: the cell takes the reference size for the current device profile
  // and is settled once while still unbound.
  ZQRBookShelfCurrentCell* hostCell() {
    auto* cell = new ZQRBookShelfCurrentCell;
    cell->setFrame(QRectF(40, 120, ZQRBookShelfCurrentCell::referenceWidth(),
                          ZQRBookShelfCurrentCell::referenceHeightForAllBooks()));
    root->view()->addSubview(cell);
    driver->settle();
    return cell;
  }
  // The count decides the download button: -1 shows it, while 0 hides it.
  ZQRBookShelfCurrentVMPtr shelfVM(qint64 bookId, const QString& name, const QString& readInfo, qint64 count) {
    auto info = std::make_shared<ZQRShelfBookInfo>();
    info->bookId = bookId;
    info->name = name;
    info->readInfo = readInfo;
    info->downloadCount = count;
    // Deliberately malformed, so every binding made through this helper also has to cope with an
    // unusable cover address.
    info->cover = QStringLiteral("::not a url::");
    auto vm = ZQRViewModel::create<ZQRBookShelfCurrentVM>(services.get());
    vm->setShelfBookInfo(info);
    return vm;
  }
};

TEST_F(ShelfCell, TheShelfArtTableDrawsEveryPicture) {
  registerShelfArt();
  expectArtTableDrawn(QStringLiteral("readershelf"));
}

TEST_F(ShelfCell, HostileRecordsAndAReusedCellShowOnlyTheirOwnBook) {
  auto* cell = hostCell();
  const QString longTitle(10000, QChar(u'长'));
  struct Case {
    QString title;
    QString readInfo;
    qint64 count;
    QString state;
    bool button;
  };
  // QString() as readInfo gives 未读; the other rows give 已读 followed by readInfo exactly as stored,
  // even when it is not in n/m form. For the button, -1 and the largest count show it, but -99
  // hides it, so -1 is not treated like other negative numbers.
  const Case cases[] = {
      {longTitle, QStringLiteral("not n/m"), -1, QStringLiteral("已读not n/m"), true},
      {QString(), QString(), 0, QStringLiteral("未读"), false},
      {QStringLiteral("空进度"), QStringLiteral(""), -99, QStringLiteral("已读"), false},
      {QStringLiteral("很多章"), QStringLiteral("3/9"), std::numeric_limits<qint64>::max(), QStringLiteral("已读3/9"), true},
  };
  // Incremented before use, so the rows become books 901 to 904 and no binding repeats an id.
  qint64 id = 900;
  for (const auto& c : cases) {
    const auto vm = shelfVM(++id, c.title, c.readInfo, c.count);
    cell->setCurrentCellVM(vm);
    driver->settle();
    EXPECT_EQ(cell->stateLabel()->text(), c.state);
    EXPECT_EQ(cell->bookNameLB()->text(), c.title);
    EXPECT_EQ(!cell->downloadButton()->isHidden(), c.button) << c.count;
    EXPECT_LE(cell->bookNameLB()->frame().height(), 40);  // two lines at most
  }
  save("cell-hostile");

  // A reused cell: the book it showed before no longer reaches its button.
  const auto first = shelfVM(950, QStringLiteral("甲"), QString(), -1);
  const auto second = shelfVM(951, QStringLiteral("乙"), QString(), -1);
  cell->setCurrentCellVM(first);
  cell->setCurrentCellVM(second);
  // Binding the second book must detach the first one; otherwise the Waiting state set next on the
  // first would bring up the ring on a cell that now shows another book.
  EXPECT_EQ(first->downloadDelegate(), nullptr);
  first->setDownloadState(ZQRShelfDownloadWaiting);
  EXPECT_TRUE(cell->downloadButton()->downloadProgressView()->isHidden());
  second->setDownloadState(ZQRShelfDownloadDownloading);
  second->setDownloadProgress(0.5);
  EXPECT_FALSE(cell->downloadButton()->downloadProgressView()->isHidden());
  EXPECT_DOUBLE_EQ(cell->downloadButton()->downloadProgress(), 0.5);
  save("download-button-running");
  // A finished download hides the button until the next binding.
  second->setDownloadState(ZQRShelfDownloadFinished);
  EXPECT_TRUE(cell->downloadButton()->isHidden());
  second->setDownloadState(ZQRShelfDownloadWaiting);
  EXPECT_TRUE(cell->downloadButton()->isHidden());
}

TEST_F(ShelfCell, EachKindInEditMode) {
  auto* cell = hostCell();
  // Set once, before the first binding, and left on: all three kinds of view model below are bound
  // to a cell already in edit mode.
  cell->setEditMode(true);
  const auto book = shelfVM(960, QStringLiteral("编辑中"), QStringLiteral("1/2"), -1);
  // Set before binding, so the try-read logo is decided with the flag in place.
  book->shelfBookInfo()->isContainFree = true;
  cell->setCurrentCellVM(book);
  EXPECT_FALSE(cell->selectIcon()->isHidden());
  // A count of -1 would show this button outside edit mode; here the selection mark is shown
  // instead.
  EXPECT_TRUE(cell->downloadButton()->isHidden());
  EXPECT_TRUE(cell->coverMaskView()->isHidden());
  EXPECT_FALSE(cell->tryReadLogo()->isHidden());
  cell->setEditSelected(true);
  EXPECT_TRUE(cell->selectIcon()->image() == ui::ImageStore::named(QStringLiteral("selected")));
  cell->setEditSelected(false);
  EXPECT_TRUE(cell->selectIcon()->image() == ui::ImageStore::named(QStringLiteral("unselected")));

  auto bought = ZQRViewModel::create<ZQRBookShelfBoughtVM>(services.get());
  auto info = std::make_shared<ZQRBoughtBookInfo>();
  info->bookId = 961;
  info->name = QStringLiteral("已购");
  bought->setBoughtBookInfo(info);
  cell->setBoughtCellVM(bought);
  // Bought books cannot be selected, so in edit mode they get the cover mask instead of a mark.
  // The shelf view model must also be gone, since a cell holds one kind at a time.
  EXPECT_TRUE(cell->selectIcon()->isHidden());
  EXPECT_FALSE(cell->coverMaskView()->isHidden());
  EXPECT_TRUE(cell->tryReadLogo()->isHidden());
  EXPECT_TRUE(cell->stateLabel()->isHidden());
  EXPECT_EQ(cell->currentCellVM(), nullptr);

  const auto empty = ZQRViewModel::create<ZQRBookShelfEmptyVM>(services.get());
  cell->setEmptyCellVM(empty);
  // The add-book card shows neither mark nor mask, which also proves that the mask from the bought
  // binding was cleared.
  EXPECT_TRUE(cell->selectIcon()->isHidden());
  EXPECT_TRUE(cell->coverMaskView()->isHidden());
  EXPECT_TRUE(cell->downloadButton()->isHidden());
  EXPECT_TRUE(cell->bookNameLB()->text().isEmpty());
  EXPECT_EQ(cell->boughtCellVM(), nullptr);
  // The add-book command never completes.
  const auto command = empty->clickedCommand();
  // Waiting for this command to finish would hang; settleShelf does not include it among the
  // commands it waits for.
  command->execute();
  EXPECT_TRUE(command->isExecuting());
}

TEST_F(ShelfCell, TheStripWithNoneOneAndFourEntries) {
  for (const int entries : {0, 1, 4}) {
    SCOPED_TRACE(entries);
    // Clears the entries of the previous pass, which would otherwise add to this one's count.
    ZQRBookHistoryInfo::removeHardBookHistory();
    for (int i = 1; i <= entries; ++i) {
      auto entry = std::make_shared<ZQRBookHistoryInfo>();
      entry->bookId = 700 + i;
      // Covers both ways of having no picture: the first entry has no address, the later ones have
      // one that cannot load.
      entry->cover = i == 1 ? QString() : QStringLiteral("http://127.0.0.1:1/broken.png");
      ZQRBookHistoryInfo::addStoreBookHistoryInfo(entry);
    }
    auto* shelf = openShelf();
    ASSERT_TRUE(shelf);
    auto* strip = header();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->bookItemViews().size(), entries);
    // Four covers fill the strip; a spare view exists only when the store holds more than that.
    EXPECT_EQ(strip->backupItemView(), nullptr);
    EXPECT_EQ(strip->emptyCover()->isHidden(), entries != 0);
    if (entries == 1) {
      // A single cover is centred: (375 - 80) / 2 = 147.5 on the 375-point phone.
      EXPECT_EQ(strip->bookItemViews().first()->frame(), QRectF(147.5, 52, 80, 113));
    }
    save(QStringLiteral("shelf-header-%1").arg(entries));
    // header() returns the first strip it finds, so this shelf must leave the window before the
    // next pass opens its own.
    nav->popToRootViewController(false);
    driver->settle();
  }
}

}  // namespace
}  // namespace zq::test::shelf_cell
