// The recommendation picker and composer, and the composers from the group screen,
// against the local service: the picker's rows and empty state; the reason's checks,
// counter, cut and composition; the text-only path and its guard; the card's delete
// question; re-choosing through further pickers and composers with the saved reason and
// the return to the group screen; the refusals; the picture post from the "+" menu, its
// failed upload shown with the republish bar and published again from there. PNGs go to
// the output folder's "social/groups".
#include <gtest/gtest.h>

#include <QFileInfo>

#include "ComposerTestSupport.h"
#include "mine/ui/tab/ZQHistoryListView.h"
#include "account/ZQUserManager.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQUser.h"
#include "platform/device/FakePhotoLibrary.h"
#include "platform/device/ImagePicker.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "screen/ui/CameraOrPhotosAlbum.h"
#include "social/ui/groups/ZQListenerGroupTopVC.h"
#include "social/ui/share/ZQShareBar.h"
#include "social/ui/groups/ZQLGDynamicCell.h"
#include "social/ui/groups/ZQLGMainPageVC.h"
#include "social/ui/groups/ZQLGRecommendListVC.h"
#include "social/ui/groups/ZQListenerGroupPostView.h"
#include "social/ui/groups/ZQPostTopicVC.h"
#include "social/ui/groups/ZQLGRecommendPostVC.h"
#include "social/ui/groups/ZQLGRecommendSelectView.h"
#include "social/ui/groups/ZQSelectImageView.h"
#include "widgets/ui/dialogs/ZQTipsView.h"
#include "widgets/ui/rows/ZQBooklistCell.h"
#include "widgets/ui/status/ZQErrorView.h"

namespace zq::test::recommend_composer_test {
namespace {

// UserDefaults key of the unfinished reason. The tests below use this one key with groups 605 and
// 606 alike, so a reason written for one group turns up in another's composer.
const QString kReasonKey = QStringLiteral("LGRecommendListendReasonCache");

// Adds the picker and composer steps to the base fixture. The helpers report failure by a null
// pointer or false instead of stopping, so a test has to ASSERT on what they return before using
// it.
class RecommendComposerTest : public LGComposerTest {
 protected:
  // The base class tears down first, while the library a test installed is still in place. The
  // installed library outlives a single test, so without the reset a later test would find this
  // one's pictures.
  void TearDown() override {
    LGComposerTest::TearDown();
    PhotoLibrary::install(nullptr);
  }
  // The group id is set before the picker is shown, and the composer opened from a row is expected
  // to carry the same id on.
  ZQLGRecommendListVC* openPicker(qint64 groupId = 605) {
    auto* picker = new ZQLGRecommendListVC;
    picker->setCurGroupId(groupId);
    showPushed(picker);
    return picker;
  }
  // Settles first, so that a push or pop still in progress has ended before the top screen is
  // read. The cast gives null when another kind of screen is on top, which callers treat as "the
  // step did not lead there".
  template <class T>
  T* top() {
    driver->settle();
    return qobject_cast<T*>(nav->topViewController());
  }
  // The "推荐" button of the picker's row.
  bool recommendRow(ZQLGRecommendListVC* picker, int row) {
    // A row that does not exist gives a null cell, and the cast passes that on. The helper then
    // answers false instead of touching the button.
    auto* cell = qobject_cast<ZQBooklistCell*>(
        picker->historyListView()->historyTableView()->cellForRowAtIndexPath(ui::IndexPath{0, row}));
    if (!cell || !driver->tap(cell->recommendButton())) return false;
    driver->settle();
    return true;
  }
  // Stores one book (101, type 4) and one programme (201, type 2). The entry with 2000 is expected
  // in row 0 and the one with 1000 in row 1, so tapping row 0 gives a composer holding the book.
  ZQLGRecommendPostVC* composerWithBook() {
    storeHistory({{101, 4, QStringLiteral("青石街"), 2000}, {201, 2, QStringLiteral("夜航"), 1000}});
    ZQLGRecommendListVC* picker = openPicker();
    if (!recommendRow(picker, 0)) return nullptr;
    return top<ZQLGRecommendPostVC>();
  }
  // Replaces the whole reason. The text view takes the focus first because the clearing and
  // pasting go through the keyboard driver. An empty text stops after the clearing, and a longer
  // one arrives as a single paste, not letter by letter.
  bool setReason(ZQLGRecommendPostVC* c, const QString& text) {
    c->textView()->becomeFirstResponder();
    return driver->clear() && (text.isEmpty() || driver->paste(text));
  }
  // True means that the button was found and tapped. Whether a request went out has to be checked
  // by the arrived() counts.
  bool tapPublish() { return driver->tapText(QStringLiteral("发布")); }
  // Waits for the group's waiting view to go, so that later taps meet the loaded screen. EXPECT is
  // used because a gtest ASSERT cannot stand in a function that returns a value; after a timeout
  // the screen is still returned.
  ZQListenerGroupTopVC* openGroup(qint64 id) {
    auto* screen = new ZQListenerGroupTopVC(id);
    showPushed(screen);
    EXPECT_TRUE(driver->runUntil([&] { return screen->waitingView()->isHidden(); }));
    return screen;
  }
};

TEST_F(RecommendComposerTest, PickerListsBooksAndProgrammesOrSaysThereIsNothing) {
  // The empty state has to come first: composerWithBook() further down stores the history that
  // fills the picker.
  ZQLGRecommendListVC* empty = openPicker();
  EXPECT_FALSE(empty->historyListView()->nothingHintView()->isHidden());
  EXPECT_TRUE(driver->findByText(QStringLiteral("没有可推荐的内容")));
  EXPECT_TRUE(driver->findByText(QStringLiteral("你还没有在墨鲸听书收听过书籍或节目哦")));
  EXPECT_TRUE(driver->findByText(QStringLiteral("推荐好书给听友")));
  saveGroups(QStringLiteral("recommend_picker_empty_375"));

  // From here on the pictures are taken on the narrow phone, which is why their names end in 320
  // and the first one's in 375.
  useProfile(DeviceProfile::phone320x568());
  ZQLGRecommendPostVC* composer = composerWithBook();
  ASSERT_TRUE(composer);
  ASSERT_TRUE(composer->playHistory());
  EXPECT_EQ(composer->playHistory()->entityId, 101);
  EXPECT_EQ(composer->curGroupId(), 605);
  EXPECT_EQ(composer->selectView()->titleLabel()->text(), QStringLiteral("青石街"));
  EXPECT_EQ(composer->selectView()->announcerLabel()->text(), QStringLiteral("主播：主播101"));
  saveGroups(QStringLiteral("recommend_composer_filled_320"));
  // Going back uncovers the picker that opened the composer. It must still list both stored
  // entries, and its second row is then used for the programme.
  nav->popViewController(false);
  auto* picker = top<ZQLGRecommendListVC>();
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->historyListView()->playHistorys().size(), 2);
  saveGroups(QStringLiteral("recommend_picker_rows_320"));
  ASSERT_TRUE(recommendRow(picker, 1));
  auto* programme = top<ZQLGRecommendPostVC>();
  ASSERT_TRUE(programme);
  // The label's prefix depends on the item's type: the book of type 4 above reads "主播：", the
  // programme of type 2 reads "上传：".
  EXPECT_EQ(programme->selectView()->announcerLabel()->text(), QStringLiteral("上传：上传者201"));
}

TEST_F(RecommendComposerTest, ReasonChecksCounterCutAndComposition) {
  // This composer is opened without a picker, so it has no item. A valid reason therefore leads to
  // the question about text-only posts and not straight to a request.
  auto* c = new ZQLGRecommendPostVC;
  c->setCurGroupId(605);
  showPushed(c);
  // The counter shows what is left, not what has been typed, so an empty reason reads 168 of 168.
  EXPECT_EQ(c->lengthLabel()->text(), QStringLiteral("168/168"));
  saveGroups(QStringLiteral("recommend_composer_empty_375"));
  // Adds up both requests a composer can send, the recommendation and the plain post. If either
  // went out during the checks, the comparison after the loop would notice.
  const int sent = arrived(kLGRecommendPath) + arrived(kLGAddPostPath);
  // The rows go from refused to accepted. "a😀" is three UTF-16 units long, so it is not too short,
  // and the emoji is what stops it. The two spaces show that the reason is not trimmed before its
  // length is checked.
  const struct {
    QString reason, tip;
  } checks[] = {
      {QString(), QStringLiteral("请输入推荐理由")},
      {QStringLiteral("好"), QStringLiteral("推荐理由不能少于2个字")},
      {QStringLiteral("a😀"), QStringLiteral("目前暂不支持表情字符，请重新输入")},
      // Two characters, or two spaces, pass on to the question about the missing item.
      {QStringLiteral("好书"), QStringLiteral("没有选择推荐的书籍或节目，选择继续发送将只会发表纯文字帖子，是否继续？")},
      {QStringLiteral("  "), QStringLiteral("没有选择推荐的书籍或节目，选择继续发送将只会发表纯文字帖子，是否继续？")},
  };
  for (const auto& k : checks) {
    SCOPED_TRACE(k.reason.toStdString());
    ASSERT_TRUE(setReason(c, k.reason));
    ASSERT_TRUE(tapPublish());
    EXPECT_TRUE(driver->runUntil([&] { return driver->findByText(k.tip) != nullptr; }));
    // This button exists while the question about the missing item is up, so the branch runs for
    // the last two rows. Choosing it answers the question without sending anything.
    if (driver->findByText(QStringLiteral("选择书籍/节目"))) {
      saveGroups(QStringLiteral("recommend_composer_no_item_alert_375"));
      ASSERT_TRUE(driver->tapText(QStringLiteral("选择书籍/节目")));
    }
    // Lets the tip run out before the next round. The last two rows expect the same text, so a
    // message left standing from one would satisfy the wait of the other.
    driver->advance(5000);
    driver->settle();
  }
  EXPECT_EQ(arrived(kLGRecommendPath) + arrived(kLGAddPostPath), sent) << "nothing was sent";

  // An emoji outside the basic plane counts two.
  ASSERT_TRUE(setReason(c, QStringLiteral("😀")));
  // The emoji is a surrogate pair, two UTF-16 units, and the counter works in those units: 168 − 2
  // = 166.
  EXPECT_EQ(c->lengthLabel()->text(), QStringLiteral("166/168"));
  // Over the limit: not while composing; then cut whole at a character, keyboard closed.
  ASSERT_TRUE(setReason(c, QString()));
  // The text is 167 + 2 + 31 = 200 units. While it is still being composed it has to stay whole,
  // since cutting it then would disturb the input method.
  ASSERT_TRUE(driver->compose(QString(167, QLatin1Char('a')) + QStringLiteral("😀") + QString(31, QLatin1Char('b'))));
  EXPECT_EQ(c->textView()->text().size(), 200);
  ASSERT_TRUE(driver->commit(QString(167, QLatin1Char('a')) + QStringLiteral("😀") + QString(31, QLatin1Char('b'))));
  // A plain cut at 168 units would keep 167 letters and the first half of the emoji. The whole
  // emoji is dropped instead, which leaves 167.
  EXPECT_EQ(c->textView()->text(), QString(167, QLatin1Char('a')));
  EXPECT_FALSE(c->textView()->isFirstResponder());
  EXPECT_TRUE(tipShown(QStringLiteral("帖子超过限定长度！")));
  // Each of these characters is a single unit, so the cut falls exactly on the limit: 168 remain
  // and the counter reads 0. This text is pasted, so the cut is tested without a composition
  // before it.
  ASSERT_TRUE(setReason(c, QString(200, QChar(0x4E66))));
  EXPECT_EQ(c->textView()->text().size(), 168);
  EXPECT_EQ(c->lengthLabel()->text(), QStringLiteral("0/168"));
  EXPECT_FALSE(c->textView()->isFirstResponder());
  EXPECT_TRUE(c->placeholderLabel()->isHidden()) << "no hint over the pasted text";
  saveGroups(QStringLiteral("recommend_composer_full_375"));
  // Return closes the keyboard and inserts nothing.
  ASSERT_TRUE(setReason(c, QStringLiteral("好书")));
  driver->pressReturn();
  EXPECT_EQ(c->textView()->text(), QStringLiteral("好书"));
  EXPECT_FALSE(c->textView()->isFirstResponder());
}

TEST_F(RecommendComposerTest, TheSavedReasonStartsAComposerOfAnyGroupAndOutlivesLeaving) {
  // Stored before the composer is created, because the composer takes its starting text from this
  // key.
  UserDefaults::standard().setString(QStringLiteral("别的小组里写的"), kReasonKey);
  auto* c = new ZQLGRecommendPostVC;
  c->setCurGroupId(606);
  showPushed(c);
  EXPECT_EQ(c->textView()->text(), QStringLiteral("别的小组里写的"));
  // The stored reason has seven characters, 168 − 7 = 161, so the counter takes account of a text
  // that nobody typed.
  EXPECT_EQ(c->lengthLabel()->text(), QStringLiteral("161/168"));
  EXPECT_TRUE(c->placeholderLabel()->isHidden());
  // A QPointer turns null when its object is destroyed. Waiting for that makes sure the composer
  // is really gone, destructor included, before the stored reason is read again.
  QPointer<ZQLGRecommendPostVC> guard(c);
  nav->popViewController(true);
  ASSERT_TRUE(driver->runUntil([&] { return !guard; }));
  EXPECT_EQ(UserDefaults::standard().stringForKey(kReasonKey), QStringLiteral("别的小组里写的"));
}

TEST_F(RecommendComposerTest, TextOnlyPathSendsOnceAndReturnsToTheGroup) {
  ZQListenerGroupTopVC* group = openGroup(605);
  auto* c = new ZQLGRecommendPostVC;
  c->setCurGroupId(605);
  // Pushed on top of the group screen, because the return is checked by comparing the top screen
  // with that very object.
  nav->pushViewController(c, false);
  driver->settle();
  const int before = arrived(kLGAddPostPath);
  ASSERT_TRUE(setReason(c, QStringLiteral("只想说一句")));
  // Holds back the answer to the next post request, so the first send is still under way when "发布"
  // is tapped again.
  holdNext(kLGAddPostPath);
  ASSERT_TRUE(tapPublish());
  ASSERT_TRUE(driver->tapText(QStringLiteral("继续发送")));
  // The guard: finished() is false as long as a request is running.
  EXPECT_FALSE(c->finished());
  // The second attempt still gets the question and its "继续发送"; the guard must stop it after that
  // point.
  ASSERT_TRUE(tapPublish());
  ASSERT_TRUE(driver->tapText(QStringLiteral("继续发送")));
  release(kLGAddPostPath);
  EXPECT_TRUE(driver->runUntil([&] { return nav->topViewController() == group; }));
  // Two confirmed sends, one request. The count is read after the return to the group.
  EXPECT_EQ(arrived(kLGAddPostPath), before + 1);
  EXPECT_TRUE(hasParams(lastParams(kLGAddPostPath), {{"type", 3}, {"groupId", 605}, {"desc", "只想说一句"}}));
}

TEST_F(RecommendComposerTest, DeleteQuestionRechooseWithTheReasonAndBackToTheGroup) {
  ZQListenerGroupTopVC* group = openGroup(605);
  storeHistory({{101, 4, QStringLiteral("青石街"), 2000}, {201, 2, QStringLiteral("夜航"), 1000}});
  // The "+" has to be opened first, as the recommend button belongs to the menu it shows.
  ASSERT_TRUE(driver->tap(group->postView()->postButton())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(driver->tap(group->postView()->recommendButton())) << driver->lastFailure().toStdString();
  auto* picker = top<ZQLGRecommendListVC>();
  ASSERT_TRUE(picker);
  // The group's id reaches the picker through the menu; nothing in the test sets it.
  EXPECT_EQ(picker->curGroupId(), 605);
  ASSERT_TRUE(recommendRow(picker, 0));
  auto* first = top<ZQLGRecommendPostVC>();
  ASSERT_TRUE(first);

  // "取消" keeps the item, "确定" empties the card.
  ASSERT_TRUE(driver->tap(first->selectView()->deleteButton()));
  driver->settle();
  saveGroups(QStringLiteral("recommend_composer_delete_alert_375"));
  ASSERT_TRUE(driver->tapText(QStringLiteral("取消")));
  driver->settle();
  EXPECT_TRUE(first->playHistory());
  ASSERT_TRUE(driver->tap(first->selectView()->deleteButton()));
  driver->settle();
  ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
  driver->settle();
  EXPECT_FALSE(first->playHistory());
  EXPECT_FALSE(first->selectView()->infoLabel()->isHidden());
  EXPECT_TRUE(driver->findByText(QStringLiteral("请选择需要推荐的书籍或者节目")));

  // The empty card opens a second picker; the reason goes along.
  ASSERT_TRUE(setReason(first, QStringLiteral("值得一听的好书")));
  // Closes the keyboard and leaves the reason as it is, before the card is tapped.
  driver->pressReturn();
  ASSERT_TRUE(driver->tap(first->selectView()));
  // The reason is stored at the moment the card opens a picker, well before anything is published.
  EXPECT_EQ(UserDefaults::standard().stringForKey(kReasonKey), QStringLiteral("值得一听的好书"));
  auto* second = top<ZQLGRecommendListVC>();
  ASSERT_TRUE(second);
  ASSERT_TRUE(recommendRow(second, 1));
  auto* last = top<ZQLGRecommendPostVC>();
  // The second picker makes a new composer and does not go back to the first. Nothing was typed
  // into the new one, so the text checked next can come from the stored reason.
  ASSERT_TRUE(last && last != first);
  EXPECT_EQ(last->textView()->text(), QStringLiteral("值得一听的好书"));
  EXPECT_EQ(last->lengthLabel()->text(), QStringLiteral("161/168"));
  // The two pickers and two composers stand on the group screen, which itself stands on one more:
  // 4 + 1 + 1 = 6. After publishing, the last two remain.
  EXPECT_EQ(nav->viewControllers().size(), 6);

  int done = 0;
  const auto token = NotificationCenter::defaultCenter().addObserver(QStringLiteral("postRecommendTopicDone"), nullptr,
                                                                    [&](const Notification&) { ++done; });
  // Taken before publishing, since the share report is sent as a request of its own and is waited
  // for separately.
  const int reports = arrived(kLGShareReportPath);
  last->shareBar()->sinaShareButton()->setSelected(true);
  last->shareBar()->qqShareButton()->setSelected(true);
  ASSERT_TRUE(tapPublish());
  EXPECT_TRUE(driver->runUntil([&] { return nav->topViewController() == group; }));
  EXPECT_EQ(nav->viewControllers().size(), 2) << "both pickers and composers went at once";
  EXPECT_TRUE(driver->runUntil([&] { return done == 1; }));
  // The item sent is the programme from the second picker, not book 101, which was chosen first
  // and then deleted.
  EXPECT_TRUE(hasParams(lastParams(kLGRecommendPath),
                        {{"groupId", 605}, {"entityType", 2}, {"entityId", 201}, {"description", "值得一听的好书"}}));
  ASSERT_TRUE(driver->runUntil([&] { return arrived(kLGShareReportPath) == reports + 1; }));
  // The report names 9301 and not the item's own id 201. With both share buttons selected the flag
  // is 3.
  EXPECT_TRUE(hasParams(lastParams(kLGShareReportPath), {{"entityId", 9301}, {"shareFlag", 3}}));
  // A successful publish empties the stored reason, so the next composer starts blank.
  EXPECT_TRUE(UserDefaults::standard().stringForKey(kReasonKey).isEmpty());
  // The observer's lambda refers to the local counter, so it has to be removed before the counter
  // goes out of scope.
  NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(RecommendComposerTest, RefusalsKeepReasonAndItemAndReleaseTheGuard) {
  ZQLGRecommendPostVC* c = composerWithBook();
  ASSERT_TRUE(c);
  const int reports = arrived(kLGShareReportPath);
  // An empty reply leaves the answer to the local service, which refuses the first reason by its
  // wording. An empty tip means that no particular text is expected, as for the reply that is not
  // JSON.
  const struct {
    QString reason, reply, tip;
  } refusals[] = {
      {QStringLiteral("违禁的理由"), QString(), QStringLiteral("推荐理由含有敏感词，请修改后重新发布")},
      {QStringLiteral("普通的理由"), QStringLiteral("{\"status\":1,\"msg\":\"小组暂停推荐\"}"), QStringLiteral("小组暂停推荐")},
      {QStringLiteral("奇怪的回复"), QStringLiteral("not json"), QString()},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.reason.toStdString());
    // An older reason is planted in each round. Finding the key empty at the end of the round then
    // shows that publishing cleared it, even though the publish was refused.
    UserDefaults::standard().setString(QStringLiteral("旧的理由"), kReasonKey);
    if (!r.reply.isEmpty()) answerNext(kLGRecommendPath, r.reply);
    ASSERT_TRUE(setReason(c, r.reason));
    const int before = arrived(kLGRecommendPath);
    ASSERT_TRUE(tapPublish());
    // Waits for the answer to be handled as well as for the request to arrive. As long as
    // finished() is false the guard would swallow the next round's publish.
    ASSERT_TRUE(driver->runUntil([&] { return arrived(kLGRecommendPath) == before + 1 && c->finished(); }));
    if (!r.tip.isEmpty()) {
      EXPECT_TRUE(tipShown(r.tip));
    }
    driver->advance(5000);
    driver->settle();
    EXPECT_EQ(nav->topViewController(), c);
    // The typed reason now lives in the text view alone, as the stored one is gone. Losing it here
    // would lose the user's text.
    EXPECT_EQ(c->textView()->text(), r.reason);
    EXPECT_TRUE(c->playHistory());
    EXPECT_TRUE(UserDefaults::standard().stringForKey(kReasonKey).isEmpty());
  }
  // Share reports belong to successful recommendations, so three refusals add none.
  EXPECT_EQ(arrived(kLGShareReportPath), reports);
}

TEST_F(RecommendComposerTest, PicturePostFromTheGroupScreenAndItsRepublishBar) {
  auto library = std::make_shared<FakePhotoLibrary>();
  QImage image(1200, 900, QImage::Format_RGB32);
  image.fill(QColor(70, 120, 200));
  library->setImages({{QStringLiteral("湖"), ui::Image(image), QUrl(QStringLiteral("assets://lake"))}});
  // The fake goes in before any screen asks for pictures. TearDown() takes it out again.
  PhotoLibrary::install(library);
  // The poster's name and avatar, which the failed post's row shows.
  const std::shared_ptr<ZQUser> me = ZQUserManager::shareUserManager().activeUser();
  ASSERT_TRUE(me);
  me->nickname = QStringLiteral("白露");
  me->cover = service->baseUrl() + QStringLiteral("/files/images/cover-5.bmp");
  noticeGroup = 605;
  ZQListenerGroupTopVC* group = openGroup(605);
  // Waits until the first load of the posts page is over. Otherwise that load could be taken for
  // the reload expected after a post.
  ASSERT_TRUE(driver->runUntil([&] { return group->mainPage()->viewType() != ZQLGBaseVC::kViewLoading; }));

  // "+" → "发帖", a text and the album's picture, "发布"; the picture's path.
  const auto postWithPicture = [&](const QString& text) -> QString {
    // Each failing step returns an empty path, so the caller's single ASSERT covers the whole
    // chain, from the menu to the tap on "发布".
    if (!driver->tap(group->postView()->postButton()) || !driver->tap(group->postView()->topicButton())) return {};
    auto* composer = top<ZQPostTopicVC>();
    if (!composer || !driver->type(text)) return {};
    driver->pressReturn();
    if (!driver->tap(composer->shareBar()->imageButton())) return {};
    driver->settle();
    if (!driver->tapText(QStringLiteral("从手机相册选择"))) return {};
    driver->settle();
    if (!imagePicker(composer) || !imagePicker(composer)->pickImageAt(0)) return {};
    driver->settle();
    if (!composer->selectImage()) return {};
    // The path is read before publishing, while the composer is certainly there. The end of the
    // test uses it to look for the file on disk.
    const QString picked = composer->selectImage()->imagePath();
    // The keyboard may already be closed after the picture was picked, so Return is pressed just
    // when the text view still has the focus.
    if (composer->textView()->isFirstResponder()) driver->pressReturn();
    return driver->tapText(QStringLiteral("发布")) ? picked : QString();
  };

  // A post that goes through: the posts page reloads.
  int contentLoads = arrived(kLGContentPath);
  ASSERT_FALSE(postWithPicture(QStringLiteral("晴天")).isEmpty()) << driver->lastFailure().toStdString();
  ASSERT_TRUE(noticeCount(1));
  EXPECT_EQ(notices.first().name, QString::fromLatin1(kPostImageTopicSuccessNotification));
  // Tells a first publish from a repeated one; the notice after the tap on the bar has this set.
  EXPECT_FALSE(notices.first().republish);
  EXPECT_EQ(nav->topViewController(), group);
  EXPECT_TRUE(driver->runUntil([&] { return arrived(kLGContentPath) > contentLoads; })) << "the posts page reloads";
  // Clears away the tips of the successful post. The check below expects exactly one tip on the
  // screen, the one about the failed upload.
  driver->advance(5000);
  driver->settle();

  // A failing upload.
  failNext(kLGStorePath, QStringLiteral("status=500&body=empty"));
  const QString path = postWithPicture(QStringLiteral("湖边"));
  ASSERT_FALSE(path.isEmpty()) << driver->lastFailure().toStdString();
  ASSERT_TRUE(noticeCount(2));
  EXPECT_EQ(notices.at(1).name, QString::fromLatin1(kPostImageTopicFailedNotification));
  // The failed post is kept as a stored row. That row is what the republish bar works from, and it
  // has to be gone after the second attempt.
  EXPECT_EQ(notices.at(1).storedRows, 1);
  EXPECT_EQ(nav->topViewController(), group);

  // The failed post shows with its republish bar; its tap publishes it.
  ZQLGDynamicCell* failed = nullptr;
  // The page reloads in its own time, so the visible rows are searched again on each pass until
  // one shows its republish button.
  ASSERT_TRUE(driver->runUntil([&] {
    for (ui::TableViewCell* cell : group->mainPage()->tableView()->visibleCells()) {
      auto* row = qobject_cast<ZQLGDynamicCell*>(cell);
      if (row && row->republishBtn() && !row->republishBtn()->isHidden()) failed = row;
    }
    return failed != nullptr;
  }));
  EXPECT_EQ(failed->nickNameLabel()->text(), QStringLiteral("白露")) << "the poster's name heads the failed post";
  // The failure's tip stands above the "+", not over it.
  const QList<ZQTipsView*> tips = driver->findAll<ZQTipsView>(window.get());
  ASSERT_EQ(tips.size(), 1);
  EXPECT_EQ(tips.first()->titleLabel()->text(), QStringLiteral("上传失败！"));
  ui::Button* plus = group->postView()->postButton();
  ASSERT_TRUE(driver->isVisibleOnScreen(plus));
  // The two views have different parents, so both rectangles are converted to the same outer
  // coordinates before they are compared.
  EXPECT_FALSE(tips.first()->convertRectTo(tips.first()->bounds(), nullptr)
                   .intersects(plus->convertRectTo(plus->bounds(), nullptr)));
  saveGroups(QStringLiteral("group_failed_picture_post_375"));
  // Counted afresh, because the earlier posts have already caused loads of their own.
  contentLoads = arrived(kLGContentPath);
  ASSERT_TRUE(driver->tap(failed->republishBtn())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(noticeCount(3));
  EXPECT_EQ(notices.at(2).name, QString::fromLatin1(kPostImageTopicSuccessNotification));
  EXPECT_TRUE(notices.at(2).republish);
  EXPECT_EQ(notices.at(2).storedRows, 0);
  // Once the post is through, its picture file is deleted along with the stored row.
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_TRUE(hasParams(lastParams(kLGAddPostPath), {{"type", 3}, {"groupId", 605}, {"desc", "湖边"}}));
  EXPECT_TRUE(driver->runUntil([&] { return arrived(kLGContentPath) > contentLoads; })) << "the posts page reloads";
}

}  // namespace
}  // namespace zq::test::recommend_composer_test
