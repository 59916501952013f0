// The order bar on its own: its block's height and place by screen class and switch, the
// switch title by list mode, and the notifications of its taps and of touches outside
// the block, each carrying the bar.
#include <gtest/gtest.h>

#include "DetailTestSupport.h"
#include "detail/ui/ZQChangeOrderView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

#include <QPainterPath>
#include <QPointer>

namespace zq::test::change_order_view_test {
namespace {

// The tests put a real bar into a phone window, answer its questions from a stub data source, and
// record the four notifications it can post in one list, in the order they arrive. The first test
// opens a new bar for each row of a table and reads frames and titles only. The second keeps one
// bar through a chain of taps, so each step starts from the selection the step before left. The
// list must be emptied before each later tap, since the checks expect exactly one entry.
struct Answers : ZQChangeOrderViewDataSource {
  bool enable = true;
  qint64 selected = 0;
  bool enableBtnChangeType() override { return enable; }
  qint64 getSelectedAreaIndex() override { return selected; }
};

struct Posted {
  QString name;
  QObject* object = nullptr;
  std::optional<QVariantMap> userInfo;
};

class ChangeOrderViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The observers are added before a bar exists, so none can be tied to a sender; the tests
    // compare the recorded object with their bar instead.
    for (const char* name : {kZQChangeOrderNotificationDidSelectedBtn, kZQChangeOrderNotificationDidSelectedSameBtn,
                             kZQChangeOrderNotificationDissmissDoNothing, kZQChangeOrderNotificationChangeListType}) {
      NotificationCenter::defaultCenter().addObserver(&listener, QString::fromLatin1(name), nullptr,
                                                      [this](const Notification& n) {
                                                        posted.append({n.name, n.object, n.userInfo});
                                                      });
    }
  }
  // Covers the whole window with the bar, shows it and settles the driver, so the frames a caller
  // reads are final. The total, order and list type go straight to the constructor; the switch and
  // the initial selection come from the answers, which must therefore be filled in before this
  // call.
  ZQChangeOrderView* open(HostWindow& host, Answers* answers, qint64 total, qint64 order, qint64 listType) {
    auto* bar = new ZQChangeOrderView(QRectF(QPointF(0, 0), host.window->bounds().size()), answers, total, order,
                                      listType);
    host.window->addSubview(bar);
    bar->show();
    host.driver->settle();
    return bar;
  }

  QObject listener;
  QList<Posted> posted;
};

TEST_F(ChangeOrderViewTest, BlockHeightPlaceAndSwitchTitleFollowTheAnswersAndTheScreen) {
  struct Case {
    DeviceProfile profile;
    bool enable;
    qint64 listType;
    // The switch accounts for 51 points of the height: 121 with it, 70 without. The top is 142
    // except on the 414-point phone, where it is 152.
    double top, height;
    // Left empty where the switch is off, since no title is compared there. List type 0 offers the
    // downloaded list; 1 and 2 both offer the online one and name the total.
    QString title;
  } cases[] = {
      {DeviceProfile::phone375x667(), true, 0, 142, 121, QStringLiteral("切换至已下载章节列表")},
      {DeviceProfile::phone375x667(), false, 1, 142, 70, QString()},
      {DeviceProfile::phone414x736(), true, 1, 152, 121, QStringLiteral("切换至在线章节列表查看全部37集")},
      {DeviceProfile::phone320x568(), true, 2, 142, 121, QStringLiteral("切换至在线章节列表查看全部37集")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile.width);
    // A new window for each row, because the device profile has to be set before the window is
    // built.
    HostWindow host(ui::UiDriver::AnimationMode::Instant, c.profile);
    Answers answers;
    answers.enable = c.enable;
    ZQChangeOrderView* bar = open(host, &answers, 37, 1, c.listType);
    const QRectF block = bar->wrapper()->frame();
    EXPECT_EQ(block, QRectF(0, c.top, c.profile.width, c.height));
    // The shadow path is in the block's own coordinates, so it starts at 0 while the frame starts
    // at the row's top.
    EXPECT_EQ(bar->wrapper()->layer().shadowPath()->boundingRect(), QRectF(0, 0, c.profile.width, c.height));
    // With the switch off the button still exists but has no superview, so it is absent from the
    // view tree and not just hidden.
    EXPECT_EQ(bar->btnChangeType()->superview() != nullptr, c.enable);
    if (c.enable) {
      EXPECT_EQ(bar->btnChangeType()->currentTitle(), c.title);
      EXPECT_EQ(bar->btnChangeType()->frame(), QRectF(18, 65, c.profile.width - 36, 35));
    }
    // Two order buttons overlapping by their 1-point borders.
    EXPECT_EQ(bar->orderButton(0)->frame().y(), -1);
    // On the 375-point phone this is (375 + 3) / 2 - 1 = 188.
    EXPECT_EQ(bar->orderButton(1)->frame().x(), (c.profile.width + 3) / 2 - 1);
    // The 375-point width occurs twice, so the suffix keeps the second picture from overwriting
    // the first.
    host.driver->savePng(outputDir(), QStringLiteral("order-bar-%1-%2").arg(int(c.profile.width)).arg(c.enable ? QStringLiteral("switch") : QStringLiteral("plain")));
  }
}

TEST_F(ChangeOrderViewTest, TapsAndOutsideTouchesPostTheirNoticesWithTheBar) {
  HostWindow host;
  Answers answers;
  answers.selected = 1;
  ZQChangeOrderView* bar = open(host, &answers, 12, 1, 0);
  EXPECT_TRUE(bar->orderButton(1)->isSelected());
  EXPECT_EQ(bar->greenTriangle()->frame().topLeft(), bar->orderButton(1)->frame().topLeft());

  // The selected one again: only the "same" notice; nothing changes.
  ASSERT_TRUE(host.driver->tap(bar->orderButton(1))) << host.driver->lastFailure().toStdString();
  ASSERT_EQ(posted.size(), 1);
  EXPECT_EQ(posted[0].name, QString::fromLatin1(kZQChangeOrderNotificationDidSelectedSameBtn));
  EXPECT_EQ(posted[0].object, bar);
  EXPECT_EQ(bar->selectedIndex(), 1);

  // The other one: selected, mark moved, and the values given at creation in the user info.
  posted.clear();
  ASSERT_TRUE(host.driver->tap(bar->orderButton(0)));
  ASSERT_EQ(posted.size(), 1);
  EXPECT_EQ(posted[0].name, QString::fromLatin1(kZQChangeOrderNotificationDidSelectedBtn));
  ASSERT_TRUE(posted[0].userInfo);
  EXPECT_EQ(posted[0].userInfo->value("index").toLongLong(), 0);
  // The order still reads 1 after button 0 was tapped: it is the constructor's argument and does
  // not follow the selection.
  EXPECT_EQ(posted[0].userInfo->value("order").toLongLong(), 1);
  EXPECT_EQ(posted[0].userInfo->value("type").toLongLong(), 0);
  EXPECT_TRUE(bar->orderButton(0)->isSelected());
  EXPECT_FALSE(bar->orderButton(1)->isSelected());
  EXPECT_EQ(bar->greenTriangle()->frame().topLeft(), bar->orderButton(0)->frame().topLeft());

  // The switch, the white between controls, and the transparent area above and below.
  struct Touch {
    // In window coordinates. The block spans 142 to 263 here, so y = 198 falls inside it, left of
    // the switch that begins at x = 18, while 60 and 500 fall above and below it.
    QPointF point;
    const char* expected;  // nullptr: nothing posted
  } touches[] = {
      {bar->btnChangeType()->convertPointTo(bar->btnChangeType()->bounds().center(), nullptr),
       kZQChangeOrderNotificationChangeListType},
      {QPointF(8, 142 + 56), nullptr},
      {QPointF(100, 60), kZQChangeOrderNotificationDissmissDoNothing},
      {QPointF(100, 500), kZQChangeOrderNotificationDissmissDoNothing},
  };
  for (const Touch& t : touches) {
    SCOPED_TRACE(t.point.y());
    posted.clear();
    // Touches a bare point, not a named view, so whatever lies there gets the touch. Posting the
    // dismiss notice does not close the bar: the last row still gets an answer after the third.
    host.driver->tapAt(t.point);
    host.driver->settle();
    if (!t.expected) {
      EXPECT_TRUE(posted.isEmpty());
      continue;
    }
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0].name, QString::fromLatin1(t.expected));
    EXPECT_EQ(posted[0].object, bar);
  }

  // Dismissed: gone from the window once its fade has run.
  QPointer<ZQChangeOrderView> weak(bar);
  bar->dismiss();
  host.driver->advance(400);
  host.driver->settle();
  // Either outcome counts: the bar was deleted, which clears the weak pointer, or it lives on
  // without a superview.
  EXPECT_TRUE(!weak || !weak->superview());
}

}  // namespace
}  // namespace zq::test::change_order_view_test
