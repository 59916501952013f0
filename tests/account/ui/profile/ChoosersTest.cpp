// The gender and area choosers opened from the personal information editor.
#include "ProfileTestSupport.h"
#include "account/ui/profile/ZQAddressChooseVC.h"
#include "account/ui/profile/ZQGenderChooseVC.h"
#include "mine/ui/settings/ZQSettingCell.h"
#include "platform/ui/ImageView.h"

namespace zq::test {
namespace {

class ChoosersTest : public ProfileTest {
 protected:
  ZQGenderChooseVC* openGender(ZQPersonalInfoVC* editor) {
    EXPECT_TRUE(driver->tap(row(editor, 6)));
    driver->settle();
    return qobject_cast<ZQGenderChooseVC*>(top());
  }
  // Which of "男" and "女" show a check.
  QString checked(ZQGenderChooseVC* chooser) {
    QString out;
    for (int r : {1, 2}) {
      auto* cell = qobject_cast<ZQSettingCell*>(driver->cellAt(chooser->tableView(), ui::IndexPath{0, r}));
      if (cell && cell->addionalImage() && !cell->addionalImage()->isHidden()) out += chooser->itemTitles().value(r);
    }
    return out;
  }
  void tapRow(ui::TableView* table, int r) {
    ASSERT_TRUE(driver->tap(driver->cellAt(table, ui::IndexPath{0, r}))) << driver->lastFailure().toStdString();
    driver->settle();
  }
  void confirm() {
    ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
    driver->settle();
  }
  ZQAddressChooseVC* openArea(ZQPersonalInfoVC* editor) {
    EXPECT_TRUE(driver->tap(row(editor, 8)));
    driver->settle();
    return qobject_cast<ZQAddressChooseVC*>(top());
  }
  static int indexOfName(const QList<ZQCityListEntry>& rows, const QString& name) {
    for (int i = 0; i < rows.size(); ++i)
      if (rows[i].name == name) return i;
    return -1;
  }
};

TEST_F(ChoosersTest, GenderChecksAndUnchangedChoice) {
  profileUser();  // gender 2
  ZQPersonalInfoVC* editor = openEditor();
  ZQGenderChooseVC* chooser = openGender(editor);
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->currentSexIndex(), 0);
  EXPECT_EQ(checked(chooser), "女");
  // The title row can't be chosen.
  EXPECT_FALSE(driver->cellAt(chooser->tableView(), ui::IndexPath{0, 0})->isUserInteractionEnabled());
  tapRow(chooser->tableView(), 2);
  EXPECT_EQ(checked(chooser), "女");
  tapRow(chooser->tableView(), 1);
  EXPECT_EQ(checked(chooser), "男");
  tapRow(chooser->tableView(), 2);
  EXPECT_EQ(checked(chooser), "女");
  confirm();
  EXPECT_EQ(top(), editor);
  EXPECT_TRUE(noEditBeyond(0));
}

TEST_F(ChoosersTest, GenderSuccessStoresAndRedrawsFailureKeeps) {
  profileUser([](ZQUser& u) { u.gender = 0; });
  ZQPersonalInfoVC* editor = openEditor();
  ZQGenderChooseVC* chooser = openGender(editor);
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(checked(chooser), "男");

  tapRow(chooser->tableView(), 2);
  failNext(kEditPath, "code=3");
  confirm();
  ASSERT_TRUE(receivedCount(kEditPath, 1));
  EXPECT_TRUE(sentOnly(QVariantMap{{"sex", "2"}}));
  EXPECT_TRUE(driver->runUntil([] { return !ui::ProgressHud::isVisible(); }));
  EXPECT_EQ(top(), chooser);
  EXPECT_EQ(checked(chooser), "女");
  EXPECT_EQ(active()->gender, 0);

  confirm();
  ASSERT_TRUE(receivedCount(kEditPath, 2));
  ASSERT_TRUE(driver->runUntil([&] { return top() == editor; }));
  EXPECT_TRUE(shows("修改成功"));
  EXPECT_EQ(active()->gender, 2);
  EXPECT_EQ(storedRow(2001)->gender, 2);
  EXPECT_EQ(editor->infos().value(6), "女");
  EXPECT_TRUE(accountNotices.isEmpty());
}

TEST_F(ChoosersTest, AreaLevelsComeFromTheResourceAndSuccessPopsBoth) {
  profileUser([](ZQUser& u) { u.areaIds = QString(); });
  ZQPersonalInfoVC* editor = openEditor();
  ZQAddressChooseVC* provinces = openArea(editor);
  ASSERT_NE(provinces, nullptr);
  EXPECT_EQ(provinces->viewType(), 0);
  EXPECT_EQ(provinces->dateArray().size(), ZQCityList::provinces().size());
  const int tianjin = indexOfName(provinces->dateArray(), "天津");
  ASSERT_GE(tianjin, 0);
  provinces->tableView()->scrollToRowAtIndexPath(ui::IndexPath{0, tianjin}, ui::TableViewScrollPosition::Middle, false);
  driver->settle();
  tapRow(provinces->tableView(), tianjin);
  auto* cities = qobject_cast<ZQAddressChooseVC*>(top());
  ASSERT_NE(cities, nullptr);
  EXPECT_EQ(cities->viewType(), 1);
  EXPECT_EQ(cities->title(), "天津");
  EXPECT_EQ(cities->pId(), "12");
  ASSERT_EQ(cities->dateArray().size(), 1);

  failNext(kEditPath, "code=3");
  tapRow(cities->tableView(), 0);
  ASSERT_TRUE(receivedCount(kEditPath, 1));
  EXPECT_TRUE(driver->runUntil([] { return !ui::ProgressHud::isVisible(); }));
  EXPECT_EQ(top(), cities);
  EXPECT_EQ(active()->areaIds, "");

  tapRow(cities->tableView(), 0);
  ASSERT_TRUE(receivedCount(kEditPath, 2));
  EXPECT_TRUE(sentOnly(QVariantMap{{"areaIds", "121201"}}));
  ASSERT_TRUE(driver->runUntil([&] { return top() == editor; }));
  for (ui::ViewController* vc : nav()->viewControllers()) EXPECT_EQ(qobject_cast<ZQAddressChooseVC*>(vc), nullptr);
  EXPECT_EQ(active()->areaIds, "121201");
  EXPECT_EQ(storedRow(2001)->areaIds, "121201");
  EXPECT_EQ(editor->infos().value(8), "天津 天津");
  EXPECT_TRUE(accountNotices.isEmpty());

  // The stored city again: straight back, nothing sent.
  provinces = openArea(editor);
  ASSERT_NE(provinces, nullptr);
  provinces->tableView()->scrollToRowAtIndexPath(ui::IndexPath{0, tianjin}, ui::TableViewScrollPosition::Middle, false);
  driver->settle();
  tapRow(provinces->tableView(), tianjin);
  tapRow(qobject_cast<ZQAddressChooseVC*>(top())->tableView(), 0);
  EXPECT_EQ(top(), editor);
  EXPECT_TRUE(noEditBeyond(2));
}

TEST_F(ChoosersTest, AreaCodesArePaddedFromTheListIds) {
  useCityList(QByteArray(R"([{"id": 5, "name": "五省", "list": [{"id": 7, "name": "七"}, {"id": 45, "name": "四五"},
      {"id": 100, "name": "百"}, {"id": 1234, "name": "千"}]}])"));
  profileUser();
  ZQPersonalInfoVC* editor = openEditor();
  const QStringList expected = {"05007", "050045", "050100", "051234"};
  for (int i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].toStdString());
    ZQAddressChooseVC* provinces = openArea(editor);
    ASSERT_NE(provinces, nullptr);
    tapRow(provinces->tableView(), 0);
    auto* cities = qobject_cast<ZQAddressChooseVC*>(top());
    ASSERT_NE(cities, nullptr);
    EXPECT_EQ(cities->pId(), "05");
    tapRow(cities->tableView(), i);
    ASSERT_TRUE(receivedCount(kEditPath, i + 1));
    EXPECT_EQ(lastEdit().value("areaIds").toString(), expected[i]);
    ASSERT_TRUE(driver->runUntil([&] { return top() == editor; }));
  }
}

TEST_F(ChoosersTest, WithoutTheResourceBothLevelsAreEmpty) {
  for (const std::optional<QByteArray>& content : {std::optional<QByteArray>(), std::optional<QByteArray>("{oops")}) {
    useCityList(content);
    profileUser();
    ZQPersonalInfoVC* editor = openEditor();
    EXPECT_EQ(editor->infos().value(8), "尚未填写");
    ZQAddressChooseVC* provinces = openArea(editor);
    ASSERT_NE(provinces, nullptr);
    EXPECT_TRUE(provinces->dateArray().isEmpty());
    EXPECT_EQ(provinces->tableView()->numberOfRowsInSection(0), 0);
    auto* cities = new ZQAddressChooseVC;
    cities->setViewType(1);
    cities->setProvinecesIndex(0);
    push(cities);
    EXPECT_TRUE(cities->dateArray().isEmpty());
    nav()->popToRootViewController(false);
    driver->settle();
  }
}

}  // namespace
}  // namespace zq::test
