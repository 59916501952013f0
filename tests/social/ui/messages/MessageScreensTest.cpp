// The letter conversation, its bubbles, the in-app bar and the message settings, driven
// through the test driver against the local service: loading and merging letters, row
// heights on the fixed metrics, sending (accepted, without an id, refused, after a failed
// fetch), resending, deleting, a letter left "sending" by a stopped run, the input limit,
// the keyboard and the growing input; the bar's timing and window level, its replacement
// and its taps; the settings' switches. PNGs of each at 320 and 375 points.
#include <QImage>
#include <gtest/gtest.h>

#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "MessagesUiSupport.h"
#include "account/ZQUserManager.h"
#include "app/ui/ZQTBViewController.h"
#include "app/ui/ZQTabbar.h"
#include "app/ui/ZQTabbarItem.h"
#include "data/ZQDBManager.h"
#include "mine/ZQSettingManager.h"
#include "models/ZQChatMessageDetail.h"
#include "models/ZQChatSession.h"
#include "models/ZQSystemNotice.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/testing/WindowDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "player/ui/ZQPlaySettingCell.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ZQMessageCenter.h"
#include "social/ui/messages/ZQMessageSettingVC.h"
#include "social/ui/messages/ZQMessagesArt.h"
#include "social/ui/messages/ZQMsgChatBubbleTextCellLeft.h"
#include "social/ui/messages/ZQMsgChatBubbleTextCellRight.h"
#include "social/ui/messages/ZQMsgChatSessionDetailVC.h"
#include "social/ui/messages/ZQMsgMyMessageVC.h"
#include "social/ui/messages/ZQNotificationBarView.h"
#include "support/ArtTestSupport.h"
#include "widgets/ui/controls/UIPlaceHolderTextView.h"

namespace zq::test::message_screens_test {
namespace {

const QString kDetail = QStringLiteral("/zzharu/notify/getLetterDetail.action");
const QString kAdd = QStringLiteral("/zzharu/notify/addLetter.action");
const QString kDelete = QStringLiteral("/zzharu/notify/deleteLetter.action");
const QString kEdit = QStringLiteral("/zzharu/userclient/ClientEditUser.action");
constexpr qint64 kMe = 2001;

class MessageScreensTest : public MessagesUiTest {
 protected:
  static ZQDBManager& db() { return ZQDBManager::shareDBManager(); }
  static std::shared_ptr<ZQChatSession> session(qint64 other, qint64 unread = 0) {
    auto s = std::make_shared<ZQChatSession>();
    s->userId = other;
    s->userNickName = other == 3001 ? QStringLiteral("白露") : QStringLiteral("老周");
    s->unreadCount = unread;
    return s;
  }
  static std::shared_ptr<ZQChatMessageDetail> letter(qint64 id, qint64 sender, const QString& text, double timeMs,
                                                     qint64 other = 3001) {
    auto m = std::make_shared<ZQChatMessageDetail>();
    m->msgId = id;
    m->senderId = sender;
    m->otherUserId = other;
    m->content = text;
    m->createTime = timeMs;
    m->readState = 1;
    return m;
  }
  ZQMsgChatSessionDetailVC* open(const std::shared_ptr<ZQChatSession>& s) {
    auto* chat = new ZQMsgChatSessionDetailVC;
    chat->setChatSession(s);
    showPushed(chat);
    return chat;
  }
  // Waits until every request has been answered and what they queued has run.
  static QList<qint64> shownIds(ZQMsgChatSessionDetailVC* chat) {
    QList<qint64> out;
    for (const auto& m : chat->chats()) out.append(m->msgId);
    return out;
  }
  QString shot(const QString& name, ui::View* view = nullptr) {
    const QString path = save(QStringLiteral("messages-%1-%2").arg(name).arg(int(Device::profile().width)), view);
    EXPECT_FALSE(path.isEmpty()) << name.toStdString();
    return path;
  }
};

// ---- conversation ----

TEST_F(MessageScreensTest, OpeningShowsStoredLettersOrTheNewestPageAndMergesOnReturn) {
  // Nothing stored, nothing unread: the newest ten from the service, oldest at the top.
  auto* chat = open(session(3001));
  settleAll();
  ASSERT_EQ(chat->chats().size(), 10);
  EXPECT_EQ(chat->chats().front()->msgId, 7126);
  EXPECT_EQ(chat->chats().back()->msgId, 7135);
  EXPECT_TRUE(chat->input()->isFirstResponder());
  // Appearing again merges: nothing is listed twice.
  chat->viewWillAppear(false);
  settleAll();
  EXPECT_EQ(chat->chats().size(), 10);

  // Pull-down: ten older above, the rows on screen stay where they were.
  const QList<qint64> before = shownIds(chat);
  chat->loadOlderChatDetailMessage();
  settleAll();
  EXPECT_TRUE(hasParams(lastParams(kDetail), {{"referId", 7126}, {"opType", "T"}}));
  ASSERT_EQ(chat->chats().size(), 20);
  EXPECT_EQ(chat->chats().front()->msgId, 7116);
  EXPECT_EQ(shownIds(chat).mid(10), before);

  // Pull-up bringing nothing: the footer has no more data for good.
  chat->loadNewerFromFooter();
  settleAll();
  EXPECT_TRUE(hasParams(lastParams(kDetail), {{"referId", 7135}, {"opType", "H"}}));
  EXPECT_EQ(chat->chats().size(), 20);
}

TEST_F(MessageScreensTest, StoredLettersShowAtOnceAndAnUnreadSessionIsClearedAfterItsRefresh) {
  db().insertMsgChatDetailListWithChats({letter(7001, 3001, "一", 1.7e12), letter(7002, kMe, "二", 1.7e12 + 1000)}, kMe);
  auto s = session(3001, 3);
  db().updateMsgChatSessionListWithSessions({s}, kMe);
  ZQMessageCenter::shareMessageCenter().setUnreadChatSession(3);
  const int asked = arrived(kDetail);
  auto* chat = open(s);
  // Shown before any answer.
  EXPECT_EQ(shownIds(chat).mid(0, 2), (QList<qint64>{7001, 7002}));
  settleAll();
  // The refresh asks for what is newer than the newest stored letter.
  EXPECT_GT(arrived(kDetail), asked);
  bool fromNewestStored = false;
  for (const QJsonValue& request : received(kDetail)) {
    const QVariantMap query = request.toObject().value("query").toObject().toVariantMap();
    if (query.value("referId").toString() == "7002" && query.value("opType").toString() == "H") fromNewestStored = true;
  }
  EXPECT_TRUE(fromNewestStored);
  EXPECT_EQ(s->unreadCount, 0);
  EXPECT_EQ(ZQMessageCenter::shareMessageCenter().unreadChatSession(), 0);
  EXPECT_EQ(db().queryMsgChatSessionListWithActiveUserId(kMe).front()->unreadCount, 0);
  // Nothing newer came; the unread count went all the same.
  EXPECT_EQ(chat->chats().size(), 2);
}

TEST_F(MessageScreensTest, RowHeightsTimesAndBubbleGeometry) {
  useFixedMetrics();
  const double t0 = 1.7e12;
  auto* chat = open(session(3002));
  settleAll();
  chat->chats().clear();
  const QString line = QStringLiteral("一行字");
  const QString wrapped(24, QChar(u'字'));  // 360 wide at 15: two lines at 190
  chat->chats().append(letter(1, 3002, line, t0));                            // first row: time
  chat->chats().append(letter(2, 3002, line, t0 + 1800 * 1000.0));            // 1800 s: hidden
  chat->chats().append(letter(3, 3002, line, t0 + 3600 * 1000.0 + 1.0));      // 1800.001 s: shown
  chat->chats().append(letter(4, kMe, line, t0 + 8000 * 1000.0));             // own, sending
  chat->chats().back()->sendOk = 1;
  chat->chats().append(letter(5, kMe, wrapped, t0 + 8001 * 1000.0));          // wrapped, failed
  chat->chats().back()->sendOk = -1;
  chat->chats().append(letter(6, kMe, line, t0 - 5000 * 1000.0));             // earlier than above: hidden
  const struct {
    int row;
    double height;
    qint64 display;
  } rows[] = {{0, 99, 1}, {1, 64, 2}, {2, 99, 1}, {3, 125, 1}, {4, 64 + 18 + 26, 2}, {5, 64, 2}};
  for (const auto& r : rows) {
    EXPECT_EQ(chat->heightForLetter(r.row), r.height) << r.row;
    EXPECT_EQ(chat->chats()[r.row]->displayCreateTime, r.display) << r.row;
  }
  EXPECT_EQ(chat->chats()[4]->contentStrHeight, 36);

  // Bubbles: at least 42 wide, the text plus 39 otherwise; 10 to 52 without a time; the
  // right one ends 5 left of the avatar.
  chat->chatTable()->reloadData();
  driver->settle();
  auto* left = qobject_cast<ZQMsgChatBubbleTextCellLeft*>(driver->cellAt(chat->chatTable(), {0, 1}));
  ASSERT_TRUE(left);
  EXPECT_EQ(left->bubble()->frame().top(), 10);
  EXPECT_EQ(left->bubble()->frame().bottom(), 52);
  EXPECT_TRUE(left->date()->isHidden());
  EXPECT_EQ(left->bubble()->frame().width(), 45 + 39);
  auto* shown = qobject_cast<ZQMsgChatBubbleTextCellLeft*>(driver->cellAt(chat->chatTable(), {0, 0}));
  EXPECT_EQ(shown->bubble()->frame().top(), shown->date()->frame().bottom() + 10);
  auto tiny = letter(9, 3002, QStringLiteral("a"), t0);
  tiny->contentStrWidth = 2;
  tiny->contentStrHeight = 18;
  tiny->displayCreateTime = 2;
  shown->setChatMessage(tiny);
  EXPECT_EQ(shown->bubble()->frame().width(), 42);
  EXPECT_TRUE(shown->date()->isHidden());
  auto* failed = qobject_cast<ZQMsgChatBubbleTextCellRight*>(driver->cellAt(chat->chatTable(), {0, 4}));
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->bubble()->frame().right(), failed->avatar()->frame().left() - 5);
  EXPECT_EQ(failed->bubble()->frame().width(), 180 + 39);
  EXPECT_FALSE(failed->status()->isHidden());
  EXPECT_TRUE(failed->status()->text().startsWith(QStringLiteral("发送失败 ")));
  EXPECT_EQ(failed->statusImage()->frame().left(), failed->status()->frame().left() - 11);
  auto* sending = qobject_cast<ZQMsgChatBubbleTextCellRight*>(driver->cellAt(chat->chatTable(), {0, 3}));
  EXPECT_EQ(sending->status()->text(), QStringLiteral("发送中"));
  chat->chats()[3]->sendOk = 0;
  sending->setChatMessage(chat->chats()[3]);
  EXPECT_TRUE(sending->status()->isHidden());
}

TEST_F(MessageScreensTest, SendingResendingAndTheSessionSummary) {
  auto s = session(3001);
  auto* chat = open(s);
  settleAll();
  QStringList notices;
  NotificationCenter::defaultCenter().addObserver(chat, QString::fromLatin1(kZQMsgChatSessionInfoDidUpdateNotification),
                                                  nullptr, [&](const Notification& n) {
                                                    notices.append(n.userInfo->value("session")
                                                                       .value<std::shared_ptr<ZQChatSession>>()
                                                                       ->content);
                                                  });
  // Typed and sent with the return key: a pending letter first (its reply held until the
  // test has seen it), confirmed with its id.
  holdNext(kAdd);
  ASSERT_TRUE(driver->type(QStringLiteral("  你好  ")));
  driver->pressReturn();
  ASSERT_EQ(chat->chats().back()->sendOk, 1);
  const auto sent = chat->chats().back();
  EXPECT_EQ(sent->msgId, -1);
  EXPECT_EQ(sent->sendId, 1);
  EXPECT_TRUE(chat->input()->text().isEmpty());
  release(kAdd);
  ASSERT_TRUE(driver->runUntil([&] { return sent->sendOk != 1; }));
  settleAll();
  EXPECT_EQ(sent->sendOk, 0);
  EXPECT_GT(sent->msgId, 0);
  EXPECT_EQ(sent->fake, 0);
  EXPECT_EQ(s->msgId, sent->msgId);
  EXPECT_TRUE(hasParams(lastParams(kAdd), {{"userId", 3001}, {"content", "  你好  "}}));
  EXPECT_EQ(notices, (QStringList{"  你好  "}));
  const auto stored = db().queryMsgLastestChatDetailWithOtherUserId(3001, 1, kMe)->front();
  EXPECT_EQ(stored->msgId, sent->msgId);
  EXPECT_EQ(stored->sendId, 0);

  // Refused: failed, the failed text in the summary, the menu offers "重发".
  failNext(kAdd, QStringLiteral("code=5"));
  chat->sendChatMessageToServer(QStringLiteral("第二封"));
  settleAll();
  const auto refused = chat->chats().back();
  EXPECT_EQ(refused->sendOk, -1);
  EXPECT_EQ(refused->msgId, -1);
  EXPECT_EQ(s->content, QStringLiteral("第二封"));
  EXPECT_EQ(db().queryMsgChatDetailSendWithOtherUserId(3001, kMe)->front()->sendId, 1);
  chat->shouldShowMenuForRowAtIndexPath(chat->chatTable(), {0, int(chat->chats().size()) - 1});
  QStringList titles;
  for (const auto& item : ui::MenuController::shared().menuItems()) titles.append(item.title);
  EXPECT_EQ(titles, (QStringList{"重发", "复制", "删除"}));
  chat->shouldShowMenuForRowAtIndexPath(chat->chatTable(), {0, 0});
  EXPECT_EQ(ui::MenuController::shared().menuItems().size(), 2);

  // A second letter while the first is failed: −2 and 2. Its fetch fails: failed too.
  failNext(kDetail, QStringLiteral("code=2"));
  chat->sendChatMessageToServer(QStringLiteral("第三封"));
  settleAll();
  EXPECT_EQ(chat->chats().back()->msgId, -2);
  EXPECT_EQ(chat->chats().back()->sendId, 2);
  EXPECT_EQ(chat->chats().back()->sendOk, -1);

  // Resent and accepted without an id: shown as sent, still pending on the device.
  answerNext(kAdd, R"({"status":0})");
  auto* cell = qobject_cast<ZQMsgChatBubbleCell*>(driver->cellAt(chat->chatTable(), {0, int(chat->chats().size()) - 2}));
  ASSERT_TRUE(cell);
  ASSERT_EQ(cell->chatMessage(), refused);
  const int adds = arrived(kAdd);
  cell->resend(nullptr);
  settleAll();
  EXPECT_EQ(arrived(kAdd), adds + 1);
  EXPECT_EQ(refused->sendOk, 0);
  EXPECT_EQ(refused->msgId, -1);
  const auto pending = db().queryMsgChatDetailSendWithOtherUserId(3001, kMe);
  EXPECT_EQ(pending->front()->msgId, -1);
  EXPECT_EQ(pending->front()->sendOk, 0);
  EXPECT_EQ(pending->front()->fake, 1);
  // A pull-down with no confirmed letter left on top refers to the topmost confirmed one.
  chat->loadOlderChatDetailMessage();
  settleAll();
  EXPECT_TRUE(hasParams(lastParams(kDetail), {{"referId", 7126}, {"opType", "T"}}));
}

// A failed letter's mark says how long ago it failed; as the minutes turn its text grows
// ("刚刚", then "2分钟前") and the mark is fitted to it again, not cut with "…".
TEST_F(MessageScreensTest, AFailedLettersMarkFitsItsTextAsItAges) {
  auto* chat = open(session(3001));
  settleAll();
  failNext(kAdd, QStringLiteral("code=5"));
  chat->sendChatMessageToServer(QStringLiteral("第二封"));
  settleAll();
  ASSERT_EQ(chat->chats().back()->sendOk, -1);
  auto* cell = qobject_cast<ZQMsgChatBubbleCell*>(driver->cellAt(chat->chatTable(), {0, int(chat->chats().size()) - 1}));
  ASSERT_TRUE(cell);
  ui::Label* mark = nullptr;
  for (ui::Label* label : driver->findAll<ui::Label>(cell))
    if (label->text().startsWith(QStringLiteral("发送失败"))) mark = label;
  ASSERT_TRUE(mark);
  const auto fits = [&] {
    return mark->frame().width() + 0.5 >= ui::TextMetrics::shared().singleLineSize(mark->text(), mark->font()).width();
  };
  EXPECT_TRUE(fits()) << mark->text().toStdString();
  const QString first = mark->text();
  driver->advance(2 * 60 * 1000);
  settleAll();
  EXPECT_NE(mark->text(), first);
  EXPECT_TRUE(fits()) << mark->text().toStdString() << " in " << mark->frame().width();
}

TEST_F(MessageScreensTest, DeletingLetters) {
  auto s = session(3001);
  auto* chat = open(s);
  settleAll();
  ASSERT_EQ(chat->chats().size(), 10);
  auto cellOf = [&](int row) {
    return qobject_cast<ZQMsgChatBubbleCell*>(driver->cellAt(chat->chatTable(), {0, row}));
  };
  // Copy puts the text on the pasteboard.
  cellOf(9)->copyChat(nullptr);
  EXPECT_EQ(ui::Pasteboard::general().string(), chat->chats()[9]->content);

  // Deleting the last letter: the summary takes the one before.
  cellOf(9)->deleteChat(nullptr);
  settleAll();
  EXPECT_TRUE(hasParams(lastParams(kDelete), {{"userId", 3001}, {"msgId", 7135}}));
  EXPECT_EQ(chat->chats().size(), 9);
  EXPECT_EQ(s->msgId, 7134);
  EXPECT_EQ(s->content, chat->chats().back()->content);
  EXPECT_EQ(db().queryMsgCachedMessageCountOfOtherUserId(3001, kMe), 9);

  // Refused for a sent letter: "删除失败", kept.
  failNext(kDelete, QStringLiteral("code=4"));
  cellOf(0)->deleteChat(nullptr);
  settleAll();
  EXPECT_EQ(chat->chats().size(), 9);
  EXPECT_EQ(ui::ProgressHud::text(), QStringLiteral("删除失败"));

  // A letter with only a local id goes from the device without a request.
  failNext(kAdd, QStringLiteral("code=5"));
  chat->sendChatMessageToServer(QStringLiteral("待删"));
  settleAll();
  const int asked = arrived(kDelete);
  cellOf(int(chat->chats().size()) - 1)->deleteChat(nullptr);
  settleAll();
  EXPECT_EQ(arrived(kDelete), asked);
  EXPECT_EQ(ui::ProgressHud::text(), QStringLiteral("删除成功"));
  EXPECT_EQ(chat->chats().size(), 9);
  EXPECT_TRUE(db().queryMsgChatDetailSendWithOtherUserId(3001, kMe)->isEmpty());

  // The only letter gone: an empty summary whose id stays.
  chat->chats().erase(chat->chats().begin() + 1, chat->chats().end());
  chat->chatTable()->reloadData();
  driver->settle();
  const qint64 id = s->msgId;
  cellOf(0)->deleteChat(nullptr);
  settleAll();
  EXPECT_TRUE(chat->chats().isEmpty());
  EXPECT_EQ(s->content, QString(""));
  EXPECT_EQ(s->msgId, id);
}

TEST_F(MessageScreensTest, ALetterLeftSendingByAStoppedRunIsOfferedForResending) {
  // What a run killed during a send leaves: the row stored while sending, nothing in flight.
  auto stuck = letter(-1, kMe, QStringLiteral("发到一半"), 1.7e12, 3002);
  stuck->sendOk = 1;
  stuck->fake = 1;
  stuck->sendId = 1;
  db().insertMsgChatDetailListWithChats({stuck}, kMe);
  auto* chat = open(session(3002));
  settleAll();
  ASSERT_EQ(chat->chats().size(), 1);
  EXPECT_EQ(chat->chats().front()->sendOk, -1);
  EXPECT_EQ(db().queryMsgChatDetailSendWithOtherUserId(3002, kMe)->front()->sendOk, -1);
}

TEST_F(MessageScreensTest, AfterAnOutageTheFirstSendsGoThroughAndFailedLettersKeepTheirOrder) {
  // The request layer's fall-back addresses on the service's port, as ./run gives them.
  QStringList fallbacks;
  for (int i = 1; i <= 4; ++i) fallbacks << QStringLiteral("http://127.0.0.%1:%2").arg(i).arg(service->port());
  Config::set(QStringLiteral("api.builtinAddresses"), fallbacks.join(','));
  auto s = session(3001);
  auto* chat = open(s);
  settleAll();
  const qsizetype confirmed = chat->chats().size();
  ASSERT_GT(confirmed, 0);

  // Written while the service is stopped: both fail and say so.
  service->stop();
  chat->sendChatMessageToServer(QStringLiteral("停机时的第一封"));
  settleAll();
  chat->sendChatMessageToServer(QStringLiteral("停机时的第二封"));
  settleAll();
  ASSERT_EQ(chat->chats().size(), confirmed + 2);
  const auto first = chat->chats()[confirmed];
  EXPECT_EQ(first->sendOk, -1);
  EXPECT_EQ(chat->chats().back()->sendOk, -1);
  auto cellOf = [&](qsizetype row) {
    return qobject_cast<ZQMsgChatBubbleCell*>(driver->cellAt(chat->chatTable(), {0, int(row)}));
  };
  ASSERT_TRUE(cellOf(confirmed));
  EXPECT_TRUE(onScreen(QStringLiteral("发送失败")));

  // Opened again: the failed letters below the others, in the order they were written.
  nav->popViewController(false);
  driver->settle();
  chat = open(s);
  settleAll();
  ASSERT_EQ(chat->chats().size(), confirmed + 2);
  EXPECT_EQ(chat->chats()[confirmed]->content, QStringLiteral("停机时的第一封"));
  EXPECT_EQ(chat->chats()[confirmed + 1]->content, QStringLiteral("停机时的第二封"));

  // Back on the same port: the first resend goes through, and so does a new letter.
  ASSERT_TRUE(service->start());
  const auto resent = chat->chats()[confirmed];
  ASSERT_TRUE(cellOf(confirmed));
  cellOf(confirmed)->resend(nullptr);
  EXPECT_EQ(resent->sendOk, -1);  // failed until the outcome comes
  settleAll();
  EXPECT_EQ(resent->sendOk, 0);
  EXPECT_GT(resent->msgId, 0);
  chat->sendChatMessageToServer(QStringLiteral("恢复后的新私信"));
  settleAll();
  EXPECT_EQ(chat->chats().back()->content, QStringLiteral("恢复后的新私信"));
  EXPECT_EQ(chat->chats().back()->sendOk, 0);
  EXPECT_GT(chat->chats().back()->msgId, 0);
}

// A resent letter shows once: a fetch answered while its resend is on its way may list the
// service's copy of it (a new letter's fetch comes first), and a second 重发 meanwhile
// sends nothing. The conversation list dates it by its send, not by its failed attempt.
TEST_F(MessageScreensTest, AResentLetterShowsOnceAndIsDatedByItsSend) {
  auto s = session(3001);
  auto* chat = open(s);
  settleAll();
  const QString text = QStringLiteral("断网时写的");
  failNext(kAdd, QStringLiteral("code=5"));
  chat->sendChatMessageToServer(text);
  settleAll();
  const auto resent = chat->chats().back();
  ASSERT_EQ(resent->sendOk, -1);
  const double written = resent->createTime;
  const qsizetype row = chat->chats().size() - 1;

  driver->advance(120 * 1000);
  const double resentAt = Clock::current()->nowSeconds() * 1000;
  const int adds = arrived(kAdd);
  holdNext(kAdd, contentRule(R"({"status":0,"msg":"成功","msgId":9901})"));
  auto* cell = qobject_cast<ZQMsgChatBubbleCell*>(driver->cellAt(chat->chatTable(), {0, int(row)}));
  ASSERT_TRUE(cell);
  cell->resend(nullptr);
  ASSERT_TRUE(driver->runUntil([&] { return arrived(kAdd) == adds + 1; }));
  // The service holds the letter as 9901; a new letter's fetch lists it before the resend's
  // own answer comes.
  answerNext(kDetail, QStringLiteral(R"({"status":0,"msg":"成功","otherUserId":3001,"otherUserNick":"白露","msgList":[)"
                                     R"({"msgId":9901,"userId":2001,"content":"%1","createTime":%2,"state":1}]})")
                          .arg(text)
                          .arg(qint64(resentAt)));
  chat->sendChatMessageToServer(QStringLiteral("之后的新私信"));
  const auto later = chat->chats().back();
  ASSERT_TRUE(driver->runUntil([&] { return later->sendOk == 0; }));
  cell = qobject_cast<ZQMsgChatBubbleCell*>(driver->cellAt(chat->chatTable(), {0, int(row)}));
  ASSERT_TRUE(cell);
  ASSERT_EQ(cell->chatMessage(), resent);
  cell->resend(nullptr);  // still on its way: nothing more is sent
  release(kAdd);
  settleAll();

  EXPECT_EQ(arrived(kAdd), adds + 2);
  EXPECT_EQ(resent->sendOk, 0);
  EXPECT_EQ(resent->msgId, 9901);
  int copies = 0;
  for (const auto& shown : chat->chats()) copies += shown->content == text;
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(chat->chats().value(row), resent) << "the resent letter keeps its place";
  EXPECT_EQ(resent->createTime, written);
  // The session (the conversation list's row) is dated by the resend.
  EXPECT_EQ(s->createTime, resentAt);
  std::shared_ptr<ZQChatSession> stored;
  for (const auto& each : db().queryMsgChatSessionListWithActiveUserId(kMe))
    if (each && each->userId == 3001) stored = each;
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->createTime, resentAt);
  EXPECT_NE(stored->createTime, written);
}

TEST_F(MessageScreensTest, ClosingDuringASendStillRecordsItsOutcome) {
  auto s = session(3001);
  QPointer<ZQMsgChatSessionDetailVC> chat = open(s);
  settleAll();
  chat->sendChatMessageToServer(QStringLiteral("走了"));
  nav->popViewController(false);
  driver->settle();
  settleAll();
  const auto row = db().queryMsgLastestChatDetailWithOtherUserId(3001, 1, kMe);
  ASSERT_TRUE(row && !row->isEmpty());
  EXPECT_EQ(row->front()->content, QStringLiteral("走了"));
  EXPECT_EQ(row->front()->sendOk, 0);
}

TEST_F(MessageScreensTest, TheInputLimitTheKeyboardAndTheGrowingInput) {
  auto* chat = open(session(3002));
  settleAll();
  // Empty: refused with its error, by the return key and the button alike.
  driver->pressReturn();
  EXPECT_EQ(ui::ProgressHud::text(), QStringLiteral("不能发送空私信！"));
  const int sends = arrived(kAdd);
  driver->tap(chat->sendBtn());
  EXPECT_EQ(arrived(kAdd), sends);

  // At 168 the return key brings the limit alert instead of sending; a paste past it
  // keeps what fits with one alert; a selected character may be replaced.
  ASSERT_TRUE(driver->paste(QString(168, QChar(u'字'))));
  EXPECT_EQ(chat->input()->text().size(), 168);
  EXPECT_FALSE(driver->findByText(QStringLiteral("输入字数超过限制")));
  driver->pressReturn();
  driver->settle();
  ASSERT_TRUE(driver->findByText(QStringLiteral("输入字数超过限制")));
  ASSERT_TRUE(driver->tapText(QStringLiteral("好的")));
  driver->settle();
  EXPECT_TRUE(driver->findAllByText(QStringLiteral("输入字数超过限制")).isEmpty());
  EXPECT_EQ(chat->input()->text().size(), 168);
  chat->input()->setSelectedRange(0, 1);
  EXPECT_TRUE(chat->input()->insertText(QStringLiteral("x")));
  EXPECT_EQ(chat->input()->text(), QStringLiteral("x") + QString(167, QChar(u'字')));
  driver->clear();
  ASSERT_TRUE(driver->paste(QString(160, QChar(u'字'))));
  EXPECT_TRUE(driver->paste(QString(10, QChar(u'多'))));
  driver->settle();
  EXPECT_EQ(chat->input()->text(), QString(160, QChar(u'字')) + QString(8, QChar(u'多')));
  EXPECT_EQ(driver->findAllByText(QStringLiteral("输入字数超过限制")).size(), 1);
  ASSERT_TRUE(driver->tapText(QStringLiteral("好的")));
  driver->clear();

  // The keyboard is up (the input became first responder): the bar sits on it.
  ASSERT_TRUE(ui::Keyboard::shared().isVisible());
  const QRectF keyboard = chat->view()->convertRectFrom(ui::Keyboard::shared().frame(), window.get());
  EXPECT_EQ(chat->bottomWrapper()->frame().bottom(), keyboard.top());

  // Growing with the text up to 106, then scrolling inside.
  const double oneLine = chat->input()->frame().height();
  const double barBottom = chat->bottomWrapper()->frame().bottom();
  ASSERT_TRUE(driver->paste(QStringLiteral("一\n二\n三")));
  driver->settle();
  EXPECT_GT(chat->input()->frame().height(), oneLine);
  EXPECT_EQ(chat->bottomWrapper()->frame().bottom(), barBottom);
  ASSERT_TRUE(driver->paste(QStringLiteral("\n四\n五\n六\n七\n八\n九")));
  driver->settle();
  EXPECT_LE(chat->input()->frame().height(), ZQMsgChatSessionDetailVC::kInputMaxHeight);
  EXPECT_GT(chat->input()->contentSize().height(), ZQMsgChatSessionDetailVC::kInputMaxHeight);

  // Hidden: the bar returns to the bottom.
  chat->onViewTapGesture();
  driver->settle();
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
  EXPECT_EQ(chat->bottomWrapper()->frame().bottom(), chat->view()->bounds().height());
}

// Typed at the desktop's keyboard: keys past the limit bring one notice, not one each;
// the notice lies above the input (its 好的 takes the click) and the text stays.
TEST_F(MessageScreensTest, KeysPastTheLimitBringOneNoticeThatTakesTheClick) {
  ui::WindowDriver win(*driver);
  auto* chat = open(session(3002));
  settleAll();
  const QString typed = QString(167, QChar(u'a'));
  ASSERT_TRUE(win.tap(chat->input())) << win.lastFailure().toStdString();
  win.typeKeys(typed);
  ASSERT_EQ(chat->input()->text(), typed);
  win.typeKeys(QStringLiteral("bcdefgh"));
  EXPECT_EQ(chat->input()->text(), typed + u'b') << "the key at the limit goes in, the rest are refused";
  EXPECT_EQ(driver->findAllByText(QStringLiteral("输入字数超过限制")).size(), 1);
  EXPECT_EQ(driver->findAllByClass("ZQTranslucenceView").size(), 1);
  ASSERT_TRUE(win.tapText(QStringLiteral("好的"))) << win.lastFailure().toStdString();
  EXPECT_TRUE(driver->findAllByText(QStringLiteral("输入字数超过限制")).isEmpty());
  EXPECT_EQ(chat->input()->text(), typed + u'b');

  // Still at the limit: more keys are refused without a new notice; once the text is
  // shortened, the next refused key brings one again.
  win.typeKeys(QStringLiteral("xy"));
  EXPECT_TRUE(driver->findAllByText(QStringLiteral("输入字数超过限制")).isEmpty());
  EXPECT_EQ(chat->input()->text(), typed + u'b');
  win.pressKey(Qt::Key_Backspace);
  EXPECT_EQ(chat->input()->text(), typed);
  win.typeKeys(QStringLiteral("cd"));
  EXPECT_EQ(chat->input()->text(), typed + u'c');
  EXPECT_EQ(driver->findAllByText(QStringLiteral("输入字数超过限制")).size(), 1);
  ASSERT_TRUE(win.tapText(QStringLiteral("好的"))) << win.lastFailure().toStdString();
  // The input takes keys again once the notice is gone.
  win.pressKey(Qt::Key_Backspace);
  win.typeKeys(QStringLiteral("z"));
  EXPECT_EQ(chat->input()->text(), typed + u'z');
}

// The player presented over a conversation being written covers it: the keyboard goes with
// the letter's focus, and clicks where it was reach the player, not the hidden letter. Back
// on the conversation the letter takes the keys again.
TEST_F(MessageScreensTest, AScreenPresentedOverTheConversationTakesTheKeyboardAway) {
  ui::WindowDriver win(*driver);
  auto* chat = open(session(3002));
  settleAll();
  ASSERT_TRUE(win.tap(chat->input())) << win.lastFailure().toStdString();
  win.typeKeys(QStringLiteral("hi"));
  ASSERT_EQ(chat->input()->text(), QStringLiteral("hi"));
  ui::Keyboard& keyboard = ui::Keyboard::shared();
  ASSERT_TRUE(keyboard.isVisible());
  QPointF n;
  for (const ui::Keyboard::Key& k : keyboard.keys())
    if (k.text == QStringLiteral("n")) n = k.rect.center();
  ASSERT_FALSE(n.isNull());

  auto* player = new ZQBaseVC;
  auto* next = new ui::Button(ui::Button::Type::Custom);
  next->setFrame(QRectF(0, 400, 375, 267));
  int nextTaps = 0;
  next->addTarget(nullptr, ui::TouchUpInside, [&](ui::Control*) { ++nextTaps; });
  player->view()->addSubview(next);
  chat->presentViewController(player, true);
  driver->advance(1000);
  driver->settle();
  EXPECT_FALSE(keyboard.isVisible());
  EXPECT_FALSE(chat->input()->isFirstResponder());
  win.click(n);
  win.typeKeys(QStringLiteral("q"));
  EXPECT_EQ(nextTaps, 1);
  EXPECT_EQ(chat->input()->text(), QStringLiteral("hi"));

  player->dismissViewController(true);
  driver->advance(1000);
  driver->settle();
  ASSERT_TRUE(driver->runUntil([&] { return keyboard.isVisible() && chat->input()->isFirstResponder(); }));
  win.typeKeys(QStringLiteral("!"));
  EXPECT_EQ(chat->input()->text(), QStringLiteral("hi!"));
}

// Pasted at the desktop (the clipboard and Ctrl+V): a letter keeps the first 168 characters
// of a longer paste and brings the one notice that typing brings.
TEST_F(MessageScreensTest, APastePastTheLimitKeepsWhatFitsWithOneNotice) {
  ui::WindowDriver win(*driver);
  auto* chat = open(session(3002));
  settleAll();
  ASSERT_TRUE(win.tap(chat->input())) << win.lastFailure().toStdString();
  win.typeKeys(QStringLiteral("ab"));
  QString pasted;
  for (int i = 0; i < 200; ++i) pasted += QChar(u'一' + i);
  win.pasteText(pasted);
  EXPECT_EQ(chat->input()->text(), QStringLiteral("ab") + pasted.left(166));
  EXPECT_EQ(driver->findAllByText(QStringLiteral("输入字数超过限制")).size(), 1);
  EXPECT_EQ(driver->findAllByClass("ZQTranslucenceView").size(), 1);
  ASSERT_TRUE(win.tapText(QStringLiteral("好的"))) << win.lastFailure().toStdString();
  EXPECT_EQ(chat->input()->text().size(), 168);
}

// A paste past the limit, its notice answered, then the letter sent with the return key
// or left as it is: back goes, and nothing that outlives the screen reaches it.
TEST_F(MessageScreensTest, APastePastTheLimitThenSendOrBack) {
  QString pasted;
  for (int i = 0; i < 2000; ++i) pasted += QChar(u'一' + i % 500);
  ui::WindowDriver win(*driver);
  for (const bool send : {false, true}) {
    SCOPED_TRACE(send ? "send" : "back");
    QPointer<ZQMsgChatSessionDetailVC> chat = open(session(3002));
    settleAll();
    ASSERT_TRUE(win.tap(chat->input())) << win.lastFailure().toStdString();
    win.pasteText(pasted);
    ASSERT_EQ(chat->input()->text(), pasted.left(168));
    EXPECT_EQ(driver->findAllByText(QStringLiteral("输入字数超过限制")).size(), 1);
    ASSERT_TRUE(win.tapText(QStringLiteral("好的"))) << win.lastFailure().toStdString();
    if (send) {
      // The return key of a full letter sends nothing (its notice was given); one
      // character less, it sends.
      const int before = arrived(kAdd);
      win.pressKey(Qt::Key_Return);
      EXPECT_EQ(chat->input()->text(), pasted.left(168));
      win.pressKey(Qt::Key_Backspace);
      holdNext(kAdd);
      win.pressKey(Qt::Key_Return);
      ASSERT_TRUE(chat->input()->text().isEmpty());
      // The letter travels to the service on its own; the test waits for it to arrive.
      EXPECT_TRUE(driver->runUntil([&] { return arrived(kAdd) == before + 1; }));
      EXPECT_EQ(arrived(kAdd), before + 1);
    }
    ASSERT_TRUE(win.tap(driver->findByAccessibilityLabel(QStringLiteral("返回按钮")))) << win.lastFailure().toStdString();
    ASSERT_TRUE(driver->runUntil([&] { return !chat; }));
    if (send) release(kAdd);
    settleAll();
    EXPECT_TRUE(driver->findAllByText(QStringLiteral("输入字数超过限制")).isEmpty());
    win.pasteText(pasted);
    EXPECT_FALSE(driver->focusedTextView());
  }
}

// A letter typed and not sent waits in the box for the next visit to that chat (not to
// another's, not after it was sent).
TEST_F(MessageScreensTest, AnUnsentLetterWaitsInTheBoxForTheNextVisit) {
  auto* chat = open(session(3002));
  settleAll();
  ASSERT_TRUE(driver->paste(QStringLiteral("明天见面聊")));
  nav->popViewController(false);
  settleAll();
  auto* other = open(session(3001));
  settleAll();
  EXPECT_TRUE(other->input()->text().isEmpty()) << "another chat's box is its own";
  nav->popViewController(false);
  settleAll();
  chat = open(session(3002));
  settleAll();
  EXPECT_EQ(chat->input()->text(), QStringLiteral("明天见面聊"));
  const int sends = arrived(kAdd);
  driver->tap(chat->sendBtn());
  settleAll();
  EXPECT_EQ(arrived(kAdd), sends + 1);
  nav->popViewController(false);
  settleAll();
  chat = open(session(3002));
  settleAll();
  EXPECT_TRUE(chat->input()->text().isEmpty()) << "sent, so nothing is left to resume";
}

// A draft of several lines comes back in a box sized to them, as typed text sizes it: a
// short one to its lines, a long one to the box's greatest height; the bar stays on the
// keyboard or the screen's foot.
TEST_F(MessageScreensTest, ARestoredDraftOfSeveralLinesSizesTheBox) {
  for (const QString& draft : {QStringLiteral("一\n二\n三"), QStringLiteral("一\n二\n三\n四\n五\n六\n七\n八")}) {
    auto* chat = open(session(3002));
    settleAll();
    const double oneLine = chat->input()->frame().height();
    const double barHeight = chat->bottomWrapper()->frame().height();
    ASSERT_TRUE(driver->paste(draft));
    settleAll();
    nav->popViewController(false);
    settleAll();
    chat = open(session(3002));
    settleAll();
    ASSERT_EQ(chat->input()->text(), draft);
    const double box = chat->input()->frame().height();
    EXPECT_GT(box, oneLine) << draft.count(u'\n') + 1 << " lines";
    EXPECT_EQ(box, std::min(chat->input()->contentSize().height(), ZQMsgChatSessionDetailVC::kInputMaxHeight));
    EXPECT_EQ(chat->bottomWrapper()->frame().height(), barHeight + box - oneLine);
    const ui::Keyboard& keyboard = ui::Keyboard::shared();
    EXPECT_EQ(chat->bottomWrapper()->frame().bottom(),
              keyboard.isVisible() ? chat->view()->convertRectFrom(keyboard.frame(), window.get()).top()
                                   : chat->view()->bounds().height());
    shot(QStringLiteral("restored-draft-%1-lines").arg(draft.count(u'\n') + 1));
    ASSERT_TRUE(driver->tap(chat->input()));
    driver->clear();
    nav->popViewController(false);
    settleAll();
  }
}

TEST_F(MessageScreensTest, BubbleMenuHighlightsAndTheCellsOwnActions) {
  auto* chat = open(session(3001));
  settleAll();
  auto* cell = qobject_cast<ZQMsgChatBubbleCell*>(driver->cellAt(chat->chatTable(), {0, 9}));
  ASSERT_TRUE(cell);
  // Every ask while the menu is hidden highlights again; the standard actions are never offered.
  EXPECT_FALSE(cell->canPerformAction(QString::fromLatin1(ui::kActionCopy), nullptr));
  EXPECT_TRUE(cell->bubble()->isHighlighted());
  EXPECT_EQ(chat->showMenuCell(), cell);
  ASSERT_TRUE(driver->longPress(cell));
  driver->settle();
  ASSERT_TRUE(ui::MenuController::shared().isMenuVisible());
  QStringList shown;
  for (const auto& item : ui::MenuController::shared().visibleItems()) shown.append(item.title);
  EXPECT_EQ(shown, (QStringList{"复制", "删除"}));
  EXPECT_TRUE(cell->bubble()->isHighlighted());
  ui::MenuController::shared().setMenuVisible(false);
  driver->settle();
  EXPECT_FALSE(cell->bubble()->isHighlighted());
  // Without its delegate a cell still says yes and does nothing.
  cell->setDelegate(nullptr, nullptr);
  EXPECT_TRUE(cell->canPerformAction(QStringLiteral("deleteChat:"), nullptr));
  cell->deleteChat(nullptr);
  settleAll();
  EXPECT_EQ(chat->chats().size(), 10);
}

TEST_F(MessageScreensTest, HostileLettersShowWithoutHarm) {
  const QString huge(10000, QChar(u'长'));
  db().insertMsgChatDetailListWithChats({letter(5000000000LL, 3002, huge, -5, 3002),
                                         letter(5000000001LL, kMe, QStringLiteral("😀e\u0301 \u05e9\u05dc\u05d5\u05dd"), 0, 3002),
                                         letter(5000000002LL, 3002, QString(), 9e15, 3002)},
                                        kMe);
  auto* chat = open(session(3002));
  settleAll();
  ASSERT_EQ(chat->chats().size(), 3);
  EXPECT_GT(chat->heightForLetter(0), 1000);
  EXPECT_GE(chat->heightForLetter(2), 64);
  EXPECT_FALSE(driver->render().isNull());
}

// ---- the bar ----

class NotificationBarTest : public MessageScreensTest {
 protected:
  void SetUp() override {
    MessageScreensTest::SetUp();
    ZQNotificationBarView::installPresenter();
    ZQSettingManager::sharedSettingManager().setBoolValue(true, ZQMessageCenter::receiveMessageKey(kMe));
  }
  void TearDown() override {
    setNotificationBarPresenter(nullptr);
    MessageScreensTest::TearDown();
  }
  QList<ZQNotificationBarView*> bars() const {
    QList<ZQNotificationBarView*> out;
    for (ui::View* v : window->subviews())
      if (auto* bar = qobject_cast<ZQNotificationBarView*>(v)) out.append(bar);
    return out;
  }
  // Animations that take their time on the driver's clock.
  void steppedDriver() {
    driver.reset();
    driver = std::make_unique<ui::UiDriver>(ui::UiDriver::AnimationMode::Stepped);
  }
  ZQTBViewController* showTabs() {
    auto* tabs = new ZQTBViewController;
    ui::ViewController::setRootViewController(window.get(), tabs);
    driver->settle();
    return tabs;
  }
};

TEST_F(NotificationBarTest, SlidesInRestsAndSlidesOutWithTheWindowLevel) {
  steppedDriver();
  ZQMessageCenter::showNotificationBarWithLetter(QStringLiteral("给你发了私信。"), QStringLiteral("白露等人"));
  ASSERT_EQ(bars().size(), 1);
  QPointer<ZQNotificationBarView> bar = bars().front();
  EXPECT_EQ(bar->frame(), QRectF(0, 0, Device::profile().width, 64));  // the model moves at once
  EXPECT_EQ(window->windowLevel(), ui::kWindowLevelAlert);
  // The name's own four UTF-16 units are coloured, the rest white.
  const ui::AttributedString text = bar->textLable()->attributedText();
  EXPECT_EQ(text.text(), QStringLiteral("白露等人给你发了私信。"));
  EXPECT_EQ(text.attributesAt(3).color, ZQNotificationBarView::nameColor());
  EXPECT_EQ(text.attributesAt(4).color, QColor(Qt::white));

  // In 0.5 s, 4 s at rest, out in 0.4 s (the clock moves in animation frames).
  driver->advance(520);
  driver->advance(3950);
  EXPECT_TRUE(bar && bar->superview());
  EXPECT_EQ(window->windowLevel(), ui::kWindowLevelAlert);
  driver->advance(80);
  EXPECT_EQ(window->windowLevel(), ui::kWindowLevelNormal);
  EXPECT_TRUE(bar && bar->superview());
  driver->advance(300);
  EXPECT_TRUE(bar && bar->superview());
  driver->advance(150);
  driver->settle();
  EXPECT_TRUE(!bar || !bar->superview());
  EXPECT_TRUE(bars().isEmpty());
}

TEST_F(NotificationBarTest, ANewerBarReplacesTheShowingOne) {
  steppedDriver();
  ZQMessageCenter::showNotificationBarWithMessage(QStringLiteral("墨鲸听书给你发了新的系统通知。"));
  driver->advance(2000);
  ZQMessageCenter::showNotificationBarWithLetter(QStringLiteral("给你发了私信。"), QStringLiteral("白露"));
  ASSERT_EQ(bars().size(), 1);
  EXPECT_EQ(bars().front()->textLable()->attributedText().text(), QStringLiteral("白露给你发了私信。"));
  // The replaced bar's hide comes due (2.5 s later) and leaves the window level alone.
  driver->advance(2600);
  EXPECT_EQ(window->windowLevel(), ui::kWindowLevelAlert);
  EXPECT_EQ(bars().size(), 1);
  driver->advance(2000);
  EXPECT_EQ(window->windowLevel(), ui::kWindowLevelNormal);
}

TEST_F(NotificationBarTest, TapsOpenTheFittingPageOnce) {
  ZQTBViewController* tabs = showTabs();
  ui::NavigationController* tabNav = tabs->currentSelectedNavigationController();
  ASSERT_TRUE(tabNav);
  auto& centre = ZQMessageCenter::shareMessageCenter();
  auto unread = std::make_shared<ZQSystemNotice>();
  unread->msgId = 1;
  db().batchUpdateSysMsgs(ZQList<ZQSystemNotice>{unread});

  struct Case {
    bool letters;
    bool storedNotice;
    qint64 page;
  } cases[] = {{true, true, 0}, {false, true, 1}, {false, false, 0}};
  for (const auto& c : cases) {
    if (!c.storedNotice) {
      // The notices page of the case before may still be storing the service's notices.
      EXPECT_TRUE(spinUntilQuiet());
      db().batchUpdateReadStatus();
    }
    centre.setShowLetterNotificationBar(c.letters);
    centre.setMessageIsNewUpdate(true);
    ZQMessageCenter::showNotificationBarWithMessage(QStringLiteral("通知"));
    driver->settle();
    ASSERT_TRUE(driver->tap(bars().front()));
    driver->settle();
    auto* page = qobject_cast<ZQMsgMyMessageVC*>(tabNav->topViewController());
    ASSERT_TRUE(page) << c.page;
    EXPECT_EQ(page->defaultSegmentIndex(), c.page);
    EXPECT_FALSE(centre.messageIsNewUpdate());
    // While My messages is stacked a tap does nothing; the bar leaves by itself.
    ZQMessageCenter::showNotificationBarWithMessage(QStringLiteral("通知"));
    driver->settle();
    const int depth = int(tabNav->viewControllers().size());
    driver->tap(bars().front());
    driver->settle();
    EXPECT_EQ(int(tabNav->viewControllers().size()), depth);
    EXPECT_EQ(bars().size(), 1);
    driver->advance(5000);
    driver->settle();
    tabNav->popToRootViewController(false);
    driver->settle();
  }
}

TEST_F(NotificationBarTest, TheAccountTabBadgeFollowsTheCounts) {
  ZQTBViewController* tabs = showTabs();
  ASSERT_TRUE(tabs->customTabbar());
  ZQTabbarItem* account = tabs->customTabbar()->itemAt(3);
  ASSERT_TRUE(account);
  auto& centre = ZQMessageCenter::shareMessageCenter();
  centre.setUnreadCommentNotice(2);
  EXPECT_TRUE(account->isBadgeShown());
  centre.setUnreadCommentNotice(0);
  EXPECT_FALSE(account->isBadgeShown());
  centre.setUnreadSystemNotice(1);
  EXPECT_TRUE(account->isBadgeShown());
}

// ---- settings ----

TEST_F(MessageScreensTest, SettingsSwitches) {
  const QString alertKey = ZQMessageCenter::receiveMessageKey(kMe);
  auto* settings = new ZQMessageSettingVC;
  showPushed(settings);
  settleAll();
  // The first opening turns the alert on.
  EXPECT_TRUE(ZQSettingManager::sharedSettingManager().getBoolValueByKey(alertKey));
  EXPECT_TRUE(UserDefaults::standard().boolForKey(ZQMessageSettingVC::firstVisitKey(kMe)));
  auto switchAt = [&](int row) {
    auto* cell = qobject_cast<ZQPlaySettingCell*>(driver->cellAt(settings->tableView(), {0, row}));
    return cell ? cell->rightSwitch() : nullptr;
  };
  ASSERT_TRUE(switchAt(1) && switchAt(3));
  EXPECT_TRUE(switchAt(1)->isOn());
  EXPECT_TRUE(switchAt(3)->isOn());
  EXPECT_EQ(settings->heightForRowAtIndexPath(nullptr, {0, 0}), 44);
  EXPECT_EQ(settings->heightForRowAtIndexPath(nullptr, {0, 1}), 60);

  // Letters off: "receiveLetter" 1, the user changes once the service accepts.
  ASSERT_TRUE(driver->tap(switchAt(1)));
  settleAll();
  EXPECT_TRUE(hasParams(lastParams(kEdit), {{"receiveLetter", 1}}));
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUser()->receiveLetter, 1);
  // Refused: the switch goes back and the error shows.
  failNext(kEdit, QStringLiteral("code=3"));
  ASSERT_TRUE(driver->tap(switchAt(1)));
  settleAll();
  EXPECT_FALSE(switchAt(1)->isOn());
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUser()->receiveLetter, 1);
  EXPECT_TRUE(driver->findByText(QStringLiteral("操作失败")));

  // Alert off: polling ends at once; on again starts it.
  ZQMessageCenter::shareMessageCenter().startupMessagePolling();
  ASSERT_TRUE(driver->tap(switchAt(3)));
  EXPECT_FALSE(ZQSettingManager::sharedSettingManager().getBoolValueByKey(alertKey));
  EXPECT_EQ(ZQMessageCenter::shareMessageCenter().msgTimer(), nullptr);
  ASSERT_TRUE(driver->tap(switchAt(3)));
  EXPECT_NE(ZQMessageCenter::shareMessageCenter().msgTimer(), nullptr);
  ASSERT_TRUE(driver->tap(switchAt(3)));

  // A later opening keeps it off; another user has a mark and a preference of their own.
  nav->popViewController(false);
  driver->settle();
  auto* again = new ZQMessageSettingVC;
  showPushed(again);
  settleAll();
  EXPECT_FALSE(ZQSettingManager::sharedSettingManager().getBoolValueByKey(alertKey));
  EXPECT_FALSE(again->letterState());
  becomeUser(2002);
  EXPECT_FALSE(UserDefaults::standard().boolForKey(ZQMessageSettingVC::firstVisitKey(2002)));
  EXPECT_FALSE(ZQSettingManager::sharedSettingManager().getBoolValueByKey(ZQMessageCenter::receiveMessageKey(2002)));
}

TEST(MessagesArt, TheTableDrawsEveryPicture) {
  registerMessagesArt();
  expectArtTableDrawn(QStringLiteral("messages"));
}

// ---- pictures ----

using MessageScreensPngTest = AtPhoneWidth<MessageScreensTest>;

TEST_P(MessageScreensPngTest, Conversation) {
  // Times shown and hidden, both bubble kinds, a wrapped letter, one sending, one failed.
  const double now = Clock::current()->nowSeconds() * 1000;
  // Both sides with avatars the local service serves: the partner's on the session and the
  // stored letters, the signed-in user's on the account.
  const QString files = service->baseUrl() + QStringLiteral("/files/images/");
  const std::shared_ptr<ZQUser> me = ZQUserManager::shareUserManager().activeUser();
  ASSERT_TRUE(me);
  me->cover = files + QStringLiteral("cover-5.bmp");
  auto failedLetter = letter(-1, kMe, QStringLiteral("这一封没发出去"), now - 5 * 60 * 1000.0);
  failedLetter->sendOk = -1;
  failedLetter->fake = 1;
  failedLetter->sendId = 1;
  ZQList<ZQChatMessageDetail> letters{
      letter(7001, 3001, QStringLiteral("你好，想问一下《青石街旧事》还更新吗？"), now - 3 * 3600 * 1000.0),
      letter(7002, kMe, QStringLiteral("会的，这周录第二十章。"), now - 3 * 3600 * 1000.0 + 60000),
      letter(7003, 3001,
             QStringLiteral("太好了，每天睡前都在听。第十二章的背景音有点大，可以调小一点吗？谢谢主播的声音陪伴。"),
             now - 40 * 60 * 1000.0),
      failedLetter};
  for (const auto& m : letters) m->otherUserCover = files + QStringLiteral("cover-2.bmp");
  db().insertMsgChatDetailListWithChats(letters, kMe);
  auto partner = session(3001);
  partner->userCover = files + QStringLiteral("cover-2.bmp");
  auto* chat = open(partner);
  settleAll();
  // One being sent: its fetch is held while the picture is taken.
  holdNext(kDetail);
  chat->sendChatMessageToServer(QStringLiteral("这一封还在路上"));
  chat->input()->resignFirstResponder();
  driver->settle();
  chat->chatTable()->scrollToRowAtIndexPath({0, int(chat->chats().size()) - 1}, ui::TableViewScrollPosition::Bottom, false);
  ASSERT_EQ(chat->chats().back()->sendOk, 1);
  // The unread letters' fetch brought fewer than a page: the footer asks no more, silently.
  ASSERT_TRUE(footer(chat->chatTable()));
  EXPECT_EQ(footer(chat->chatTable())->state(), ZQRefreshFooter::State::NoMoreData);
  EXPECT_EQ(driver->findByText(QStringLiteral("没有更多了")), nullptr);
  const QImage image(shot(QStringLiteral("conversation")));
  EXPECT_EQ(image.width(), int(GetParam() * Device::profile().scale));
  release(kDetail);
  settleAll();

  // The menu open on a highlighted bubble.
  auto* cell = driver->cellAt(chat->chatTable(), {0, 2});
  ASSERT_TRUE(driver->longPress(cell));
  driver->settle();
  shot(QStringLiteral("menu"));
  ui::MenuController::shared().setMenuVisible(false);

  // The keyboard up with the input grown.
  chat->input()->becomeFirstResponder();
  driver->settle();
  driver->paste(QStringLiteral("第一行\n第二行\n第三行"));
  driver->settle();
  shot(QStringLiteral("keyboard"));
}

TEST_P(MessageScreensPngTest, BarsOverATabScreen) {
  auto* tabs = new ZQTBViewController;
  ui::ViewController::setRootViewController(window.get(), tabs);
  driver->settle();
  ZQNotificationBarView::installPresenter();
  ZQMessageCenter::showNotificationBarWithLetter(QStringLiteral("给你发了私信。"), QStringLiteral("白露等人"));
  driver->settle();
  EXPECT_TRUE(onScreen(QStringLiteral("白露等人")));
  EXPECT_TRUE(onScreen(QStringLiteral("给你发了私信。")));
  shot(QStringLiteral("letter-bar"));
  ZQMessageCenter::showNotificationBarWithMessage(QStringLiteral("墨鲸听书给你发了新的系统通知。"));
  driver->settle();
  EXPECT_TRUE(onScreen(QStringLiteral("墨鲸听书给你发了新的系统通知。")));
  shot(QStringLiteral("system-bar"));
  setNotificationBarPresenter(nullptr);
}

TEST_P(MessageScreensPngTest, Settings) {
  showPushed(new ZQMessageSettingVC);
  settleAll();
  EXPECT_TRUE(onScreen(QStringLiteral("所有人可以给我发私信")));
  EXPECT_TRUE(onScreen(QStringLiteral("有新消息时通知我")));
  shot(QStringLiteral("settings"));
}

INSTANTIATE_TEST_SUITE_P(Widths, MessageScreensPngTest, ::testing::Values(320.0, 375.0));

}  // namespace
}  // namespace zq::test::message_screens_test
