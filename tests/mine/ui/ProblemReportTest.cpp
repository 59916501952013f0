// The problem report end to end against the local service, and its reasons list: the two
// reason lists, the check mark by code, a tap handing the reason back, the codes resource
// missing or damaged; the report's checks in order, what it sends for a book and for a
// programme, the chapter filled from the play history and cut at 20 characters, a refusal
// keeping the form, and the keyboard moving the form on a phone only.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "MineUiSupport.h"
#include "app/ZQTools.h"
#include "mine/ZQQuestion.h"
#include "mine/ui/ZQFeedbackSectionCell.h"
#include "mine/ui/ZQFeedbackVC.h"
#include "mine/ui/settings/ZQQuestionListVC.h"
#include "models/ZQBook.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Paths.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "screen/ui/ZQBaseVC.h"
#include "widgets/ui/rows/ZQSelectButton.h"
#include "widgets/ui/rows/ZQSelectCell.h"

namespace zq::test::problem_report_test {
namespace {

// Kept as one constant because the arrival count, the held reply and the parameter lookups below
// must all name the same path.
const QString kReport = QStringLiteral("/zzharu/interactclient/AddReport.action");

TEST(ReasonCodes, ReadFromThePropertyListAndNothingFromADamagedOne) {
  QTemporaryDir dir;
  // The helper returns the full path so a written file can be handed straight to the loader. Its
  // QFile is closed when the lambda returns, so the text is on disk before anything reads it.
  const auto write = [&](const char* name, const QByteArray& text) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return path;
  };
  // Four kinds of value under valid keys: an integer gives 3, a string with spaces around the
  // number still gives 4, while a string that is no number and an empty array leave no entry at
  // all. One unusable value does not spoil the entries beside it.
  const QString good = write("good.plist",
                             "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                             "<key>缺失章节</key><integer>3</integer>"
                             "<key>跳跃播放</key><string> 4 </string>"
                             "<key>其他问题</key><string>很多</string>"
                             "<key>重复播放</key><array/>"
                             "</dict></plist>");
  const QVariantMap codes = ZQQuestionListVC::loadQuestionCodes(good);
  EXPECT_EQ(codes.value(QStringLiteral("缺失章节")).toLongLong(), 3);
  EXPECT_EQ(codes.value(QStringLiteral("跳跃播放")).toLongLong(), 4);
  EXPECT_FALSE(codes.contains(QStringLiteral("其他问题")));
  EXPECT_FALSE(codes.contains(QStringLiteral("重复播放")));
  // A file cut off in the middle of a key, a well-formed list whose root is an array, and a path
  // with no file behind it. Each must give an empty map, not a partly filled one.
  for (const QString& bad : {write("cut.plist", "<?xml version=\"1.0\"?><plist><dict><key>缺失"),
                             write("array.plist", "<?xml version=\"1.0\"?><plist><array><integer>1</integer></array></plist>"),
                             dir.filePath(QStringLiteral("missing.plist"))}) {
    SCOPED_TRACE(bad.toStdString());
    EXPECT_TRUE(ZQQuestionListVC::loadQuestionCodes(bad).isEmpty());
  }
  // The shipped resource gives every reason of both lists its own code.
  const QVariantMap shipped = ZQQuestionListVC::loadQuestionCodes(Paths::resource(QStringLiteral("feedback.plist")));
  // A set drops duplicates, so the size check below fails if two programme reasons share a code:
  // two reasons both at 3 would leave 10 entries instead of 11.
  QSet<qint64> seen;
  for (const QString& text : ZQQuestionListVC::questionContentsForType(2)) {
    // Checked before the value is read, because a missing key would read as 0 and could pass for
    // one more distinct code.
    ASSERT_TRUE(shipped.contains(text)) << text.toStdString();
    seen.insert(shipped.value(text).toLongLong());
  }
  EXPECT_EQ(seen.size(), 11);
}

TEST(ReasonLists, BooksHaveTenReasonsAndProgrammesElevenWithPiracyEighth) {
  const QStringList books = ZQQuestionListVC::questionContentsForType(1);
  const QStringList programmes = ZQQuestionListVC::questionContentsForType(2);
  ASSERT_EQ(books.size(), 10);
  ASSERT_EQ(programmes.size(), 11);
  EXPECT_FALSE(books.contains(QStringLiteral("盗版，未获得权利人的合法授权")));
  // Index 7 is the eighth place, which agrees with the code 8 that the form receives for this
  // reason further down.
  EXPECT_EQ(programmes.value(7), QStringLiteral("盗版，未获得权利人的合法授权"));
  EXPECT_EQ(books.last(), QStringLiteral("其他问题"));
  // Only types 1 and 2 have reasons; the neighbouring values 0 and 3 get an empty list and do not
  // fall back to either of them.
  EXPECT_TRUE(ZQQuestionListVC::questionContentsForType(0).isEmpty());
  EXPECT_TRUE(ZQQuestionListVC::questionContentsForType(3).isEmpty());
}

// Walks the form the way a user does: open pushes it, chooseReason goes to the list and back,
// submit taps the button and acknowledge closes a refusal. A failed ASSERT inside a void helper
// ends that helper only, so the test body goes on and later checks may fail as a consequence.
class ProblemReportTest : public MineUiTest {
 protected:
  static std::shared_ptr<ZQBook> book() {
    auto b = std::make_shared<ZQBook>();
    // The same id is used for the stored history record and is expected back as entityId, so the
    // three must change together.
    b->bId = 101;
    b->name = QStringLiteral("青石街旧事");
    return b;
  }
  static std::shared_ptr<ZQProgramme> programme() {
    auto p = std::make_shared<ZQProgramme>();
    p->pId = 201;
    p->name = QStringLiteral("夜读时间");
    return p;
  }
  // A root is built only when there is no navigation controller yet, so a test that wants a fresh
  // stack, for example on another device, must clear nav first. Title, type and data are all set
  // before the form goes onto the stack.
  ZQFeedbackVC* open(qint64 type, std::shared_ptr<ZQBaseModel> data) {
    if (!nav) showRoot(new ZQBaseVC);
    auto* form = new ZQFeedbackVC;
    form->setTitle(type == 1 ? QStringLiteral("书籍纠错") : QStringLiteral("节目纠错"));
    form->setType(type);
    form->setData(std::move(data));
    nav->pushViewController(form, false);
    driver->settle();
    return form;
  }
  // The reason is the third row of the form. EXPECT is used because ASSERT cannot appear in a
  // function that returns a value; after a failed tap the form is still on top, the cast gives
  // null, and the caller has to check for it.
  ZQQuestionListVC* openReasons(ZQFeedbackVC* form) {
    ui::TableViewCell* row = driver->cellAt(form->tableView(), ui::IndexPath(0, 2));
    EXPECT_TRUE(row && driver->tap(row)) << driver->lastFailure().toStdString();
    driver->settle();
    return qobject_cast<ZQQuestionListVC*>(nav->topViewController());
  }
  // Finds the row by its text, so a test names a reason and not a position. The text must belong
  // to the list of the form's type, or indexOf gives -1 and the helper stops. The last check holds
  // the list to closing itself after the tap.
  void chooseReason(ZQFeedbackVC* form, const QString& text) {
    ZQQuestionListVC* list = openReasons(form);
    ASSERT_TRUE(list);
    const int row = int(list->questionContentList().indexOf(text));
    ASSERT_GE(row, 0);
    ui::TableViewCell* cell = driver->cellAt(list->tableView(), ui::IndexPath(0, row));
    ASSERT_TRUE(cell && driver->tap(cell)) << driver->lastFailure().toStdString();
    driver->settle();
    ASSERT_EQ(nav->topViewController(), form);
  }
  // Taps and settles but does not wait for the service to answer; tests that expect a reply wait
  // for it themselves with runUntil.
  void submit(ZQFeedbackVC* form) {
    ASSERT_TRUE(driver->tap(form->feedbackButton())) << driver->lastFailure().toStdString();
    driver->settle();
  }
  // Dismisses an alert of the report ("知道了").
  void acknowledge() {
    ASSERT_TRUE(driver->tapText(QStringLiteral("知道了"))) << driver->lastFailure().toStdString();
    driver->settle();
  }
};

TEST_F(ProblemReportTest, ReasonsCheckTheCurrentCodeAndATapReturnsTheReason) {
  auto* form = open(2, programme());
  ZQQuestionListVC* list = openReasons(form);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->questionContentList().size(), 11);
  EXPECT_EQ(list->title(), QStringLiteral("选择问题"));
  // Nothing has been chosen yet, so no row may start out checked.
  EXPECT_FALSE(list->curSelectCell());
  // Leaves the list without a choice, so that chooseReason starts again from the form.
  nav->popViewController(false);
  driver->settle();
  chooseReason(form, QStringLiteral("盗版，未获得权利人的合法授权"));
  ASSERT_TRUE(form->curSelectQuestion());
  // The code comes from the resource, by the text of the reason. The choice carries only the
  // reason: entity id and chapter stay empty here and are seen filled only in the parameters the
  // service receives.
  EXPECT_EQ(form->curSelectQuestion()->type, 8);
  EXPECT_EQ(form->curSelectQuestion()->entityId, 0);
  EXPECT_TRUE(form->curSelectQuestion()->errorPosition.isEmpty());
  EXPECT_TRUE(driver->findByText(QStringLiteral("盗版，未获得权利人的合法授权"), form->tableView()));
  // Opened again, the earlier choice carries the check mark, and only it.
  list = openReasons(form);
  ASSERT_TRUE(list);
  for (int row = 0; row < 11; ++row) {
    auto* cell = qobject_cast<ZQSelectCell*>(driver->cellAt(list->tableView(), ui::IndexPath(0, row)));
    ASSERT_TRUE(cell);
    // The stored choice has code 8 and the row with that code is at index 7, so exactly one of the
    // eleven rows may be selected.
    EXPECT_EQ(cell->isSelect(), row == 7) << row;
  }
  EXPECT_EQ(list->curSelectCell(), driver->cellAt(list->tableView(), ui::IndexPath(0, 7)));
  saveMine(QStringLiteral("report-reasons-checked.png"));
  // A tap on another moves the mark and closes the list.
  ASSERT_TRUE(driver->tap(driver->cellAt(list->tableView(), ui::IndexPath(0, 2))));
  driver->settle();
  // Row 2 is the third reason, with code 3; both text and code of the earlier choice must be
  // replaced.
  EXPECT_EQ(form->curSelectQuestion()->content, QStringLiteral("缺失章节"));
  EXPECT_EQ(form->curSelectQuestion()->type, 3);
}

TEST_F(ProblemReportTest, WithoutTheCodesResourceEveryReasonIsCodeZeroAndUnchecked) {
  QTemporaryDir empty;
  // The variable belongs to the whole process, so its value is kept and put back for the tests
  // that run afterwards.
  const QByteArray saved = qgetenv("ZQ_RESOURCES");
  // Resources are now looked up in an empty directory, so the codes file cannot be found.
  qputenv("ZQ_RESOURCES", empty.path().toUtf8());
  showRoot(new ZQBaseVC);
  auto* list = new ZQQuestionListVC;
  list->setType(1);
  auto current = std::make_shared<ZQQuestion>();  // code 0: no row may match it
  list->setCurSelectQuestion(current);
  std::shared_ptr<ZQQuestion> chosen;
  // The block writes into a local by reference, so chosen has to outlive the list's use of it. It
  // stays null unless the tap really reports a reason.
  list->setSelectBlock([&chosen](const std::shared_ptr<ZQQuestion>& q) { chosen = q; });
  nav->pushViewController(list, false);
  driver->settle();
  // The codes are missing but the reasons are not: the ten texts still fill the table, which is
  // why row 9 can be tapped below.
  EXPECT_TRUE(list->questionList().isEmpty());
  EXPECT_FALSE(list->curSelectCell());
  ASSERT_TRUE(driver->tap(driver->cellAt(list->tableView(), ui::IndexPath(0, 9))));
  driver->settle();
  // qgetenv gives an empty array both for an unset and for an empty variable, so an empty value is
  // restored by unsetting it.
  if (saved.isEmpty()) qunsetenv("ZQ_RESOURCES");
  else qputenv("ZQ_RESOURCES", saved);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->content, QStringLiteral("其他问题"));
  // A reason without a code is still handed back, with its text and code 0.
  EXPECT_EQ(chosen->type, 0);
  EXPECT_NE(nav->topViewController(), list);
}

// Two records are stored, and the one for 102 is the later by 100. The field must still show 7 and
// not 3, which shows that the record is picked by the id of the book and not by how recent it is.
TEST_F(ProblemReportTest, ABookWithAHistoryRecordIsReportedAtItsChapter) {
  storeHistory(101, 4, 1'700'000'000, 10107, 7);
  storeHistory(102, 4, 1'700'000'100, 10201, 3);
  auto* form = open(1, book());
  ZQFeedbackSectionCell* section = form->sectionCell();
  ASSERT_TRUE(section);
  // The index is 0 for no choice, 1 for the whole work and 2 for a single chapter. The history
  // record alone has moved it to 2 here, without a tap.
  EXPECT_EQ(section->selectIndex(), 2);
  EXPECT_TRUE(section->sectionSelectButton()->isSelected());
  EXPECT_FALSE(section->wholeSelectButton()->isSelected());
  EXPECT_EQ(section->sectionTextField()->text(), QStringLiteral("7"));
  EXPECT_EQ(section->wholeLabel()->text(), QStringLiteral("整本书"));
  EXPECT_TRUE(driver->findByText(QStringLiteral("请选择"), form->tableView()));
  chooseReason(form, QStringLiteral("更新太慢，等到花都谢啦"));
  chooseReason(form, QStringLiteral("缺失章节"));  // the last choice is the one sent
  // Arrivals add up, so the tests compare with a count taken just before the tap and not with a
  // fixed number.
  const int before = arrived(kReport);
  submit(form);
  ASSERT_TRUE(driver->runUntil([&] { return arrived(kReport) == before + 1 && received(kReport).size() > 0; }));
  // An accepted report closes the form, so the change of the top controller is the sign that the
  // reply has been handled.
  ASSERT_TRUE(driver->runUntil([&] { return nav->topViewController() != form; }));
  // The form's type 1 goes out as entityType 5, while type carries the code of the reason, 3 for
  // the last one chosen. The chapter 7 comes unchanged from the history, and the untouched text
  // view is sent as empty content.
  EXPECT_TRUE(hasParams(lastParams(kReport), {{"entityId", "101"},
                                              {"entityType", "5"},
                                              {"type", "3"},
                                              {"errorPosition", "7"},
                                              {"content", ""},
                                              {"clientVersion", ZQTools::getBundleShortVersionString()}}));
  EXPECT_TRUE(driver->findByText(QStringLiteral("反馈成功，感谢您对墨鲸听书的支持")));
}

TEST_F(ProblemReportTest, AWholeProgrammeIsSentAsAllWithItsOwnKind) {
  auto* form = open(2, programme());
  ZQFeedbackSectionCell* section = form->sectionCell();
  ASSERT_TRUE(section);
  // Not listened to: nothing chosen, nothing filled.
  EXPECT_EQ(section->selectIndex(), 0);
  EXPECT_TRUE(section->sectionTextField()->text().isEmpty());
  EXPECT_EQ(section->wholeLabel()->text(), QStringLiteral("整个节目"));
  chooseReason(form, QStringLiteral("声音质量欠佳，听不清楚"));
  ASSERT_TRUE(driver->tap(section->wholeSelectButton()));
  EXPECT_EQ(section->selectIndex(), 1);
  EXPECT_TRUE(section->wholeSelectButton()->isSelected());
  ASSERT_TRUE(driver->tap(form->textView()));
  ASSERT_TRUE(driver->type(QStringLiteral("第三期没有声音")));
  // Ends the typing before the picture is taken and the button is tapped.
  window->endEditing(true);
  saveMine(QStringLiteral("report-form.png"));
  submit(form);
  ASSERT_TRUE(driver->runUntil([&] { return nav->topViewController() != form; }));
  // The two values of 2 have different sources: entityType is the kind of the work, type is the
  // code of the chosen reason. With the whole programme selected, errorPosition is a fixed word
  // and the chapter field is not used.
  EXPECT_TRUE(hasParams(lastParams(kReport), {{"entityId", "201"},
                                              {"entityType", "2"},
                                              {"type", "2"},
                                              {"errorPosition", "全部"},
                                              {"content", "第三期没有声音"}}));
}

// Each step mends what the last submit was refused for and so meets the next check: reason,
// chapter, network, length of the text, and at last the service itself.
TEST_F(ProblemReportTest, ChecksRunInOrderAndARefusalKeepsTheForm) {
  auto* form = open(1, book());
  // Stays the reference for the whole test: none of the refused submits may raise it, and the one
  // that is sent raises it by exactly one.
  const int before = arrived(kReport);
  submit(form);
  EXPECT_TRUE(driver->findByText(QStringLiteral("请选择您碰到的问题")));
  acknowledge();
  chooseReason(form, QStringLiteral("跳跃播放"));
  submit(form);
  EXPECT_TRUE(driver->findByText(QStringLiteral("请选择问题所在的章节")));
  acknowledge();
  // The chapter chosen with an empty field is no chapter either.
  ZQFeedbackSectionCell* section = form->sectionCell();
  ASSERT_TRUE(driver->tap(section->sectionSelectButton()));
  // Choosing the single chapter puts the cursor into its field at once.
  EXPECT_TRUE(section->sectionTextField()->isFirstResponder());
  submit(form);
  EXPECT_TRUE(driver->findByText(QStringLiteral("请选择问题所在的章节")));
  acknowledge();
  // A chapter of 25 characters keeps its first 20; spaces alone are a chapter.
  ASSERT_TRUE(driver->tap(section->sectionTextField()));
  ASSERT_TRUE(driver->paste(QString(25, QLatin1Char('9'))));
  driver->settle();
  EXPECT_EQ(section->sectionTextField()->text(), QString(20, QLatin1Char('9')));
  ASSERT_TRUE(driver->clear());
  // The two spaces get past the chapter check, as the network message below shows, and they reach
  // the service untrimmed, as the errorPosition checked at the end shows.
  ASSERT_TRUE(driver->type(QStringLiteral("  ")));
  // With detail 0 the form reports that there is no network; detail 2 lets it get as far as the
  // check on the text.
  network->setDetail(0);
  submit(form);
  EXPECT_TRUE(driver->findByText(QStringLiteral("无可用网络，请检查您的网络!")));
  network->setDetail(2);
  ASSERT_TRUE(driver->tap(form->textView()));
  // One character over the limit. Unlike the chapter field, the text view is not cut while typing;
  // the excess is refused at submit.
  ASSERT_TRUE(driver->paste(QString(201, QChar(0x5B57))));
  submit(form);
  EXPECT_TRUE(driver->findByText(QStringLiteral("附加信息字数过多，最多填写200个字!")));
  // Waits until nothing is in flight, so that a request sent by mistake would have been counted
  // before the comparison.
  ASSERT_TRUE(spinUntilQuiet());
  EXPECT_EQ(arrived(kReport), before);
  // 200 pass; the service refuses this time and the form keeps everything.
  form->textView()->setText(QString(200, QChar(0x5B57)));
  // The refusal is held at the service so the form is seen sending before it lands.
  holdNext(kReport, QStringLiteral("code=7"));
  submit(form);
  // True only between sending and the reply; while it is set a second submit does nothing, which
  // the count of one arrival confirms below.
  EXPECT_TRUE(form->isSendingFeedback());
  submit(form);  // ignored while the first is on its way
  release(kReport);
  ASSERT_TRUE(driver->runUntil([&] { return driver->findByText(QStringLiteral("提交失败，请稍后重试")) != nullptr; }));
  EXPECT_EQ(arrived(kReport), before + 1);
  EXPECT_FALSE(form->isSendingFeedback());
  EXPECT_EQ(nav->topViewController(), form);
  EXPECT_EQ(lastParams(kReport).value(QStringLiteral("errorPosition")).toString(), QStringLiteral("  "));
  // Text, reason and chapter all survive the refusal, so the user can send again without filling
  // in anything twice.
  EXPECT_EQ(form->textView()->text().size(), 200);
  EXPECT_EQ(form->curSelectQuestion()->content, QStringLiteral("跳跃播放"));
}

TEST_F(ProblemReportTest, TheKeyboardLiftsTheFormOnAPhoneOnly) {
  auto* form = open(1, book());
  // The resting position, to which the form has to return once the keyboard is gone.
  const double top = form->tableView()->frame().top();
  ASSERT_TRUE(driver->tap(form->textView()));
  driver->settle();
  ASSERT_TRUE(ui::Keyboard::shared().isVisible());
  const double footer = form->tableView()->tableFooterView()->frame().bottom();
  // The table moves up until the bottom of its footer meets the top of the keyboard. With a footer
  // ending at 500 and a keyboard 216 high, for instance, the top would be 667 - 500 - 64 - 216 =
  // -113.
  EXPECT_DOUBLE_EQ(form->tableView()->frame().top(), 667 - footer - 64 - ui::Keyboard::shared().frame().height());
  saveMine(QStringLiteral("report-keyboard.png"));
  // The chapter field lifts it half as far.
  ASSERT_TRUE(driver->tap(form->sectionCell()->sectionTextField()));
  driver->settle();
  // The same distance halved, -56.5 with the figures above. The focus passes straight from one
  // field to the other, so the lift must be worked out afresh and not added to the first.
  EXPECT_DOUBLE_EQ(form->tableView()->frame().top(), (667 - footer - 64 - ui::Keyboard::shared().frame().height()) / 2);
  // Return in the chapter field ends the editing, which hides the keyboard and brings the form
  // down again.
  driver->pressReturn();
  driver->settle();
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
  EXPECT_DOUBLE_EQ(form->tableView()->frame().top(), top);

  nav->popViewController(false);
  driver->settle();
  // Makes open build a new root under the tablet profile; otherwise it would push onto the phone's
  // stack.
  nav = nullptr;
  useProfile(DeviceProfile::tablet768x1024());
  auto* tablet = open(1, book());
  // The whole frame is compared, so neither the position nor the size may change on a tablet.
  const QRectF still = tablet->tableView()->frame();
  ASSERT_TRUE(driver->tap(tablet->textView()));
  driver->settle();
  EXPECT_EQ(tablet->tableView()->frame(), still);
}

}  // namespace
}  // namespace zq::test::problem_report_test
