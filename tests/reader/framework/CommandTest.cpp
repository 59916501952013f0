// The reader's command: what its observers see of a run, a second run while one is under
// way, cancelling, a completion after the command is gone, and running the command
// attached to an object.
#include <QObject>
#include <gtest/gtest.h>

#include "reader/framework/base/ZQRCommand.h"
#include "reader/framework/network/ZQRApiError.h"

namespace zq::test::reader_command_test {
namespace {

struct Run {
  QVariant input;
  ZQRCommand::Completion completion;
};

// A command whose runs wait for the test to complete them.
struct Held {
  std::vector<Run> runs;
  int cancels = 0;
  std::shared_ptr<ZQRCommand> command = ZQRCommand::initWithConsumeHandler(
      [this](const QVariant& input, ZQRCommand::Completion done) { runs.push_back({input, std::move(done)}); },
      [this] { ++cancels; });
};

TEST(ReaderCommandTest, TheResultIsStoredBeforeExecutingDrops) {
  Held held;
  QObject owner;
  QStringList seen;
  held.command->executing().observe(&owner, [&](const bool& on, const bool&) {
    const auto& result = held.command->result().get();
    seen << QStringLiteral("executing %1, result %2").arg(on).arg(result ? result->content.toString() : "none");
  });
  held.command->result().observe(&owner, [&](const ZQRCommand::Result& r, const ZQRCommand::Result&) {
    seen << QStringLiteral("result %1 while executing %2").arg(r->content.toString()).arg(held.command->isExecuting());
  });
  held.command->execute(QVariant(QStringLiteral("in")));
  ASSERT_EQ(held.runs.size(), 1u);
  EXPECT_EQ(held.runs[0].input.toString(), "in");
  held.runs[0].completion({}, QStringLiteral("a"));
  EXPECT_EQ(seen, (QStringList{"executing 1, result none", "result a while executing 1", "executing 0, result a"}));

  // An equal result is still a new one.
  seen.clear();
  held.command->execute();
  held.runs[1].completion({}, QStringLiteral("a"));
  EXPECT_EQ(seen, (QStringList{"executing 1, result a", "result a while executing 1", "executing 0, result a"}));
}

TEST(ReaderCommandTest, NoGuardAgainstASecondRunAndCancelOnlyClearsExecuting) {
  Held held;
  held.command->execute(1);
  held.command->execute(2);  // runs the consumer again
  ASSERT_EQ(held.runs.size(), 2u);
  held.command->cancel();
  EXPECT_FALSE(held.command->isExecuting());
  EXPECT_EQ(held.cancels, 1);
  // Completions after the cancel are still stored, each replacing the last.
  held.runs[1].completion(ZQRCommandError::status(101), QVariant(2));
  held.runs[0].completion(ZQRApiError::errorDataListEmpty(), QVariant(1));
  const auto result = held.command->result().get();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->content.toInt(), 1);
  ASSERT_TRUE(result->error.error());
  EXPECT_EQ(result->error.error()->code, -7);

  // A command without a cancel handler just stops executing; an error may be a status.
  std::optional<ZQRCommand::Completion> pending;
  auto plain = ZQRCommand::initWithConsumeHandler(
      [&](const QVariant&, ZQRCommand::Completion done) { pending = std::move(done); });
  plain->execute();
  plain->cancel();
  EXPECT_FALSE(plain->isExecuting());
  (*pending)(ZQRCommandError::status(100), QVariant());
  EXPECT_EQ(plain->result().get()->error.statusNumber(), 100);
  EXPECT_TRUE(plain->result().get()->error.isError());
}

TEST(ReaderCommandTest, ACompletionAfterTheCommandIsGoneChangesNothing) {
  ZQRCommand::Completion late;
  {
    auto command = ZQRCommand::initWithConsumeHandler(
        [&](const QVariant&, ZQRCommand::Completion done) { late = std::move(done); });
    command->execute();
  }
  ASSERT_TRUE(late);
  late({}, QVariant(1));  // nothing left to store into; no crash
}

TEST(ReaderCommandTest, AnAttachedCommandRunsWithItsOwnerAsInput) {
  QObject item;
  EXPECT_FALSE(ZQRCommand::executeAttached(&item));
  QObject* input = nullptr;
  std::weak_ptr<ZQRCommand> weak;
  {
    auto command = ZQRCommand::initWithConsumeHandler([&](const QVariant& in, ZQRCommand::Completion done) {
      input = in.value<QObject*>();
      done({}, QVariant());
    });
    weak = command;
    ZQRCommand::attach(&item, command);
  }
  EXPECT_FALSE(weak.expired());  // the owner keeps it
  EXPECT_TRUE(ZQRCommand::executeAttached(&item));
  EXPECT_EQ(input, &item);
  ZQRCommand::attach(&item, nullptr);
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(ZQRCommand::executeAttached(&item));
}

}  // namespace
}  // namespace zq::test::reader_command_test
