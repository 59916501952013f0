// The book request form against the local service: the checks in their order (nothing
// sent on a failure), a sent request with its four texts, the thanks and the form closing,
// and a refusal that keeps what was typed.
#include <gtest/gtest.h>

#include "MineUiSupport.h"
#include "mine/ui/settings/ZQGetBookforFreeVC.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "screen/ui/ZQBaseVC.h"
#include "widgets/ui/rows/ZQTextFieldCell.h"

namespace zq::test::book_request_test {
namespace {

// The key for both arrived(), which counts requests to this path, and lastParams(), which gives
// the parameters of the latest one.
const QString kAskBook = QStringLiteral("/zzharu/bookclient/ClientAddAskbook.action");

// Calls the static check directly, so neither a page nor the service is involved. An empty message
// means the four fields may be sent. The order is name missing, name too long, then author,
// announcer and QQ.
TEST(BookRequestChecks, TheFirstFailingCheckIsTheOneShown) {
  // Texts at a limit and one unit past it: 32 units for the book name, 20 for the other fields.
  // The 20-unit text is used where an earlier field has to pass for a later one to be reached.
  const QString n32(32, QChar(0x4E66)), n33(33, QChar(0x4E66)), a20(20, QLatin1Char('a')), a21(21, QLatin1Char('a'));
  // A character outside the basic plane counts two units, as the service counts it.
  const QString wide = QString(15, QChar(0x4E66)) + QString::fromUcs4(U"\U0001F4DA\U0001F4DA\U0001F4DA");
  struct Case {
    QString book, author, announcer, qq, message;
  };
  // Two rows fix the order of the checks: an empty name beside a 21-unit author reports the name,
  // and a 33-unit name beside a 21-unit QQ reports the name too. In the wide row, 15 characters
  // plus three pairs make 21 units; with 32 more in front it is 53 and is refused.
  const QList<Case> cases = {
      {"", "", "", "", "请输入想要寻求的书籍名称！"},
      {"", a21, "", "", "请输入想要寻求的书籍名称！"},
      {n32, "", "", "", ""},
      {n33, "", "", "", "您输入的书籍名称太长"},
      {wide, "", "", "", ""},  // 21 units
      {n32 + wide, "", "", "", "您输入的书籍名称太长"},
      {"夜航", a21, "", "", "您输入的作者信息太长"},
      {"夜航", a20, a21, "", "您输入的播音员信息太长"},
      {"夜航", a20, a20, a21, "您输入的QQ太长"},
      {n33, "", "", a21, "您输入的书籍名称太长"},  // two too long: only the first
      {"   ", "", "", "", ""},                     // spaces pass, untrimmed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString(c.book + "|" + c.author + "|" + c.announcer + "|" + c.qq).toStdString());
    EXPECT_EQ(ZQGetBookforFreeVC::checkFields(c.book, c.author, c.announcer, c.qq), c.message);
  }
}

// Works the form as a user does, by taps and typing through the driver, and reads the outcome from
// the screen and from what reached the service.
class BookRequestTest : public MineUiTest {
 protected:
  // The hud is dismissed through a static call and belongs to no form, so it is cleared here
  // before the base class takes the rest down. A tip left up could be found by a later search for
  // text.
  void TearDown() override {
    ui::ProgressHud::dismiss();
    MineUiTest::TearDown();
  }
  // The plain page goes underneath first, so that the form has something to return to when it
  // closes itself.
  ZQGetBookforFreeVC* open() {
    showRoot(new ZQBaseVC);
    auto* form = new ZQGetBookforFreeVC;
    nav->pushViewController(form, false);
    driver->settle();
    return form;
  }
  // The tap comes first because type() names no target: the text goes to the field that has the
  // focus. A failed ASSERT here leaves this helper, not the calling test.
  void typeInto(ZQGetBookforFreeVC* form, int row, const QString& text) {
    ZQTextFieldCell* cell = form->fieldCell(row);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver->tap(cell->cellTextField())) << driver->lastFailure().toStdString();
    ASSERT_TRUE(driver->type(text));
  }
  // Settling is not waiting for the service, so tests that need its answer follow this with
  // runUntil().
  void submit() {
    ASSERT_TRUE(driver->tapText(QStringLiteral("提交"))) << driver->lastFailure().toStdString();
    driver->settle();
  }
};

TEST_F(BookRequestTest, FieldsShowTheirPlaceholdersAndLines) {
  auto* form = open();
  ASSERT_EQ(form->tableView()->numberOfRowsInSection(0), 4);
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    ZQTextFieldCell* cell = form->fieldCell(row);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->cellTextField()->placeholder(), form->titlesArray().value(row));
    EXPECT_EQ(cell->frame().height(), 44);
    // The last row closes the group with a whole line; the three above it are divided by part
    // lines.
    EXPECT_EQ(!cell->bottomWholeLine()->isHidden(), row == 3);
    EXPECT_EQ(!cell->bottomPartLine()->isHidden(), row != 3);
    EXPECT_TRUE(cell->topWholeLine()->isHidden());
  }
  EXPECT_EQ(form->titlesArray().value(0), QStringLiteral("填写你想要寻求的书籍名称"));
}

TEST_F(BookRequestTest, AnEmptyNameIsRefusedWithoutARequest) {
  open();
  const int before = arrived(kAskBook);
  submit();
  EXPECT_TRUE(driver->findByText(QStringLiteral("请输入想要寻求的书籍名称！")));
  // Time for a wrongly sent request to arrive. Without it the counts could be equal merely because
  // they were compared too early.
  ASSERT_TRUE(spinUntilQuiet());
  EXPECT_EQ(arrived(kAskBook), before);
}

TEST_F(BookRequestTest, ASentRequestThanksTheUserAndCloses) {
  auto* form = open();
  // The form may be destroyed once it is popped. The guarded pointer then turns null, so the later
  // comparison with the top page never uses a dangling address.
  QPointer<ZQGetBookforFreeVC> alive(form);
  // Only rows 0 and 2 are filled, so that the request also shows what becomes of the author and QQ
  // left blank.
  typeInto(form, 0, QStringLiteral("雾港来信"));
  typeInto(form, 2, QStringLiteral("周远"));
  saveMine(QStringLiteral("book-request.png"));
  submit();
  ASSERT_TRUE(driver->runUntil([&] { return driver->findByText(QStringLiteral("提交成功")) != nullptr; }));
  EXPECT_TRUE(hasParams(lastParams(kAskBook), {{"bookName", "雾港来信"}, {"author", ""}, {"announcer", "周远"}, {"qq", ""}}));
  // Asks for the key itself: a blank field is sent with an empty text, not left out.
  EXPECT_TRUE(lastParams(kAskBook).contains(QStringLiteral("qq")));
  EXPECT_TRUE(driver->findByText(QStringLiteral("小编们会尽快收集您所提交的书籍，请耐心等待几天再来搜索这本书吧！")));
  driver->settle();
  EXPECT_NE(nav->topViewController(), alive.data());
  saveMine(QStringLiteral("book-request-sent.png"));
  // The thanks outlives the form: the form has already left the stack, and the message stays until
  // its button is tapped.
  ASSERT_TRUE(driver->tapText(QStringLiteral("确定"))) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_FALSE(driver->findByText(QStringLiteral("提交成功")));
}

TEST_F(BookRequestTest, ARefusalShowsTheServiceMessageAndKeepsTheForm) {
  auto* form = open();
  // The catalogue has this book: the service refuses the request.
  typeInto(form, 0, QStringLiteral("青石街旧事"));
  // A second filled field, so that the check after the refusal covers more than the name.
  typeInto(form, 3, QStringLiteral("12345"));
  submit();
  ASSERT_TRUE(driver->runUntil(
      [&] { return driver->findByText(QStringLiteral("书库中已有《青石街旧事》，请直接搜索收听")) != nullptr; }));
  EXPECT_EQ(nav->topViewController(), form);
  EXPECT_EQ(form->fieldCell(0)->cellTextField()->text(), QStringLiteral("青石街旧事"));
  EXPECT_EQ(form->fieldCell(3)->cellTextField()->text(), QStringLiteral("12345"));
  EXPECT_FALSE(driver->findByText(QStringLiteral("提交成功")));
  // A second tap sends a second request: nothing holds the form while one runs.
  const int before = arrived(kAskBook);
  // Nothing was retyped, so this sends the kept texts again. The count must rise by exactly one.
  submit();
  ASSERT_TRUE(driver->runUntil([&] { return arrived(kAskBook) == before + 1; }));
}

}  // namespace
}  // namespace zq::test::book_request_test
