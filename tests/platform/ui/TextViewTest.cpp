/*
 * Puts a text view through edits made by direct calls and by the fixture's driver, then checks its
 * text, marked range, delegate calls, geometry and drawn pixels. The delegates here are recorders
 * that append strings to a log, so call order is tested by comparing lists. The order expected for
 * a user edit is the should-change question, the new text, did-change and last the notification,
 * while setText by code skips all of these. Logs are cleared between steps so that an expectation
 * covers just the calls since then.
 */
#include "UiTestFixture.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace zq::ui::test::text_view_test {
namespace {

class Recording : public TextViewDelegate {
 public:
  // The comma operator logs first and then yields allowBegin, so a refused attempt still leaves
  // "shouldBegin" in the log.
  bool textViewShouldBeginEditing(TextView*) override { return log << "shouldBegin", allowBegin; }
  void textViewDidBeginEditing(TextView*) override { log << "didBegin"; }
  void textViewDidEndEditing(TextView*) override { log << "didEnd"; }
  bool textViewShouldChangeText(TextView*, int start, int length, const QString& r) override {
    log << QString("should %1,%2 %3").arg(start).arg(length).arg(r);
    return r != "\n";  // return sends instead of breaking the line
  }
  // The text is read inside the callback, so the entry also proves that the view already holds the
  // new text when it tells the delegate.
  void textViewDidChange(TextView* tv) override { log << "didChange " + tv->text(); }
  // The first test compares whole lists without "selection" in them, so an insertion that also
  // reported a selection change would fail there.
  void textViewDidChangeSelection(TextView*) override { log << "selection"; }
  QStringList log;
  bool allowBegin = true;
};

using TextViews = UiTest;

TEST_F(TextViews, UserEditsAskFirstThenTellDelegateThenPost) {
  auto* tv = new TextView;
  tv->setFrame(QRectF(0, 100, 300, 80));
  root->addSubview(tv);
  Recording d;
  tv->setDelegate(&d);
  QStringList notices;
  // The block records each notice twice: notices keeps the text at that moment, and the shared
  // d.log shows its place after didChange.
  NotificationCenter::defaultCenter().addObserver(tv, kTextViewTextDidChangeNotification, tv,
                                                  [&](const Notification& n) {
                                                    notices << static_cast<TextView*>(n.object)->text();
                                                    d.log << "notice";
                                                  });
  tv->setText("hi");
  EXPECT_TRUE(d.log.isEmpty()) << "setText fires nothing";
  ASSERT_TRUE(tv->becomeFirstResponder());
  EXPECT_TRUE(tv->insertText("!"));
  // The cursor sits at the end of "hi" after setText, so the insertion is asked about as start 2,
  // length 0.
  EXPECT_EQ(d.log, (QStringList{"shouldBegin", "didBegin", "should 2,0 !", "didChange hi!", "notice"}));
  d.log.clear();
  // Return is "\n" through should-change, and this delegate refuses it.
  EXPECT_FALSE(tv->pressReturn());
  EXPECT_EQ(tv->text(), "hi!");
  // The list ends with the question: a refusal brings neither didChange nor a notice.
  EXPECT_EQ(d.log, (QStringList{"should 3,0 \n"}));
  // Insert at the cursor replaces the selection.
  tv->setSelectedRange(0, 2);
  // The selected range (0, 2) is "hi". Two new characters take its place, so the cursor lands at 0
  // + 2 = 2, and the delete that follows removes the character at index 1.
  EXPECT_TRUE(tv->insertText(QStringLiteral("你好")));
  EXPECT_EQ(tv->text(), QStringLiteral("你好!"));
  EXPECT_EQ(tv->selectionStart(), 2);
  EXPECT_TRUE(tv->deleteBackward());
  EXPECT_EQ(tv->text(), QStringLiteral("你!"));
  // Three accepted edits give three notices; neither setText nor the refused return added one.
  EXPECT_EQ(notices, (QStringList{"hi!", QStringLiteral("你好!"), QStringLiteral("你!")}));
  EXPECT_TRUE(window->endEditing(false));
  EXPECT_EQ(d.log.last(), "didEnd");
}

TEST_F(TextViews, RefusedBeginAndReadOnlyNeverEdit) {
  auto* tv = new TextView;
  tv->setFrame(QRectF(0, 0, 300, 80));
  root->addSubview(tv);
  Recording d;
  d.allowBegin = false;
  tv->setDelegate(&d);
  EXPECT_FALSE(tv->becomeFirstResponder());
  EXPECT_FALSE(tv->isEditing());
  tv->setEditable(false);
  EXPECT_FALSE(tv->insertText("x"));
  EXPECT_EQ(tv->text(), "");
  // A range outside the text is refused without asking.
  tv->setEditable(true);
  // The refused focus attempt above left "shouldBegin" in the log, which would spoil the check for
  // emptiness.
  d.log.clear();
  // The text is empty here, so a start of 1 already lies past its end.
  EXPECT_FALSE(tv->replaceRange(1, 1, "y"));
  EXPECT_TRUE(d.log.isEmpty());
}

TEST_F(TextViews, TheDriverComposesCommitsPastesAndClearsThroughThePipeline) {
  // Every change asks first; the delegate hears of it with the composition already new.
  struct Composing : TextViewDelegate {
    bool textViewShouldChangeText(TextView*, int start, int length, const QString& r) override {
      log << QString("should %1,%2 %3").arg(start).arg(length).arg(r);
      // The newline test compares the whole replacement, so a lone return is refused while a paste
      // with a line break inside it passes.
      return !r.contains('x') && r != "\n";
    }
    void textViewDidChange(TextView* tv) override {
      // The pair is the start and length of the marked text; [-1,0] means that no composition is
      // open.
      log << QString("did %1 [%2,%3]").arg(tv->text()).arg(tv->markedTextRange().first).arg(tv->markedTextRange().second);
    }
    QStringList log;
  } d;
  auto* tv = new TextView;
  tv->setFrame(QRectF(0, 100, 300, 80));
  tv->setDelegate(&d);
  root->addSubview(tv);
  EXPECT_FALSE(driver->type("a")) << "nothing has focus";
  tv->setText("ab");
  ASSERT_TRUE(tv->becomeFirstResponder());

  EXPECT_TRUE(driver->compose("n"));
  // Each compose call passes the whole composition so far, and it replaces the marked text rather
  // than adding to it.
  EXPECT_TRUE(driver->compose("ni"));
  EXPECT_EQ(tv->markedTextRange(), std::make_pair(2, 2));
  EXPECT_TRUE(driver->commit(QStringLiteral("你")));
  EXPECT_TRUE(driver->compose("hao"));
  EXPECT_TRUE(driver->type(QStringLiteral("好")));  // a key while composing commits
  // Starting from "ab", "n" is marked at [2,1] and "ni" replaces that one unit. The commit
  // replaces both units of "ni" and clears the mark. The next composition therefore starts at 3,
  // and the typed key replaces all three units of "hao".
  EXPECT_EQ(d.log, (QStringList{"should 2,0 n", "did abn [2,1]", "should 2,1 ni", "did abni [2,2]",
                                QStringLiteral("should 2,2 你"), QStringLiteral("did ab你 [-1,0]"),
                                "should 3,0 hao", QStringLiteral("did ab你hao [3,3]"),
                                QStringLiteral("should 3,3 好"), QStringLiteral("did ab你好 [-1,0]")}));
  d.log.clear();
  EXPECT_TRUE(driver->paste(QStringLiteral("一二\n三")));
  EXPECT_EQ(d.log, (QStringList{QStringLiteral("should 4,0 一二\n三"), QStringLiteral("did ab你好一二\n三 [-1,0]")}))
      << "a paste is one change";

  // Refused: a composition, a key, a paste and return leave text and composition alone.
  d.log.clear();
  const QString before = tv->text();
  EXPECT_TRUE(driver->compose("z"));
  EXPECT_FALSE(driver->compose("zx"));
  // "z" was accepted and "zx" refused, so the mark still covers one unit at the end of the earlier
  // text.
  EXPECT_EQ(tv->markedTextRange(), std::make_pair(int(before.size()), 1));
  EXPECT_FALSE(driver->commit("x"));
  EXPECT_EQ(tv->markedTextRange(), std::make_pair(int(before.size()), 1));
  // An empty commit contains no "x", so the delegate lets it through and it replaces "z" with
  // nothing.
  EXPECT_TRUE(driver->commit(""));  // the input method cancels: the marked text goes
  EXPECT_EQ(tv->text(), before);
  EXPECT_FALSE(driver->type("x"));
  EXPECT_FALSE(driver->paste("xyz"));
  EXPECT_FALSE(driver->type("\n"));
  driver->pressReturn();
  EXPECT_EQ(tv->text(), before);
  // The two did-change calls come from composing "z" and from cancelling it; the refused edits add
  // only "should" entries.
  EXPECT_EQ(d.log.filter("did").size(), 2);

  // Focus ending ends the composition with what it shows; clear empties in one change.
  EXPECT_TRUE(driver->compose("w"));
  EXPECT_TRUE(window->endEditing(false));
  EXPECT_EQ(tv->markedTextRange(), std::make_pair(-1, 0));
  EXPECT_EQ(tv->text(), before + "w");
  EXPECT_FALSE(driver->clear()) << "nothing has focus";
  ASSERT_TRUE(tv->becomeFirstResponder());
  d.log.clear();
  EXPECT_TRUE(driver->clear());
  EXPECT_EQ(tv->text(), "");
  // The extra 1 is the "w" kept when focus ended: 8 units before, so the question is "should 0,9 "
  // with an empty replacement.
  EXPECT_EQ(d.log, (QStringList{QString("should 0,%1 ").arg(before.size() + 1), "did  [-1,0]"}));
}

// A limit keeps what fits of a key, a paste or a commit, cut between whole characters,
// and tells the delegate once per edit that met it; text set by code is not cut; a
// composition is cut only when it is committed. Text views and fields alike.
TEST_F(TextViews, ALimitKeepsWhatFitsOfAnEditAndSaysSoOnce) {
  struct LimitedView : TextViewDelegate {
    void textViewDidChange(TextView* tv) override { log << "did " + tv->text(); }
    void textViewDidReachMaxLength(TextView*) override { log << "full"; }
    QStringList log;
  } vd;
  // This log holds nothing but limit calls, so the check further down that the change comes before
  // the limit covers the view alone.
  struct LimitedField : TextFieldDelegate {
    void textFieldDidReachMaxLength(TextField*) override { log << "full"; }
    QStringList log;
  } fd;
  auto* tv = new TextView;
  tv->setFrame(QRectF(0, 100, 300, 80));
  tv->setDelegate(&vd);
  tv->setMaxLength(6);
  root->addSubview(tv);
  auto* tf = new TextField;
  tf->setFrame(QRectF(0, 200, 300, 30));
  tf->setDelegate(&fd);
  tf->setMaxLength(6);
  root->addSubview(tf);
  const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
  // The room for an edit is 6 less the text that stays. Pasting "wxyz" over three of six units
  // leaves 6 - 3 = 3, so "wxy" goes in. "xyz" fills the same room exactly and full stays false,
  // because the delegate is told only when something was dropped. For "e" plus the face the room
  // is 2, but the face needs two units after the "e", so only "e" is kept. With no room at all the
  // paste returns false and the limit is still reported.
  struct Case {
    const char* what;
    QString before;
    int selStart, selLength;
    QString pasted;
    QString after;
    bool accepted, full;
  } cases[] = {
      {"fits whole", "ab", 2, 0, "cd", "abcd", true, false},
      {"the rest dropped", "ab", 2, 0, "cdefgh", "abcdef", true, true},
      {"into the middle", "abcd", 1, 0, "xyz", "axybcd", true, true},
      {"over a selection", "abcdef", 1, 3, "wxyz", "awxyef", true, true},
      {"a selection gives its room", "abcdef", 1, 3, "xyz", "axyzef", true, false},
      {"a pair is not split", "abcd", 4, 0, "e" + face, "abcde", true, true},
      {"full: nothing goes in", "abcdef", 6, 0, "g", "abcdef", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool field : {false, true}) {
      SCOPED_TRACE(field ? "field" : "view");
      vd.log.clear();
      fd.log.clear();
      if (field) {
        // The selection is set last, after the new text and the focus, so that the paste starts
        // from exactly this range.
        tf->setText(c.before);
        ASSERT_TRUE(tf->becomeFirstResponder());
        tf->setSelectedRange(c.selStart, c.selLength);
      } else {
        tv->setText(c.before);
        ASSERT_TRUE(tv->becomeFirstResponder());
        tv->setSelectedRange(c.selStart, c.selLength);
      }
      // The paste names no target: it goes to whichever view holds focus, which is how the branch
      // above picks the field or the view.
      const bool changed = driver->paste(c.pasted);
      const QString after = field ? tf->text() : tv->text();
      EXPECT_EQ(after, c.after);
      // A cut through the middle of the face would leave half a surrogate pair, which this
      // rejects.
      EXPECT_TRUE(after.isValidUtf16());
      EXPECT_EQ(changed, c.accepted);
      EXPECT_EQ((field ? fd.log : vd.log).count("full"), c.full ? 1 : 0);
      if (!field && c.accepted) {
        EXPECT_EQ(vd.log.first(), "did " + c.after) << "the change is told before the limit";
      }
    }
  }

  // Code may set more; a composition may run past the limit until it is committed.
  tv->setText("abcdefgh");
  EXPECT_EQ(tv->text(), "abcdefgh");
  // Four units leave room for two under the limit of 6, which the commit below depends on.
  tv->setText("abcd");
  ASSERT_TRUE(tv->becomeFirstResponder());
  vd.log.clear();
  EXPECT_TRUE(driver->compose("xyzw"));
  EXPECT_EQ(tv->text(), "abcdxyzw");
  EXPECT_TRUE(vd.log.filter("full").isEmpty());
  // The commit replaces the four marked units, so the room is 6 - 4 = 2 and two of the three
  // characters stay.
  EXPECT_TRUE(driver->commit(QStringLiteral("你好吗")));
  EXPECT_EQ(tv->text(), QStringLiteral("abcd你好"));
  EXPECT_EQ(vd.log.count("full"), 1);
}

TEST_F(TextViews, ContentSizeFollowsTheTextAndScrollsToRange) {
  auto* tv = new TextView;
  tv->setFrame(QRectF(0, 0, 200, 60));
  tv->setTextContainerInset(EdgeInsets{4, 5, 4, 5});
  root->addSubview(tv);
  const double line = TextMetrics::shared().lineHeight(tv->font());
  // The 8 is the top and bottom inset, 4 + 4.
  EXPECT_NEAR(tv->contentSize().height(), std::ceil(line) + 8, 1.0) << "an empty view holds one line";
  tv->becomeFirstResponder();
  tv->insertText("a");
  const double one = tv->contentSize().height();
  // The insertion point is read afresh on each pass, because every pass moves the end of the text.
  for (int i = 0; i < 5; ++i) tv->replaceRange(int(tv->text().size()), 0, "\nline");
  EXPECT_NEAR(tv->contentSize().height() - one, 5 * line, 2.0);
  EXPECT_EQ(tv->contentSize().width(), 200);
  // A trailing new line already makes room for the next line.
  const double before = tv->contentSize().height();
  tv->replaceRange(int(tv->text().size()), 0, "\n");
  EXPECT_NEAR(tv->contentSize().height() - before, line, 2.0);
  tv->scrollRangeToVisible(int(tv->text().size()), 0);
  // The furthest offset is the content height less the 60 points the view shows.
  EXPECT_NEAR(tv->contentOffset().y(), tv->contentSize().height() - 60, 1.0);
  tv->scrollRangeToVisible(0, 0);
  EXPECT_EQ(tv->contentOffset().y(), 0);
}

// The leftmost and rightmost columns holding ink in `image` (-1, -1 when blank).
std::pair<int, int> inkColumns(const QImage& image) {
  // Here -1 stands for "no ink found yet": left is set once, at the first dark column, while right
  // moves on with each later one.
  int left = -1, right = -1;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) < 128) {
        // One dark pixel settles a column, so the break ends the inner loop and the scan goes on
        // with the next column. Gray runs from 0 to 255, so faint smoothing at a glyph's edge does
        // not count as ink.
        if (left < 0) left = x;
        right = x;
        break;
      }
  return {left, right};
}

TEST_F(TextViews, TextKeepsTheLineFragmentPaddingInsideTheInsetWhenDrawnMeasuredAndPlaced) {
  auto* tv = new TextView;
  tv->setFrame(QRectF(0, 0, 200, 120));
  // inkColumns looks for dark pixels, so the text needs a light ground.
  tv->setBackgroundColor(Qt::white);
  tv->setFont(TextMetrics::shared().font(16));
  tv->setTextContainerInset(EdgeInsets{});
  root->addSubview(tv);
  const QString text = QString(QStringLiteral("灯")).repeated(30);
  tv->setText(text);
  EXPECT_EQ(tv->lineFragmentPadding(), 5);
  // The padding takes 5 points from each side, 200 - 10 = 190, and nothing from the height.
  EXPECT_EQ(tv->textRect(), QRectF(5, 0, 190, 120));
  EXPECT_DOUBLE_EQ(tv->rectForRange(0, 0).x(), 5) << "a zero inset still keeps the padding";
  // Lines break at the padded width: 190 points hold 11 ideographs of 16 points, not 12.
  EXPECT_GT(tv->rectForRange(11, 0).y(), tv->rectForRange(10, 0).y());
  // 190 / 16 is 11.9, so index 11 opens the second line, back at the padded edge. The unpadded
  // width would give 200 / 16 = 12.5 and hold a twelfth character.
  EXPECT_EQ(tv->rectForRange(11, 0).x(), 5);
  // Pixel columns are compared directly with points here. The two columns of slack on the left
  // allow for the blank margin inside the glyph itself.
  auto [left, right] = inkColumns(driver->render(tv, 1));
  EXPECT_GE(left, 5);
  EXPECT_LE(left, 7);
  EXPECT_LE(right, 195);

  tv->setTextContainerInset(EdgeInsets{8, 10, 8, 10});
  // Inset and padding add up: 10 + 5 = 15 on each side leaves 200 - 30 = 170, and 120 - 16 = 104
  // in height.
  EXPECT_EQ(tv->textRect(), QRectF(15, 8, 170, 104));
  EXPECT_DOUBLE_EQ(tv->rectForRange(0, 0).x(), 15);
  std::tie(left, right) = inkColumns(driver->render(tv, 1));
  EXPECT_GE(left, 15);
  EXPECT_LE(left, 17);
  EXPECT_LE(right, 185);

  tv->setTextContainerInset(EdgeInsets{});
  tv->setLineFragmentPadding(0);
  EXPECT_DOUBLE_EQ(tv->rectForRange(0, 0).x(), 0);
  std::tie(left, right) = inkColumns(driver->render(tv, 1));
  EXPECT_LE(left, 2) << "without padding the text starts at the edge";
}

TEST_F(TextViews, LineSpacingSpreadsTheLinesAndTheirRanges) {
  auto* tv = new TextView;
  tv->setFrame(QRectF(0, 0, 200, 60));
  root->addSubview(tv);
  tv->setText("one\ntwo\nthree");
  const double plain = tv->contentSize().height();
  // Index 4 is the start of "two", just after "one" and its line break.
  const double secondTop = tv->rectForRange(4, 0).top();
  tv->setLineSpacing(7);
  EXPECT_EQ(tv->lineSpacing(), 7);
  // Together with the next check this accepts a growth of 13 to 22 points, so spacing counted
  // after the last line as well, 3 * 7 = 21, also passes.
  EXPECT_NEAR(tv->contentSize().height() - plain, 2 * 7, 7.0 + 1) << "at least the two gaps between three lines";
  EXPECT_GE(tv->contentSize().height() - plain, 2 * 7 - 1);
  EXPECT_NEAR(tv->rectForRange(4, 0).top() - secondTop, 7, 0.01);
}

TEST_F(TextViews, AttributedTextIsMeasuredWithItsParagraphStyleUntilPlainTextReplacesIt) {
  auto* tv = new TextView;
  tv->setFrame(QRectF(0, 0, 200, 60));
  root->addSubview(tv);
  tv->setText("one\ntwo");
  const double plain = tv->contentSize().height();
  TextAttributes a;
  // Using the view's own font leaves the paragraph spacing as the only difference from the plain
  // measurement.
  a.font = tv->font();
  ParagraphStyle ps;
  ps.paragraphSpacing = 24;
  a.paragraph = ps;
  tv->setAttributedText(AttributedString("one\ntwo", a));
  EXPECT_EQ(tv->text(), QStringLiteral("one\ntwo"));
  ASSERT_TRUE(tv->attributedText().has_value());
  // Two paragraphs have one gap between them, so the 24 points are counted once.
  EXPECT_NEAR(tv->contentSize().height() - plain, 24, 1.0);
  // The string equals the one already shown, so a setText that returned early for equal text would
  // keep the attributes and fail here.
  tv->setText("one\ntwo");
  EXPECT_FALSE(tv->attributedText().has_value());
  EXPECT_EQ(tv->contentSize().height(), plain);
}

TEST_F(TextViews, FocusShowsTheKeyboard) {
  Keyboard& kb = Keyboard::shared();
  auto* tv = new TextView;
  tv->setFrame(QRectF(0, 0, 200, 60));
  root->addSubview(tv);
  ASSERT_TRUE(driver->tap(tv));
  EXPECT_TRUE(tv->isEditing());
  // The keyboard's state is read only after the driver has settled, both when it shows and when it
  // hides.
  driver->settle();
  EXPECT_TRUE(kb.isVisible());
  window->endEditing(true);
  driver->settle();
  EXPECT_FALSE(kb.isVisible());
}

}  // namespace
}  // namespace zq::ui::test::text_view_test
