// The feedback conversation on the analytics stand-in's feedback facility: the block a
// message carries (user, device, carrier, network, version), shown messages cut at it,
// staff replies whole, row heights from the text, sending with success and failure, an
// empty app key, the scroll to the newest row, the tool bar over the keyboard, and
// records of the wrong shape.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "MineUiSupport.h"
#include "account/ZQUDIDTools.h"
#include "app/ZQTools.h"
#include "mine/ui/ZQHelpAndFeedBackVC.h"
#include "mine/ui/help/QKFeedbackTableViewCell.h"
#include "mine/ui/help/QKFeedbackViewController.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Paths.h"
#include "platform/net/NetworkInfo.h"
#include "platform/outside/FakeAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQBaseVC.h"
#include "support/UnderStatusBar.h"
#include "widgets/ui/segments/ZQSegement.h"

namespace zq::test::feedback_conversation_test {
namespace {

// The sign between the text a user typed and the block appended to it. It is an ordinary
// character, so users can type it as well.
const QString kMark = QString(QChar(0x00A9));

// Runs the page against the fake facility: tests store a conversation first, open the page alone
// or inside the help page, then read the recorded calls and the rows.
class FeedbackConversationTest : public MineUiTest {
 protected:
  // The cast reaches what only the fake offers, the list of calls and the failure on demand. With
  // any other implementation in place the test stops here.
  void SetUp() override {
    MineUiTest::SetUp();
    analytics = dynamic_cast<FakeAnalytics*>(&Analytics::shared());
    ASSERT_TRUE(analytics);
  }
  void TearDown() override {
    ui::TextMetrics::install(nullptr);
    MineUiTest::TearDown();
  }
  // The conversation the facility keeps, written as its file holds it.
  static void storeConversation(const QJsonArray& records) {
    // The folder may not exist yet in a fresh library, so it is made before the file is written.
    // Store the records before opening the page that is to show them.
    files::makeDir(Paths::library() + QStringLiteral("/feedback"));
    files::atomicWrite(Paths::library() + QStringLiteral("/feedback/conversation.json"), QJsonDocument(records).toJson());
  }
  // The fixed default time lets tests compare the time label with a known text.
  static QJsonObject record(const QString& type, const QString& content, const QString& time = "2026-12-19 08:00") {
    return QJsonObject{{"type", type}, {"content", content}, {"datetime", time}};
  }
  // Searches from the end, so it gives the newest post; the message is that call's first argument.
  // With no post recorded the map is empty.
  QVariantMap lastPost() const {
    for (auto it = analytics->calls().rbegin(); it != analytics->calls().rend(); ++it) {
      if (it->name == QLatin1String("post")) return it->arguments.value(0).toMap();
    }
    return {};
  }
  // Adds one for each match, since a true comparison counts as 1. The calls pile up during a test,
  // so most checks compare with a number taken earlier.
  int callsNamed(const char* name) const {
    int n = 0;
    for (const auto& c : analytics->calls()) n += c.name == QLatin1String(name);
    return n;
  }
  QKFeedbackViewController* open(const QString& appKey = QStringLiteral("5a6d9e20b40db95ab15d45d3")) {
    auto* page = new QKFeedbackViewController;
    // The key has to be set before the page is shown, because the setup that depends on it happens
    // on showing.
    page->setAppkey(appKey);
    showRoot(page);
    return page;
  }
  // The conversation as the app shows it: the 提交反馈 page of 帮助反馈, with the key the
  // app's configuration gives it.
  QKFeedbackViewController* openInHelp() {
    m_help = new ZQHelpAndFeedBackVC;
    // Chosen before the page is shown, so that it comes up on the feedback segment, index 1,
    // without a tap.
    m_help->setDefaultSegmentSelectedIndex(1);
    showRoot(m_help);
    return m_help->feedBackVC();
  }
  // The conversation's picture, below the bar and its 提交反馈 item.
  void saveInHelp(const QString& name) {
    // The title, the segment and the space under the status bar are checked first, so that a
    // picture of the wrong state fails the test and is not just saved.
    ASSERT_TRUE(m_help);
    EXPECT_EQ(customNavigationBarTitleView(m_help)->text(), QStringLiteral("帮助反馈"));
    EXPECT_EQ(m_help->helpSegment()->selectedIndex(), 1);
    EXPECT_EQ(shownUnderStatusBar(*driver), QStringList()) << name.toStdString();
    saveMine(name);
  }
  // Gives null when there is no cell or one of another class, so callers check it before use.
  QKFeedbackTableViewCell* row(QKFeedbackViewController* page, int r) {
    return qobject_cast<QKFeedbackTableViewCell*>(driver->cellAt(page->tableView(), ui::IndexPath(0, r)));
  }
  // Not owned: it points to the shared analytics object.
  FakeAnalytics* analytics = nullptr;
  // A guarded pointer, null until openInHelp() and null again if the page is destroyed.
  QPointer<ZQHelpAndFeedBackVC> m_help;
};

TEST_F(FeedbackConversationTest, TheAppendedBlockNamesUserDeviceCarrierNetworkAndVersion) {
  const QString udid = ZQUDIDTools::UDID();
  const QString version = ZQTools::getBundleShortVersionString();
  struct Case {
    const char* name;
    qint64 user;
    const char* mnc;  // empty: no SIM
    int network;
    QString carrier, net;
  };
  // The cases pair each network detail from 0 to 5 with its name in the block. Carrier codes 03
  // and 11 both give 电信, and 1, a mobile network of unknown kind, gives WWAN without a generation.
  const QList<Case> cases = {
      {"unicom on wifi", 12345, "01", 2, "联通", "WIFI"},
      {"mobile on 4G", 12345, "00", 5, "移动", "WWAN-4G"},
      {"telecom on 3G", 12345, "03", 4, "电信", "WWAN-3G"},
      {"anonymous on 2G", kAnonymousUserId, "11", 3, "电信", "WWAN-2G"},
      {"no SIM, offline", 12345, "", 0, "未知", "NOTREACHABLE"},
      {"unknown network", 12345, "01", 1, "联通", "WWAN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.user == kAnonymousUserId) becomeAnonymous();
    else becomeMineUser(c.user);
    // An empty code stands for no SIM, and then the country code is left empty too.
    network->setCarrier(*c.mnc ? QStringLiteral("460") : QString(), QString::fromLatin1(c.mnc));
    network->setDetail(c.network);
    // The formatter takes only the typed text and reads the rest from the current state, so user,
    // carrier and network are set before the call. The first case gives 无法下载, the mark, then
    // __UID:12345, the device, __CarrierType:联通, __NetType:WIFI and the version.
    EXPECT_EQ(QKFeedbackViewController::formatFeedbackInfo(QStringLiteral("无法下载")),
              QStringLiteral("无法下载") + kMark + QStringLiteral("__UID:%1__UDID:%2__CarrierType:%3__NetType:%4__%5")
                                                       .arg(c.user)
                                                       .arg(udid, c.carrier, c.net, version));
  }
  // Code 01 means 联通 only together with 460; under another country code the carrier is unknown.
  // The block is appended even to an empty text.
  network->setCarrier(QStringLiteral("310"), QStringLiteral("01"));  // a card of another country
  EXPECT_TRUE(QKFeedbackViewController::formatFeedbackInfo(QString()).contains(QStringLiteral("__CarrierType:未知__")));
}

TEST_F(FeedbackConversationTest, OwnMessagesAreCutAtTheMarkAndRepliesShowWhole) {
  ui::TextMetrics::install(std::make_shared<ui::FixedMetrics>());
  const QString block = kMark + QStringLiteral("__UID:2001__UDID:x__CarrierType:联通__NetType:WIFI__5.2.0");
  // Four cases of the cut: a normal message, a staff reply containing the mark, a message that
  // starts with it and so shows as empty, and one where the user typed the mark. The last is cut
  // at the first mark, which leaves 我输入了 and drops the typed rest along with the block.
  storeConversation({record("user_reply", QStringLiteral("无法下载") + block),
                     record("dev_reply", QStringLiteral("请更新到最新版本") + kMark + QStringLiteral("客服")),
                     record("user_reply", kMark + QStringLiteral("只有信息块")),
                     record("user_reply", QStringLiteral("我输入了") + kMark + QStringLiteral("号") + block)});
  auto* page = open();
  ASSERT_EQ(page->tableView()->numberOfRowsInSection(0), 4);
  const QStringList shown = {QStringLiteral("无法下载"), QStringLiteral("请更新到最新版本") + kMark + QStringLiteral("客服"),
                             QString(), QStringLiteral("我输入了")};
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    QKFeedbackTableViewCell* cell = row(page, r);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->messageLabel()->text(), shown.value(r));
    EXPECT_EQ(cell->isReply(), r == 1);
    EXPECT_EQ(cell->timestampLabel()->text(), QStringLiteral("2026-12-19 08:00"));
    // Heights measure the text before the mark, replies included.
    const QString measured = feedbackDisplayText(shown.value(r));
    // The 60 covers what surrounds the text. For an own message the bubble starts at 36 and is 18
    // taller than the text, so it ends at 54 plus the text height and leaves 6 below.
    EXPECT_DOUBLE_EQ(page->tableView()->rectForRowAtIndexPath(ui::IndexPath(0, r)).height(),
                     feedbackTextSize(measured).height() + 60);
  }
  QKFeedbackTableViewCell* reply = row(page, 1);
  EXPECT_EQ(reply->messageLabel()->textColor(), QColor(Qt::black));
  EXPECT_EQ(reply->messageLabel()->frame().topLeft(), QPointF(20, 40));
  QKFeedbackTableViewCell* own = row(page, 0);
  EXPECT_EQ(own->messageLabel()->textColor(), QColor(Qt::white));
  const QSizeF size = feedbackTextSize(QStringLiteral("无法下载"));
  // Own messages are placed from the right edge of a 375 wide screen by the measured text. For a
  // text 64 wide the label starts at 291 and the bubble at 283; the bubble is 84 wide and ends at
  // 367, 8 short of the edge.
  EXPECT_EQ(own->messageLabel()->frame(), QRectF(375 - size.width() - 20, 40, 226, size.height() + 6));
  EXPECT_EQ(own->messageBackgroundView()->frame(), QRectF(375 - size.width() - 28, 36, size.width() + 20, size.height() + 18));
}

TEST_F(FeedbackConversationTest, ASentMessageEmptiesTheFieldAndAFailedOneKeepsIt) {
  storeConversation({record("dev_reply", QStringLiteral("您好，请问遇到了什么问题？"))});
  network->setCarrier(QStringLiteral("460"), QStringLiteral("01"));
  auto* page = openInHelp();
  const int posts = callsNamed("post");
  // Waits for the fetch made on opening, so that it is not mistaken later for the one that follows
  // a successful send.
  ASSERT_TRUE(driver->runUntil([&] { return callsNamed("fetch") >= 1; }));
  // An empty field sends nothing.
  ASSERT_TRUE(driver->tap(page->sendButton()));
  EXPECT_EQ(callsNamed("post"), posts);
  ASSERT_TRUE(driver->tap(page->textField()));
  ASSERT_TRUE(driver->type(QStringLiteral("无法下载")));
  // The return key hides the keyboard and sends nothing.
  driver->pressReturn();
  driver->settle();
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
  EXPECT_EQ(callsNamed("post"), posts);
  // Affects one post only, so the same text goes through on the second try.
  analytics->failNextPost(QStringLiteral("网络错误"));
  ASSERT_TRUE(driver->tap(page->sendButton()));
  // The post is recorded during the tap, but its outcome comes later, which is why the field is
  // checked only after settling.
  ASSERT_EQ(callsNamed("post"), posts + 1);
  const QVariantMap posted = lastPost();
  EXPECT_EQ(posted.value(QStringLiteral("content")).toString(),
            QKFeedbackViewController::formatFeedbackInfo(QStringLiteral("无法下载")));
  // Without contact details the key is left out altogether.
  EXPECT_FALSE(posted.contains(QStringLiteral("contact")));
  driver->settle();
  EXPECT_EQ(page->textField()->text(), QStringLiteral("无法下载"));
  // Still just the stored reply: a failed message is not added to the conversation.
  EXPECT_EQ(page->feedbackData().size(), 1);
  const int fetches = callsNamed("fetch");
  page->setContactInfo(QStringLiteral("qq 12345"));
  ASSERT_TRUE(driver->tap(page->sendButton()));
  ASSERT_EQ(callsNamed("post"), posts + 2);
  EXPECT_EQ(lastPost().value(QStringLiteral("contact")).toMap(),
            (QVariantMap{{QStringLiteral("plain"), QStringLiteral("qq 12345")}}));
  // The stored reply and the new message make two. Waiting for the row also covers the time the
  // post and the fetch after it need.
  ASSERT_TRUE(driver->runUntil([&] { return page->feedbackData().size() == 2; }));
  EXPECT_TRUE(page->textField()->text().isEmpty());
  // A successful send fetches the conversation once more, and only once.
  EXPECT_EQ(callsNamed("fetch"), fetches + 1);
  driver->settle();
  QKFeedbackTableViewCell* mine = row(page, 1);
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->messageLabel()->text(), QStringLiteral("无法下载"));
  EXPECT_FALSE(mine->isReply());
  // Dated as the service dates its messages: local time to the minute.
  EXPECT_EQ(mine->timestampLabel()->text(),
            Clock::current()->now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
  saveInHelp(QStringLiteral("feedback-conversation.png"));
}

TEST_F(FeedbackConversationTest, AnEmptyAppKeyIsReportedAndNothingIsSetUp) {
  storeConversation({record("dev_reply", QStringLiteral("在吗"))});
  // Taken before the page opens, because the setup and the fetch would happen while it is being
  // shown.
  const int setups = callsNamed("setupFeedback"), fetches = callsNamed("fetch"), posts = callsNamed("post");
  auto* page = open(QString());
  EXPECT_TRUE(driver->findByText(QStringLiteral("OK")));
  EXPECT_EQ(callsNamed("setupFeedback"), setups);
  EXPECT_EQ(callsNamed("fetch"), fetches);
  // One message is stored, so an empty list shows that the conversation was not read, not that
  // there was none.
  EXPECT_TRUE(page->feedbackData().isEmpty());
  EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 0);
  // The report is still open over the page, so the field is filled and the send called directly
  // instead of by taps.
  page->textField()->setText(QStringLiteral("无法下载"));
  page->sendFeedback();  // nothing to send through
  EXPECT_EQ(callsNamed("post"), posts);
}

TEST_F(FeedbackConversationTest, TheNewestRowComesIntoViewOnlyWithTwoOrMore) {
  storeConversation({record("dev_reply", QStringLiteral("欢迎反馈"))});
  auto* one = open();
  ASSERT_TRUE(driver->runUntil([&] { return callsNamed("fetch") >= 1; }));
  driver->settle();  // the fetch's completion is posted to the main loop
  // With a single row the table stays at the top even after the fetch has completed.
  EXPECT_EQ(one->tableView()->contentOffset().y(), 0);

  QJsonArray many;
  for (int i = 0; i < 12; ++i) many.append(record(i % 2 ? "dev_reply" : "user_reply", QStringLiteral("第%1条反馈").arg(i)));
  storeConversation(many);
  auto* page = openInHelp();
  // Counted after the page is open, so the wait below accepts a scroll only if no further fetch
  // has started.
  const int fetches = callsNamed("fetch");
  ASSERT_TRUE(driver->runUntil([&] {
    return callsNamed("fetch") == fetches && page->tableView()->contentOffset().y() > 0;
  }));
  ui::TableViewCell* last = driver->cellAt(page->tableView(), ui::IndexPath(0, 11));
  ASSERT_TRUE(last);
  EXPECT_TRUE(driver->isVisibleOnScreen(last));
  // The keyboard lifts the tool bar and the table above it, and they go back.
  ASSERT_TRUE(driver->tap(page->textField()));
  driver->settle();
  const double k = ui::Keyboard::shared().frame().height();
  const double v = page->view()->bounds().height();
  // The tool bar is 44 high and sits on the keyboard, and the table ends where the bar begins.
  // With a page 600 high and a keyboard of 250, both numbers are 306.
  EXPECT_EQ(page->toolBar()->frame().top(), v - k - 44);
  EXPECT_EQ(page->tableView()->frame().height(), v - k - 44);
  // The table got shorter, so it must also have scrolled for the newest row to stay in view.
  EXPECT_TRUE(driver->isVisibleOnScreen(driver->cellAt(page->tableView(), ui::IndexPath(0, 11))));
  saveInHelp(QStringLiteral("feedback-conversation-keyboard.png"));
  // A tap on the conversation hides it.
  ui::TableView* table = page->tableView();
  // tapAt() takes a point of the window, so the middle of the table is converted first. Taking it
  // from the table's bounds keeps it within the visible part, however far the rows are scrolled.
  ASSERT_TRUE(driver->tapAt(table->convertRectTo(table->bounds(), nullptr).center()));
  driver->settle();
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
  EXPECT_EQ(page->toolBar()->frame().top(), v - 44);
  EXPECT_EQ(page->tableView()->frame().height(), v - 44);
}

TEST_F(FeedbackConversationTest, RecordsOfTheWrongShapeShowAsEmptyRows) {
  // A bare number, an object whose values all have the wrong type, two texts of 10000 characters,
  // one of them a single unbroken word, and a bare string. Each keeps a row of its own; none is
  // dropped.
  QJsonArray odd{QJsonValue(7), QJsonObject{{"type", 3}, {"content", QJsonArray{1}}, {"datetime", QJsonValue()}},
                 record("user_reply", QString(10000, QChar(0x957F)) + kMark),
                 record("dev_reply", QString(10000, QLatin1Char('w'))), QJsonValue("文本")};
  storeConversation(odd);
  auto* page = open();
  ASSERT_EQ(page->tableView()->numberOfRowsInSection(0), 5);
  for (int r = 0; r < 5; ++r) {
    SCOPED_TRACE(r);
    const double h = page->tableView()->rectForRowAtIndexPath(ui::IndexPath(0, r)).height();
    EXPECT_TRUE(std::isfinite(h));
    // 60 is the height of a row with no text at all, so nothing may be lower.
    EXPECT_GE(h, 60);
  }
  // The long message has its only mark at the very end, so the cut keeps all 10000 characters and
  // the row must grow with them.
  EXPECT_GT(page->tableView()->rectForRowAtIndexPath(ui::IndexPath(0, 2)).height(), 1000);
  QKFeedbackTableViewCell* shapeless = row(page, 1);
  ASSERT_TRUE(shapeless);
  EXPECT_TRUE(shapeless->messageLabel()->text().isEmpty());
  // A type that is not the text for a staff reply is treated as the user's own message.
  EXPECT_FALSE(shapeless->isReply());
}

}  // namespace
}  // namespace zq::test::feedback_conversation_test
