#pragma once
// A crash in the middle of a write, on one connection: its first `allowed` commits go
// through and every later one is turned into a rollback, which leaves the file as a process
// killed right after its allowed-th commit leaves it. A statement run outside a
// transaction commits on its own, so a write of several such statements is cut between
// them; a write in one transaction is cut before it or not at all.
//
// expectAllOrNothing runs a write once whole, then again from the same start with the cut
// after 0, 1, 2, ... commits until it goes through uncut, and checks that every cut left
// the store as before the write or as after it.
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "data/ZQDBQueue.h"
#include "data/ZQDatabase.h"

namespace zq::test {

class CommitCut {
 public:
  CommitCut(ZQDBQueue& queue, int allowed) : m_queue(queue), m_allowed(allowed) {
    m_queue.inDatabase([this](ZQDatabase& db) { sqlite3_commit_hook(db.handle(), &CommitCut::hook, this); });
  }
  ~CommitCut() {
    m_queue.inDatabase([](ZQDatabase& db) { sqlite3_commit_hook(db.handle(), nullptr, nullptr); });
  }
  CommitCut(const CommitCut&) = delete;
  CommitCut& operator=(const CommitCut&) = delete;

  // Whether a commit was refused.
  bool cut() const { return m_seen > m_allowed; }

 private:
  static int hook(void* self) {
    auto* cut = static_cast<CommitCut*>(self);
    return ++cut->m_seen > cut->m_allowed ? 1 : 0;
  }

  ZQDBQueue& m_queue;
  int m_allowed;
  int m_seen = 0;
};

struct InterruptedWrite {
  const char* name;
  std::function<void()> arrange;          // the store as it is before the write
  std::function<void()> write;            // the write, through the app's own code
  std::function<QStringList()> snapshot;  // what the store holds
  std::function<ZQDBQueue*()> queue;      // the connection the write goes through
};

inline void expectAllOrNothing(const InterruptedWrite& w) {
  SCOPED_TRACE(w.name);
  w.arrange();
  const QStringList before = w.snapshot();
  w.write();
  const QStringList after = w.snapshot();
  ASSERT_NE(before, after) << "the write changes nothing";
  for (int allowed = 0; allowed < 200; ++allowed) {
    w.arrange();
    ASSERT_EQ(w.snapshot(), before);
    bool cut = false;
    {
      ZQDBQueue* queue = w.queue();
      ASSERT_TRUE(queue);
      CommitCut cutter(*queue, allowed);
      w.write();
      cut = cutter.cut();
    }
    const QStringList left = w.snapshot();
    EXPECT_TRUE(left == before || left == after)
        << "cut after " << allowed << " commits, the store holds\n  " << left.join(QStringLiteral("\n  ")).toStdString()
        << "\nnot as before\n  " << before.join(QStringLiteral("\n  ")).toStdString() << "\nnor as after\n  "
        << after.join(QStringLiteral("\n  ")).toStdString();
    if (!cut) return;
  }
  ADD_FAILURE() << "the write never went through";
}

}  // namespace zq::test
