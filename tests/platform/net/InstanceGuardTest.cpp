// One running app per data root: a second claim on the root is refused and brings the
// first to the front; a claim on another root, or after the first ended, is granted.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/net/InstanceGuard.h"
#include "support/TestSupport.h"

using namespace zq;
using zq::test::spinUntil;

TEST(InstanceGuard, ASecondStartOnTheSameRootIsRefusedAndCallsTheFirstToTheFront) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString root = dir.filePath(QStringLiteral("root"));
  int shown = 0;
  auto first = InstanceGuard::claim(root, [&] { ++shown; });
  ASSERT_TRUE(first);

  // The same folder, spelt another way.
  EXPECT_FALSE(InstanceGuard::claim(root + QStringLiteral("/./"), [] {}));
  EXPECT_TRUE(spinUntil([&] { return shown == 1; }, 5000));
  EXPECT_FALSE(InstanceGuard::claim(root, [] {}));
  EXPECT_TRUE(spinUntil([&] { return shown == 2; }, 5000));

  // Another root has a guard of its own.
  int otherShown = 0;
  auto other = InstanceGuard::claim(dir.filePath(QStringLiteral("other")), [&] { ++otherShown; });
  EXPECT_TRUE(other);
  EXPECT_EQ(otherShown, 0);

  // Once the first has ended, the root is free again.
  first.reset();
  auto next = InstanceGuard::claim(root, [] {});
  EXPECT_TRUE(next);
  EXPECT_EQ(shown, 2);
}
