// The question-and-answer list (all closed at first, answers opening and closing, several
// open, a tall answer capped, reuse, a list longer than eleven, a damaged resource) and the
// about page (rows by strategy, the free-data switch on the fifth tap, the manual upload
// once per 10 s, the version line, the Weibo page opened outside).
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "API/ZQFreeFlowOrder.h"
#include "MineUiSupport.h"
#include "app/ZQStrategyStore.h"
#include "app/ZQTools.h"
#include "mine/ui/ZQAboutUsVC.h"
#include "mine/ui/ZQAboutVCCell.h"
#include "mine/ui/help/ZQQFAViewController.h"
#include "models/ZQStrategy.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/ZQBaseVC.h"
#include "tracking/ZQUserTrackManager.h"

namespace zq::test::faq_and_about_test {
namespace {

// A question list of `count` entries in a resource folder of its own; the answer of
// `tall` is long enough to pass the height cap.
QString writeQuestions(const QTemporaryDir& dir, int count, int tall = -1) {
  QByteArray xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><array>";
  for (int i = 0; i < count; ++i) {
    // With the default of -1 no index matches and all answers are short.
    const QString answer = i == tall ? QString(4000, QChar(0x7B54)) : QStringLiteral("答案%1").arg(i);
    xml += "<dict><key>question</key><string>" + QStringLiteral("问题%1").arg(i).toUtf8() +
           "</string><key>answer</key><string>" + answer.toUtf8() + "</string></dict>";
  }
  // Two malformed entries close the array: a dictionary whose question is a number and which has
  // no answer, and a bare string. A count of 12 therefore writes 14 entries, of which 12 are
  // usable.
  xml += "<dict><key>question</key><integer>5</integer></dict><string>not a question</string></array></plist>";
  QFile f(dir.filePath(QStringLiteral("new_questions.plist")));
  f.open(QIODevice::WriteOnly);
  f.write(xml);
  // The file object is destroyed on return, which closes it and writes out its buffer, so the list
  // is complete on disk before a page reads it.
  return f.fileName();
}

// Opens the question page on the app's own list or, after useResources(), on one written by the
// test. The folder is swapped through an environment variable, which belongs to the whole process
// and so has to be put back.
class FaqTest : public MineUiTest {
 protected:
  // Restores the folder again in case a test stopped between useResources() and open(). The
  // installed text metrics are shared as well, so they are reset here and not in the one test that
  // sets them.
  void TearDown() override {
    restoreResources();
    ui::TextMetrics::install(nullptr);
    MineUiTest::TearDown();
  }
  // Must come before open(), since the page reads its list while its view loads. Calling it twice
  // without a restore would save the replaced folder as the old one.
  void useResources(const QString& folder) {
    m_saved = qgetenv("ZQ_RESOURCES");
    m_swapped = true;
    qputenv("ZQ_RESOURCES", folder.toUtf8());
  }
  // Does nothing unless a swap is pending, so open() and TearDown() can both call it. An empty
  // saved value removes the variable, because qgetenv() gives the same result for an unset
  // variable and an empty one.
  void restoreResources() {
    if (!m_swapped) return;
    m_swapped = false;
    if (m_saved.isEmpty()) qunsetenv("ZQ_RESOURCES");
    else qputenv("ZQ_RESOURCES", m_saved);
  }
  ZQQFAViewController* open() {
    showRoot(new ZQBaseVC);
    auto* faq = new ZQQFAViewController;
    nav->pushViewController(faq, false);
    driver->settle();
    restoreResources();  // read once, when the view loaded
    return faq;
  }
  // The header exists only while its section is near the screen. For a section further down,
  // scroll to it first, as the long list test does for section 11.
  void toggle(ZQQFAViewController* faq, int section) {
    ui::View* header = faq->tableView()->headerViewForSection(section);
    ASSERT_TRUE(header);
    ASSERT_TRUE(driver->tap(header)) << driver->lastFailure().toStdString();
    driver->settle();
  }
  // Takes the first image view directly inside the header, or null if there is none. Its transform
  // tells the state: identity while closed, something else while open.
  static ui::ImageView* arrowOf(ui::View* header) {
    for (ui::View* v : header->subviews())
      if (auto* image = qobject_cast<ui::ImageView*>(v)) return image;
    return nullptr;
  }
  QByteArray m_saved;
  // Kept apart from the saved value, which is also empty when the variable was not set before the
  // swap.
  bool m_swapped = false;
};

TEST_F(FaqTest, AnswersOpenAndCloseUnderTheirQuestions) {
  auto* faq = open();
  ASSERT_GE(faq->dataArray().size(), 2);
  const int sections = faq->tableView()->numberOfSections();
  EXPECT_EQ(sections, faq->dataArray().size());
  for (int s = 0; s < sections; ++s) {
    EXPECT_EQ(faq->tableView()->numberOfRowsInSection(s), 0) << s;
    ui::View* header = faq->tableView()->headerViewForSection(s);
    if (!header) continue;  // off screen
    // Tags start at 101, so section 0 has 101 and section 2 has 103.
    EXPECT_EQ(header->tag(), 101 + s);
    ASSERT_TRUE(arrowOf(header));
    EXPECT_TRUE(arrowOf(header)->transform().isIdentity());
  }
  // Sections 0 and 2 are opened around a closed section 1, which shows that answers open
  // independently and that a neighbour is not touched.
  toggle(faq, 0);
  toggle(faq, 2);
  EXPECT_EQ(faq->tableView()->numberOfRowsInSection(0), 1);
  EXPECT_EQ(faq->tableView()->numberOfRowsInSection(1), 0);
  EXPECT_EQ(faq->tableView()->numberOfRowsInSection(2), 1);
  EXPECT_FALSE(arrowOf(faq->tableView()->headerViewForSection(0))->transform().isIdentity());
  ui::TableViewCell* answer = driver->cellAt(faq->tableView(), ui::IndexPath(0, 0));
  ASSERT_TRUE(answer);
  auto* label = qobject_cast<ui::Label*>(answer->contentView()->viewWithTag(1001));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), faq->dataArray().value(0).toMap().value("answer").toString());
  // The label fills the cell but for 10 at each side and 4 above and below, hence 20 off the width
  // and 8 off the height.
  EXPECT_EQ(label->frame(), QRectF(10, 4, answer->bounds().width() - 20, answer->bounds().height() - 8));
  saveMine(QStringLiteral("faq-open.png"));
  // Closing the first answer must leave the third one open.
  toggle(faq, 0);
  EXPECT_EQ(faq->tableView()->numberOfRowsInSection(0), 0);
  EXPECT_TRUE(arrowOf(faq->tableView()->headerViewForSection(0))->transform().isIdentity());
  EXPECT_EQ(faq->tableView()->numberOfRowsInSection(2), 1);
}

TEST_F(FaqTest, LongListsTallAnswersAndReusedRows) {
  // Installed before the page exists, so that the row heights do not depend on the fonts of the
  // machine.
  ui::TextMetrics::install(std::make_shared<ui::FixedMetrics>());
  QTemporaryDir dir;
  writeQuestions(dir, 12, 1);
  useResources(dir.path());
  auto* faq = open();
  // The malformed entries are left out; the twelfth question opens like the others.
  ASSERT_EQ(faq->dataArray().size(), 12);
  // One open-or-closed entry is kept per question, so the list of them has to grow with the data.
  EXPECT_EQ(faq->openOrClose().size(), 12);
  faq->tableView()->scrollRectToVisible(faq->tableView()->rectForSection(11), false);
  driver->settle();
  toggle(faq, 11);
  EXPECT_EQ(faq->tableView()->numberOfRowsInSection(11), 1);
  // An answer taller than 640 gets a row of 662.
  faq->tableView()->setContentOffset(QPointF(0, 0));
  toggle(faq, 1);
  EXPECT_EQ(faq->tableView()->rectForRowAtIndexPath(ui::IndexPath(1, 0)).height(), 662);
  // Closing one answer and opening another reuses its cell with only the new answer.
  toggle(faq, 1);
  toggle(faq, 3);
  ui::TableViewCell* cell = driver->cellAt(faq->tableView(), ui::IndexPath(3, 0));
  ASSERT_TRUE(cell);
  // Collects the texts of all visible labels in the cell. A label left over from the answer shown
  // before would appear here as a second entry.
  QStringList answers;
  for (ui::View* v : cell->contentView()->subviews())
    if (auto* l = qobject_cast<ui::Label*>(v); l && !l->isHidden()) answers << l->text();
  EXPECT_EQ(answers, QStringList{QStringLiteral("答案3")});
}

TEST_F(FaqTest, ADamagedListShowsNoQuestions) {
  QTemporaryDir dir;
  QFile f(dir.filePath(QStringLiteral("new_questions.plist")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The text breaks off inside a dictionary, so the list cannot be parsed at all, unlike the
  // single bad entries in the test above.
  f.write("<?xml version=\"1.0\"?><plist><array><dict><key>question</key>");
  // The file object lives until the test ends, so it is closed by hand to have its content on disk
  // before the page reads it.
  f.close();
  useResources(dir.path());
  auto* faq = open();
  EXPECT_TRUE(faq->dataArray().isEmpty());
  EXPECT_EQ(faq->tableView()->numberOfSections(), 0);
  // The title shows that the page itself came up, and that the list is empty rather than the page
  // missing.
  EXPECT_TRUE(driver->findByText(QStringLiteral("常见问题")));
}

class AboutTest : public MineUiTest {
 protected:
  // The strategy is saved in a shared store that outlives the page, so the value "1" is put back
  // for the tests that follow.
  void TearDown() override {
    setRegisterStrategy("1");
    MineUiTest::TearDown();
  }
  // Saves one strategy under type 5. With "1" the page has two rows, with "0" the website row
  // comes first as a third. The tests set it before they create a page.
  static void setRegisterStrategy(const QString& value) {
    auto s = std::make_shared<ZQStrategy>();
    s->strategyMark = QStringLiteral("appstoreBuyRegister");
    s->type = 5;
    s->incDecValue = value;
    ASSERT_TRUE(ZQStrategyStore::shareStrategyStore().saveWithStrategies({s}, 5));
  }
  ZQAboutUsVC* open() {
    showRoot(new ZQBaseVC);
    auto* about = new ZQAboutUsVC;
    nav->pushViewController(about, false);
    driver->settle();
    return about;
  }
  void tapRow(ZQAboutUsVC* about, int row) {
    ui::TableViewCell* cell = driver->cellAt(about->tableView(), ui::IndexPath(0, row));
    ASSERT_TRUE(cell && driver->tap(cell)) << driver->lastFailure().toStdString();
    driver->settle();
  }
};

TEST_F(AboutTest, TheStrategyDecidesWhetherTheWebsiteRowShows) {
  setRegisterStrategy("1");
  auto* two = open();
  EXPECT_EQ(two->titlesArray(), (QStringList{"微信帐号", "新浪微博"}));
  nav->popViewController(false);
  setRegisterStrategy("0");
  // Pushed by hand onto the root that is still there; open() would put up a new root.
  auto* three = new ZQAboutUsVC;
  nav->pushViewController(three, false);
  driver->settle();
  EXPECT_EQ(three->titlesArray(), (QStringList{"官方网站", "微信帐号", "新浪微博"}));
  EXPECT_EQ(three->subTitlesArray(), (QStringList{"www.dunecast.example", "墨鲸听书", "weibo.dunecast.example/mojing"}));
  // The three lists run parallel, one entry per row. The first entry is no address but a word for
  // the row whose taps are counted, the empty one leaves the row without an action, and the last
  // is opened outside.
  EXPECT_EQ(three->openUrls(), (QStringList{"closeFF", "", "http://weibo.dunecast.example/mojing"}));
  EXPECT_EQ(three->versionLabel()->text(), QStringLiteral("V") + ZQTools::getBundleShortVersionString());
  auto* last = qobject_cast<ZQAboutVCCell*>(driver->cellAt(three->tableView(), ui::IndexPath(0, 2)));
  auto* first = qobject_cast<ZQAboutVCCell*>(driver->cellAt(three->tableView(), ui::IndexPath(0, 0)));
  ASSERT_TRUE(last && first);
  EXPECT_FALSE(last->bottomWholeLine()->isHidden());
  EXPECT_FALSE(first->bottomPartLine()->isHidden());
  EXPECT_TRUE(first->rightImage()->isHidden());
  EXPECT_TRUE(driver->findByText(QStringLiteral("客服QQ：800088616")));
  saveMine(QStringLiteral("about.png"));
  // The WeChat row only deselects; the Weibo row opens its page outside the app.
  const auto opened = UrlOpener::openedUrls().size();
  // The list of opened addresses keeps growing, so the checks compare with its size before the
  // taps.
  tapRow(three, 1);
  EXPECT_EQ(UrlOpener::openedUrls().size(), opened);
  EXPECT_EQ(nav->topViewController(), three);
  tapRow(three, 2);
  // An ASSERT, because last() in the next check needs a list that is not empty.
  ASSERT_EQ(UrlOpener::openedUrls().size(), opened + 1);
  EXPECT_EQ(UrlOpener::openedUrls().last(), QUrl(QStringLiteral("http://weibo.dunecast.example/mojing")));
}

TEST_F(AboutTest, TheFifthTapOnTheWebsiteSwitchesFreeDataOff) {
  setRegisterStrategy("0");
  auto* about = open();
  // Starts from a missing key, which reads as false, so a value stored earlier cannot pass for the
  // effect of the taps.
  UserDefaults::standard().removeObjectForKey(QString::fromLatin1(kCloseFreeFlowKey));
  for (int tap = 1; tap <= 4; ++tap) tapRow(about, 0);
  EXPECT_FALSE(UserDefaults::standard().boolForKey(QString::fromLatin1(kCloseFreeFlowKey)));
  EXPECT_FALSE(driver->findByText(QStringLiteral("免流已经关闭，请重新启动软件")));
  tapRow(about, 0);
  EXPECT_TRUE(UserDefaults::standard().boolForKey(QString::fromLatin1(kCloseFreeFlowKey)));
  EXPECT_TRUE(driver->findByText(QStringLiteral("免流已经关闭，请重新启动软件")));
  // The old tip has to be gone before the sixth tap, or the final search would find it and not
  // tell whether a new one was shown.
  driver->advance(3000);  // the tip goes
  driver->settle();
  tapRow(about, 0);
  // The count runs on past five and is not reset, so the sixth tap shows no second tip.
  EXPECT_EQ(about->clickCount(), 6);
  EXPECT_FALSE(driver->findByText(QStringLiteral("免流已经关闭，请重新启动软件")));
}

TEST_F(AboutTest, ADoubleTapOnTheVersionUploadsOncePerTenSeconds) {
  auto* about = open();
  int uploads = 0;
  // Counts the notices that announce an upload. The handler holds a reference to a local variable,
  // so it has to be removed before the test returns.
  const ObserverToken token = NotificationCenter::defaultCenter().addObserver(
      QString::fromLatin1(kWillManuallyUploadNotice), nullptr, [&uploads](const Notification&) { ++uploads; });
  ASSERT_TRUE(driver->doubleTap(about->versionLabel())) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_EQ(uploads, 1);
  driver->advance(5000);
  driver->doubleTap(about->versionLabel());
  driver->settle();
  EXPECT_EQ(uploads, 1);
  // 5000 and 5100 ms make 10100 ms since the accepted double tap, just past the limit. Only 5100
  // ms have gone by since the refused one, so this also shows that a refused tap does not start
  // the wait anew.
  driver->advance(5100);
  driver->settle();
  ASSERT_TRUE(driver->doubleTap(about->versionLabel())) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_EQ(uploads, 2);
  NotificationCenter::defaultCenter().removeObserver(token);
}

}  // namespace
}  // namespace zq::test::faq_and_about_test
