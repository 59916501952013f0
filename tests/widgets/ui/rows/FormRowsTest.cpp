// The text-field row: its geometry, caption and card, the hairlines, and typing with the
// return key through the test driver.
#include "UiTestFixture.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMetrics.h"
#include "support/TestSupport.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/rows/ZQTextFieldCell.h"

namespace zq::ui::test {
namespace {

// Checks the text-field row in two ways: by reading frames, colours and flags from a row that
// stands alone, and by tapping and typing into rows placed in the test window. The recorder turns
// each delegate call into a word in one list, so a test compares both which calls came and their
// order. What the return key does depends on the field's key type: Done ends editing, while Next
// is passed on to the delegate and editing goes on.
struct Recorder : public QObject, public ZQTextFieldCellDelegate {
  QStringList events;
  void cellTextFieldDidBeginEditting(ZQTextFieldCell*) override { events << "begin"; }
  void cellTextFieldDidFinishEditting(ZQTextFieldCell*) override { events << "end"; }
  void cellTextFieldShoudReturn(ZQTextFieldCell*) override { events << "return"; }
};

// Two rows as the login screen makes them: the card on, captions and placeholders.
class FormRows : public UiTest {
 protected:
  // The width is given twice, to the constructor for the card and in the frame for the row itself,
  // and the two should agree. At x 15 a width of 345 leaves equal margins on a 375-point screen.
  ZQTextFieldCell* addRow(double y, const QString& caption, const QString& placeholder) {
    auto* row = new ZQTextFieldCell(TableViewCell::Style::Default, "TextFieldCell", 345);
    row->setFrame(QRectF(15, y, 345, 44));
    row->cellTextField()->setPlaceholder(placeholder);
    row->setLeftViewString(caption);
    row->setHasRadiusCorner(true);
    row->setTextInputEnable(true);
    root->addSubview(row);
    return row;
  }
};

TEST_F(FormRows, NewRowPlacesFieldCardAndLinesAndKeepsThemHidden) {
  ZQTextFieldCell row(TableViewCell::Style::Default, "TextFieldCell", 300);
  // A new row is 320 wide: the field is 320 × 0.85 + (375 − 320) wide.
  EXPECT_EQ(row.cellTextField()->frame(), QRectF(15, 0, 327, 44));
  EXPECT_FALSE(row.cellTextField()->isHidden()) << "visible from creation";
  // The flag starts as false although the field is showing; the field is hidden once
  // setTextInputEnable(false) is called, as the end of this test checks.
  EXPECT_FALSE(row.textInputEnable());
  EXPECT_EQ(row.cellTextField()->returnKeyType(), TextField::ReturnKey::Done);
  EXPECT_EQ(row.cellTextField()->borderStyle(), TextField::BorderStyle::None);
  // The card takes the 300 given to the constructor, not the row's initial width of 320, and ends
  // half a point above the row's 44.
  EXPECT_EQ(row.radiusCornerView()->frame(), QRectF(0, 0, 300, 43.5));
  EXPECT_TRUE(row.radiusCornerView()->isHidden());
  for (View* line : {row.topWholeLine(), row.topPartLine(), row.bottomWholeLine(), row.bottomPartLine()}) {
    EXPECT_TRUE(line->isHidden());
    EXPECT_EQ(line->backgroundColor(), QColor(228, 228, 233));
  }

  row.setFrame(QRectF(0, 0, 375, 50));
  // The lines get their new places in the layout pass, so it must run between the frame change and
  // the checks.
  row.layoutIfNeeded();
  row.showBottomPartLine();
  row.showTopWholeLine();
  EXPECT_EQ(row.topWholeLine()->frame(), QRectF(0, 0, 375, 0.5));
  // Part lines start at 15 and run to the right edge, 375 − 15 = 360 wide; the bottom ones sit at
  // 50 − 0.5 = 49.5.
  EXPECT_EQ(row.topPartLine()->frame(), QRectF(15, 0, 360, 0.5));
  EXPECT_EQ(row.bottomWholeLine()->frame(), QRectF(0, 49.5, 375, 0.5));
  EXPECT_EQ(row.bottomPartLine()->frame(), QRectF(15, 49.5, 360, 0.5));
  EXPECT_FALSE(row.bottomPartLine()->isHidden());
  // One call hides the four lines, whichever of them had been shown.
  row.cleanLines();
  for (View* line : {row.topWholeLine(), row.topPartLine(), row.bottomWholeLine(), row.bottomPartLine()})
    EXPECT_TRUE(line->isHidden());

  row.setTextInputEnable(false);
  EXPECT_TRUE(row.cellTextField()->isHidden());
}

TEST_F(FormRows, CaptionAndCardStyleTheRow) {
  ZQTextFieldCell row(TableViewCell::Style::Default, "TextFieldCell", 375);
  row.cellTextField()->setPlaceholder("用户名或邮箱");
  row.setLeftViewString("帐号");
  // The cast gives null when the left view is absent or is no Label, so the assertion must come
  // before the caption is used.
  auto* caption = qobject_cast<Label*>(row.cellTextField()->leftView());
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), "帐号");
  EXPECT_EQ(caption->frame().size(), QSizeF(75, 44));
  EXPECT_EQ(caption->textColor(), grayTextColor_878787());
  // Setting the caption leaves the placeholder's text alone but gives it the lighter gray.
  EXPECT_EQ(row.cellTextField()->placeholder(), "用户名或邮箱");
  EXPECT_EQ(row.cellTextField()->placeholderColor(), grayTextColor_ababab());

  // An unusual gray, so that the last check can tell the content view's colour from a default one:
  // turning the card off copies it to the row, while turning it on makes the row transparent.
  const QColor contentColor(240, 240, 240);
  row.contentView()->setBackgroundColor(contentColor);
  row.setHasRadiusCorner(true);
  EXPECT_FALSE(row.radiusCornerView()->isHidden());
  EXPECT_EQ(row.backgroundColor().alpha(), 0);
  row.setHasRadiusCorner(false);
  EXPECT_TRUE(row.radiusCornerView()->isHidden());
  EXPECT_EQ(row.backgroundColor(), contentColor);
}

TEST_F(FormRows, ReturnClosesTheKeyboardForDoneAndReportsOtherKeys) {
  root->setBackgroundColor(QColor(238, 238, 238));
  ZQTextFieldCell* account = addRow(80, "帐号", "用户名或邮箱");
  ZQTextFieldCell* password = addRow(124, "密码", "请输入密码");
  // Secure entry changes what is drawn, not what is stored: text() still returns the typed
  // characters at the end of the test.
  password->cellTextField()->setSecureTextEntry(true);
  account->showBottomPartLine();
  Recorder recorder;
  // The recorder is passed once as the delegate interface and once as a QObject, since the
  // interface itself does not derive from QObject.
  account->setDelegate(&recorder, &recorder);
  driver->settle();
  const QString path = driver->savePng(zq::test::outputDir() + "/rows", "form_login.png");
  EXPECT_FALSE(path.isEmpty());

  ASSERT_TRUE(driver->tap(account->cellTextField()));
  ASSERT_TRUE(driver->type("reader@example.com"));
  EXPECT_EQ(account->cellTextField()->text(), "reader@example.com");
  driver->pressReturn();
  EXPECT_FALSE(account->cellTextField()->isFirstResponder()) << "Done closes the keyboard";
  EXPECT_EQ(recorder.events, (QStringList{"begin", "end"})) << "the delegate hears no return for Done";

  // Emptied so that the second round is compared alone. Done had closed the keyboard, so the next
  // tap brings a fresh "begin".
  recorder.events.clear();
  account->cellTextField()->setReturnKeyType(TextField::ReturnKey::Next);
  ASSERT_TRUE(driver->tap(account->cellTextField()));
  driver->pressReturn();
  // No "end" follows "return" here: with a key other than Done, closing the keyboard or moving on
  // is left to the delegate.
  EXPECT_EQ(recorder.events, (QStringList{"begin", "return"}));
  EXPECT_TRUE(account->cellTextField()->isFirstResponder()) << "the row leaves the keyboard open";

  // A row whose owner implements nothing still edits.
  ASSERT_TRUE(driver->tap(password->cellTextField()));
  ASSERT_TRUE(driver->type("secret"));
  driver->pressReturn();
  EXPECT_EQ(password->cellTextField()->text(), "secret");
  EXPECT_FALSE(password->cellTextField()->isFirstResponder());
}

}  // namespace
}  // namespace zq::ui::test
