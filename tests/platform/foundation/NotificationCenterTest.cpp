/*
 * Checks how observers are chosen, ordered, dropped and called when a notification is posted. Each
 * test builds its own center, so no registrations carry over between tests. Handlers run inside
 * post, on the posting thread, which is why the counters can be compared as soon as it returns.
 */
#include "platform/foundation/NotificationCenter.h"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

using zq::Notification;
using zq::NotificationCenter;

namespace {
const QString kName = QStringLiteral("TestNotice");
}

TEST(NotificationCenter, DeliversInRegistrationOrderWithObjectFilterAndUserInfo) {
  NotificationCenter center;
  QObject owner, sender, other;
  QStringList calls;
  center.addObserver(&owner, kName, nullptr, [&](const Notification& n) {
    // The user info is optional and has to be tested before it is dereferenced; the second post
    // below passes none.
    calls << QStringLiteral("any:%1").arg(n.userInfo ? n.userInfo->value("k").toString() : "none");
  });
  center.addObserver(&owner, kName, &sender, [&](const Notification& n) {
    EXPECT_EQ(n.object, &sender);
    calls << QStringLiteral("sender");
  });
  center.addObserver(&owner, QStringLiteral("Other"), nullptr, [&](const Notification&) { calls << "wrong-name"; });

  center.post(kName, &other, QVariantMap{{"k", "v"}});
  center.post(kName, &sender);
  // The post from other reaches only the unfiltered observer, giving "any:v". The post from sender
  // reaches both, in the order they registered.
  EXPECT_EQ(calls, (QStringList{"any:v", "any:none", "sender"}));
}

TEST(NotificationCenter, EmptyUserInfoDiffersFromNone) {
  NotificationCenter center;
  QObject owner;
  std::vector<bool> hasInfo;
  center.addObserver(&owner, kName, nullptr, [&](const Notification& n) { hasInfo.push_back(n.userInfo.has_value()); });
  center.post(kName, nullptr, QVariantMap{});
  center.post(kName);
  EXPECT_EQ(hasInfo, (std::vector<bool>{true, false}));
}

TEST(NotificationCenter, ObserverDroppedWithItsOwner) {
  NotificationCenter center;
  int calls = 0;
  {
    // The inner scope destroys the owner while the center lives on, and that alone takes the count
    // from 1 to 0.
    QObject owner;
    center.addObserver(&owner, kName, nullptr, [&](const Notification&) { ++calls; });
    center.post(kName);
    EXPECT_EQ(center.observerCount(), 1);
  }
  center.post(kName);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(center.observerCount(), 0);
}

TEST(NotificationCenter, ChangesDuringAPost) {
  NotificationCenter center;
  QObject first, second;
  int secondCalls = 0, addedCalls = 0;
  zq::ObserverToken added;
  center.addObserver(&first, kName, nullptr, [&](const Notification&) {
    // Removing a later observer stops it at once; one added now waits for the next post.
    center.removeObserver(&second);
    // The guard keeps the second post from registering another observer, whose token would replace
    // this one and leave the first beyond removal by token.
    if (!added.isValid()) added = center.addObserver(kName, nullptr, [&](const Notification&) { ++addedCalls; });
  });
  center.addObserver(&second, kName, nullptr, [&](const Notification&) { ++secondCalls; });
  center.post(kName);
  EXPECT_EQ(secondCalls, 0);
  EXPECT_EQ(addedCalls, 0);
  center.post(kName);
  EXPECT_EQ(addedCalls, 1);
  center.removeObserver(added);
  center.post(kName);
  EXPECT_EQ(addedCalls, 1);
}

TEST(NotificationCenter, SelfRemovalAndPostingFromAHandler) {
  NotificationCenter center;
  QObject owner;
  int outer = 0, inner = 0;
  center.addObserver(&owner, kName, nullptr, [&](const Notification&) {
    ++outer;
    // Only the registration for this name goes; the same owner's "Inner" observer stays. The
    // lambda still uses its captures on the next line, so the callable has to survive its own
    // removal until it returns.
    center.removeObserver(&owner, kName);
    center.post(QStringLiteral("Inner"));
  });
  center.addObserver(&owner, QStringLiteral("Inner"), nullptr, [&](const Notification&) { ++inner; });
  center.post(kName);
  // Nobody observes the name any more, so "Inner" isn't posted again either and both counts stay
  // at 1.
  center.post(kName);
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner, 1);
}

TEST(NotificationCenter, DeliversOnThePostingThread) {
  NotificationCenter center;
  QObject owner;
  // Atomic: QThread::wait joins inside Qt, where the race detector cannot see the order.
  std::atomic<QThread*> seen{nullptr};
  center.addObserver(&owner, kName, nullptr, [&](const Notification&) { seen = QThread::currentThread(); });
  QThread* worker = QThread::create([&] { center.post(kName); });
  worker->start();
  worker->wait();
  // Compared while the worker object still exists; it is deleted only after the check.
  EXPECT_EQ(seen.load(), worker);
  delete worker;
}
