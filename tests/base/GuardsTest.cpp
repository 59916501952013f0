// Interval throttle on the virtual clock, and run-once marks.
#include "base/IntervalTool.h"
#include "base/ZQObjEnhance.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TestSupport.h"

#include <QObject>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The test framework builds a new fixture for each test, so each one gets its own
// ScopedVirtualClock, and time moves only when a test advances it.
class IntervalToolTest : public testing::Test {
 protected:
  // The step is taken from the current virtual time, so calls add up: 86400 and then 1 leave the
  // clock 86401 seconds on.
  void advanceSeconds(qint64 s) { m_clock->setNow(m_clock->now().addSecs(s)); }
  zq::test::ScopedVirtualClock m_clock;
};

TEST_F(IntervalToolTest, OncePerDayAndTheStampSurvivesARestart) {
  const QString key = QStringLiteral("kBookShelfSyncWithHistory");
  // A key without a stamp counts as due. The same call also stores the stamp, which is why the
  // next check for it is refused.
  EXPECT_TRUE(IntervalTool::checkIfOverTimeForKey(key));
  EXPECT_TRUE(IntervalTool::ifSetOverTimeForKey(key));
  EXPECT_FALSE(IntervalTool::checkIfOverTimeForKey(key));

  zq::UserDefaults::standard().reload();  // only what was written to disk remains
  advanceSeconds(86400);
  EXPECT_FALSE(IntervalTool::checkIfOverTimeForKey(key));  // exactly a day: not yet
  advanceSeconds(1);
  EXPECT_TRUE(IntervalTool::checkIfOverTimeForKey(key));
  EXPECT_FALSE(IntervalTool::checkIfOverTimeForKey(key));  // the stamp moved

  // Resetting drops the stamp, so the key is due again without the clock moving.
  IntervalTool::resetOverTimeForKey(key);
  EXPECT_FALSE(IntervalTool::ifSetOverTimeForKey(key));
  EXPECT_TRUE(IntervalTool::checkIfOverTimeForKey(key));
}

TEST_F(IntervalToolTest, UpdateAndActiveFirstFlags) {
  const QString key = QStringLiteral("k.noUpdate");
  // After the interval and the key come the update flag and the active-first flag. Here the first
  // check is due but must leave no stamp behind.
  EXPECT_TRUE(IntervalTool::checkIfOverTimeInSeconds(10, key, false, true));
  EXPECT_FALSE(IntervalTool::ifSetOverTimeForKey(key));  // nothing stored without update

  const QString lazy = QStringLiteral("k.lazy");
  // With active-first off, a missing stamp answers false yet is still stored, so the interval
  // starts counting from this call.
  EXPECT_FALSE(IntervalTool::checkIfOverTimeInSeconds(10, lazy, true, false));
  EXPECT_TRUE(IntervalTool::ifSetOverTimeForKey(lazy));
  advanceSeconds(11);
  // Without update, every later check stays due.
  EXPECT_TRUE(IntervalTool::checkIfOverTimeInSeconds(10, lazy, false));
  EXPECT_TRUE(IntervalTool::checkIfOverTimeInSeconds(10, lazy, false));
  // Update is on by default: this check is due and moves the stamp to now, so the one after it is
  // not.
  EXPECT_TRUE(IntervalTool::checkIfOverTimeInSeconds(10, lazy));
  EXPECT_FALSE(IntervalTool::checkIfOverTimeInSeconds(10, lazy));
}

TEST_F(IntervalToolTest, StampInTheFutureWaitsForTheClock) {
  const QString key = QStringLiteral("k.future");
  // The stamp is plain seconds under the key itself. Placed 100 ahead with an interval of 10, it
  // is exactly 10 old after 110 seconds, not yet due, and 11 old one second later.
  zq::UserDefaults::standard().setDouble(m_clock->nowSeconds() + 100, key);
  EXPECT_FALSE(IntervalTool::checkIfOverTimeInSeconds(10, key));
  advanceSeconds(110);
  EXPECT_FALSE(IntervalTool::checkIfOverTimeInSeconds(10, key));
  advanceSeconds(1);
  EXPECT_TRUE(IntervalTool::checkIfOverTimeInSeconds(10, key));
}

TEST_F(IntervalToolTest, SelectorKeyIsClassNameAndOperation) {
  QTimer timer;
  EXPECT_TRUE(IntervalTool::checkIfOverTimeForSel(QStringLiteral("syncShelf"), &timer));
  EXPECT_TRUE(IntervalTool::ifSetOverTimeForKey(QStringLiteral("QTimersyncShelf")));
  EXPECT_FALSE(IntervalTool::checkIfOverTimeForSel(QStringLiteral("syncShelf"), &timer));
}

TEST(ObjEnhanceTest, RunsOncePerObjectAndKey) {
  // The addresses are the keys, not the values: both hold 0, yet they must count as different
  // marks.
  static const char keyA = 0;
  static const char keyB = 0;
  QObject first;
  QObject second;
  QStringList ran;
  zq::objEnhance_ExecuteOnce(&first, [&] { ran << "first A"; }, &keyA);
  zq::objEnhance_ExecuteOnce(&first, [&] { ran << "first A again"; }, &keyA);
  zq::objEnhance_ExecuteOnce(&first, [&] { ran << "first B"; }, &keyB);
  zq::objEnhance_ExecuteOnce(&second, [&] { ran << "second A"; }, &keyA);
  // The mark is set before the callback: a nested call for the same key does nothing.
  zq::objEnhance_ExecuteOnce(&second, [&] {
    ran << "second B";
    zq::objEnhance_ExecuteOnce(&second, [&] { ran << "nested"; }, &keyB);
  }, &keyB);
  // This key is already marked on the second object, so the empty callback adds nothing to the
  // list.
  zq::objEnhance_ExecuteOnce(&second, {}, &keyA);
  EXPECT_EQ(ran, (QStringList{"first A", "first B", "second A", "second B"}));
}

TEST(ObjEnhanceTest, FixedKeyRunsOnlyTheFirstCallback) {
  QObject object;
  int runs = 0;
  // Without a key argument the calls share one mark per object. The increments 1, 10 and 100 show
  // which callbacks ran: 101 means the first and the one on the fresh object.
  zq::objEnhance_ExecuteOnce(&object, [&] { runs += 1; });
  zq::objEnhance_ExecuteOnce(&object, [&] { runs += 10; });
  EXPECT_EQ(runs, 1);
  QObject fresh;
  zq::objEnhance_ExecuteOnce(&fresh, [&] { runs += 100; });
  EXPECT_EQ(runs, 101);
}

}  // namespace
