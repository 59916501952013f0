// The create and rename screen: the name rules as one table, then the screen against the
// local service (create, rename, a failing request, a second "完成").
#include <gtest/gtest.h>

#include "SocialUiSupport.h"
#include "models/ZQListenCollection.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"
#include "social/ZQListenCollectionManager.h"
#include "social/ui/collections/ZQCreateListenCollectionVC.h"
#include "support/TestSupport.h"

namespace zq::test::create_listen_collection_test {
namespace {

using VC = ZQCreateListenCollectionVC;
// Create and rename both post to this path; the "id" parameter, absent when creating, is what
// tells the two apart in the tests below.
const QString kAddFolder = QStringLiteral("/zzharu/collection/addFolder.action");
const QString kTooShort = QStringLiteral("听单名称不能少于2个字");
const QString kTooLong = QStringLiteral("听单名称不能超出20个字");
const QString kSpecial = QStringLiteral("听单名称仅支持汉字、字母或数字");
const QString kExists = QStringLiteral("听单名称已存在，请修改后重试");
const QString kTooMany = QStringLiteral("创建失败，每个听友暂时只支持创建20个听单");

// Row i gets id 500 + i and the name "已有i". A case that relies on a taken name therefore needs a
// big enough count: "已有0" exists from one row on, "已有3" only from four.
ZQList<ZQListenCollection> ownCollections(int count) {
  ZQList<ZQListenCollection> list;
  for (int i = 0; i < count; ++i) {
    auto c = std::make_shared<ZQListenCollection>();
    c->folderId = 500 + i;
    c->collectionName = QStringLiteral("已有%1").arg(i);
    list.append(c);
  }
  return list;
}

TEST(CreateListenCollectionNameRules, FirstFailingCheckDecides) {
  struct Case {
    const char* what;
    QString text;
    // How many rows ownCollections() supplies. It feeds both the duplicate check and the limit of
    // twenty.
    int own;
    bool create;
    bool online;
    QString expected;  // "" passes
  };
  // Exactly at the upper limit, so one more letter is the shortest text that has to be refused as
  // too long.
  const QString twenty(20, QLatin1Char('a'));
  // Several rows break more than one rule on purpose. The first has no text and twenty own
  // collections as well, yet must report the network. Three blanks give the "too short" text and
  // not the "empty" one, so emptiness is judged on the raw text and length on the trimmed one. The
  // limit of twenty counts only when creating: 19 passes, 20 is refused, and a rename with 20
  // passes.
  const Case cases[] = {
      {"no network before anything", QString(), 20, true, false, QStringLiteral("无可用网络，请检查您的网络！")},
      {"no text", QString(), 1, true, true, QStringLiteral("听单名不能为空")},
      {"only blanks", QStringLiteral("   "), 1, true, true, kTooShort},
      {"one letter", QStringLiteral("a"), 1, true, true, kTooShort},
      {"two letters inside blanks", QStringLiteral("  ab \n"), 1, true, true, QString()},
      {"twenty letters", twenty, 1, true, true, QString()},
      {"twenty-one letters", twenty + QLatin1Char('b'), 1, true, true, kTooLong},
      {"letters, ideographs and digits", QStringLiteral("Ab听书12"), 1, true, true, QString()},
      {"blank between words", QStringLiteral("听 书"), 1, true, true, kSpecial},
      {"full-width exclamation mark", QStringLiteral("听书！"), 1, true, true, kSpecial},
      {"underscore", QStringLiteral("a_b"), 1, true, true, kSpecial},
      {"emoji", QStringLiteral("听书\U0001F600"), 1, true, true, kSpecial},
      {"control character", QStringLiteral("听\x01书"), 1, true, true, kSpecial},
      {"existing name before the character check", QStringLiteral("已有0"), 1, true, true, kExists},
      {"nineteen own collections", QStringLiteral("新的"), 19, true, true, QString()},
      {"twenty own collections", QStringLiteral("新的"), 20, true, true, kTooMany},
      {"rename with twenty own collections", QStringLiteral("新的"), 20, false, true, QString()},
      {"rename keeping the current name", QStringLiteral("已有3"), 20, false, true, kExists},
      {"1000 characters", QString(1000, QChar(0x4E66)), 1, true, true, kTooLong},
  };
  for (const Case& c : cases) {
    // No refusal is mapped to an empty string, so passing and failing rows can share one
    // comparison.
    const auto refusal = VC::checkName(c.text, ownCollections(c.own), c.create, c.online);
    EXPECT_EQ(refusal ? refusal->message : QString(), c.expected) << c.what;
  }
  // The name is valid and there are no own collections, so the missing network is the only
  // possible ground for refusal. The assertion has to come before the icon is read, since the
  // result may be empty.
  const auto offline = VC::checkName(QStringLiteral("ab"), {}, true, false);
  ASSERT_TRUE(offline);
  EXPECT_EQ(offline->icon, QStringLiteral("wifi_home"));
}

TEST(CreateListenCollectionNameRules, AllowedUnitsAreDigitsLatinLettersAndTheIdeographBlock) {
  struct Case {
    QString text;
    bool special;
  };
  // Both ends of each allowed range and their outer neighbours: U+4E00 and U+9FA5 pass while
  // U+4DFF and U+9FA6 do not, and "/", "@", "[" and "{" sit right beside the digits and the two
  // letter ranges in ASCII. 0xD83D is half of a surrogate pair, so the check must also refuse a
  // single UTF-16 unit of an emoji.
  const Case cases[] = {
      {QStringLiteral("09AZaz"), false},  {QString(QChar(0x4E00)), false}, {QString(QChar(0x9FA5)), false},
      {QString(QChar(0x4DFF)), true},     {QString(QChar(0x9FA6)), true},  {QStringLiteral("/"), true},
      {QStringLiteral("@"), true},        {QStringLiteral("["), true},     {QStringLiteral("{"), true},
      {QString(QChar(0x3000)), true},     {QString(QChar(0xD83D)), true},  {QStringLiteral("é"), true},
  };
  for (const Case& c : cases) EXPECT_EQ(VC::checkSpecialCharacterInString(c.text), c.special) << c.text.toStdString();
}

class CreateListenCollectionScreenTest : public SocialUiTest {
 protected:
  // Returns its argument so that a test can build, push and keep the screen in one expression.
  VC* open(VC* screen) {
    showPushed(screen);
    return screen;
  }
  bool tipShows(const QString& text) { return driver->findByText(text) != nullptr; }
};

TEST_F(CreateListenCollectionScreenTest, CreatingSendsTheTrimmedNameHandsBackTheStoredRowAndCloses) {
  auto* screen = open(new VC);
  std::shared_ptr<ZQListenCollection> result;
  int calls = 0;
  // The callback writes to locals by reference, so the test has to wait for the reply before it
  // ends.
  screen->setCreateResult([&](const std::shared_ptr<ZQListenCollection>& c) {
    ++calls;
    result = c;
  });
  EXPECT_EQ(screen->textField()->placeholder(), QStringLiteral("听单名称"));
  ASSERT_TRUE(driver->tap(screen->textField()));
  // The blanks on both sides must be gone from the "name" parameter checked below.
  ASSERT_TRUE(driver->type(QStringLiteral(" 睡前听书 ")));
  screen->doneClick();
  // A second "完成" while the request runs sends nothing more.
  screen->doneClick();
  // Checked before the event loop runs again: the loading state is set by the tap itself and not
  // by the reply.
  EXPECT_TRUE(screen->isLoading());
  // Waits for the reply first and then lets the screen settle, because the navigation check
  // further down needs the closing to be finished.
  ASSERT_TRUE(spinUntil([&] { return calls == 1; }));
  driver->settle();
  EXPECT_EQ(received(kAddFolder).size(), 1);
  EXPECT_TRUE(hasParams(lastParams(kAddFolder), {{QStringLiteral("name"), QStringLiteral("睡前听书")}}));
  EXPECT_FALSE(lastParams(kAddFolder).contains(QStringLiteral("id")));
  ASSERT_TRUE(result);
  // The request carried no id, so this one comes from the service's reply. The manager must know
  // the row under the same id.
  EXPECT_EQ(result->folderId, 603);
  EXPECT_TRUE(ZQListenCollectionManager::getFolderWithId(603));
  EXPECT_NE(nav->topViewController(), screen);
  EXPECT_EQ(ui::ProgressHud::text(), QStringLiteral("已成功添加到睡前听书"));
}

TEST_F(CreateListenCollectionScreenTest, RenameSendsTheIdAndShowsTheSubmittedNotice) {
  auto folder = storeOwnFolder(701, QStringLiteral("旧名字"), 2);
  auto* screen = open(new VC(folder));
  // A screen built with a folder starts with that folder's name in the field, which is why an
  // immediate "完成" hits the duplicate check.
  EXPECT_EQ(screen->textField()->text(), QStringLiteral("旧名字"));
  EXPECT_TRUE(driver->findByText(QStringLiteral("编辑听单")));
  std::shared_ptr<ZQListenCollection> result;
  screen->setCreateResult([&](const std::shared_ptr<ZQListenCollection>& c) { result = c; });

  // Keeping the current name is refused as existing, without a request.
  screen->doneClick();
  driver->settle();
  EXPECT_TRUE(tipShows(kExists));
  EXPECT_EQ(received(kAddFolder).size(), 0);

  // The folder given to the constructor turns the same call into a rename, which sends id 701
  // along.
  screen->createWithName(QStringLiteral("新名字"));
  ASSERT_TRUE(spinUntil([&] { return result != nullptr; }));
  EXPECT_TRUE(hasParams(lastParams(kAddFolder), {{QStringLiteral("name"), QStringLiteral("新名字")},
                                                 {QStringLiteral("id"), QStringLiteral("701")}}));
  EXPECT_EQ(result->folderId, 701);
  // The stored row keeps its id and takes the new name.
  EXPECT_EQ(ZQListenCollectionManager::getFolderWithId(701)->collectionName, QStringLiteral("新名字"));
  EXPECT_EQ(ui::ProgressHud::text(), QStringLiteral("提交成功"));
}

TEST_F(CreateListenCollectionScreenTest, AFailureTipKeepsTheScreenAndTheTypedName) {
  auto* screen = open(new VC);
  int calls = 0;
  screen->setCreateResult([&](const std::shared_ptr<ZQListenCollection>&) { ++calls; });
  // Must be set before the request goes out, as it applies to the next one on this path.
  failNext(kAddFolder, QStringLiteral("code=7"));
  screen->createWithName(QStringLiteral("通勤"));
  // The result callback does not run on a failure, so the end of loading is the only thing to wait
  // for here.
  ASSERT_TRUE(spinUntil([&] { return !screen->isLoading(); }));
  driver->settle();
  EXPECT_TRUE(tipShows(QStringLiteral("操作失败")));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(nav->topViewController(), screen);
  EXPECT_EQ(screen->textField()->text(), QStringLiteral("通勤"));
  // 603 is the id a successful creation stores in the first screen test; after a failure nothing
  // may be stored under it.
  EXPECT_FALSE(ZQListenCollectionManager::getFolderWithId(603));
}

TEST_F(CreateListenCollectionScreenTest, NoNetworkStopsBeforeAnyRequest) {
  auto* screen = open(new VC);
  network->setStatus(NetworkInfo::NotReachable);
  // One letter is also too short, so the tip shown proves that the network is checked before the
  // name.
  screen->createWithName(QStringLiteral("a"));
  driver->settle();
  EXPECT_TRUE(tipShows(QStringLiteral("无可用网络，请检查您的网络！")));
  EXPECT_FALSE(tipShows(kTooShort));
  EXPECT_FALSE(screen->isLoading());
  // Gives work already queued a chance to run; otherwise a late request could escape the count of
  // zero.
  drainMainQueue();
  EXPECT_EQ(received(kAddFolder).size(), 0);
}

TEST_F(CreateListenCollectionScreenTest, CancelStillDeliversTheRunningResult) {
  auto* screen = open(new VC);
  int calls = 0;
  screen->setCreateResult([&](const std::shared_ptr<ZQListenCollection>&) { ++calls; });
  // The service holds the reply, so that "取消" is tapped while the request runs (a quick
  // reply would close the screen first).
  holdNext(kAddFolder);
  screen->createWithName(QStringLiteral("路上"));
  ASSERT_TRUE(driver->tapText(QStringLiteral("取消"))) << driver->lastFailure().toStdString();
  EXPECT_EQ(calls, 0) << "the reply is still held";
  driver->settle();
  EXPECT_NE(nav->topViewController(), screen);
  // Released only after the screen has left the navigation stack, so the callback and the notice
  // must both work without the screen being on top.
  release(kAddFolder);
  ASSERT_TRUE(spinUntil([&] { return calls == 1; }));
  EXPECT_EQ(ui::ProgressHud::text(), QStringLiteral("已成功添加到路上"));
}

}  // namespace
}  // namespace zq::test::create_listen_collection_test
