// The listener-group post detail against the local service: opened with a post and by id
// (the post, "Data not found.", a reply without a post, a failed load and its retry), its
// comments, the officers' buttons as a table and on screen, pin and recommend with their
// wording, deletion over the group screen, likes, report, share before and after the group
// is known, taps on the attached item, the picture and links (hostile addresses included),
// and hostile posts. PNGs go to the output folder's "social/groups".
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>
#include <limits>

#include "SocialUiSupport.h"
#include "account/ZQUserManager.h"
#include "app/ui/ZQWebViewController.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQUser.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/testing/WindowDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/web/FakeWebView.h"
#include "screen/ui/WebViewUrl.h"
#include "social/ZQLGNotifications.h"
#include "social/ui/comments/ZQCommentHelper.h"
#include "social/ui/comments/ZQWriteCommentView.h"
#include "social/ui/groups/ZQLGDynamicDetailVC.h"
#include "social/ui/groups/ZQListenerGroupTopVC.h"
#include "social/ui/share/ZQShareManager.h"
#include "social/ui/share/ZQShareMenu.h"
#include "social/ui/share/ZQShareNewManager.h"
#include "social/ui/groups/ZQLGActionCell.h"
#include "social/ui/groups/ZQLGDynamicCell.h"
#include "social/ui/groups/ZQLGLikeManager.h"
#include "social/ui/groups/ZQLGPostKindPageVC.h"
#include "social/ui/groups/ZQLGRectButton.h"
#include "social/ui/groups/ZQLGTopicViewController.h"
#include "support/TestSupport.h"
#include "widgets/ui/controls/ZQFullScreenImageView.h"
#include "widgets/ui/status/ZQErrorView.h"

namespace zq::test::lg_post_detail_test {
namespace {

// The service paths double as keys for the local service's test hooks: arrived counts the requests
// to a path, lastParams reads back the latest one, answerNext replaces the next reply and holdNext
// keeps it back until release. A test reads its counts before the action it watches and compares
// the difference.
const QString kPostDetail = QStringLiteral("/zzharu/group/getGroupContentDetail.action");
const QString kGroupDetail = QStringLiteral("/zzharu/group/getGroupDetail.action");
// Pinning and recommending share this one path. The parameter "type" tells them apart (1 for the
// pin, 2 for the recommendation), and "opType" gives the direction (1 sets the mark, 2 takes it
// away).
const QString kTop = QStringLiteral("/zzharu/group/addTopGroup.action");
const QString kDelete = QStringLiteral("/zzharu/snsresource/delDynamic.action");
const QString kLike = QStringLiteral("/zzharu/snsresource/snsAddLike.action");
const QString kReport = QStringLiteral("/zzharu/interactclient/AddReport.action");
const QString kComments = QStringLiteral("/zzharu/interactclient/GetBookComment.action");
// Counted in the deletion test to see the recommendation page ask for its posts again.
const QString kContent = QStringLiteral("/zzharu/group/getGroupContentList.action");

using Notices = NoticeRecorder;

// A post of the demo group, by 秋水 unless `o` says otherwise, its author with an avatar the
// service serves.
std::shared_ptr<ZQListenerGroupDynamic> postOf(QJsonObject o) {
  // The picture number comes from the last digit of the author's id, plus one, so it stays within
  // 1 to 10: 3003 gives 3 + 1, "cover-4.bmp", and 3001 gives "cover-2.bmp". Without a "userId" in
  // `o` the default author 3003 is used, the same id the defaults below fill in.
  const QString avatar = sharedService()->baseUrl() +
                         QStringLiteral("/files/images/cover-%1.bmp").arg(o.value("userId").toInteger(3003) % 10 + 1);
  // The group id 601 matches the one groupWithRole builds, so a post and a group made by the two
  // helpers belong together. Author 3003 with role 3 makes the plain post an ordinary member's; a
  // test that signs in as 3003 is therefore its author.
  const QJsonObject defaults{{"contentId", 7501}, {"groupId", 601},     {"userId", 3003},  {"userNick", "秋水"},
                             {"userCover", avatar},
                             {"userRole", 3},     {"contentSource", 17}, {"contentType", 0}, {"commentCount", 0},
                             {"createTime", 1766000000000.0}, {"description", "今天读到第三章。"}};
  // Fills in just the keys that `o` lacks. A key given as null counts as present and stays null,
  // which is how the hostile post below gets its null "userNick" through. `o` was passed by value,
  // so the caller's object is untouched.
  for (auto it = defaults.begin(); it != defaults.end(); ++it)
    if (!o.contains(it.key())) o.insert(it.key(), it.value());
  // Goes through the model's own dictionary parser, so the tests work on a post parsed from JSON
  // and not on one with its fields set by hand.
  return ZQListenerGroupDynamic::listenerGroupDynamicWithDict(o, false);
}

// The signed-in viewer's role in group 601: 1 president, 2 vice-president, 3 member, 5 not joined.
// The role is cast because QJsonValue has no constructor for an unsigned 64-bit number, and
// passing one directly would be ambiguous.
std::shared_ptr<ZQListenerGroupDetail> groupWithRole(quint64 role) {
  return ZQListenerGroupDetail::listenerGroupDetailWithDict(
      QJsonObject{{"groupId", 601}, {"groupName", "晨读会"}, {"role", qint64(role)}, {"recommentCount", 12}});
}

class LGPostDetail : public SocialUiTest {
 protected:
  // The share manager's menu is static and would outlive the test that opened it: the share test
  // ends with its menu still up. It is reset before the base class takes its own part down.
  void TearDown() override {
    ZQShareNewManager::resetForTesting();
    SocialUiTest::TearDown();
  }
  // The group is set before the screen is pushed, so the first draw of the post already knows the
  // viewer's role and can choose the officers' buttons. Set after the push, the row would first be
  // drawn without a group.
  ZQLGDynamicDetailVC* openWith(const std::shared_ptr<ZQListenerGroupDynamic>& post,
                                const std::shared_ptr<ZQListenerGroupDetail>& group) {
    auto* detail = ZQLGDynamicDetailVC::initWithLGDynamic(post);
    detail->setCurCroup(group);
    showPushed(detail);
    return detail;
  }
  // With just an id, the screen has to fetch the post and then the group from the service. Tests
  // that want to replace or hold one of those replies must arrange it before calling this.
  ZQLGDynamicDetailVC* openById(qint64 id) {
    auto* detail = new ZQLGDynamicDetailVC(id);
    showPushed(detail);
    return detail;
  }
  // Waits for the post's cell and for the table to be visible, since the failure states keep the
  // table hidden. It gives false when the wait runs out, so callers assert on it before touching
  // the cell.
  bool postShown(ZQLGDynamicDetailVC* d) {
    return driver->runUntil([&] { return d->postCell() != nullptr && !d->tableView()->isHidden(); });
  }
  // The post is the first row of the first section. Look the cell up again after a reload: the
  // table may then show the post in another cell, and a pointer kept from before would describe
  // the wrong one. The result is null if the row holds another kind of cell.
  ZQLGDynamicCell* cellOf(ZQLGDynamicDetailVC* d) {
    return qobject_cast<ZQLGDynamicCell*>(driver->cellAt(d->tableView(), {0, 0}));
  }
  // Replaces the active user with one holding the given id and state bits. The tests pass 0 for an
  // ordinary user and 0x8 for one the screen treats as an administrator. The group role is
  // separate: it comes from the group and not from the user.
  static void signInAs(qint64 id, qint64 state) {
    auto user = std::make_shared<ZQUser>();
    user->userId = id;
    user->token = QStringLiteral("tok-%1").arg(id);
    user->userState = state;
    ZQUserManager::shareUserManager().setActiveUser(user);
  }
};

// Checks the rule by itself, without a window or service. The four expected values are, in order,
// delete, pin, recommend and packed; packed means that pin and recommend move up into the place a
// missing delete button leaves.
TEST(LGPostDetailRules, OfficerButtonsFollowRolesAuthorshipLoginAndOpening) {
  using B = ZQLGDynamicDetailVC::OfficerButtons;
  // Reading one row: a vice-president (2) on the president's post (1) may not delete it, so the
  // result is {false, true, true, true}. With the administrator bit the delete button is back and
  // nothing has to move, giving {true, true, true, false}. Being logged out or having opened the
  // post by id empties the result whatever the roles are, even for the post's own author.
  const struct {
    const char* name;
    quint64 viewer, author;
    bool admin, own, loggedIn, byId;
    B want;
  } cases[] = {
      {"president on a member", 1, 3, false, false, true, false, {true, true, true, false}},
      {"vice-president on a member", 2, 3, false, false, true, false, {true, true, true, false}},
      {"vice-president on the president", 2, 1, false, false, true, false, {false, true, true, true}},
      {"vice-president administrator on the president", 2, 1, true, false, true, false, {true, true, true, false}},
      {"member author", 3, 3, false, true, true, false, {true, false, false, false}},
      {"member administrator", 3, 1, true, false, true, false, {true, false, false, false}},
      {"member on another's post", 3, 3, false, false, true, false, {}},
      {"not joined", 5, 3, false, false, true, false, {}},
      {"president logged out", 1, 3, false, false, false, false, {}},
      {"president opened by id", 1, 3, false, false, true, true, {}},
      {"author opened by id", 3, 3, false, true, true, true, {}},
  };
  // EXPECT and not ASSERT, so one wrong case does not hide those after it; the message spells the
  // flags out by name.
  for (const auto& c : cases) {
    const B got = ZQLGDynamicDetailVC::officerButtonsFor(c.viewer, c.author, c.admin, c.own, c.loggedIn, c.byId);
    EXPECT_EQ(got, c.want) << c.name << ": delete " << got.deleteShown << " pin " << got.upTopShown << " recommend "
                           << got.recommendShown << " packed " << got.packed;
  }
}

// The service words a refusal the same way for both actions, so the tip depends on the message and
// on which button was tapped. "已经被推荐!" becomes "已被置顶" for a pin. A limit message is reworded just
// for its own action: the pin limit met while recommending passes through as received, and so does
// a message the rule does not know.
TEST(LGPostDetailRules, PinAndRecommendRefusalsAreWordedByAction) {
  const struct {
    const char* server;
    const char* pin;
    const char* recommend;
  } cases[] = {
      {"已经被取消!", "该动态已被取消置顶", "该动态已被取消推荐"},
      {"已经被推荐!", "该动态已被置顶", "该动态已被推荐"},
      {"已经达到最大置顶数!", "置顶个数超过5条，请先取消部分置顶的内容后再重新置顶本条内容", "已经达到最大置顶数!"},
      {"已经达到最大精华数!", "已经达到最大精华数!", "推荐个数超过10条，请先取消部分推荐的内容后再重新推荐本条内容"},
      {"操作失败", "操作失败", "操作失败"},
  };
  for (const auto& c : cases) {
    // The second argument picks the action: false for the pin, true for the recommendation.
    EXPECT_EQ(ZQLGDynamicDetailVC::topRefusalTip(QString::fromUtf8(c.server), false), QString::fromUtf8(c.pin));
    EXPECT_EQ(ZQLGDynamicDetailVC::topRefusalTip(QString::fromUtf8(c.server), true), QString::fromUtf8(c.recommend));
  }
}

// Signed in as the president, so a hidden officer button can come only from the opening by id and
// not from a missing role. It runs at two widths because the layout is measured for the screen it
// opens on.
TEST_F(LGPostDetail, OpenedByIdLoadsThePostThenItsGroupAndShowsNoOfficerButtons) {
  for (const auto& profile : {DeviceProfile::phone320x568(), DeviceProfile::phone375x667()}) {
    useProfile(profile);
    const int w = int(profile.width);
    signInAs(3001, 0);
    auto* detail = openById(7301);
    EXPECT_EQ(detail->curContentId(), 7301);
    ASSERT_TRUE(postShown(detail));
    EXPECT_TRUE(hasParams(lastParams(kPostDetail), {{"contentId", "7301"}}));
    // The group is asked for after the post, whose group id it needs. Being a second request it
    // may arrive after the post is already on screen, so it gets a wait of its own.
    ASSERT_TRUE(driver->runUntil([&] { return detail->curGroup() != nullptr; }));
    EXPECT_EQ(detail->curGroup()->groupId, 601);
    // The comments are the post's, of entity type 6, and the count is the post's.
    ASSERT_TRUE(driver->runUntil([&] { return detail->commentHelper() && !detail->commentHelper()->comments().isEmpty(); }));
    // Picks the latest comment request with opType "H", the first page, so a request for a
    // following page cannot take its place in the check.
    EXPECT_TRUE(hasParams(lastParamsWith(kComments, "opType", "H"), {{"entityType", "6"}, {"entityId", "7301"}}));
    EXPECT_EQ(detail->commentHelper()->totalCommentCount(), 2);
    EXPECT_TRUE(driver->findByText(QStringLiteral("我来发表第3条评论")));
    // The president, but opened by id: no officer buttons, also after the group came.
    detail->tableView()->reloadData();
    // Fetched after the reload above, because the buttons must be read from the cell that was
    // bound once the group was known.
    ZQLGDynamicCell* cell = cellOf(detail);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->deleteButton()->isHidden());
    EXPECT_TRUE(cell->upTopButton()->isHidden());
    EXPECT_TRUE(cell->recommendButton()->isHidden());
    EXPECT_EQ(cell->actionCell()->middleButton()->currentTitle(), "举报");
    EXPECT_FALSE(cell->descLabelForDetail()->isHidden());
    saveGroups(QStringLiteral("detail_by_id_%1").arg(w));
    // The row height is the one layout's, measured once.
    const auto frame = detail->detailFrame();
    EXPECT_DOUBLE_EQ(detail->heightForRowAtIndexPath(detail->tableView(), {0, 0}), frame->cellHeight);
    detail->tableView()->reloadData();
    EXPECT_EQ(detail->detailFrame(), frame);
    // Empties the window before the next width, so the following pass does not start with this
    // screen still inside.
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
  }
}

// Two different outcomes have two different views. A post that does not exist (7998) shows the
// no-data view, while a deleted one (7997), a failed load and a malformed reply are told by a tip,
// with the error view where a retry makes sense. In the first two the table stays hidden.
TEST_F(LGPostDetail, AMissingOrDeletedPostSaysSoAndTheNextAppearanceTriesAgain) {
  auto* missing = openById(7998);
  EXPECT_TRUE(tipShown(QStringLiteral("对象不存在")));
  EXPECT_FALSE(missing->noDataView()->isHidden());
  EXPECT_TRUE(missing->tableView()->isHidden());
  EXPECT_TRUE(missing->errorView()->isHidden());
  saveGroups(QStringLiteral("detail_no_data_375"));

  const int groups = arrived(kGroupDetail);
  auto* deleted = openById(7997);
  ASSERT_TRUE(driver->runUntil([&] { return !deleted->errorView()->isHidden(); }));
  EXPECT_TRUE(tipShown(QStringLiteral("该帖子已被删除")));
  EXPECT_TRUE(deleted->tableView()->isHidden());
  EXPECT_EQ(arrived(kGroupDetail), groups) << "no post, no group";
  saveGroups(QStringLiteral("detail_deleted_375"));
  // Leaving and coming back asks again.
  const int asked = arrived(kPostDetail);
  nav->pushViewController(new ZQBaseVC, false);
  driver->settle();
  nav->popViewController(false);
  ASSERT_TRUE(driver->runUntil([&] { return arrived(kPostDetail) == asked + 1; }));

  // A failed load shows its message and the error view, whose button tries again, and a
  // "data" that is a list is no post.
  answerNext(kPostDetail, QStringLiteral(R"({"status":1,"msg":"服务繁忙"})"));
  // Replaces one reply only, so it must come before the screen opens. The retry tapped below then
  // gets the service's ordinary answer for 7301 and shows the post.
  auto* failed = openById(7301);
  EXPECT_TRUE(tipShown(QStringLiteral("服务繁忙")));
  EXPECT_FALSE(failed->errorView()->isHidden());
  ASSERT_TRUE(driver->tap(failed->errorView()->reloadButton()));
  ASSERT_TRUE(postShown(failed));
  // For 7996 the service sends a list where the post should be. The screen must treat that as no
  // post at all: it shows the deleted tip and keeps its post null, without building a half-filled
  // one.
  auto* listed = openById(7996);
  EXPECT_TRUE(tipShown(QStringLiteral("该帖子已被删除")));
  EXPECT_FALSE(listed->curLGDynamic());
  // The largest id goes out as it is.
  auto* huge = openById(std::numeric_limits<qint64>::max());
  ASSERT_TRUE(driver->runUntil([&] { return huge->curLGDynamic() != nullptr; }));
  EXPECT_TRUE(hasParams(lastParams(kPostDetail), {{"contentId", "9223372036854775807"}}));
}

// The on-screen side of the button rule: where the visible buttons stand, how much room that
// leaves for the author's name, and what happens when the login changes while the screen is open.
TEST_F(LGPostDetail, OfficerButtonsOnScreenPackForAVicePresidentAndFollowTheLogin) {
  for (const auto& profile : {DeviceProfile::phone320x568(), DeviceProfile::phone375x667()}) {
    useProfile(profile);
    signInAs(3002, 0);
    // The president's post, with the member mark and a long name, seen by a vice-president.
    auto post = postOf({{"userId", 3001}, {"userRole", 1}, {"flag", 0x4000}, {"contentType", 2},
                        {"userNick", "晨读会的会长白露和她的朋友们"}});
    auto* detail = openWith(post, groupWithRole(2));
    ASSERT_TRUE(postShown(detail));
    ZQLGDynamicCell* cell = cellOf(detail);
    // A reference into the layout the screen holds; it is used for the frames below and not after
    // the logout redraws the row.
    const ZQLGDynamicFrame& f = *detail->detailFrame();
    EXPECT_TRUE(cell->deleteButton()->isHidden());
    EXPECT_FALSE(cell->upTopButton()->isHidden());
    EXPECT_FALSE(cell->recommendButton()->isHidden());
    EXPECT_TRUE(cell->recommendIcon()->isHidden());
    // The packed case of the rule. The delete button is hidden, so the pin stands in the delete
    // button's frame and the recommendation in the pin's. Against the unpacked frames both checks
    // would fail.
    EXPECT_EQ(cell->upTopButton()->frame(), f.deleteButtonFrame);
    EXPECT_EQ(cell->recommendButton()->frame(), f.upTopButtonFrame);
    // The post was made with contentType 2, recommended, so that button is the selected one and
    // the pin is not.
    EXPECT_TRUE(cell->recommendButton()->isSelected());
    EXPECT_FALSE(cell->upTopButton()->isSelected());
    // The name ends 5 points before the recommend button, less the member mark, which
    // follows the name.
    ASSERT_FALSE(cell->memberIcon()->isHidden());
    // Mark and name share the space left of the buttons. If the recommend button began at 200 and
    // the mark were 16 wide, the name would end at 200 − 5 − 16 = 179 and the mark would fill 179
    // to 195, keeping the 5 points clear.
    const double markWidth = cell->memberIcon()->frame().width();
    EXPECT_DOUBLE_EQ(cell->nickNameLabel()->frame().right(), cell->recommendButton()->frame().left() - 5 - markWidth);
    EXPECT_DOUBLE_EQ(cell->memberIcon()->frame().left(), cell->nickNameLabel()->frame().right());
    EXPECT_TRUE(picturesArrived(*driver));  // the comments too
    saveGroups(QStringLiteral("detail_vice_president_%1").arg(int(profile.width)));

    // Logging out redraws the row without them.
    becomeUser(kAnonymousUserId);
    NotificationCenter::defaultCenter().post(QStringLiteral("LoginUserChangeNotice"));
    driver->settle();
    // The redraw may bind the post to another cell, so the buttons are read from a fresh lookup.
    cell = cellOf(detail);
    EXPECT_TRUE(cell->upTopButton()->isHidden());
    EXPECT_TRUE(cell->recommendButton()->isHidden());
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
  }
  // An ordinary member sees the delete button on an own post only, and so does an administrator.
  signInAs(3003, 0);
  // The default post is by 3003, the user just signed in, which makes it an own post.
  auto* own = openWith(postOf({}), groupWithRole(3));
  ASSERT_TRUE(postShown(own));
  EXPECT_FALSE(cellOf(own)->deleteButton()->isHidden());
  EXPECT_TRUE(cellOf(own)->upTopButton()->isHidden());
  saveGroups(QStringLiteral("detail_author_375"));
  // Role 5 has not joined the group and 2001 did not write the post, so the delete button can come
  // only from the administrator bit 0x8. That bit gives no right to pin or recommend.
  signInAs(2001, 0x8);
  auto* admin = openWith(postOf({}), groupWithRole(5));
  ASSERT_TRUE(postShown(admin));
  EXPECT_FALSE(cellOf(admin)->deleteButton()->isHidden());
  EXPECT_TRUE(cellOf(admin)->recommendButton()->isHidden());
}

// contentType holds one value at a time: 0 plain, 1 pinned, 2 recommended. A pin therefore
// replaces a recommendation and does not add to it. The accepted taps take the post from 2 to 1,
// then 0, then 2 again, with one notice for each step.
TEST_F(LGPostDetail, PinAndRecommendChangeTheMarkAndTellTheGroupScreensWithoutAReload) {
  signInAs(3001, 0);
  auto post = postOf({{"contentType", 2}});
  auto* detail = openWith(post, groupWithRole(1));
  ASSERT_TRUE(postShown(detail));
  ZQLGDynamicCell* cell = cellOf(detail);
  EXPECT_TRUE(cell->recommendButton()->isSelected());
  // Starts listening before the first tap; the counts below (1, then 3) rely on having heard the
  // notices from the start.
  Notices changed(QStringLiteral("upTopDynamicNotification"));
  // Pinning a recommended post.
  ASSERT_TRUE(driver->tap(cell->upTopButton()));
  EXPECT_TRUE(tipShown(QStringLiteral("置顶成功")));
  EXPECT_TRUE(hasParams(lastParams(kTop), {{"id", "7501"}, {"type", "1"}, {"opType", "1"}}));
  EXPECT_TRUE(cell->upTopButton()->isSelected());
  EXPECT_FALSE(cell->recommendButton()->isSelected());
  EXPECT_EQ(post->contentType, 1u);
  ASSERT_EQ(changed.seen.size(), 1);
  // Compares pointers: the notice must carry this very post object, so that its listeners see the
  // changed contentType without asking the service.
  EXPECT_EQ(lgDynamicOfNotification(changed.seen.last(), "upTopOrRecommendChangedDynamic"), post);
  // The cell is still the one fetched at the start, so its buttons were updated in place. The rest
  // of the test keeps using the same pointer because of that.
  EXPECT_EQ(cellOf(detail), cell) << "no reload";
  // And taking the pin away.
  ASSERT_TRUE(driver->tap(cell->upTopButton()));
  EXPECT_TRUE(tipShown(QStringLiteral("取消成功")));
  EXPECT_TRUE(hasParams(lastParams(kTop), {{"type", "1"}, {"opType", "2"}}));
  EXPECT_FALSE(cell->upTopButton()->isSelected());
  EXPECT_EQ(post->contentType, 0u);
  ASSERT_TRUE(driver->tap(cell->recommendButton()));
  EXPECT_TRUE(tipShown(QStringLiteral("推荐成功")));
  EXPECT_TRUE(hasParams(lastParams(kTop), {{"type", "2"}, {"opType", "1"}}));
  EXPECT_EQ(post->contentType, 2u);
  EXPECT_EQ(changed.seen.size(), 3);

  // A refusal is worded for its action and changes nothing.
  answerNext(kTop, QStringLiteral(R"({"status":1,"msg":"已经达到最大精华数!"})"));
  ASSERT_TRUE(driver->tap(cell->upTopButton()));
  EXPECT_TRUE(tipShown(QStringLiteral("已经达到最大精华数!")));
  answerNext(kTop, QStringLiteral(R"({"status":1,"msg":"已经达到最大置顶数!"})"));
  ASSERT_TRUE(driver->tap(cell->upTopButton()));
  EXPECT_TRUE(tipShown(QStringLiteral("置顶个数超过5条，请先取消部分置顶的内容后再重新置顶本条内容")));
  answerNext(kTop, QStringLiteral(R"({"status":1,"msg":"已经被取消!"})"));
  // The button is selected, so the tap asks to withdraw the recommendation. The refusal must leave
  // the mark on, both in the post and on the button, and post no notice.
  ASSERT_TRUE(driver->tap(cell->recommendButton()));
  EXPECT_TRUE(tipShown(QStringLiteral("该动态已被取消推荐")));
  EXPECT_EQ(post->contentType, 2u);
  EXPECT_TRUE(cell->recommendButton()->isSelected());
  EXPECT_EQ(changed.seen.size(), 3);
}

// Follows one post through three places: the recommendation page that lists it, the detail opened
// above that page, and the group's count of recommendations. The deletion notice joins them, and
// the same post object is passed along throughout.
TEST_F(LGPostDetail, DeletingOverTheGroupScreenPopsAndTheGroupFollows) {
  signInAs(3003, 0);
  auto* group = new ZQListenerGroupTopVC(601);
  showPushed(group);
  auto* recommendations = qobject_cast<ZQLGRecommendTopicVC*>(group->subViewControllers().at(1));
  ASSERT_TRUE(recommendations);
  // The list and the group's details are waited for separately. The row needs the first, and the
  // count checked below needs the second.
  ASSERT_TRUE(driver->runUntil([&] { return recommendations->recommendList().size() == 4; }));
  ASSERT_TRUE(driver->runUntil([&] { return group->groupDetail() != nullptr; }));
  EXPECT_EQ(group->groupDetail()->recommentCount, 4) << "the tab counts the page's recommendations";
  const auto post = recommendations->recommendList().first()->dynamic();
  ASSERT_EQ(post->contentId, 7101);
  // Calls what a tap on the row calls, so the group screen itself opens the detail with its own
  // group and the viewer's role in it.
  group->subViewControllerDidSelectedRowWithDynamic(recommendations, post);
  driver->settle();
  auto* detail = qobject_cast<ZQLGDynamicDetailVC*>(nav->topViewController());
  ASSERT_TRUE(detail);
  ASSERT_TRUE(postShown(detail));
  ZQLGDynamicCell* cell = cellOf(detail);
  ASSERT_FALSE(cell->deleteButton()->isHidden()) << "the author";
  saveGroups(QStringLiteral("detail_book_author_375"));
  // Read before the deletion, since the reload it is compared with may be asked for as soon as the
  // notice is out.
  const int reloads = arrived(kContent);
  Notices deleted(QStringLiteral("notificationDeleteDynamic"));

  // "取消" asks nothing; "确定" deletes, tells the group screen and closes.
  const int deletes = arrived(kDelete);
  ASSERT_TRUE(driver->tap(cell->deleteButton()));
  EXPECT_TRUE(driver->findByText(QStringLiteral("确认删除这条帖子？")));
  saveGroups(QStringLiteral("detail_delete_alert_375"));
  ASSERT_TRUE(driver->tapText(QStringLiteral("取消")));
  driver->settle();
  EXPECT_EQ(arrived(kDelete), deletes);
  ASSERT_TRUE(driver->tap(cell->deleteButton()));
  ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
  EXPECT_TRUE(tipShown(QStringLiteral("帖子已删除")));
  EXPECT_TRUE(hasParams(lastParams(kDelete), {{"id", "7101"}, {"type", "1"}, {"groupId", "601"}}));
  // The screen closes after the accepted deletion, and `detail` must not be used from here until
  // it is assigned again.
  ASSERT_TRUE(driver->runUntil([&] { return nav->topViewController() == group; }));
  ASSERT_EQ(deleted.seen.size(), 1);
  EXPECT_EQ(lgDynamicOfNotification(deleted.seen.first(), "delLGDynamic"), post);
  // The group screen lowers its own count on hearing the notice: 4 − 1 = 3.
  EXPECT_EQ(group->groupDetail()->recommentCount, 3);
  // Fewer than 10 left: the recommendation page asks for its first page again.
  ASSERT_TRUE(driver->runUntil([&] { return arrived(kContent) > reloads; }));

  // A refused deletion keeps the screen.
  group->subViewControllerDidSelectedRowWithDynamic(recommendations, post);
  driver->settle();
  detail = qobject_cast<ZQLGDynamicDetailVC*>(nav->topViewController());
  ASSERT_TRUE(postShown(detail));
  answerNext(kDelete, QStringLiteral(R"({"status":1,"msg":"删除失败"})"));
  ASSERT_TRUE(driver->tap(cellOf(detail)->deleteButton()));
  ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
  EXPECT_TRUE(tipShown(QStringLiteral("删除失败")));
  // A refusal must have none of the effects of a success: the screen stays on top and the number
  // of deletion notices is still 1.
  EXPECT_EQ(nav->topViewController(), detail);
  EXPECT_EQ(deleted.seen.size(), 1);
}

TEST_F(LGPostDetail, LikesSetAndClearTheMarkAndCountInPlainDigits) {
  signInAs(3003, 0);
  // Another bit of the flag stays as it is.
  auto post = postOf({{"likeCount", 10000}, {"entityFlag", 0x10}});
  auto* detail = openWith(post, groupWithRole(3));
  ASSERT_TRUE(postShown(detail));
  ZQLGActionCell* bar = cellOf(detail)->actionCell();
  EXPECT_EQ(bar->likeButton()->currentTitle(), "10000") << "plain digits here";
  // One like runs at a time in the whole app: none of an earlier test may still run.
  ASSERT_TRUE(driver->runUntil([] { return ZQLGLikeManager::shareManager().isFinished(); }));
  Notices likes(QStringLiteral("LGLikeActionNotification"));
  // Each a tap of its own: the user's taps lie further apart than the two of a double tap.
  const auto tapOwn = [this](ZQLGActionCell* b) {
    driver->advance(1000);
    ASSERT_TRUE(driver->tap(b->likeButton())) << driver->lastFailure().toStdString();
  };
  tapOwn(bar);
  ASSERT_TRUE(driver->runUntil([&] { return likes.seen.size() == 1; }));
  EXPECT_TRUE(hasParams(lastParams(kLike), {{"entityId", "7501"}, {"entityType", "6"}, {"opType", "0"}}));
  EXPECT_EQ(bar->likeButton()->currentTitle(), "10001");
  // Also after the table is drawn again (the comments arriving do that).
  detail->tableView()->reloadData();
  driver->settle();
  // The reload may have given the post another cell, so the bar is looked up again before it is
  // read or tapped.
  bar = cellOf(detail)->actionCell();
  EXPECT_EQ(bar->likeButton()->currentTitle(), "10001");
  EXPECT_TRUE(bar->likeButton()->isSelected());
  EXPECT_EQ(post->entity->entityFlag.get(), 0x18);
  // The notice names the detail screen as its sender, and "LikeMode" carries the new state: true
  // after a like, false after a withdrawal.
  EXPECT_EQ(likes.seen.last().object, detail);
  EXPECT_TRUE(likes.seen.last().userInfo->value("LikeMode").toBool());
  EXPECT_FALSE(bar->likeButton()->imageView()->layer().animationForKey(QString::fromLatin1(ZQLGActionCell::kLikeAnimationKey)))
      << "no animation here";
  tapOwn(bar);
  ASSERT_TRUE(driver->runUntil([&] { return likes.seen.size() == 2; }));
  EXPECT_TRUE(hasParams(lastParams(kLike), {{"opType", "1"}}));
  EXPECT_EQ(bar->likeButton()->currentTitle(), "10000");
  EXPECT_EQ(post->entity->entityFlag.get(), 0x10);
  EXPECT_FALSE(likes.seen.last().userInfo->value("LikeMode").toBool());

  // A withdrawal at a count of 0 stays at 0 and reads "赞".
  auto zero = postOf({{"contentId", 7502}, {"likeCount", 0}, {"entityFlag", 0x8}});
  auto* second = openWith(zero, groupWithRole(3));
  ASSERT_TRUE(postShown(second));
  ZQLGActionCell* zeroBar = cellOf(second)->actionCell();
  ASSERT_TRUE(zeroBar->likeButton()->isSelected());
  tapOwn(zeroBar);
  ASSERT_TRUE(driver->runUntil([&] { return likes.seen.size() == 3; }));
  EXPECT_EQ(zeroBar->likeButton()->currentTitle(), "赞");
  EXPECT_EQ(zero->entity->likeCount.get(), 0);
  EXPECT_EQ(zero->entity->entityFlag.get(), 0);

  // Without network or login nothing is sent.
  const int sent = arrived(kLike);
  // One obstacle at a time: the network is restored before the user is logged out, so the second
  // tap meets the missing login and not the missing network. The request count is compared after
  // both.
  network->setStatus(NetworkInfo::NotReachable);
  tapOwn(zeroBar);
  EXPECT_TRUE(tipShown(QStringLiteral("无法连接到网络，请检查当前网络设置")));
  network->setStatus(NetworkInfo::ReachableViaWiFi);
  becomeUser(kAnonymousUserId);
  tapOwn(zeroBar);
  EXPECT_EQ(login->presented, 1);
  EXPECT_EQ(arrived(kLike), sent);
}

// Double-clicked at the desktop, 赞 likes once on the post detail and on a row of the group
// screen's list: the second click repeats the first, whether the like is still on its way
// or already answered, and takes nothing back. A click of its own later withdraws it.
TEST_F(LGPostDetail, ADoubleClickOnLikeLikesOnceOnTheDetailAndInTheGroupList) {
  signInAs(3003, 0);
  ASSERT_TRUE(driver->runUntil([] { return ZQLGLikeManager::shareManager().isFinished(); }));
  for (const bool inList : {false, true}) {
    for (const bool answeredBetween : {false, true}) {
      SCOPED_TRACE(std::string(inList ? "group list" : "detail") + (answeredBetween ? ", answered between" : ", held"));
      // Sets this pass apart from the last click of the one before, which would otherwise count as
      // the first half of a double click.
      driver->advance(1000);
      // The row of post `id` (0: the first whose like is open), found again after reloads.
      std::function<ZQLGDynamicCell*(qint64 id)> row;
      if (!inList) {
        // Each detail pass has a post id of its own, so the entity id checked afterwards cannot be
        // matched by the like from the other pass.
        auto* detail = openWith(postOf({{"contentId", answeredBetween ? 7511 : 7512}, {"likeCount", 10}}), groupWithRole(3));
        ASSERT_TRUE(postShown(detail));
        row = [this, detail](qint64) { return cellOf(detail); };
      } else {
        auto* screen = new ZQListenerGroupTopVC(601);
        showPushed(screen);
        auto* recommend = qobject_cast<ZQLGRecommendTopicVC*>(screen->subViewControllers().at(1));
        ASSERT_TRUE(recommend);
        ASSERT_TRUE(driver->runUntil([&] { return !recommend->recommendList().isEmpty(); }));
        // The bar's selection and the group screen's page are set one after the other; the
        // recommendation rows must be on screen before they can be clicked.
        screen->segTabBar()->setSelectedIndex(1);
        screen->segement(screen->segTabBar(), 1, false);
        driver->settle();
        ui::TableView* table = recommend->tableView();
        row = [this, table](qint64 id) -> ZQLGDynamicCell* {
          for (int i = 0; i < table->numberOfRowsInSection(0); ++i) {
            auto* cell = qobject_cast<ZQLGDynamicCell*>(driver->cellAt(table, {0, i}));
            if (!cell || !cell->dynamicFrame()) continue;
            // With an id the row is matched by its post, liked or not. With 0 the first row whose
            // button is not selected will do, since the like under test must be a new one:
            // starting from a liked row the first click would withdraw.
            if (id ? cell->dynamicFrame()->dynamic()->contentId == id : !cell->actionCell()->likeButton()->isSelected())
              return cell;
          }
          return nullptr;
        };
        ASSERT_TRUE(driver->runUntil([&] { return row(0) != nullptr; }));
      }
      // Keeps the post itself and not its cell. The count before the click is read here, because
      // the post's own number changes once the like is accepted.
      const auto post = row(0)->dynamicFrame()->dynamic();
      const qint64 likes = post->entity->likeCount.get();
      // Looks the button up at each use, since a reload between two clicks can move the post to
      // another cell. It is null when the row cannot be found.
      const auto like = [&]() -> ui::Button* {
        ZQLGDynamicCell* cell = row(post->contentId);
        return cell ? cell->actionCell()->likeButton() : nullptr;
      };
      const auto liked = [&] { return like() && like()->isSelected(); };
      ui::WindowDriver win(*driver);
      const int before = arrived(kLike);
      if (answeredBetween) {
        // Two clicks within the double-click interval, the like answered in between.
        ASSERT_TRUE(win.tap(like())) << win.lastFailure().toStdString();
        ASSERT_TRUE(driver->runUntil([&] { return ZQLGLikeManager::shareManager().isFinished() && liked(); }));
        ASSERT_TRUE(spinUntilNoRequestInFlight());
        drainMainQueue();
        driver->settle();
        // No advance(1000) comes between the two taps, and none may be added: the second would
        // become a click of its own and withdraw the like, as the later tap in this pass does on
        // purpose.
        ASSERT_TRUE(win.tap(like())) << win.lastFailure().toStdString();
      } else {
        // Held before the clicks, so both land while the reply is still out. The wait for the
        // request to arrive comes next, and only then is the reply let go; without the release the
        // like manager would not finish.
        holdNext(kLike);
        ASSERT_TRUE(win.doubleTap(like())) << win.lastFailure().toStdString();
        ASSERT_TRUE(driver->runUntil([&] { return arrived(kLike) > before; }));
        release(kLike);
      }
      // Lets everything that could still follow the clicks run out: the running like, other
      // requests, queued work and layout. Counting sooner could miss a second request that was
      // about to be sent.
      ASSERT_TRUE(driver->runUntil([] { return ZQLGLikeManager::shareManager().isFinished(); }));
      ASSERT_TRUE(spinUntilNoRequestInFlight());
      drainMainQueue();
      driver->settle();
      EXPECT_EQ(arrived(kLike) - before, 1);
      EXPECT_TRUE(hasParams(lastParams(kLike), {{"entityId", QString::number(post->contentId)}, {"opType", "0"}}));
      EXPECT_TRUE(liked());
      EXPECT_EQ(post->entity->likeCount.get(), likes + 1);
      // Moves the clock past the double-click interval, so the next tap counts as a new click and
      // sends opType "1", bringing the requests of this pass to 2.
      driver->advance(1000);
      ASSERT_TRUE(win.tap(like())) << win.lastFailure().toStdString();
      ASSERT_TRUE(driver->runUntil([&] { return arrived(kLike) - before == 2 && ZQLGLikeManager::shareManager().isFinished(); }));
      ASSERT_TRUE(spinUntilNoRequestInFlight());
      drainMainQueue();
      driver->settle();
      EXPECT_TRUE(hasParams(lastParams(kLike), {{"opType", "1"}}));
      // A missing row also makes liked() false, so the button's presence is asserted before its
      // state is read.
      ASSERT_TRUE(like());
      EXPECT_FALSE(liked());
    }
  }
}

// The group's reply is held from the start, which gives the test a stretch where the post is
// usable but the group unknown. Reporting needs just the post and a login, so it is tested within
// that stretch.
TEST_F(LGPostDetail, ReportNeedsALoginAndShareWaitsForTheGroup) {
  becomeUser(kAnonymousUserId);
  // Must come before the screen opens, as the group is asked for as soon as the post is in.
  holdNext(kGroupDetail);
  const int groups = arrived(kGroupDetail);
  auto* detail = openById(7301);
  ASSERT_TRUE(postShown(detail));
  ZQLGActionCell* bar = cellOf(detail)->actionCell();
  const int reports = arrived(kReport);
  ASSERT_TRUE(driver->tap(bar->middleButton()));
  EXPECT_EQ(login->presented, 1);
  EXPECT_EQ(arrived(kReport), reports);
  signInAs(3003, 0);
  // The same button on the same screen: the login is looked at when the tap comes and not when the
  // screen was built.
  ASSERT_TRUE(driver->tap(bar->middleButton()));
  EXPECT_TRUE(tipShown(QStringLiteral("举报成功,感谢您对墨鲸听书的支持")));
  EXPECT_TRUE(hasParams(lastParams(kReport), {{"entityId", "7301"}, {"entityType", "6"}}));
  answerNext(kReport, QStringLiteral(R"({"status":1,"msg":"举报过于频繁"})"));
  ASSERT_TRUE(driver->tap(bar->middleButton()));
  EXPECT_TRUE(tipShown(QStringLiteral("举报过于频繁")));

  // The group is still on its way (held at the service): a share tap shares nothing and
  // asks for no second group.
  ZQShareManager::registerShareSDK();  // the app's share targets, as its launch registers them
  ZQShareManager& share = ZQShareManager::defaultShareManeger();
  ASSERT_TRUE(detail->isLoadingGroup());
  ASSERT_TRUE(driver->tap(bar->shareButton()));
  // The share manager is one for the whole process and may hold content from elsewhere, so the
  // check is that it does not hold this post, not that it is empty.
  EXPECT_NE(share.sharedContent(), detail->curLGDynamic());
  // Just the held request. With a group load already running, the tap must not start another.
  EXPECT_EQ(arrived(kGroupDetail), groups + 1);
  release(kGroupDetail);
  ASSERT_TRUE(driver->runUntil([&] { return detail->curGroup() != nullptr; }));
  ASSERT_TRUE(driver->tap(bar->shareButton()));
  EXPECT_EQ(share.sharedContent(), detail->curLGDynamic());
  // The menu is tied to the button that was tapped, the view it pops from.
  EXPECT_EQ(share.popFromView(), bar->shareButton());
  driver->settle();
  ASSERT_TRUE(ZQShareNewManager::currentMenu());
  EXPECT_EQ(ZQShareNewManager::currentMenu()->items(),
            (QStringList{QStringLiteral("朋友圈"), QStringLiteral("微信好友"), QStringLiteral("QQ好友"),
                         QStringLiteral("QQ空间"), QStringLiteral("新浪微博")}));
  saveGroups(QStringLiteral("detail_share_375"));
}

// The counterpart of the held group: here the load has ended without a group, so a share tap may
// start a new one. Two requests are expected in all, the refused one and the one the tap sends;
// the replaced reply covers just the first.
TEST_F(LGPostDetail, AFailedGroupLoadIsToldAndAShareTapAsksAgain) {
  answerNext(kGroupDetail, QStringLiteral(R"({"status":1,"msg":"听友会不存在"})"));
  const int groups = arrived(kGroupDetail);
  auto* detail = openById(7301);
  ASSERT_TRUE(postShown(detail));
  EXPECT_TRUE(tipShown(QStringLiteral("听友会不存在")));
  EXPECT_FALSE(detail->curGroup());
  ASSERT_TRUE(driver->tap(cellOf(detail)->actionCell()->shareButton()));
  ASSERT_TRUE(driver->runUntil([&] { return detail->curGroup() != nullptr; }));
  EXPECT_EQ(arrived(kGroupDetail), groups + 2);
}

TEST_F(LGPostDetail, TheAttachedItemThePictureAndLinksOpenOnlyWhatTheyMay) {
  // Installed before a web page is opened, so that ZQWebViewController gets a fake view that
  // records its request. The factory is shared by the process, which is why the test takes it out
  // again at its end.
  web::FakeWebView::installFactory();
  // A second service with just the page listener, kept apart from the shared one that answers the
  // post requests.
  LocalService pages{{}, {LocalService::Listener::Page}};
  ASSERT_TRUE(pages.isRunning());
  signInAs(3003, 0);
  // An entityType of 4 is the book case; tapping its cover opens the book's detail screen.
  auto book = postOf({{"contentSource", 16}, {"entityType", 4}, {"entityId", 101}, {"entityName", "青石街旧事"},
                      {"entityCover", QString(sharedService()->baseUrl() + QStringLiteral("/files/images/cover-2.bmp"))},
                      {"announcer", "林川"}});
  auto* detail = openWith(book, groupWithRole(3));
  ASSERT_TRUE(postShown(detail));
  ZQLGDynamicCell* cell = cellOf(detail);
  // Once the post's comments have come, not while they load.
  EXPECT_TRUE(picturesArrived(*driver));
  saveGroups(QStringLiteral("detail_book_375"));
  // A book not stored opens with its id and name.
  ASSERT_TRUE(driver->tap(cell->entityCoverMaskImage())) << driver->lastFailure().toStdString();
  driver->settle();
  auto* bookScreen = qobject_cast<ZQBBookDetailVC*>(nav->topViewController());
  ASSERT_TRUE(bookScreen);
  nav->popViewController(false);
  driver->settle();

  const struct {
    qint64 type;
    const char* name;
  } items[] = {{2, "夜读时间"}, {1, "晨读第一章"}, {99, "未知"}};
  Notices plays(QStringLiteral("willPlayRecoringAudio"));
  for (const auto& item : items) {
    auto post = postOf({{"entityType", item.type}, {"entityId", 201}, {"entityName", item.name}, {"announcer", "秋水"}});
    // Called directly with the book's cell and another post: the handler goes by the post it is
    // given and not by the one the cell shows.
    detail->LGDynamicCell_didClickEntiyView(cell, post);
    driver->settle();
    if (item.type == 2) {
      auto* programme = qobject_cast<ZQLProgrammeDetailVC*>(nav->topViewController());
      ASSERT_TRUE(programme);
      nav->popViewController(false);
      driver->settle();
    } else {
      EXPECT_EQ(nav->topViewController(), detail) << item.type;
    }
  }
  // One notice for the three items, so the programme and the unknown type started no playback.
  ASSERT_EQ(plays.seen.size(), 1);
  EXPECT_EQ(plays.seen.first().userInfo->value("audio").value<std::shared_ptr<ZQLGDynamicEntity>>()->entityName,
            "晨读第一章");

  // The picture opens full screen; a post without one leaves no viewer behind.
  detail->LGDynamicCell_didClickContentImage(cell, book);
  driver->settle();
  EXPECT_TRUE(driver->findAll<ZQFullScreenImageView>().isEmpty());
  book->topicPic = QStringLiteral("http://127.0.0.1/p.jpg");
  detail->LGDynamicCell_didClickContentImage(cell, book);
  driver->settle();
  EXPECT_FALSE(driver->findAll<ZQFullScreenImageView>().isEmpty());
  // The viewers cover the window and would lie over the screens opened next.
  for (auto* viewer : driver->findAll<ZQFullScreenImageView>()) viewer->removeFromSuperview();
  book->topicPic.clear();

  // A web page opens in the app; scripts, files, app links and empty topics do nothing.
  const QString page = pages.baseUrl(LocalService::Listener::Page) + QStringLiteral("/pages/group-event.html");
  detail->LGDynamicCell_didClickLinkWithUrl(cell, page);
  driver->settle();
  auto* web = qobject_cast<ZQWebViewController*>(nav->topViewController());
  ASSERT_TRUE(web);
  // The screen keeps the address after converToWebViewUrl, so the expected value goes through the
  // same function and not the bare page address.
  EXPECT_EQ(web->urlStr(), converToWebViewUrl(page));
  auto* fake = qobject_cast<web::FakeWebView*>(web->webView());
  ASSERT_TRUE(fake);
  // The address reaches the web view some time after the push, so the test waits for a valid one
  // before reading its host.
  ASSERT_TRUE(driver->runUntil([&] { return fake->requestUrl().isValid(); }));
  EXPECT_EQ(fake->requestUrl().host(), "127.0.0.7");
  nav->popViewController(false);
  driver->settle();
  // The list mixes schemes that are not web pages, a topic link with nothing after it, broken
  // percent escapes and a text of over a million characters (1 << 20 is 1,048,576). For each, the
  // screen on top must stay the same.
  const QStringList hostiles = {QStringLiteral("javascript:alert(1)"), QStringLiteral("file:///etc/passwd"), QStringLiteral("lgtopic://"),
        QStringLiteral("dunecast://bookstore?id=1&entityType=0"), QStringLiteral("data:text/html,<b>x</b>"),
        QStringLiteral("lgtopic%3A%2F%2F%zz"), QString(), QStringLiteral("%E4%zz://") + QString(1 << 20, 'a')};
  for (const QString& hostile : hostiles) {
    detail->LGDynamicCell_didClickLinkWithUrl(cell, hostile);
    driver->settle();
    // Cut to 40 characters so a failure on the longest entry does not print all of it.
    EXPECT_EQ(nav->topViewController(), detail) << hostile.left(40).toStdString();
  }
  // A topic opens the group's topic list with the keyword.
  detail->LGDynamicCell_didClickLinkWithUrl(cell, QStringLiteral("lgtopic://读书会"));
  driver->settle();
  auto* topics = qobject_cast<ZQLGTopicViewController*>(nav->topViewController());
  ASSERT_TRUE(topics);
  EXPECT_EQ(topics->keyWord(), "读书会");
  // The topic screen is handed the detail's own group object, not a copy with the same id.
  EXPECT_EQ(topics->groupDetail(), detail->curGroup());
  web::WebView::setFactory(nullptr);
}

// Before the group arrives the screen knows just the group id in the post. It must pass on a group
// holding that id and an empty name, because the topic search needs no more than the id.
TEST_F(LGPostDetail, ATopicOnAScreenOpenedByIdBeforeItsGroupCarriesTheGroupId) {
  holdNext(kGroupDetail);
  auto* detail = openById(7301);
  ASSERT_TRUE(postShown(detail));
  ASSERT_FALSE(detail->curGroup());
  detail->LGDynamicCell_didClickLinkWithUrl(cellOf(detail), QStringLiteral("lgtopic://读书会"));
  driver->settle();
  auto* topics = qobject_cast<ZQLGTopicViewController*>(nav->topViewController());
  ASSERT_TRUE(topics);
  ASSERT_TRUE(topics->groupDetail());
  EXPECT_EQ(topics->groupDetail()->groupId, 601);
  EXPECT_TRUE(topics->groupDetail()->groupName.isEmpty());
  release(kGroupDetail);
  ASSERT_TRUE(driver->runUntil([&] { return arrived(QStringLiteral("/zzharu/search/groupContent.action")) > 0; }));
  EXPECT_TRUE(hasParams(lastParams(QStringLiteral("/zzharu/search/groupContent.action")), {{"groupId", "601"}}));
}

TEST_F(LGPostDetail, HostilePostsAndCommentsCrashNothing) {
  signInAs(3003, 0);
  QString text;
  for (int i = 0; i < 500; ++i) text += QStringLiteral("第%1段#读书会#<url=javascript:x>点</url>\n").arg(i);
  text = text.left(10000);
  // The service keeps 1,000 comments of this post, their names null.
  auto post = postOf({{"contentId", 7999}, {"description", text}, {"entityType", 99}, {"userNick", QJsonValue::Null}});
  auto* detail = openWith(post, groupWithRole(3));
  ASSERT_TRUE(postShown(detail));
  ASSERT_TRUE(driver->runUntil([&] { return detail->commentHelper()->comments().size() == 1000; }));
  // The detail text is measured within its line limit.
  EXPECT_GT(detail->detailFrame()->cellHeight, 200);
  EXPECT_LT(detail->detailFrame()->cellHeight, 40000);
  // Scrolls far into the comments so that rows with null names are really built and drawn.
  driver->dragTo(detail->tableView(), QPointF(0, 5000));
  driver->settle();
  detail->LGDynamicCell_didClickEntityCover(cellOf(detail), post);
  driver->settle();
  EXPECT_EQ(nav->topViewController(), detail);
  saveGroups(QStringLiteral("detail_hostile_375"));
}

// The comment sheet with a paste past its limit in it (the clipboard and Ctrl+V, as at the
// desktop), left each way there is out of it, then the screen left by its back button:
// the sheet and the screen go, the notice goes at its time, and nothing of them is
// reached afterwards (the sanitizer build watches for that).
TEST_F(LGPostDetail, ASheetWithAPastePastItsLimitLeftEachWayThenBack) {
  enum class Out { TouchOutside, BackButtonsPlace, SendKey, AppInactive };
  QString pasted;
  // Runs through 500 different characters, so the first 168 all differ. Text kept from the wrong
  // place or in the wrong order would not equal the expected beginning.
  for (int i = 0; i < 2000; ++i) pasted += QChar(u'一' + i % 500);
  // Finds the button by its accessibility label and asks for one visible on screen, since a
  // covered screen may have a button with the same label. It gives null when there is none.
  const auto backButton = [&] {
    for (ui::View* v : driver->accessibilityElements(window.get()))
      if (v->accessibilityLabel() == QStringLiteral("返回按钮") && driver->isVisibleOnScreen(v)) return v;
    return static_cast<ui::View*>(nullptr);
  };
  ui::WindowDriver win(*driver);
  for (const Out out : {Out::TouchOutside, Out::BackButtonsPlace, Out::SendKey, Out::AppInactive}) {
    SCOPED_TRACE(int(out));
    signInAs(3003, 0);
    // A QPointer turns null when its object is deleted. The waits below use that to see that the
    // screen, and likewise the sheet, is really destroyed and not just taken off the window.
    QPointer<ZQLGDynamicDetailVC> detail = openWith(postOf({}), groupWithRole(3));
    ASSERT_TRUE(postShown(detail));
    ASSERT_TRUE(driver->runUntil([&] { return detail->commentHelper() != nullptr; }));
    // Late comments would reload the table and move the header about to be tapped, so they are
    // waited for before the scroll position is set.
    ASSERT_TRUE(spinUntilNoRequestInFlight());
    drainMainQueue();
    ui::TableView* table = detail->tableView();
    // Brings the comments' header to the top of the table, since it must be on screen to be
    // tapped; the tap on it opens the sheet.
    table->setContentOffset(QPointF(0, table->rectForSection(ZQLGDynamicDetailVC::kSectionComments).top()));
    driver->settle();
    ASSERT_TRUE(win.tap(table->headerViewForSection(ZQLGDynamicDetailVC::kSectionComments))) << win.lastFailure().toStdString();
    driver->settle();
    QPointer<ZQWriteCommentView> sheet = detail->commentHelper()->writeCommentView();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(win.tap(sheet->commentTextView())) << win.lastFailure().toStdString();
    win.pasteText(pasted);
    // The paste is cut to the first 168 characters rather than refused as a whole.
    ASSERT_EQ(sheet->commentTextView()->text(), pasted.left(168));
    EXPECT_EQ(ui::ProgressHud::text(), QStringLiteral("输入的文字数超过限制"));

    switch (out) {
      case Out::TouchOutside: win.click(QPointF(187, 100)); break;
      case Out::BackButtonsPlace: {
        // The sheet's veil lies over the bar: the touch closes the sheet, not the screen.
        ui::View* back = backButton();
        ASSERT_TRUE(back);
        // Clicks the point on screen where the button lies, as the sheet is above it and should
        // take the click.
        win.click(back->transformToScreen().map(back->bounds().center()));
        break;
      }
      // Return sends the comment and closes the sheet, so in this pass a request may still be out
      // when the screen is left.
      case Out::SendKey: win.pressKey(Qt::Key_Return); break;
      case Out::AppInactive:
        // Going to the background and back must close the sheet by itself, without a touch or a
        // key.
        driver->background();
        driver->foreground();
        break;
    }
    ASSERT_TRUE(driver->runUntil([&] { return !sheet; }));
    EXPECT_EQ(nav->topViewController(), detail.data());
    // The helper outlives the sheet and must not hold on to it once closed.
    EXPECT_FALSE(detail->commentHelper()->writeCommentView());

    // Back, while the notice (or the sent comment's request) may still be on its way.
    ui::View* back = backButton();
    ASSERT_TRUE(back);
    ASSERT_TRUE(win.tap(back)) << win.lastFailure().toStdString();
    ASSERT_TRUE(driver->runUntil([&] { return !detail; }));
    // The sent comment's reply shows its notice when it comes: the clock that takes the
    // notice away moves only after that.
    ASSERT_TRUE(spinUntilNoRequestInFlight());
    drainMainQueue();
    // Six seconds, enough for the notice to run out its time; the wait below confirms that it has
    // gone.
    driver->advance(6000);
    ASSERT_TRUE(driver->runUntil([] { return !ui::ProgressHud::isVisible(); }));
    drainMainQueue();
    driver->settle();
    // The window's editor follows no closed view: keys go nowhere and break nothing.
    win.typeKeys(QStringLiteral("ab"));
    win.pasteText(pasted);
    EXPECT_FALSE(driver->focusedTextView());
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
  }
}

}  // namespace
}  // namespace zq::test::lg_post_detail_test
