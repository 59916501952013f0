// The play settings page over the real preference file: the three rows, switches read
// from the file on every showing and written on every flip, missing keys showing off,
// taps beside a switch changing nothing, and the sleep-mode entry.
#include "ChromeTestSupport.h"
#include "mine/ZQSettingManager.h"
#include "platform/foundation/PropertyList.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "player/ui/ZQPlaySettingCell.h"
#include "player/ui/ZQPlaySettingVC.h"
#include "player/ui/ZQSleepModeSettingVC.h"

namespace zq::test {
namespace {

// Drives the settings page with simulated taps and compares what its cells show with what the
// preference file holds. The fixture cases call open() first, because row() reaches the cells
// through vc and driver; stored() reads the file apart from the page, so screen and disk are
// checked separately. The plain TEST at the end builds cells without a page and checks their
// layout, switch callback and separator lines directly.
class PlaySettingsTest : public ChromeTest {
 protected:
  ZQPlaySettingVC* open(const DeviceProfile& profile = DeviceProfile::phone375x667()) {
    vc = new ZQPlaySettingVC;
    present(vc, profile);
    return vc;
  }
  ZQPlaySettingCell* row(int r) {
    return qobject_cast<ZQPlaySettingCell*>(driver->cellAt(vc->tableView(), ui::IndexPath(0, r)));
  }
  // An unreadable file gives an empty map, so a comparison with expected values fails instead of
  // crashing.
  static QVariantMap stored() {
    const auto root = plist::readFile(ZQSettingManager::preferencesPath());
    return root ? root->toMap() : QVariantMap();
  }
  ZQPlaySettingVC* vc = nullptr;
};

TEST_F(PlaySettingsTest, ThreeRowsShowTheTemplateValues) {
  open();
  ASSERT_EQ(vc->tableView()->numberOfRowsInSection(0), 3);
  const struct {
    QString title;
    qint64 type;
  } rows[] = {{QStringLiteral("自动播放下一首"), 0}, {QStringLiteral("继续上一次播放"), 0}, {QStringLiteral("睡眠模式"), 1}};
  for (int r = 0; r < 3; ++r) {
    ZQPlaySettingCell* cell = row(r);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->titleLabel()->text(), rows[r].title);
    EXPECT_EQ(cell->cellType(), rows[r].type);
    // Comparing presence with the type covers both directions: type 0 must have a switch and no
    // image, type 1 an image and no switch.
    EXPECT_EQ(cell->rightSwitch() != nullptr, rows[r].type == 0);
    EXPECT_EQ(cell->intoImage() != nullptr, rows[r].type == 1);
    EXPECT_EQ(cell->bounds().height(), 60);
    // The title sits at 10 here, not at the centred (60 - 16) / 2 = 22 of a cell without a
    // description.
    EXPECT_EQ(cell->titleLabel()->frame(), QRectF(15, 10, 180, 16));
    // The last row's line spans the width; the others start at 15.
    EXPECT_EQ(!cell->bottomWholeLine()->isHidden(), r == 2);
    EXPECT_EQ(!cell->bottomPartLine()->isHidden(), r != 2);
  }
  EXPECT_EQ(row(0)->rightSwitch()->onTintColor(), QColor(243, 156, 17));
  EXPECT_TRUE(row(0)->rightSwitch()->isOn()) << "the template plays the next chapter";
  EXPECT_FALSE(row(1)->rightSwitch()->isOn());
  // Centred vertically, (60 - 14) / 2 = 23.5; starting 22 from the right edge, the 8-wide image
  // leaves 14 free.
  EXPECT_EQ(row(2)->intoImage()->frame(), QRectF(row(2)->bounds().width() - 22, 23.5, 8, 14));
  shot(QStringLiteral("play-settings-375"));
  open(DeviceProfile::phone320x568());
  shot(QStringLiteral("play-settings-320"));
}

TEST_F(PlaySettingsTest, AFlipIsInTheFileAtOnceAndShowsAgainAfterReturning) {
  open();
  ASSERT_TRUE(driver->tap(row(0)->rightSwitch()));
  ASSERT_TRUE(driver->tap(row(1)->rightSwitch()));
  driver->settle();
  // The template starts with on and off, so one tap on each switch must leave false and true.
  EXPECT_EQ(stored().value("kAutoPlayNext"), QVariant(false));
  EXPECT_EQ(stored().value("kContinueLastPlay"), QVariant(true));
  // Away to the sleep-mode screen and back: the rows show what the file holds.
  ASSERT_TRUE(driver->tap(row(2)));
  driver->settle();
  ASSERT_NE(qobject_cast<ZQSleepModeSettingVC*>(vc->navigationController()->topViewController()), nullptr);
  EXPECT_FALSE(vc->tableView()->indexPathForSelectedRow().isValid());
  vc->navigationController()->popViewController(false);
  driver->settle();
  EXPECT_FALSE(row(0)->rightSwitch()->isOn());
  EXPECT_TRUE(row(1)->rightSwitch()->isOn());
}

TEST_F(PlaySettingsTest, MissingKeysShowOffAndTapsBesideASwitchChangeNothing) {
  // Written before open(), since the page reads the file when it shows. The unrelated key would
  // reveal a write that adds to the map or replaces it.
  ASSERT_TRUE(plist::writeFile(ZQSettingManager::preferencesPath(), QVariantMap{{"other", 1}}));
  open();
  EXPECT_FALSE(row(0)->rightSwitch()->isOn());
  EXPECT_FALSE(row(1)->rightSwitch()->isOn());
  EXPECT_EQ(stored(), (QVariantMap{{"other", 1}})) << "showing an off switch writes nothing";
  for (int r : {0, 1}) {
    // Converting to a null target gives the window coordinates that tapAt() takes. At 100 from the
    // left the tap lands on the title, which spans 15 to 195, well away from the switch.
    const QRectF cell = row(r)->convertRectTo(row(r)->bounds(), nullptr);
    ASSERT_TRUE(driver->tapAt(QPointF(cell.left() + 100, cell.center().y())));
    driver->settle();
    EXPECT_FALSE(row(r)->rightSwitch()->isOn());
    EXPECT_FALSE(vc->tableView()->indexPathForSelectedRow().isValid());
  }
  EXPECT_EQ(stored(), (QVariantMap{{"other", 1}}));
  EXPECT_EQ(vc->navigationController()->topViewController(), vc);
}

TEST(PlaySettingCell, LayoutLinesAndParts) {
  // Declared before the cell so that it outlives the callback holding a reference to it.
  std::vector<bool> flips;
  ZQPlaySettingCell cell(ui::TableViewCell::Style::Default, QStringLiteral("id"), 0,
                         [&flips](bool on) { flips.push_back(on); });
  cell.setFrame(QRectF(0, 0, 375, 60));
  cell.setupData({{"title", QStringLiteral("标题")}, {"description", QString()}});
  cell.layoutIfNeeded();
  EXPECT_EQ(cell.titleLabel()->frame(), QRectF(15, 22, 180, 16)) << "no description: the title is centred";
  // 311 + 50 = 361, which leaves 14 at the right of a 375-wide cell; (60 - 30) / 2 = 15 centres
  // it.
  EXPECT_EQ(cell.rightSwitch()->frame(), QRectF(311, 15, 50, 30));
  cell.setupData({});
  EXPECT_EQ(cell.titleLabel()->text(), QStringLiteral("标题")) << "an empty map changes nothing";
  // The plain setter runs the block on a real change only.
  cell.rightSwitch()->setOn(true);
  cell.rightSwitch()->setOn(true);
  cell.rightSwitch()->setOn(false);
  // Three calls leave two entries, because the second setOn(true) repeats the current state.
  EXPECT_EQ(flips, (std::vector<bool>{true, false}));
  cell.showTopWholeLine();
  cell.showBottomPartLine();
  cell.showBottomWholeLine();
  EXPECT_FALSE(cell.topWholeLine()->isHidden());
  EXPECT_FALSE(cell.bottomPartLine()->isHidden()) << "showing one line hides no other";
  // Besides the title, this call resets the separators: the three lines shown above must be hidden
  // again.
  cell.configureCellWithTitle(QStringLiteral("新"));
  for (ui::View* line : {cell.topWholeLine(), cell.topPartLine(), cell.bottomWholeLine(), cell.bottomPartLine()})
    EXPECT_TRUE(line->isHidden());
  EXPECT_EQ(cell.titleLabel()->text(), QStringLiteral("新"));

  // Type 7 is neither 0 nor 1, so the cell gets no part on the right, and an empty callback is
  // accepted.
  ZQPlaySettingCell other(ui::TableViewCell::Style::Default, QStringLiteral("id"), 7, {});
  EXPECT_EQ(other.rightSwitch(), nullptr);
  EXPECT_EQ(other.intoImage(), nullptr);
}

}  // namespace
}  // namespace zq::test
