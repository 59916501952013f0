// The officers' rules over members (which menu a tap offers, what its buttons do, where
// the members page puts it), the member row's office marks, the member menu's layouts,
// closing and clicks, and the member page's way back.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "SocialUiSupport.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQListenerGroupMember.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ui/groups/ZQListenerGroupTopVC.h"
#include "social/ui/groups/ZQGroupMembersArt.h"
#include "social/ui/groups/ZQLGMemberListCell.h"
#include "social/ui/groups/ZQLGMemberRoles.h"
#include "social/ui/groups/ZQLGMenuView.h"
#include "social/ui/groups/ZQLGSearchResultDetailVC.h"
#include "support/ArtTestSupport.h"
#include "support/TestSupport.h"

namespace zq::test::lg_member_row_and_menu_test {
namespace {

using Kind = ZQLGMemberMenuKind;

TEST(LGMemberRoles, MenuKindForViewerRoleOfficeAndOwnRow) {
  const struct {
    quint64 viewer, office;
    bool own;
    Kind want;
  } cases[] = {
      // The viewer's own row never offers the menu.
      {1, 3, true, Kind::None}, {2, 3, true, Kind::None}, {1, 2, true, Kind::None},
      // A president: nothing on the president, dismissal on a vice-president, else appointment.
      {1, 1, false, Kind::None}, {1, 2, false, Kind::Dismiss}, {1, 3, false, Kind::Appoint},
      {1, 0, false, Kind::Appoint}, {1, 7, false, Kind::Appoint},
      // A vice-president manages plain members only.
      {2, 1, false, Kind::None}, {2, 2, false, Kind::None}, {2, 3, false, Kind::RemoveOnly},
      {2, 0, false, Kind::RemoveOnly},
      // Members, outsiders and unknown roles get no menu.
      {3, 3, false, Kind::None}, {4, 3, false, Kind::None}, {5, 3, false, Kind::None}, {0, 3, false, Kind::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lgMemberMenuKind(c.viewer, c.office, c.own), c.want) << c.viewer << "/" << c.office << "/" << c.own;
  }
}

TEST(LGMemberRoles, ItemsKeepTheCallersViewTitleAndActionsFollowTheOffice) {
  EXPECT_EQ(lgMemberMenuItems(Kind::Appoint, QStringLiteral("查看详情")),
            (QStringList{"移出听友会", "设为副会长", "查看详情"}));
  EXPECT_EQ(lgMemberMenuItems(Kind::Dismiss, QStringLiteral("查看主页")),
            (QStringList{"移出听友会", "取消副会长", "查看主页"}));
  EXPECT_EQ(lgMemberMenuItems(Kind::RemoveOnly, QStringLiteral("查看详情")), (QStringList{"移出听友会", "查看详情"}));
  EXPECT_TRUE(lgMemberMenuItems(Kind::None, QStringLiteral("查看详情")).isEmpty());

  using A = ZQLGMemberAction;
  const struct {
    int items;
    qint64 index;
    quint64 office;
    A want;
  } cases[] = {
      {3, 0, 3, A::Remove}, {3, 1, 3, A::Appoint}, {3, 1, 0, A::Appoint}, {3, 1, 2, A::Dismiss},
      {3, 2, 2, A::View},   {3, 5, 3, A::View},    {2, 0, 3, A::Remove},  {2, 1, 3, A::View},
      // The middle of two is the view item, whatever the office.
      {2, 1, 2, A::View},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lgMemberMenuAction(c.items, c.index, c.office), c.want) << c.items << "/" << c.index << "/" << c.office;
  }
}

TEST(LGMemberRoles, MenuPlacementAboveOrBelowTheRow) {
  const double h = 603;  // the page's height; rows are 62 high
  const struct {
    double top;
    ZQLGMenuPlacement want;
  } cases[] = {
      {27, {1, 1}},          // just room above: the menu hangs over the row
      {300, {1, 274}},
      {26, {0, 66}},         // no room above: below the row
      {1, {0, 41}},
      {560, {1, 534}},
      {0, {0, 47}},          // T = 0 counts as no room, B = 62 inside the page
      {-30, {0, 17}},        // the row half under the top edge
      {-10, {0, 37}},
      {-62, {1, 301.5}},     // the row wholly above the page
      {-100, {1, 301.5}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lgMemberMenuPlacement(c.top, 62, h), c.want) << c.top;
  }
  // A row reaching the bottom of a short page: below it when T ≤ 26, B ≥ H.
  EXPECT_EQ(lgMemberMenuPlacement(20, 62, 60), (ZQLGMenuPlacement{0, 50}));
  // T ≤ 0 with B too near the bottom: hung above B.
  EXPECT_EQ(lgMemberMenuPlacement(-5, 62, 70), (ZQLGMenuPlacement{1, -93}));
}

TEST(LGMemberRoles, MenuBesideTheRowHidesNoneOfIt) {
  const QRectF area(0, 104, 375, 563);  // the visible page, in window coordinates
  const struct {
    double rowTop;
    std::optional<ZQLGMenuPlacement> want;
  } cases[] = {
      {300, ZQLGMenuPlacement{1, 255}},  // room above: pointer down on the row's top edge
      {149, ZQLGMenuPlacement{1, 104}},  // just room above
      {148, ZQLGMenuPlacement{0, 210}},  // no room above: pointer up on the bottom edge
      {60, ZQLGMenuPlacement{0, 122}},   // the row half under the area's top
      {560, ZQLGMenuPlacement{1, 515}},  // at the bottom: above
      {42, std::nullopt},                // the row wholly above the area
      {667, std::nullopt},               // below it
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lgMenuBesideRow(QRectF(0, c.rowTop, 375, 62), area, 45), c.want) << c.rowTop;
  }
  // A row as tall as the area leaves no room on either side.
  EXPECT_EQ(lgMenuBesideRow(QRectF(0, 104, 375, 563), area, 45), std::nullopt);
}

TEST(LGMembersArt, TableDrawsEveryName) {
  registerGroupMembersArt();
  expectArtTableDrawn(QStringLiteral("lgmembers"));
}

std::shared_ptr<ZQListenerGroupMember> member(qint64 id, quint64 office, qint64 flag = 0) {
  auto m = std::make_shared<ZQListenerGroupMember>();
  m->aId = id;
  m->nickName = QStringLiteral("成员%1").arg(id);
  m->memberType = office;
  m->globalFlag = flag;
  m->recentListen = QStringLiteral("节目%1").arg(id);
  return m;
}

class LGMemberRowTest : public SocialUiTest {};

TEST_F(LGMemberRowTest, ReusedRowSetsTheOfficeMarkAndFlagMarksEachTime) {
  ZQLGMemberListCell cell;
  cell.setType(2);
  ASSERT_TRUE(cell.roleIcon());
  EXPECT_TRUE(cell.roleIcon()->isHidden());
  EXPECT_EQ(cell.roleIcon()->frame(), QRectF(Device::profile().width - 30, 0, 30, 13));

  const ui::Image leader = ui::ImageStore::named(QStringLiteral("group_leader"));
  const ui::Image vice = ui::ImageStore::named(QStringLiteral("vice_group_leader"));
  const struct {
    quint64 office;
    qint64 flag;
    bool mark;
    const ui::Image* image;
    bool memberMark, verified;
  } rows[] = {
      {1, 0x4000, true, &leader, true, false}, {3, 0, false, nullptr, false, false},
      {2, 0x8000, true, &vice, false, true},   {0, 0xC000, false, nullptr, true, true},
      {2, 0, true, &vice, false, false},       {7, 0, false, nullptr, false, false},
  };
  qint64 id = 10;
  for (const auto& r : rows) {
    cell.setMember(member(++id, r.office, r.flag));
    SCOPED_TRACE(r.office);
    EXPECT_EQ(cell.member()->aId, id);
    EXPECT_EQ(!cell.roleIcon()->isHidden(), r.mark);
    if (r.image) {
      EXPECT_EQ(cell.roleIcon()->image().name(), r.image->name());
    }
    EXPECT_EQ(!cell.memberImage()->isHidden(), r.memberMark);
    EXPECT_EQ(!cell.verifyIcon()->isHidden(), r.verified);
    EXPECT_EQ(cell.announcerNameLabel()->text(), QStringLiteral("成员%1").arg(id));
    EXPECT_EQ(cell.announcerDescription()->text(), QStringLiteral("最近常听：节目%1").arg(id));
  }
}

class LGMenuTest : public SocialUiTest {
 protected:
  struct Recorder : ZQLGMenuViewDelegate {
    int dismissed = 0;
    void menuViewDidDismiss(ZQLGMenuView*) override { ++dismissed; }
  };
  QPointer<ZQLGMenuView> makeMenu(const QStringList& items, qint64 direction, QList<qint64>* clicks) {
    ZQLGMenuView::Click click;
    if (clicks) click = [clicks](qint64 i) { clicks->append(i); };
    auto* menu = new ZQLGMenuView(QRectF(45, 200, 285, 45), items, direction, click);
    menu->setDelegate(&recorder);
    return menu;
  }
  Recorder recorder;
};

TEST_F(LGMenuTest, LayoutsOfOneTwoAndThreeItemsInBothDirections) {
  struct Want {
    QRectF left, middle, right;
    double titleShift;  // of the buttons that take it
  };
  const struct {
    QStringList items;
    qint64 direction;
    Want want;
  } cases[] = {
      {{"a", "b", "c"}, 1, {QRectF(0, 0, 95, 36), QRectF(95.5, 0, 95, 45), QRectF(191, 0, 95, 36), -9}},
      {{"a", "b", "c"}, 0, {QRectF(0, 9, 95, 36), QRectF(95.5, 0, 95, 45), QRectF(191, 9, 95, 36), 9}},
      {{"a", "b"}, 1, {QRectF(0, 0, 143, 45), QRectF(), QRectF(143.5, 0, 143, 45), -9}},
      {{"a", "b"}, 0, {QRectF(0, 0, 143, 45), QRectF(), QRectF(143.5, 0, 143, 45), 9}},
      {{"a"}, 1, {QRectF(), QRectF(0, 0, 285, 49), QRectF(), -9}},
      {{"a"}, 0, {QRectF(), QRectF(0, 0, 285, 49), QRectF(), 9}},
      // Beyond three items only the first shows.
      {{"a", "b", "c", "d"}, 0, {QRectF(), QRectF(0, 0, 285, 49), QRectF(), 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString(c.items.join(',') + QString::number(c.direction)).toStdString());
    QPointer<ZQLGMenuView> menu = makeMenu(c.items, c.direction, nullptr);
    EXPECT_EQ(menu->direction(), c.direction);
    EXPECT_EQ(menu->backgroundColor(), QColor(Qt::transparent));
    const auto check = [](ui::Button* b, const QRectF& frame) {
      if (frame.isNull()) {
        EXPECT_EQ(b, nullptr);
      } else {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->frame(), frame);
      }
    };
    check(menu->leftButton(), c.want.left);
    check(menu->middleButton(), c.want.middle);
    check(menu->rightButton(), c.want.right);
    QList<ui::Button*> shifted;
    if (c.items.size() == 2) shifted = {menu->leftButton(), menu->rightButton()};
    else shifted = {menu->middleButton()};
    for (ui::Button* b : shifted) EXPECT_DOUBLE_EQ(b->titleEdgeInsets().top, c.want.titleShift);
    if (c.items.size() == 3) {
      EXPECT_DOUBLE_EQ(menu->leftButton()->titleEdgeInsets().top, 0);
      EXPECT_EQ(menu->leftButton()->titleForState(ui::StateNormal), "a");
      EXPECT_EQ(menu->middleButton()->tag(), 1);
      EXPECT_EQ(menu->rightButton()->tag(), 2);
      EXPECT_EQ(menu->rightButton()->titleForState(ui::StateNormal), "c");
    }
    // The pointer's faces follow the direction.
    ui::Button* pointed = c.items.size() == 2 ? menu->rightButton() : menu->middleButton();
    const QString face = c.items.size() == 3   ? (c.direction ? "comment_inform" : "comment_inform_up")
                         : c.items.size() == 2 ? (c.direction ? "comment_inform_2" : "comment_inform_2_up")
                                               : (c.direction ? "comment" : "comment_up");
    EXPECT_EQ(pointed->backgroundImageForState(ui::StateNormal).name(), face);
    delete menu;
  }
}

TEST_F(LGMenuTest, ShownOnTheKeyWindowAndClosedByATapOutsideAButtonOrTheBackground) {
  showPushed(nullptr);
  QList<qint64> clicks;

  // A tap outside closes without a click.
  QPointer<ZQLGMenuView> menu = makeMenu({"移出听友会", "设为副会长", "查看详情"}, 0, &clicks);
  menu->show();
  driver->settle();
  EXPECT_EQ(menu->superview(), window.get());
  ASSERT_TRUE(menu->backView());
  EXPECT_EQ(menu->backView()->frame(), QRectF(QPointF(0, 0), Device::profile().screenSize()));
  save(QStringLiteral("groups/member_menu_three_up"));
  ASSERT_TRUE(driver->tapAt(QPointF(20, 500)));
  driver->settle();
  EXPECT_TRUE(clicks.isEmpty());
  EXPECT_EQ(recorder.dismissed, 1);
  EXPECT_TRUE(driver->runUntil([&] { return menu.isNull(); }));

  // A button reports its index once and closes.
  menu = makeMenu({"移出听友会", "查看详情"}, 1, &clicks);
  menu->show();
  driver->settle();
  save(QStringLiteral("groups/member_menu_two_down"));
  ASSERT_TRUE(driver->tap(menu->rightButton()));
  driver->settle();
  EXPECT_EQ(clicks, QList<qint64>{1});
  EXPECT_EQ(recorder.dismissed, 2);
  EXPECT_TRUE(driver->runUntil([&] { return menu.isNull(); }));

  // The app going to the background closes it and tells the delegate.
  menu = makeMenu({"查看详情"}, 1, &clicks);
  menu->show();
  driver->settle();
  driver->background();
  driver->settle();
  EXPECT_EQ(recorder.dismissed, 3);
  EXPECT_TRUE(driver->runUntil([&] { return menu.isNull(); }));
  driver->foreground();
  EXPECT_EQ(clicks, QList<qint64>{1});

  // Without a block a button does nothing and the menu stays.
  menu = makeMenu({"移出听友会", "查看详情"}, 0, nullptr);
  menu->show();
  driver->settle();
  ASSERT_TRUE(driver->tap(menu->leftButton()));
  driver->settle();
  EXPECT_FALSE(menu.isNull());
  EXPECT_EQ(menu->superview(), window.get());
  EXPECT_EQ(recorder.dismissed, 3);
  menu->dismiss();
  EXPECT_EQ(recorder.dismissed, 4);
  EXPECT_EQ(menu->superview(), nullptr);
  EXPECT_FALSE(menu->backView() && menu->backView()->superview());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(menu.isNull());
}

TEST_F(LGMemberRowTest, MemberPageGoesBackToTheGroupScreenWithAutoPushOrOneScreenWithout) {
  // The demo group's member 秋水, whose page lists her own posts of the group.
  auto group = std::make_shared<ZQListenerGroupDetail>();
  group->groupId = 601;
  group->role = 1;
  const QString avatar = service->baseUrl() + QStringLiteral("/files/images/cover-1.bmp");
  const auto qiushui = ZQListenerGroupMember::listenerGroupMemberWithDict(
      QJsonObject{{"userId", 3003}, {"nickName", QStringLiteral("秋水")}, {"headPic", avatar}});
  qiushui->memberType = 2;
  for (const bool autoPush : {true, false}) {
    SCOPED_TRACE(autoPush);
    auto* top = new ZQListenerGroupTopVC(601);
    showPushed(top);
    auto* between = new ZQBaseVC;
    nav->pushViewController(between, false);
    driver->settle();
    auto* page = new ZQLGSearchResultDetailVC;
    page->setMember(qiushui);
    page->setCurGroup(group);
    page->setAutoPush(autoPush);
    nav->pushViewController(page, true);
    driver->settle();
    ASSERT_EQ(nav->topViewController(), page);
    EXPECT_TRUE(driver->findByText(QStringLiteral("搜索成员"), page->view()));
    ASSERT_TRUE(page->memberCell());
    EXPECT_EQ(page->memberCell()->member()->aId, 3003);
    EXPECT_FALSE(page->memberCell()->roleIcon()->isHidden());
    if (autoPush) {
      ASSERT_TRUE(driver->runUntil([&] { return page->tableView()->numberOfRowsInSection(0) > 2; }));
      save(QStringLiteral("groups/member_page_least"));
    }
    ASSERT_TRUE(driver->tapAccessibilityLabel(QStringLiteral("返回按钮")));
    driver->settle();
    EXPECT_EQ(nav->topViewController(), autoPush ? static_cast<ui::ViewController*>(top) : between);
  }
}

}  // namespace
}  // namespace zq::test::lg_member_row_and_menu_test
