// The signature editor: the counter and the hint, over-long changes cut back (never inside
// a surrogate pair, never while a composition is pending), Return, and the send checks.
#include "ProfileTestSupport.h"
#include "account/ui/profile/ZQMySignatureVC.h"
#include "platform/ui/Label.h"

namespace zq::test {
namespace {

// Drives the signature screen by typing, pasting, composing and sending, then checks its text,
// counter, tips and requests. Most tests store a signature for the demo user, open the editor and
// enter the screen through row 10, so the starting text is the stored one. The limit is 50 UTF-16
// units. A successful send is followed through the request, the active user, the stored row and
// the editor's own list; a refused one must leave the request count alone.
const QString kTooLong = QStringLiteral("个性签名超过限定长度！");
const QString kSame = QStringLiteral("个性签名跟原来的一样");

class SignatureTest : public ProfileTest {
 protected:
  // The editor with the signature screen pushed from its row.
  ZQMySignatureVC* open(const QString& signature) {
    profileUser([signature](ZQUser& u) { u.desrc = signature; });
    editor = openEditor();
    // EXPECT is used because a function that returns a value cannot use ASSERT. On failure the
    // caller gets null and stops at its own check.
    EXPECT_TRUE(driver->tap(row(editor, 10)));
    driver->settle();
    auto* screen = qobject_cast<ZQMySignatureVC*>(top());
    EXPECT_NE(screen, nullptr);
    return screen;
  }
  QString counter(ZQMySignatureVC* s) { return s->lengthLabel()->text(); }
  // Returns once the screen has settled, which may be before the service replies, so callers that
  // need the result wait for it themselves.
  void send() {
    ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
    driver->settle();
  }
  // Set by each open() and not owned here. It is dead once the editor is popped.
  ZQPersonalInfoVC* editor = nullptr;
};

TEST_F(SignatureTest, CounterAndHintFollowTheText) {
  ZQMySignatureVC* s = open(QString());
  ASSERT_NE(s, nullptr);
  // An empty signature is remembered as this text for the comparison on sending, while the text
  // view itself stays empty and shows the hint.
  EXPECT_EQ(s->firstComeingSign(), "尚未填写");
  EXPECT_FALSE(s->placeholderLabel()->isHidden());
  EXPECT_EQ(s->placeholderLabel()->text(), "请输入个性签名");
  EXPECT_EQ(counter(s), "50");
  // The screen takes the focus as it opens, which is why the typing below needs no tap first.
  EXPECT_EQ(driver->focusedTextView(), s->textView());
  ASSERT_TRUE(driver->type("听书"));
  EXPECT_TRUE(s->placeholderLabel()->isHidden());
  EXPECT_EQ(counter(s), "48");
  ASSERT_TRUE(driver->type("😀"));
  EXPECT_EQ(counter(s), "46") << "a character outside the BMP counts two";
  driver->clear();
  EXPECT_FALSE(s->placeholderLabel()->isHidden());
  EXPECT_EQ(counter(s), "50");
  // Return adds no line and closes the keyboard.
  ASSERT_TRUE(driver->type("a"));
  driver->pressReturn();
  EXPECT_EQ(s->textView()->text(), "a");
  EXPECT_EQ(driver->focusedTextView(), nullptr);
}

TEST_F(SignatureTest, OverLongChangesAreCutBack) {
  const QString s45 = QString(45, QChar('s'));
  const QString face = QStringLiteral("😀");
  struct Case {
    const char* name;
    int cursor;  // where the paste goes
    QString pasted;
    QString after;
  };
  // Ten units pasted into 45 make 55, over the limit, and the result is cut to the length before
  // the paste, 45, not to 50. The tail goes first: pasting at 10 leaves 10 + 10 + 25 units. With
  // the emoji, a cut at 45 would split the pair, so 44 units remain and the counter shows 6.
  const QList<Case> cases = {
      {"paste at the end", 45, QString(10, QChar('p')), s45},
      {"paste inside", 10, QString(10, QChar('p')), QString(10, 's') + QString(10, 'p') + QString(25, 's')},
      // The 45th unit is the first half of the pasted emoji: the cut keeps whole characters.
      {"emoji across the cut", 40, QStringLiteral("pppp") + face + QStringLiteral("pppp"),
       QString(40, 's') + QStringLiteral("pppp")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZQMySignatureVC* s = open(s45);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(counter(s), "5");
    s->textView()->setSelectedRange(c.cursor, 0);
    ASSERT_TRUE(driver->paste(c.pasted));
    driver->settle();
    EXPECT_EQ(s->textView()->text(), c.after);
    EXPECT_EQ(counter(s), QString::number(50 - c.after.size()));
    EXPECT_EQ(s->oldTextLength(), c.after.size());
    EXPECT_TRUE(shows(kTooLong));
    EXPECT_EQ(driver->focusedTextView(), nullptr);
    nav()->popToRootViewController(false);
    driver->settle();
  }
}

TEST_F(SignatureTest, CompositionMayRunPastTheLimitUntilCommitted) {
  ZQMySignatureVC* s = open(QString(48, QChar('s')));
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(driver->tap(s->textView()));
  s->textView()->setSelectedRange(48, 0);
  ASSERT_TRUE(driver->compose("tingshu"));
  // 48 units and seven pending letters make 55. The counter stops at 0 instead of showing -5.
  EXPECT_EQ(s->textView()->text().size(), 55);
  EXPECT_EQ(counter(s), "0");
  EXPECT_EQ(driver->findByText(kTooLong), nullptr);
  // The two committed characters replace the seven letters, so 48 + 2 lands exactly on the limit
  // and no tip is due.
  ASSERT_TRUE(driver->commit("听书"));
  EXPECT_EQ(s->textView()->text().size(), 50);
  EXPECT_EQ(counter(s), "0");
  // A composition that ends past 50 was already counted while it was pending: the commit
  // keeps it, closes the keyboard with the tip, and sending refuses it.
  ASSERT_TRUE(driver->compose("ab"));
  EXPECT_EQ(s->oldTextLength(), 52);
  ASSERT_TRUE(driver->commit("啊啊"));
  EXPECT_EQ(s->textView()->text().size(), 52);
  EXPECT_TRUE(shows(kTooLong));
  EXPECT_EQ(driver->focusedTextView(), nullptr);
  send();
  EXPECT_TRUE(noEditBeyond(0));
}

TEST_F(SignatureTest, SendChecks) {
  ZQMySignatureVC* s = open(QString(60, QChar('x')));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(counter(s), "0");
  send();
  // The stored text is also over the limit, so this tip shows that the check for an unchanged text
  // comes before the length check.
  EXPECT_TRUE(shows(kSame));
  ASSERT_TRUE(driver->tap(s->textView()));
  s->textView()->setSelectedRange(0, 0);
  ASSERT_TRUE(driver->type("y"));
  // The edit is cut back to 60 units; sending still refuses.
  EXPECT_EQ(s->textView()->text(), "y" + QString(59, QChar('x')));
  send();
  EXPECT_TRUE(shows(kTooLong));
  // Exactly 50 units is still allowed.
  s->textView()->setText(QString(50, QChar(0x4E66)));
  send();
  ASSERT_TRUE(receivedCount(kEditPath, 1));
  EXPECT_TRUE(sentOnly(QVariantMap{{"description", QString(50, QChar(0x4E66))}}));
  ASSERT_TRUE(driver->runUntil([&] { return top() == editor; }));
  EXPECT_TRUE(shows("修改成功"));
  EXPECT_EQ(active()->desrc, QString(50, QChar(0x4E66)));
  EXPECT_EQ(storedRow(2001)->desrc, QString(50, QChar(0x4E66)));
  EXPECT_EQ(editor->infos().value(10), QString(50, QChar(0x4E66)));
  // Comparing the whole list also proves that a save posts the notice once.
  EXPECT_EQ(accountNotices, QStringList{QString::fromLatin1(kZQMyAccoutInfoChangedNotification)});
}

TEST_F(SignatureTest, EmptyAndNotFilledTexts) {
  // "尚未填写" typed where there was none counts as unchanged; an empty one is sent.
  ZQMySignatureVC* s = open("<null>");
  ASSERT_NE(s, nullptr);
  // A stored "<null>" counts as no signature, whereas "null or void" below is kept, so containing
  // the word null is not enough.
  EXPECT_EQ(s->firstComeingSign(), "尚未填写");
  ASSERT_TRUE(driver->type("尚未填写"));
  send();
  EXPECT_TRUE(shows(kSame));
  EXPECT_TRUE(noEditBeyond(0));
  driver->tap(s->textView());
  driver->clear();
  send();
  ASSERT_TRUE(receivedCount(kEditPath, 1));
  EXPECT_TRUE(sentOnly(QVariantMap{{"description", ""}}));
  ASSERT_TRUE(driver->runUntil([&] { return top() == editor; }));

  // A signature mentioning null is an ordinary one; emptying it sends an empty one.
  s = open("null or void");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->textView()->text(), "null or void");
  EXPECT_TRUE(s->placeholderLabel()->isHidden());
  failNext(kEditPath, "code=3");
  driver->tap(s->textView());
  driver->clear();
  send();
  ASSERT_TRUE(receivedCount(kEditPath, 2));
  // Waits for the refused reply to be dealt with; otherwise the checks below could pass simply
  // because nothing had happened yet.
  EXPECT_TRUE(driver->runUntil([] { return !ui::ProgressHud::isVisible(); }));
  EXPECT_EQ(top(), s);
  EXPECT_EQ(active()->desrc, "null or void");
  EXPECT_EQ(storedRow(2001)->desrc, "null or void");
}

TEST_F(SignatureTest, EmojiAtTheLimitAndAHugeStoredSignature) {
  ZQMySignatureVC* s = open(QString(48, QChar('s')));
  ASSERT_NE(s, nullptr);
  s->textView()->setSelectedRange(48, 0);
  ASSERT_TRUE(driver->type("😀"));
  EXPECT_EQ(s->textView()->text().size(), 50);
  EXPECT_EQ(counter(s), "0");
  // This would make 52 units. The cut back to 50 removes the second emoji and leaves the first
  // whole.
  ASSERT_TRUE(driver->type("😀"));
  EXPECT_EQ(s->textView()->text().size(), 50);
  EXPECT_TRUE(s->textView()->text().endsWith(QStringLiteral("😀")));
  nav()->popToRootViewController(false);
  driver->settle();

  s = open(QString(10000, QChar('z')));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(counter(s), "0");
  // The stored 10000 units were not cut on opening, so the text still counts as unchanged.
  send();
  EXPECT_TRUE(shows(kSame));
  EXPECT_TRUE(noEditBeyond(0));
}

TEST_F(SignatureTest, WithTwoEditorsOnTheStackTheNearestIsUpdatedOnce) {
  ZQMySignatureVC* s = open("旧签名");
  ASSERT_NE(s, nullptr);
  ZQPersonalInfoVC* first = editor;
  // Uncovers the first editor, so the second is pushed on top of it and both are on the stack.
  nav()->popViewController(false);
  driver->settle();
  ZQPersonalInfoVC* second = openEditor();
  s = push(new ZQMySignatureVC);
  driver->settle();
  s->textView()->setText("新签名");
  send();
  ASSERT_TRUE(driver->runUntil([&] { return top() == second; }));
  EXPECT_EQ(received(kEditPath).size(), 1);
  EXPECT_EQ(second->infos().value(10), "新签名");
  // The return must stop at the second editor and not pop further down to this one.
  EXPECT_TRUE(nav()->viewControllers().contains(first));
  EXPECT_TRUE(noEditBeyond(1));
}

}  // namespace
}  // namespace zq::test
