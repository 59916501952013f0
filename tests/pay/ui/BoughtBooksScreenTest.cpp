// The bought books: pages of twenty, the empty and error states, the rows' badges, tags,
// counts and descriptions, the title cut before its tag, and a tap to the book's detail.
#include <gtest/gtest.h>

#include "MoneyScreensSupport.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "models/ZQBookDetail.h"
#include "models/ZQBuyBook.h"
#include "pay/ui/ZQBuyBookCell.h"
#include "pay/ui/ZQMineBuyBookVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/rows/ZQRTagView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshTailView.h"

namespace zq::test {
namespace {

const QString kBooksPath = QStringLiteral("/zzharu/tradeclient/getBuyBookList.action");

QString books(int count) {
  QStringList items;
  for (int i = 0; i < count; ++i)
    items << QStringLiteral(R"({"id": %1, "name": "书%1", "announcer": "甲", "playCount": 1})").arg(900 + i);
  return QStringLiteral(R"({"status": 0, "list": [%1]})").arg(items.join(','));
}

class BoughtBooksScreenTest : public MoneyScreenTest {
 protected:
  ZQMineBuyBookVC* open() {
    auto* screen = new ZQMineBuyBookVC;
    screen->setTitle(QStringLiteral("我购买的书籍"));
    push(screen);
    return screen;
  }
  static ZQRefreshFooter* tail(ZQMineBuyBookVC* screen) { return footer(screen->tableView()); }
};

TEST_F(BoughtBooksScreenTest, PagesOfTwentyThenAnEmptyPageKeepTheRows) {
  ZQMineBuyBookVC* screen = open();
  EXPECT_TRUE(hasParams(lastParams(kBooksPath), {{"p", "1"}, {"s", "20"}, {"t", "1"}}));
  ASSERT_EQ(screen->buyBookList().size(), 20);
  EXPECT_FALSE(screen->tableView()->isHidden());
  EXPECT_NE(tail(screen)->state(), ZQRefreshFooter::State::NoMoreData);
  save("bought_books");

  // A failed page is asked for again.
  failNext(kBooksPath, QStringLiteral("code=9"));
  tail(screen)->beginRefreshing();
  settleRequests();
  EXPECT_TRUE(driver->findByText(QStringLiteral("操作失败")));
  EXPECT_EQ(screen->pageNum(), 1);
  EXPECT_EQ(screen->buyBookList().size(), 20);

  tail(screen)->beginRefreshing();
  settleRequests();
  EXPECT_TRUE(hasParams(lastParams(kBooksPath), {{"p", "2"}}));
  EXPECT_EQ(screen->buyBookList().size(), 20);
  EXPECT_EQ(tail(screen)->state(), ZQRefreshFooter::State::NoMoreData);
  EXPECT_FALSE(screen->tableView()->isHidden());
}

TEST_F(BoughtBooksScreenTest, SevenBooksEndTheListAtOnce) {
  answerNext(kBooksPath, books(7));
  ZQMineBuyBookVC* screen = open();
  EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 7);
  EXPECT_EQ(tail(screen)->state(), ZQRefreshFooter::State::NoMoreData);
  // Only the last row's line spans the row.
  auto* last = qobject_cast<ZQBuyBookCell*>(driver->cellAt(screen->tableView(), {0, 6}));
  auto* other = qobject_cast<ZQBuyBookCell*>(driver->cellAt(screen->tableView(), {0, 5}));
  ASSERT_TRUE(last && other);
  EXPECT_DOUBLE_EQ(last->bottomLine()->frame().x(), 0);
  EXPECT_DOUBLE_EQ(other->bottomLine()->frame().x(), last->descLabel()->frame().x());
}

TEST_F(BoughtBooksScreenTest, EmptyAndFailedFirstPages) {
  for (const char* reply : {R"({"status": 0, "list": []})", R"({"status": 0})", R"({"status": 0, "list": [1, null]})"}) {
    answerNext(kBooksPath, reply);
    ZQMineBuyBookVC* screen = open();
    EXPECT_FALSE(screen->emptyView()->isHidden()) << reply;
    EXPECT_EQ(screen->emptyView()->errorMessageLabel()->text(), "还没有购买过书籍");
    EXPECT_TRUE(screen->tableView()->isHidden());
    nav()->popViewController(false);
    driver->settle();
  }

  // Off line: the tip names the network, and the reload starts over from page 1.
  network->setStatus(FakeNetworkInfo::NotReachable);
  failNext(kBooksPath, QStringLiteral("code=7"));
  ZQMineBuyBookVC* screen = open();
  EXPECT_TRUE(driver->findByText(QStringLiteral("无可用网络，请检查您的网络设置!")));
  EXPECT_FALSE(screen->errorView()->isHidden());
  network->setStatus(FakeNetworkInfo::ReachableViaWiFi);
  // Held back, so that the loading state can be seen.
  holdNext(kBooksPath);
  ASSERT_TRUE(driver->tap(screen->errorView()->reloadButton()));
  EXPECT_FALSE(screen->loadingWaitingView()->isHidden());
  release(kBooksPath);
  settleRequests();
  EXPECT_TRUE(hasParams(lastParams(kBooksPath), {{"p", "1"}}));
  EXPECT_EQ(screen->buyBookList().size(), 20);
  EXPECT_FALSE(screen->tableView()->isHidden());
}

TEST_F(BoughtBooksScreenTest, RowsShowCountsBadgesTagsAndDescriptions) {
  struct Case {
    qint64 playCount, state, payType, strategy;
    QString desc;
    QString popular, shownDesc, badge;
    qint64 tag;  // -1: no tag
  };
  const std::vector<Case> cases = {
      {9999, 1, 0, 0, "简介", "播放：9999", "简介", "serialize", -1},
      {12345, 2, 1, 0, " 好 书　", "播放：1.2万", "好书", "finish", ZQRTagView::TagTypeBoutique},
      {250000000, 0, 1, 2, "  \u3000 \u3000", "播放：2.5亿", "", "", ZQRTagView::TagTypeVip},
      {0, 7, 0, 4, "", "播放：0", "", "", ZQRTagView::TagTypeVip},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popular.toStdString());
    auto book = std::make_shared<ZQBuyBook>();
    book->name = QStringLiteral("书");
    book->announcer = QStringLiteral("甲乙");
    book->playCount = c.playCount;
    book->state = c.state;
    book->payType = c.payType;
    book->strategy = c.strategy;
    book->desc = c.desc;
    ZQBuyBookCell cell;
    cell.setDataSource(book);
    EXPECT_EQ(cell.popularLabel()->text(), c.popular);
    EXPECT_EQ(cell.announcerLabel()->text(), "主播：甲乙");
    EXPECT_EQ(cell.descLabel()->text(), c.shownDesc);
    EXPECT_EQ(cell.stateImage()->isHidden(), c.badge.isEmpty());
    if (!c.badge.isEmpty()) {
      EXPECT_EQ(cell.stateImage()->image().name(), c.badge);
    }
    EXPECT_EQ(cell.boutiqueTagView()->isHidden(), c.tag < 0);
    if (c.tag >= 0) {
      EXPECT_EQ(cell.boutiqueTagView()->tagType(), c.tag);
    }
  }
}

TEST_F(BoughtBooksScreenTest, ATaggedTitleIsCutToLeaveRoomForTheTag) {
  ui::TextMetrics::install(std::make_shared<ui::FixedMetrics>());
  struct Case {
    QString name;
    qint64 payType;
    double titleWidth;  // 17 points a character
    bool tagged;
  };
  // Row 375 wide: the room right of the cover is 300, less 44 for the tag; a cut title
  // keeps the 15 whole characters that fit that 256 and the tag follows them.
  const std::vector<Case> cases = {
      {QStringLiteral("短书名"), 1, 51, true},
      {QString(30, QChar(0x4E66)), 1, 255, true},
      {QString(30, QChar(0x4E66)), 0, 280, false},
  };
  for (const Case& c : cases) {
    auto book = std::make_shared<ZQBuyBook>();
    book->name = c.name;
    book->payType = c.payType;
    ZQBuyBookCell cell;
    cell.setFrame(QRectF(0, 0, 375, ZQBuyBookCell::cellHeight()));
    cell.setDataSource(book);
    cell.layoutIfNeeded();
    const QRectF title = cell.titleLabel()->frame();
    EXPECT_DOUBLE_EQ(title.width(), c.titleWidth) << c.name.size();
    if (c.tagged) {
      EXPECT_EQ(cell.titleLabel()->lineBreakMode(), ui::LineBreakMode::CharWrap);
      EXPECT_DOUBLE_EQ(cell.boutiqueTagView()->frame().x(), title.right() + 3);
      EXPECT_DOUBLE_EQ(cell.boutiqueTagView()->frame().width(), 28);
    } else {
      EXPECT_EQ(cell.titleLabel()->lineBreakMode(), ui::LineBreakMode::TruncateTail);
    }
  }
  ui::TextMetrics::install(nullptr);
}

TEST_F(BoughtBooksScreenTest, ATapOpensTheBooksDetailOnTheSelectedTab) {
  ZQMineBuyBookVC* screen = open();
  ASSERT_TRUE(driver->tap(driver->cellAt(screen->tableView(), {0, 2})));
  driver->settle();
  auto* detail = qobject_cast<ZQBBookDetailVC*>(top());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->bookDetail()->bId, 7002);
  EXPECT_EQ(top()->navigationController(), nav());
}

}  // namespace
}  // namespace zq::test
