// The message data calls against the local service: how letter pages merge with the stored
// letters (pending ones kept), the head merges of system and comment notices with and
// without stored notices, what each request sends, two accounts on one device (a login
// change while a notice page is in flight files nothing under the new user), and hostile
// replies.
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQChatMessageDetail.h"
#include "models/ZQCommentNotice.h"
#include "models/ZQSystemNotice.h"
#include "models/ZQUser.h"
#include "social/ZQDataManagerMessage.h"

namespace zq::test::message_data_calls_test {
namespace {

const QString kDetail = QStringLiteral("/zzharu/notify/getLetterDetail.action");
const QString kSystem = QStringLiteral("/zzharu/notify/getSystemNotify.action");
const QString kComment = QStringLiteral("/zzharu/notify/getCommentNotify.action");
const QString kUnread = QStringLiteral("/zzharu/notify/getUnreadMsg.action");
const QString kDelete = QStringLiteral("/zzharu/notify/deleteLetter.action");
const QString kAdd = QStringLiteral("/zzharu/notify/addLetter.action");
constexpr qint64 kMe = 2001;

QList<qint64> letterIds(const ZQOptionalList<ZQChatMessageDetail>& letters) {
  QList<qint64> out;
  for (const auto& l : letters.value_or(ZQList<ZQChatMessageDetail>())) out.append(l->msgId);
  return out;
}
template <class T>
QList<qint64> noticeIds(const ZQOptionalList<T>& notices) {
  QList<qint64> out;
  for (const auto& n : notices.value_or(ZQList<T>())) out.append(n->msgId);
  return out;
}

class MessageDataCallsTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    becomeUser(kMe);
  }
  void TearDown() override {
    ZQUserManager::shareUserManager().forgetInMemorySession();
    ActionTest::TearDown();
  }
  static void becomeUser(qint64 id) {
    auto user = std::make_shared<ZQUser>();
    user->userId = id;
    user->token = QStringLiteral("tok-%1").arg(id);
    ZQUserManager::shareUserManager().setActiveUser(user);
  }
  static ZQDBManager& db() { return ZQDBManager::shareDBManager(); }
  void answerNext(const QString& path, const QString& body) {
    failNext(path, QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(body)));
  }
  // A letter written here and not yet confirmed.
  static std::shared_ptr<ZQChatMessageDetail> storePending(qint64 other, const QString& text) {
    auto m = std::make_shared<ZQChatMessageDetail>();
    m->otherUserId = other;
    m->senderId = kMe;
    m->content = text;
    m->fake = 1;
    m->sendOk = -1;
    m->msgId = db().queryMsgCurrentSessionMinNegativeMsgIdOfOtherUserId(other, kMe) - 1;
    m->sendId = db().queryMsgCurrentSessionMaxSendIdOfOtherUserId(other, kMe) + 1;
    db().insertMsgChatDetailListWithChats({m}, kMe);
    return m;
  }
  static std::shared_ptr<ZQChatMessageDetail> confirmed(qint64 other, qint64 id) {
    auto m = std::make_shared<ZQChatMessageDetail>();
    m->otherUserId = other;
    m->msgId = id;
    m->senderId = other;
    m->content = QStringLiteral("旧信 %1").arg(id);
    return m;
  }

  struct Letters {
    bool done = false, failed = false;
    ZQOptionalList<ZQChatMessageDetail> letters;
  };
  Letters letters(qint64 referId, const QString& op, qint64 other, bool getSend, bool serverOnly = false) {
    auto out = std::make_shared<Letters>();
    auto complete = [out](const ZQOptionalList<ZQChatMessageDetail>& l) {
      out->letters = l;
      out->done = true;
    };
    auto failure = [out](const ZQErrorPtr&) { out->failed = out->done = true; };
    if (serverOnly)
      getMsgChatSessionDetailFromServerWithReferId(referId, 10, op, other, complete, failure);
    else
      getMsgChatSessionDetailWithReferId(referId, 10, op, other, getSend, complete, failure);
    EXPECT_TRUE(spinUntil([&] { return out->done; }));
    return *out;
  }
  template <class T, class Call>
  ZQOptionalList<T> notices(Call call) {
    bool done = false;
    ZQOptionalList<T> got;
    call([&](const ZQOptionalList<T>& n) {
      got = n;
      done = true;
    });
    EXPECT_TRUE(spinUntil([&] { return done; }));
    return got;
  }
  ZQOptionalList<ZQSystemNotice> system(qint64 referId, qint64 size, const QString& op) {
    return notices<ZQSystemNotice>([&](auto done) {
      getMsgSystemNoticeWithReferId(referId, size, op, false, false, done, [&](const ZQErrorPtr&) { ADD_FAILURE(); });
    });
  }
  ZQOptionalList<ZQCommentNotice> comments(qint64 referId, const QString& op) {
    return notices<ZQCommentNotice>([&](auto done) {
      getMsgCommentNotiListWithReferId(referId, 10, op, done, [&](const ZQErrorPtr&) { ADD_FAILURE(); });
    });
  }
  static QString systemPage(int count, int firstId, bool unread) {
    QJsonArray list;
    for (int i = 0; i < count; ++i)
      list.append(QJsonObject{{"msgId", firstId - i}, {"content", "通知"}, {"createTime", 1.7e12}, {"state", unread ? 0 : 1}});
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"status", 0}, {"list", list}}).toJson(QJsonDocument::Compact));
  }
};

TEST_F(MessageDataCallsTest, OlderLettersComeFromTheDeviceFirstThenFromTheService) {
  // One pending letter and nothing older: it alone, and the service is not asked.
  storePending(3001, QStringLiteral("还没发出去"));
  const int asked = arrived(kDetail);
  const Letters local = letters(7000, QStringLiteral("T"), 3001, true);
  EXPECT_EQ(letterIds(local.letters), (QList<qint64>{-1}));
  EXPECT_EQ(local.letters->front()->fake, 1);
  EXPECT_EQ(arrived(kDetail), asked);

  // Nothing stored below 7126 and no pending letters wanted: the service's "T" page is
  // stored and answered as read back, newest first.
  const Letters older = letters(7126, QStringLiteral("T"), 3001, false);
  EXPECT_TRUE(hasParams(lastParams(kDetail), {{"referId", 7126}, {"size", 10}, {"opType", "T"}, {"userId", 3001}}));
  ASSERT_EQ(older.letters->size(), 10);
  EXPECT_EQ(older.letters->front()->msgId, 7125);
  EXPECT_EQ(older.letters->back()->msgId, 7116);
  EXPECT_EQ(older.letters->front()->otherUserNick, QStringLiteral("白露"));
  EXPECT_EQ(db().queryMsgCachedMessageCountOfOtherUserId(3001, kMe), 11);
}

TEST_F(MessageDataCallsTest, NewerLettersAskFromTheNewestStoredOneAndAFullPageReplacesTheStored) {
  // Nothing stored: asked from 0 whatever the caller gave; a full page drops what was
  // stored (nothing) and the pending letter survives.
  storePending(3001, QStringLiteral("待发"));
  const Letters first = letters(555, QStringLiteral("H"), 3001, false);
  EXPECT_TRUE(hasParams(lastParams(kDetail), {{"referId", 0}, {"opType", "H"}}));
  ASSERT_EQ(first.letters->size(), 10);
  EXPECT_EQ(first.letters->front()->msgId, 7135);

  // Stored confirmed letters older than the page are dropped by the next full page.
  db().insertMsgChatDetailListWithChats({confirmed(3001, 42)}, kMe);
  answerNext(kDetail, QString::fromUtf8(QJsonDocument(QJsonObject{
      {"status", 0}, {"otherUserId", 3001}, {"msgList", [] {
         QJsonArray a;
         for (int i = 0; i < 10; ++i) a.append(QJsonObject{{"msgId", 8000 - i}, {"userId", 3001}, {"content", "新"}});
         return a;
       }()}}).toJson(QJsonDocument::Compact)));
  const Letters full = letters(0, QStringLiteral("H"), 3001, false);
  EXPECT_TRUE(hasParams(lastParams(kDetail), {{"referId", 7135}}));
  EXPECT_EQ(full.letters->size(), 10);
  EXPECT_EQ(full.letters->front()->msgId, 8000);
  EXPECT_EQ(letterIds(db().queryMsgLastestChatDetailWithOtherUserId(3001, 100, kMe)).size(), 10);
  EXPECT_EQ(letterIds(db().queryMsgChatDetailSendWithOtherUserId(3001, kMe)), (QList<qint64>{-1}));

  // An empty answer is nil, not an empty list; a failure stores nothing.
  answerNext(kDetail, R"({"status":0,"otherUserId":3001,"msgList":[]})");
  EXPECT_FALSE(letters(0, QStringLiteral("H"), 3001, false).letters);
  failNext(kDetail, QStringLiteral("code=2"));
  EXPECT_TRUE(letters(0, QStringLiteral("H"), 3001, false).failed);
  EXPECT_EQ(db().queryMsgCachedMessageCountOfOtherUserId(3001, kMe), 11);
}

TEST_F(MessageDataCallsTest, SystemNoticeHeadMergesKeepOnlyUnreadOnceAnythingIsStored) {
  // Nothing stored: all 15, read ones included, are stored and returned.
  EXPECT_EQ(system(0, 15, QStringLiteral("H"))->size(), 15);
  EXPECT_EQ(db().getSysMsgsWithMsgId(0, 100).size(), 15);

  // Something stored: only the unread ones of the reply (3 of 15).
  const auto unread = system(0, 15, QStringLiteral("H"));
  EXPECT_EQ(noticeIds(unread), (QList<qint64>{8120, 8119, 8118}));

  // Every returned notice already read: nil.
  answerNext(kSystem, systemPage(4, 9000, false));
  EXPECT_FALSE(system(0, 15, QStringLiteral("H")));

  // 15 unread while some are stored: the old ones go first.
  answerNext(kSystem, systemPage(15, 9500, true));
  EXPECT_EQ(system(0, 15, QStringLiteral("H"))->size(), 15);
  EXPECT_EQ(db().getSysMsgsWithMsgId(0, 100).size(), 15);
  EXPECT_EQ(db().getSysMsgsWithMsgId(0, 1).front()->msgId, 9500);
  // Seconds in the table, from the reply's milliseconds.
  EXPECT_DOUBLE_EQ(db().getSysMsgsWithMsgId(0, 1).front()->createTime, 1.7e9);

  // "T" below the oldest shown: from the device; the oldest itself never comes again.
  const auto tail = system(9490, 15, QStringLiteral("T"));
  EXPECT_EQ(noticeIds(tail).front(), 9489);
  EXPECT_FALSE(noticeIds(tail).contains(9490));
}

TEST_F(MessageDataCallsTest, CommentNoticeHeadReplacesTheStoredOnAFullPage) {
  // Nothing stored: the reply is stored, whatever its length.
  answerNext(kComment, R"({"status":0,"list":[{"msgId":1,"createTime":5}]})");
  EXPECT_EQ(comments(0, QStringLiteral("H"))->size(), 1);
  EXPECT_EQ(db().queryCommentMsgListWithId(0, 100).size(), 1);
  // A full page while something is stored replaces it.
  QJsonArray list;
  for (int i = 0; i < 10; ++i) list.append(QJsonObject{{"msgId", 8500 - i}, {"createTime", 1.7e12 - i}});
  answerNext(kComment, QString::fromUtf8(QJsonDocument(QJsonObject{{"status", 0}, {"list", list}}).toJson()));
  EXPECT_EQ(comments(0, QStringLiteral("H"))->size(), 10);
  const auto stored = db().queryCommentMsgListWithId(0, 100);
  EXPECT_EQ(stored.size(), 10);
  EXPECT_EQ(stored.front()->msgId, 8500);
  // "T" with stored notices below the reference answers from the device.
  const int asked = arrived(kComment);
  EXPECT_EQ(noticeIds(comments(8495, QStringLiteral("T"))).front(), 8494);
  EXPECT_EQ(arrived(kComment), asked);
}

TEST_F(MessageDataCallsTest, RequestsSendOnlyWhatTheyMean) {
  bool deleted = false;
  deleteMsgOneChatDetailWithOtherUserId(3001, 0, [&] { deleted = true; }, [] { ADD_FAILURE(); });
  ASSERT_TRUE(spinUntil([&] { return deleted; }));
  EXPECT_TRUE(lastParams(kDelete).contains("userId"));
  EXPECT_FALSE(lastParams(kDelete).contains("msgId"));

  qint64 fans = -1;
  answerNext(kUnread, R"({"status":0,"systemCount":1,"letterCount":2})");
  getMsgUnreadMessageCountWithMsgType(0, [&](qint64, qint64, qint64, qint64 f) { fans = f; }, nullptr);
  ASSERT_TRUE(spinUntil([&] { return fans >= 0; }));
  EXPECT_EQ(fans, 0);
  EXPECT_FALSE(lastParams(kUnread).contains("msgType"));
  EXPECT_FALSE(lastParams(kUnread).contains("q"));

  // A delete refused keeps the stored letter; its failure carries nothing.
  db().insertMsgChatDetailListWithChats({confirmed(3001, 77)}, kMe);
  bool refused = false;
  failNext(kDelete, QStringLiteral("code=3"));
  deleteMsgOneChatDetailWithOtherUserId(3001, 77, [] { ADD_FAILURE(); }, [&] { refused = true; });
  ASSERT_TRUE(spinUntil([&] { return refused; }));
  EXPECT_EQ(db().queryMsgCachedMessageCountOfOtherUserId(3001, kMe), 1);

  // Sending stores nothing and answers the service's id; an answer without one gives 0.
  qint64 sentId = -1;
  sendMsgChatMessageToServerWithOtherUserId(3003, QStringLiteral("  "), [&](qint64 id) { sentId = id; }, nullptr);
  ASSERT_TRUE(spinUntil([&] { return sentId >= 0; }));
  EXPECT_EQ(sentId, 0);
  EXPECT_TRUE(hasParams(lastParams(kAdd), {{"userId", 3003}, {"content", "  "}}));
  EXPECT_EQ(db().queryMsgCachedMessageCountOfOtherUserId(3003, kMe), 0);
}

TEST_F(MessageDataCallsTest, TwoAccountsKeepTheirLettersAndNoticesApart) {
  // A notice page asked by one user and answered after another logged in is filed nowhere.
  bool done = false;
  ZQOptionalList<ZQSystemNotice> got = ZQList<ZQSystemNotice>();
  getMsgSystemNoticeWithReferId(0, 15, QStringLiteral("H"), true, true,
                                [&](const ZQOptionalList<ZQSystemNotice>& n) {
                                  got = n;
                                  done = true;
                                },
                                nullptr);
  becomeUser(2002);
  ASSERT_TRUE(spinUntil([&] { return done; }));
  EXPECT_FALSE(got);
  EXPECT_TRUE(db().getSysMsgsWithMsgId(0, 100).isEmpty());
  becomeUser(kMe);
  EXPECT_TRUE(db().getSysMsgsWithMsgId(0, 100).isEmpty());

  done = false;
  getMsgCommentNotiListWithReferId(0, 10, QStringLiteral("H"),
                                   [&](const ZQOptionalList<ZQCommentNotice>&) { done = true; }, nullptr);
  becomeUser(2002);
  ASSERT_TRUE(spinUntil([&] { return done; }));
  EXPECT_TRUE(db().queryCommentMsgListWithId(0, 10).isEmpty());

  // A letter page is stored for the user who asked, also when another is active by then.
  becomeUser(kMe);
  done = false;
  getMsgChatSessionDetailFromServerWithReferId(0, 10, QStringLiteral("H"), 3001,
                                               [&](const ZQOptionalList<ZQChatMessageDetail>&) { done = true; },
                                               nullptr);
  becomeUser(2002);
  ASSERT_TRUE(spinUntil([&] { return done; }));
  EXPECT_EQ(db().queryMsgCachedMessageCountOfOtherUserId(3001, kMe), 10);
  EXPECT_EQ(db().queryMsgCachedMessageCountOfOtherUserId(3001, 2002), 0);
}

TEST_F(MessageDataCallsTest, HostileRepliesGiveEmptyPages) {
  const struct {
    const char* body;
  } cases[] = {
      {R"({"status":0,"otherUserId":3001,"msgList":{"msgId":1}})"},
      {R"({"status":0,"otherUserId":3001,"msgList":"x"})"},
      {R"({"status":0,"otherUserId":3001,"msgList":[]})"},
  };
  for (const auto& c : cases) {
    answerNext(kDetail, QString::fromUtf8(c.body));
    const Letters got = letters(0, QStringLiteral("H"), 3001, false);
    EXPECT_FALSE(got.failed) << c.body;
    EXPECT_FALSE(got.letters) << c.body;
  }
  // Ids above 2^31, a 10,000-character text, odd times.
  const QString longText(300, QChar(u'长'));
  answerNext(kDetail, QString::fromUtf8(QJsonDocument(QJsonObject{
      {"status", 0}, {"otherUserId", 3001}, {"msgList", QJsonArray{
          QJsonObject{{"msgId", 5000000000.0}, {"userId", 3001}, {"content", longText}, {"createTime", -5}},
          QJsonObject{{"msgId", 4000000000.0}, {"userId", kMe}, {"content", "😀\u0301\u05d0"}, {"createTime", 9e15}}}}})
      .toJson(QJsonDocument::Compact)));
  const Letters odd = letters(0, QStringLiteral("H"), 3001, false);
  EXPECT_EQ(letterIds(odd.letters), (QList<qint64>{5000000000LL, 4000000000LL}));
  EXPECT_EQ(odd.letters->front()->content.size(), 300);
}

}  // namespace
}  // namespace zq::test::message_data_calls_test
