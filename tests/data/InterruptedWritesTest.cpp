// Writes of the main database cut short: a write of several statements, stopped after each
// of its commits in turn, leaves the tables as before it or as after it.
#include "TablesFixture.h"

#include "models/ZQAnnouncer.h"
#include "models/ZQChatMessageDetail.h"
#include "models/ZQChatSession.h"
#include "support/CommitCut.h"

namespace zq {
namespace {

using test::InterruptedWrite;
using test::TablesTest;

// Reads tables back as text rows, so that the state a cut write leaves can be compared with the
// states before and after it. Each case pairs a setup and a write with a query and the queue the
// write runs on, and the test hands them one by one to expectAllOrNothing.
class InterruptedWrites : public TablesTest {
 protected:
  // Turns each row into one string with its cells joined by a space, such as "letter 3", so two
  // snapshots compare as plain lists. Row order counts, which is why the queries sort.
  QStringList rowsOf(const char* sql) {
    QStringList out;
    for (const auto& row : raw->rows(QString::fromLatin1(sql))) {
      QStringList cells;
      for (const auto& cell : row) cells << cell.toString();
      out << cells.join(QLatin1Char(' '));
    }
    return out;
  }
};

TEST_F(InterruptedWrites, EachWriteCutAfterAnyCommitLeavesTheOldRowsOrTheNew) {
  const auto writeQueue = [] { return ZQDBManager::shareDBManager().dbOperation().dbUpdateQueue(); };
  const auto letters = [this] {
    // The literal first column tells rows of the two tables apart after the union. The setup below
    // contributes "chat 77" and "letter 1" to "letter 3".
    return rowsOf("select 'chat', csl_otherUserId from ChatSessionList union all "
                  "select 'letter', csd_msgId from ChatSessionDetail order by 1, 2");
  };
  const auto announcers = [this] {
    return rowsOf("select 'announcer', ad_announcerId, ad_nickName from AnnouncerDetail union all "
                  "select 'follow', fo_announcerId, fo_isFollow from Follow order by 1, 2");
  };
  const std::vector<InterruptedWrite> writes = {
      {"a chat deleted with its letters",
       [] {
         auto chat = std::make_shared<ZQChatSession>();
         chat->userId = 77;
         chat->msgId = 3;
         db().updateMsgChatSessionListWithSessions({chat}, 1001);
         ZQList<ZQChatMessageDetail> list;
         for (const qint64 id : {1, 2, 3}) {
           auto m = std::make_shared<ZQChatMessageDetail>();
           m->otherUserId = 77;
           m->msgId = id;
           list << m;
         }
         db().insertMsgChatDetailListWithChats(list, 1001);
       },
       [] { db().deleteMsgChatSessionListWithUserId(77, 1001); }, letters, writeQueue},
      {"an announcer stored with the follow",
       [this] {
         // Empties both tables first, so an earlier run of this write cannot pass for its result.
         ASSERT_TRUE(raw->exec(QStringLiteral("delete from AnnouncerDetail; delete from Follow")));
       },
       [] {
         ZQAnnouncer a;
         a.aId = 88;
         a.nickName = QStringLiteral("南风");
         a.isFollow = 1;
         db().insertAnnouncerDetailWith(a);
       },
       announcers, writeQueue},
  };
  for (const auto& w : writes) test::expectAllOrNothing(w);
}

}  // namespace
}  // namespace zq
