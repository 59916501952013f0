// The custom chapter-count dialog on a plain host screen: the count read from the field,
// the bound, the ways to close it without an answer, and the panel riding the keyboard.
#include <gtest/gtest.h>

#include <limits>

#include "pay/ui/MoneyScreensSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "reader/payment/ui/ZQRPopChooseCountView.h"

namespace zq::test {
namespace choose_count_test {

// Opens the dialog over a host screen, types into its field, taps its controls and compares what
// the delegate was told. Accepted counts land in one list and refused ones in another, in order of
// arrival, so a test can check both the answer and the absence of one. The host and the lists live
// as long as the test, while several dialogs may come and go.
struct Answers : ZQRPopChooseCountViewDelegate {
  QList<qint64> chosen;
  QList<qint64> refused;
  void popChooseDidFinishChosenCount(qint64 count) override { chosen << count; }
  void inputCountOutOfRange(qint64 count) override { refused << count; }
};

class ChooseCountTest : public MoneyScreenTest {
 protected:
  ZQRPopChooseCountView* open(qint64 remain, const QString& prefill = QString()) {
    if (!host) {
      host = new ZQBaseVC;
      push(host);
    }
    auto* dialog = ZQRPopChooseCountView::popChooseCountViewInView(host->view());
    dialog->setDelegate(&answers);
    dialog->setRemainCount(remain);
    // A null prefill leaves the field as the dialog made it, while an empty but non-null string
    // would be written into it.
    if (!prefill.isNull()) dialog->textField()->setText(prefill);
    ZQRPopChooseCountView::show();
    // Taps and frame checks need the dialog at rest, so this waits for full opacity and for the
    // field to hold the focus.
    EXPECT_TRUE(spinUntil([&] {
      driver->settle();
      return dialog->alpha() == 1 && dialog->textField()->isFirstResponder();
    }));
    return dialog;
  }
  bool closed() {
    // Closing has two parts that may end at different moments: the shared pointer is cleared and
    // the view leaves the screen's tree.
    return spinUntil([&] {
      driver->settle();
      return !ZQRPopChooseCountView::shared() && driver->findAll<ZQRPopChooseCountView>().isEmpty();
    });
  }
  ZQBaseVC* host = nullptr;
  Answers answers;
};

// Leading blanks and one sign are accepted and reading stops at the first other character, so "1
// 2" gives 1. Text without a leading number gives 0, and a number too large for 64 bits stops at
// the limit of its sign.
TEST(ChooseCountText, ReadsLikeCsIntegerParse) {
  const qint64 max = std::numeric_limits<qint64>::max();
  const struct {
    QString text;
    qint64 count;
  } cases[] = {{"30", 30},   {"  7", 7},  {"12abc", 12}, {"", 0},      {"abc", 0},
               {"-3", -3},   {"+4", 4},   {"0", 0},      {"1 2", 1},   {"9999999999999999999999999", max},
               {"-99999999999999999999999", std::numeric_limits<qint64>::min()}};
  for (const auto& c : cases) EXPECT_EQ(ZQRPopChooseCountView::countOfText(c.text), c.count) << c.text.toStdString();
}

TEST_F(ChooseCountTest, TheBoundDecidesAndAnAcceptedCountCloses) {
  ZQRPopChooseCountView* dialog = open(30);
  EXPECT_EQ(dialog->remainLabel()->text(), "30章");
  for (const QString& text : {QStringLiteral("31"), QStringLiteral(""), QStringLiteral("0"), QStringLiteral("-2"),
                              QStringLiteral("9999999999999999999999999")}) {
    dialog->textField()->setText(text);
    ASSERT_TRUE(driver->tap(dialog->confirmButton()));
    driver->settle();
  }
  // The delegate gets the parsed count, not the text, so an empty field and "0" both arrive as 0.
  // With 30 chapters left the accepted range is 1 to 30.
  EXPECT_EQ(answers.refused, (QList<qint64>{31, 0, 0, -2, std::numeric_limits<qint64>::max()}));
  EXPECT_TRUE(answers.chosen.isEmpty());
  EXPECT_EQ(ZQRPopChooseCountView::shared(), dialog);
  dialog->textField()->setText("12abc");
  ASSERT_TRUE(driver->tap(dialog->confirmButton()));
  EXPECT_EQ(answers.chosen, QList<qint64>{12});
  EXPECT_TRUE(closed());

  // A new dialog, pre-filled by the host, accepted as it stands.
  ZQRPopChooseCountView* again = open(30, "30");
  EXPECT_NE(again, nullptr);
  ASSERT_TRUE(driver->tap(again->confirmButton()));
  EXPECT_EQ(answers.chosen, (QList<qint64>{12, 30}));
  EXPECT_TRUE(closed());
  EXPECT_TRUE(open(30)->textField()->text().isEmpty());
}

TEST_F(ChooseCountTest, CancelCloseAndATapOutsideCloseWithoutAnAnswer) {
  // The last way taps the point (10, 80) of the dialog, which lies outside the panel, after
  // converting it to window coordinates.
  const std::function<void(ZQRPopChooseCountView*)> ways[] = {
      [&](ZQRPopChooseCountView* d) { ASSERT_TRUE(driver->tap(d->cancelButton())); },
      [&](ZQRPopChooseCountView* d) { ASSERT_TRUE(driver->tap(d->closeButton())); },
      [&](ZQRPopChooseCountView* d) { ASSERT_TRUE(driver->tapAt(d->convertPointTo(QPointF(10, 80), nullptr))); },
  };
  for (const auto& way : ways) {
    // The prefilled 5 is a valid count, so a way of closing that wrongly confirmed would show up
    // in the chosen list.
    ZQRPopChooseCountView* dialog = open(30, "5");
    // A tap inside the panel leaves it open.
    ASSERT_TRUE(driver->tap(dialog->remainLabel()));
    driver->settle();
    EXPECT_EQ(ZQRPopChooseCountView::shared(), dialog);
    way(dialog);
    EXPECT_TRUE(closed());
  }
  EXPECT_TRUE(answers.chosen.isEmpty());
  EXPECT_TRUE(answers.refused.isEmpty());
}

TEST_F(ChooseCountTest, ThePanelRidesTheKeyboard) {
  ZQRPopChooseCountView* dialog = open(30);
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return ui::Keyboard::shared().isVisible();
  }));
  driver->settle();
  // The keyboard's frame is in window coordinates and the panel's in the dialog's, so one is
  // converted before the 20-point gap is measured.
  const QRectF keyboard = dialog->convertRectFrom(ui::Keyboard::shared().frame(), nullptr);
  EXPECT_DOUBLE_EQ(dialog->boxView()->frame().bottom(), keyboard.top() - 20);
  save("count-dialog-keyboard");
  // A refused count takes the keyboard away and the panel back to the middle.
  ASSERT_TRUE(driver->tap(dialog->confirmButton()));
  // The field was left empty, so the tap confirmed 0, which is out of range.
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return !ui::Keyboard::shared().isVisible();
  }));
  driver->settle();
  EXPECT_DOUBLE_EQ(dialog->boxView()->frame().center().y(), dialog->bounds().center().y());
  // A notice without its information moves nothing.
  const QRectF before = dialog->boxView()->frame();
  NotificationCenter::defaultCenter().post(QString::fromLatin1(ui::kKeyboardWillShowNotification));
  driver->settle();
  EXPECT_EQ(dialog->boxView()->frame(), before);
}

}  // namespace choose_count_test
}  // namespace zq::test
