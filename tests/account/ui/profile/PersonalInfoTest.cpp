// The personal information editor: the values it shows, nickname editing in place, the
// birthday picker, and hostile values from the service.
#include "ProfileTestSupport.h"
#include "account/ui/profile/ZQGenderChooseVC.h"
#include "account/ui/security/ZQAccountSecurityVC.h"
#include "platform/ui/DatePicker.h"
#include "widgets/ui/dialogs/ZQAlertView.h"

namespace zq::test {
namespace {

class PersonalInfoTest : public ProfileTest {
 protected:
  // Taps the nickname row, replaces its text with `text` and presses Return.
  void editNickname(ZQPersonalInfoVC* editor, const QString& text) {
    ASSERT_TRUE(driver->tap(row(editor, 3))) << driver->lastFailure().toStdString();
    ui::TextField* field = nicknameField(editor);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->isFirstResponder());
    driver->clear();
    if (!text.isEmpty()) {
      ASSERT_TRUE(driver->type(text));
    }
    driver->pressReturn();
    driver->settle();
  }
  ZQTranslucenceView* pickerOverlay(ZQPersonalInfoVC* editor) {
    ui::DatePicker* picker = editor->datePicker();
    return picker ? qobject_cast<ZQTranslucenceView*>(picker->superview()) : nullptr;
  }
  // A tap on the dimmed area above the picker.
  void tapDimmedArea() {
    ASSERT_TRUE(driver->tapAt(QPointF(20, 120))) << driver->lastFailure().toStdString();
    driver->settle();
  }
};

TEST_F(PersonalInfoTest, ShownValues) {
  struct Case {
    const char* name;
    std::function<void(ZQUser&)> edit;
    int row;
    QString shown;
  };
  const QList<Case> cases = {
      {"gender 0", [](ZQUser& u) { u.gender = 0; }, 6, "请选择"},
      {"gender 1", [](ZQUser& u) { u.gender = 1; }, 6, "男"},
      {"gender 2", [](ZQUser& u) { u.gender = 2; }, 6, "女"},
      {"gender 7", [](ZQUser& u) { u.gender = 7; }, 6, "请选择"},
      {"nickname with null inside", [](ZQUser& u) { u.nickname = "Annulla"; }, 3, "Annulla"},
      {"nickname empty", [](ZQUser& u) { u.nickname = ""; }, 3, "尚未填写"},
      {"nickname absent", [](ZQUser& u) { u.nickname = QString(); }, 3, "尚未填写"},
      {"nickname <null>", [](ZQUser& u) { u.nickname = "<null>"; }, 3, "尚未填写"},
      {"nickname (null)", [](ZQUser& u) { u.nickname = "(null)"; }, 3, "尚未填写"},
      {"signature about null", [](ZQUser& u) { u.desrc = "null is not nothing"; }, 10, "null is not nothing"},
      {"signature <null>", [](ZQUser& u) { u.desrc = "<null>"; }, 10, "尚未填写"},
      {"birthday", [](ZQUser&) {}, 7, "1995-05-01"},
      {"birthday empty", [](ZQUser& u) { u.birthday = ""; }, 7, "尚未填写"},
      {"e-mail", [](ZQUser&) {}, 4, "demo@example.com"},
      {"e-mail empty", [](ZQUser& u) { u.email = ""; }, 4, ""},
      {"e-mail <null>", [](ZQUser& u) { u.email = "<null>"; }, 4, ""},
      {"e-mail absent, mail account",
       [](ZQUser& u) {
         u.email = QString();
         u.account = "reader@example.cn";
       },
       4, "reader@example.cn"},
      {"e-mail absent, other account", [](ZQUser& u) { u.email = QString(); }, 4, "尚未填写"},
      {"area", [](ZQUser&) {}, 8, "广东 广州"},
      {"area 121201", [](ZQUser& u) { u.areaIds = "121201"; }, 8, "天津 天津"},
      {"area city missing", [](ZQUser& u) { u.areaIds = "449999"; }, 8, "广东"},
      {"area province missing", [](ZQUser& u) { u.areaIds = "994401"; }, 8, "尚未填写"},
      {"area five characters", [](ZQUser& u) { u.areaIds = "44440"; }, 8, "尚未填写"},
      {"area seven characters", [](ZQUser& u) { u.areaIds = "4444010"; }, 8, "尚未填写"},
      {"area none", [](ZQUser& u) { u.areaIds = QString(); }, 8, "尚未填写"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profileUser(c.edit);
    ZQPersonalInfoVC* editor = openEditor();
    EXPECT_EQ(editor->infos().value(c.row), c.shown);
    auto* cell = qobject_cast<ZQPersonalViewCell*>(row(editor, c.row));
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->cellTextField(), nullptr);
    EXPECT_EQ(cell->cellTextField()->text(), c.shown);
    // Only the nickname's field takes input.
    EXPECT_EQ(cell->cellTextField()->isEnabled(), c.row == 3);
    nav()->popToRootViewController(false);
    driver->settle();
  }
}

TEST_F(PersonalInfoTest, NicknameChecksBeforeSending) {
  struct Case {
    QString typed;
    QString tipText;  // empty: sent
  };
  const QString eleven = QString(11, QChar(0x9CB8));
  const QList<Case> cases = {
      {"ab12", ""},
      {"鲸鱼", ""},
      {"abc", "昵称字符长度必须介于4到20个之间"},
      {eleven, "昵称字符长度必须介于4到20个之间"},
      {"ab cd", "昵称格式不符合要求"},
      {"abcd!", "昵称格式不符合要求"},
  };
  profileUser();
  ZQPersonalInfoVC* editor = openEditor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    const QString before = active()->nickname;
    const qsizetype sent = edits();
    editNickname(editor, c.typed);
    if (c.tipText.isEmpty()) {
      ASSERT_TRUE(receivedCount(kEditPath, sent + 1));
      // The previous case's "提交成功" may still show: wait for this reply itself.
      ASSERT_TRUE(repliesHandled());
      EXPECT_TRUE(sentOnly(QVariantMap{{"nickName", c.typed}}));
      ASSERT_TRUE(shows("提交成功"));
      EXPECT_EQ(active()->nickname, c.typed);
      EXPECT_EQ(storedRow(2001)->nickname, c.typed);
      EXPECT_EQ(editor->infos().value(3), c.typed);
      EXPECT_FALSE(ui::ProgressHud::isVisible());
    } else {
      EXPECT_TRUE(shows(c.tipText));
      EXPECT_TRUE(noEditBeyond(sent));
      EXPECT_EQ(active()->nickname, before);
      // The field keeps what was typed.
      EXPECT_EQ(nicknameText(editor), c.typed);
    }
  }
  EXPECT_EQ(accountNotices.size(), 2);
}

TEST_F(PersonalInfoTest, NicknameUnchangedEmptyAndRefused) {
  profileUser();
  ZQPersonalInfoVC* editor = openEditor();
  editNickname(editor, "小鲸鱼");
  EXPECT_TRUE(noEditBeyond(0));

  editNickname(editor, "");
  EXPECT_TRUE(shows("昵称不能为空字符！"));
  EXPECT_EQ(ui::ProgressHud::kind(), ui::ProgressHud::Kind::Error);
  EXPECT_EQ(nicknameText(editor), "小鲸鱼");
  EXPECT_TRUE(noEditBeyond(0));

  failNext(kEditPath, "code=999");
  editNickname(editor, "鲸鱼先生");
  ASSERT_TRUE(shows("此昵称太受欢迎，已有人抢了"));
  EXPECT_EQ(active()->nickname, "小鲸鱼");
  EXPECT_EQ(storedRow(2001)->nickname, "小鲸鱼");
  EXPECT_EQ(nicknameText(editor), "小鲸鱼");
  EXPECT_FALSE(ui::ProgressHud::isVisible());

  failNext(kEditPath, "code=3");
  editNickname(editor, "鲸鱼先生");
  ASSERT_TRUE(receivedCount(kEditPath, 2));
  EXPECT_TRUE(driver->runUntil([&] { return !ui::ProgressHud::isVisible(); }));
  EXPECT_EQ(active()->nickname, "小鲸鱼");
  EXPECT_TRUE(accountNotices.isEmpty());
}

TEST_F(PersonalInfoTest, BirthdayPickerLimitsAndUnchangedDate) {
  profileUser();
  ZQPersonalInfoVC* editor = openEditor();
  QStringList dismissals;
  observers.push_back(NotificationCenter::defaultCenter().addObserver(
      QString::fromLatin1(kZQAlertViewDismissNotification), nullptr,
      [&](const Notification& n) { dismissals << n.name; }));
  ASSERT_TRUE(driver->tap(row(editor, 7)));
  driver->settle();
  ui::DatePicker* picker = editor->datePicker();
  ASSERT_NE(pickerOverlay(editor), nullptr);
  const QTimeZone zone("Asia/Shanghai");
  EXPECT_EQ(picker->mode(), ui::DatePicker::Mode::Date);
  EXPECT_EQ(picker->minimumDate().toTimeZone(zone).toString("yyyy-MM-dd"), "1920-01-01");
  EXPECT_EQ(picker->maximumDate(), Clock::current()->now());
  EXPECT_EQ(picker->date().toTimeZone(zone).toString("yyyy-MM-dd"), "1995-05-01");
  EXPECT_EQ(picker->frame(), QRectF(0, 667 - 140, 375, 140));

  tapDimmedArea();
  EXPECT_EQ(pickerOverlay(editor), nullptr);
  EXPECT_EQ(dismissals.size(), 1);
  EXPECT_TRUE(noEditBeyond(0));

  // The picker is kept: opened again it steps a year back, and that date is sent.
  ASSERT_TRUE(driver->tap(row(editor, 7)));
  driver->settle();
  EXPECT_EQ(editor->datePicker(), picker);
  ASSERT_TRUE(picker->stepWheel(0, -1));
  tapDimmedArea();
  ASSERT_TRUE(receivedCount(kEditPath, 1));
  EXPECT_TRUE(sentOnly(QVariantMap{{"birthday", "1994-05-01"}}));
  ASSERT_TRUE(shows("修改成功"));
  EXPECT_EQ(active()->birthday, "1994-05-01");
  EXPECT_EQ(storedRow(2001)->birthday, "1994-05-01");
  EXPECT_EQ(editor->infos().value(7), "1994-05-01");
  EXPECT_TRUE(accountNotices.isEmpty()) << "a birthday change posts nothing";
}

TEST_F(PersonalInfoTest, BirthdayOfAUserWithoutOneIsTodayAndFailureKeepsIt) {
  profileUser([](ZQUser& u) { u.birthday = ""; });
  ZQPersonalInfoVC* editor = openEditor();
  ASSERT_TRUE(driver->tap(row(editor, 7)));
  driver->settle();
  failNext(kEditPath, "code=5");
  tapDimmedArea();
  ASSERT_TRUE(receivedCount(kEditPath, 1));
  // 2026-03-15 02:00 UTC is 10:00 on the 15th in the device's zone.
  EXPECT_TRUE(sentOnly(QVariantMap{{"birthday", "2026-03-15"}}));
  EXPECT_TRUE(driver->runUntil([&] { return !ui::ProgressHud::isVisible(); }));
  EXPECT_EQ(active()->birthday, "");
  EXPECT_EQ(editor->infos().value(7), "尚未填写");

  ASSERT_TRUE(driver->tap(row(editor, 7)));
  driver->settle();
  tapDimmedArea();
  ASSERT_TRUE(receivedCount(kEditPath, 2));
  ASSERT_TRUE(driver->runUntil([&] { return active()->birthday == "2026-03-15"; }));
  EXPECT_EQ(editor->infos().value(7), "2026-03-15");
}

TEST_F(PersonalInfoTest, RowsOpenTheirScreens) {
  profileUser([](ZQUser& u) { u.gender = 0; });
  ZQPersonalInfoVC* editor = openEditor();
  ASSERT_TRUE(driver->tap(row(editor, 6)));
  driver->settle();
  auto* gender = qobject_cast<ZQGenderChooseVC*>(top());
  ASSERT_NE(gender, nullptr);
  EXPECT_EQ(gender->currentSexIndex(), 1);
  nav()->popViewController(false);
  driver->settle();
  ASSERT_TRUE(driver->tap(row(editor, 4)));
  driver->settle();
  EXPECT_NE(qobject_cast<ZQAccountSecurityVC*>(top()), nullptr);
  nav()->popViewController(false);
  driver->settle();
  ASSERT_TRUE(driver->tap(row(editor, 8)));
  driver->settle();
  EXPECT_EQ(top()->title(), "地区");
  nav()->popViewController(false);
  driver->settle();
  ASSERT_TRUE(driver->tap(row(editor, 10)));
  driver->settle();
  EXPECT_EQ(top()->title(), "个性签名");
  // Spacer rows do nothing.
  nav()->popViewController(false);
  driver->settle();
  driver->tap(row(editor, 5));
  driver->settle();
  EXPECT_EQ(top(), editor);
}

TEST_F(PersonalInfoTest, ServiceValuesOfTheWrongTypeShowAsNotFilled) {
  auto user = ZQUser::getUserWithDatasource(QJsonObject{{"userId", 2001},
                                                        {"account", "demo"},
                                                        {"nickname", 42},
                                                        {"sex", "男"},
                                                        {"areaIds", "abcdef"},
                                                        {"birthday", "abc"},
                                                        {"email", QJsonValue::Null},
                                                        {"description", QString(10000, QChar('x'))}});
  ASSERT_NE(user, nullptr);
  user->token = "demo-user-token-2001";
  ZQUserManager::shareUserManager().setActiveUser(user);
  ZQPersonalInfoVC* editor = openEditor();
  EXPECT_EQ(editor->infos().value(3), "尚未填写");
  EXPECT_EQ(editor->infos().value(4), "尚未填写");
  EXPECT_EQ(editor->infos().value(6), "请选择");
  EXPECT_EQ(editor->infos().value(7), "abc");
  EXPECT_EQ(editor->infos().value(8), "尚未填写");
  EXPECT_EQ(editor->infos().value(10).size(), 10000);
  // A birthday that does not parse opens the picker on today.
  ASSERT_TRUE(driver->tap(row(editor, 7)));
  driver->settle();
  EXPECT_EQ(editor->datePicker()->date(), Clock::current()->now());
  savePng("profile_hostile_values_375");
}

}  // namespace
}  // namespace zq::test
