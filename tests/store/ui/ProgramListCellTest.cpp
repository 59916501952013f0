// The programme list row of the detail area: both layouts, the blanked uploader name and
// a row left alone without a programme; rendered with covers from the local service.
#include "ApiTestSupport.h"
#include "detail/ui/ZQProgramListCell.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace zq;
using namespace zq::ui;

namespace program_list_cell_test {
namespace {

// Fills list rows with programmes in a 375-point window, settles the driver, then reads back label
// texts, frames, cover image names and rendered pixels. The fixture swaps the global device
// profile for the test and restores it afterwards; the rows its helper makes are handed to the
// root view. An update time of 0 stands for unknown, so a test that wants a date sets one from the
// clock.
std::shared_ptr<ZQProgramme> programme(const QString& name, const QString& nick, const QString& cover = {}) {
  auto p = std::make_shared<ZQProgramme>();
  p->setName(name);
  p->nickName = nick;
  p->sections = 42;
  p->updateTime = 0;
  p->cover = cover;
  return p;
}

class ProgramListCellTest : public zq::test::ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    // Read before the profile is replaced, so TearDown can put it back for the tests that follow.
    saved = Device::profile();
    Device::setProfile(DeviceProfile::phone375x667());
    ImageStore::registerPlaceholder("into", QSizeF(8, 13), QColor(190, 190, 190));
    driver = std::make_unique<UiDriver>();
    window = std::make_unique<Window>();
    root = new View(window->bounds());
    root->setBackgroundColor(QColor(238, 238, 238));
    window->setRootView(root);
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    // The window goes first and the driver settles what that leaves behind; the profile returns
    // only once both are gone.
    window.reset();
    driver->settle();
    driver.reset();
    Device::setProfile(saved);
    ActionTest::TearDown();
  }
  // A nonzero type picks the main-page reuse identifier and is also passed to the cell itself.
  // Rows are placed by y, so two of them can share one root.
  ZQProgramListCell* row(qint64 type, double y, double h) {
    auto* cell = new ZQProgramListCell(TableViewCell::Style::Default, type ? "programCellmainPage" : "prorammeCell", type);
    cell->setFrame(QRectF(0, y, 375, h));
    root->addSubview(cell);
    return cell;
  }
  DeviceProfile saved;
  std::unique_ptr<UiDriver> driver;
  std::unique_ptr<Window> window;
  View* root = nullptr;
};

// A programme whose cover has not come (or has none) shows the app's "square_default"
// picture over the cover's backing, not the bare purple backing.
TEST_F(ProgramListCellTest, ACoverNotYetLoadedShowsTheSquarePlaceholder) {
  ZQProgramListCell* listen = row(0, 0, 80);
  listen->setUpCellWithData(programme("夜读时间", "阿月"));
  driver->settle();
  const ImageView* cover = listen->programCover();
  EXPECT_EQ(cover->image().name(), "square_default");
  // Cover points converted to row coordinates index this image directly, which needs one pixel per
  // point.
  const QImage shot = renderView(listen, 1, true);
  const QPoint middle = cover->convertRectTo(cover->bounds(), listen).center().toPoint();
  EXPECT_NE(shot.pixelColor(middle), QColor(128, 0, 128));
  const QPoint corner = cover->convertRectTo(cover->bounds(), listen).topLeft().toPoint() + QPoint(2, 2);
  EXPECT_NE(shot.pixelColor(corner), QColor(128, 0, 128)) << "the picture fills the cover";
}

TEST_F(ProgramListCellTest, BothLayoutsAndTheBlankedUploader) {
  ZQProgramListCell* listen = row(0, 0, 80);
  ZQProgramListCell* mine = row(1, 84, 70);
  const QString cover = service->baseUrl() + "/files/images/cover-2.bmp";
  // Qt treats a null string as equal to "", so only the "(null)" round proves that filling the row
  // also rewrites the programme's own nickName.
  for (const QString& nick : {QString(), QStringLiteral("(null)")}) {
    auto p = programme("夜读时间", nick, cover);
    listen->setUpCellWithData(p);
    EXPECT_EQ(listen->authorLabel()->text(), "上传：");
    EXPECT_EQ(p->nickName, "");
    EXPECT_EQ(listen->uploadTimeLabel()->text(), "") << "an unknown update time: no caption alone";
  }
  auto dated = programme("夜读时间", "阿月", cover);
  // updateTime is in milliseconds: now minus 7200 seconds, times 1000, reads as two hours ago.
  dated->updateTime = (Clock::current()->nowSeconds() - 2 * 3600) * 1000;
  listen->setUpCellWithData(dated);
  mine->setUpCellWithData(programme("我的节目", "阿月", service->baseUrl() + "/files/images/cover-3.bmp"));
  listen->setUpCellWithData(nullptr);  // left as it was
  driver->settle();
  EXPECT_EQ(listen->authorLabel()->text(), "上传：阿月");
  EXPECT_EQ(listen->audiosCountLabel()->text(), "声音：42");
  EXPECT_EQ(listen->uploadTimeLabel()->text(), QStringLiteral("更新：2小时前"));
  // The name's 200 points at width 320 grow to 234.375 here, while its origin and height stay
  // fixed.
  EXPECT_EQ(listen->programNameLabel()->frame(), QRectF(82, 10, 375.0 / 320 * 200, 18));
  // The top is 57: the 13-point uploader line and its gaps lie between name and count.
  EXPECT_EQ(listen->audiosCountLabel()->frame(), QRectF(82, 10 + 18 + 8 + 13 + 8, 75, 13));
  EXPECT_EQ(listen->intoImage()->frame(), QRectF(375 - 23, (80 - 13) / 2.0, 8, 13));
  EXPECT_EQ(mine->authorLabel(), nullptr);
  // This layout has no uploader line, so the count comes straight after the name, at 43.
  EXPECT_EQ(mine->audiosCountLabel()->frame(), QRectF(70, 15 + 18 + 10, 75, 13));
  // 155 is the count's left edge 70, its width 75 and a gap of 10.
  EXPECT_EQ(mine->uploadTimeLabel()->frame().x(), 70 + 85);

  // 154 is the second row's top, 84, plus its height, 70, so the saved picture ends with that row.
  root->setFrame(QRectF(0, 0, 375, 154));
  // Covers arrive asynchronously; asserting here keeps a picture with placeholders from being
  // saved.
  ASSERT_TRUE(zq::test::spinUntil([&] {
    driver->settle();
    return listen->programCover()->image().name() != "square_default" &&
           mine->programCover()->image().name() != "square_default";
  }));
  EXPECT_FALSE(driver->savePng(zq::test::outputDir() + "/store", "ProgramListCell_types", root).isEmpty());
  // The open row's time moves on with the clock.
  driver->advance(3600000);
  // The row is not filled again: its caption has to follow the clock by itself.
  EXPECT_EQ(listen->uploadTimeLabel()->text(), QStringLiteral("更新：3小时前"));
}

}  // namespace

}  // namespace program_list_cell_test
