// The personal centre's record and rules that depend on their inputs alone: the dynamic
// record and its cache round trip, the scroll hand-over, the follow looks, the home page's
// row heights, the recent-listen tags and the view-more row.
#include <gtest/gtest.h>

#include "../../../models/Json.h"
#include "data/ZQCacheHelper.h"
#include "models/ZQBook.h"
#include "models/ZQDynamic.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Device.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/personal/ZQPersonalCenterLinkage.h"
#include "social/ui/personal/ZQPersonalCenterMainPageVC.h"
#include "social/ui/personal/ZQPersonalCentreArt.h"
#include "social/ui/personal/ZQRecentListenCell.h"
#include "social/ui/personal/ZQRecommandViewBottomTitleCell.h"
#include "support/ArtTestSupport.h"
#include "support/TestSupport.h"
#include "widgets/ui/rows/ZQRTagView.h"

namespace zq::test::personal_centre_rules_test {
namespace {

TEST(DynamicRecordTest, ReadsEveryKeyGuardsItsTextsAndAnswersItsQuestions) {
  // `summary` is optional because a content type without a summary must give no value at all,
  // which is different from an empty text.
  struct Case {
    const char* json;
    std::optional<QString> summary;
    bool verified, member;
  };
  // Types 11, 12 and 13 take their noun from entityType, where 4 is a book. Types 2 and 6 have a
  // fixed noun: 2 says 节目 even with entityType 4, and 6 says 书籍 even with 1. In the flag, 8 or
  // 32768 means verified and 4 or 16384 means member, so 12 = 8 + 4 gives both.
  const Case cases[] = {
      {R"({"contentId": 9, "contentType": 11, "entityType": 4})", QStringLiteral(" 评论了书籍"), false, false},
      {R"({"contentType": 11, "entityType": 2})", QStringLiteral(" 评论了节目"), false, false},
      {R"({"contentType": 12, "entityType": 1})", QStringLiteral(" 收藏了节目"), false, false},
      {R"({"contentType": 13, "entityType": 4})", QStringLiteral(" 分享了书籍"), false, false},
      {R"({"contentType": 2, "entityType": 4})", QStringLiteral(" 创建了节目"), false, false},
      {R"({"contentType": 6, "entityType": 1})", QStringLiteral(" 更新了书籍"), false, false},
      {R"({"contentType": 7, "flag": 8})", std::nullopt, true, false},
      {R"({"contentType": 1, "flag": 32768})", std::nullopt, true, false},
      {R"({"contentType": 14, "flag": 4})", std::nullopt, false, true},
      {R"({"contentType": -3, "flag": 16384})", std::nullopt, false, true},
      {R"({"contentType": 0, "flag": 12})", std::nullopt, true, true},
      {R"({"flag": null})", std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    const auto d = ZQDynamic::dynamicWithDictinoary(json(c.json));
    EXPECT_EQ(d->getCommentSummary(), c.summary) << c.json;
    EXPECT_EQ(d->isVerifyDynamicsUser(), c.verified) << c.json;
    EXPECT_EQ(d->isMemberDynamicsUser(), c.member) << c.json;
  }

  // Each value here has an unexpected type. A number sent as text is still read, but a text sent
  // as a number, list or object becomes empty and is not converted, so entityName 123 does not
  // turn into "123".
  const auto d = ZQDynamic::dynamicWithDictinoary(json(R"({"contentId": "1024", "userNick": null,
      "entityName": 123, "entityCover": [1], "announcer": {"a": 1}, "createTime": 1462328430123.5})"));
  EXPECT_EQ(d->dy_id, 1024);
  EXPECT_DOUBLE_EQ(d->dy_createTime, 1462328430123.5);
  for (const QString* text : {&d->dy_nickName, &d->dy_des, &d->dy_entityName, &d->dy_entityCover, &d->dy_entityAnnouncer}) {
    // Null and empty are different states of a QString, and isEmpty() is true for both. The first
    // check is the one that proves the guard ran.
    EXPECT_FALSE(text->isNull());
    EXPECT_TRUE(text->isEmpty());
  }
  // An absent avatar stays absent, unlike the guarded texts.
  EXPECT_TRUE(d->dy_userCover.isNull());
  // Input that is not an object at all still yields a usable record with id 0 and guarded texts,
  // so callers need no null check.
  for (const QJsonValue& v : nonObjects()) {
    const auto empty = ZQDynamic::dynamicWithDictinoary(v);
    EXPECT_EQ(empty->dy_id, 0);
    EXPECT_FALSE(empty->dy_entityName.isNull());
  }
  // The list parser fills its records the same way.
  const auto list = ZQDynamic::getDynamicsWithData(json(R"({"list": [{"contentId": 5, "entityName": null}]})"));
  ASSERT_TRUE(list && list->size() == 1);
  EXPECT_FALSE(list->at(0)->dy_entityName.isNull());
}

TEST(DynamicRecordTest, ComesBackFromTheFeedCacheFieldByField) {
  ScopedVirtualClock clock;
  ZQCacheHelper::createListenBarDynamicTable();
  // The id is 2^33 + 1, which does not fit in 32 bits. A cache column or a conversion that
  // narrowed it would bring back 1.
  const auto d = ZQDynamic::dynamicWithDictinoary(json(R"({"contentId": 8589934593, "userId": 2, "userNick": "甲",
      "contentType": 13, "description": "好书", "createTime": 1462328430123, "commentCount": 4, "entityId": 5,
      "entityType": 4, "entityName": "书", "entityCover": "c.png", "announcer": "白露", "source": 1, "flag": 8})"));
  // The 77 is the user whose feed is cached and not the dynamic's author, who is user 2 in the
  // record. Reading back has to use the same key.
  ZQCacheHelper::cacheDynamics({d}, 77);
  const auto back = ZQCacheHelper::getDynamicsWithUserId(77, false);
  ASSERT_TRUE(back && back->size() == 1);
  const ZQDynamic& b = *back->at(0);
  EXPECT_EQ(b.dy_id, d->dy_id);
  EXPECT_EQ(b.dy_nickName, d->dy_nickName);
  EXPECT_EQ(b.dy_des, d->dy_des);
  EXPECT_DOUBLE_EQ(b.dy_createTime, d->dy_createTime);
  EXPECT_EQ(b.dy_entityAnnouncer, d->dy_entityAnnouncer);
  EXPECT_EQ(b.entitySource, 1);
  EXPECT_EQ(b.dy_flag, 8);
  // The summary is worked out from the content type and the entity type, so this one comparison
  // covers both fields.
  EXPECT_EQ(b.getCommentSummary(), d->getCommentSummary());
  // The one difference: an absent avatar comes back empty.
  EXPECT_FALSE(b.dy_userCover.isNull());
  EXPECT_TRUE(b.dy_userCover.isEmpty());
}

TEST(PersonalCenterLinkageTest, PinsAtTheHeadLessTheBarsAndHandsOverTenBefore) {
  struct Case {
    double head, y;
    bool pinned;
    double offset;
  };
  // Pinning starts at head - 74, and a pinned page rests at head - 64. For a head of 252 that is
  // 178 and 188: 177.9 still scrolls freely, 178 jumps to 188, and 400 is held at 188. A pull
  // below zero is passed through unchanged.
  const Case cases[] = {
      {252, 0, false, 0},     {252, 177.9, false, 177.9}, {252, 178, true, 188}, {252, 400, true, 188},
      {190, 115, false, 115}, {190, 116, true, 126},      {300, 226, true, 236}, {252, -40, false, -40},
  };
  for (const Case& c : cases) {
    const auto a = ZQPersonalCenterLinkage::answer(c.y, c.head);
    EXPECT_EQ(a.pinned, c.pinned) << c.head << " " << c.y;
    EXPECT_DOUBLE_EQ(a.offset, c.offset) << c.head << " " << c.y;
    // The navigation bar and the two scroll permissions all follow from `pinned`. Exactly one of
    // the outer view and the pages may scroll at a time, otherwise both would move under one
    // finger.
    EXPECT_EQ(a.navBarShown, c.pinned);
    EXPECT_EQ(a.outerScrolls, !c.pinned);
    EXPECT_EQ(a.pagesScroll, c.pinned);
  }
}

TEST(PersonalCenterLinkageTest, FollowLookFollowsStateLetterBitAndOwnCentre) {
  using L = ZQFollowLook;
  struct Case {
    qint64 state, flag, followsViewer;
    bool own;
    L look;
    bool letter;
  };
  // State 0 offers to follow, whatever the other inputs are. In state 1 the half-width look with
  // the letter appears if bit 0x800 is clear, or if it is set and the person follows the viewer.
  // With 0x8800 the extra bit changes nothing. The viewer's own centre keeps the half-width look
  // but hides the letter, and any other state leaves the button as it is.
  const Case cases[] = {
      {0, 0, 0, false, L::WideFollow, false},        {0, 0x800, 1, false, L::WideFollow, false},
      {1, 0, 0, false, L::HalfFollowed, true},       {1, 0x800, 1, false, L::HalfFollowed, true},
      {1, 0x800, 0, false, L::WideFollowed, false},  {1, 0x8800, 0, false, L::WideFollowed, false},
      {1, 0, 0, true, L::HalfFollowed, false},       {2, 0, 0, false, L::Unchanged, false},
      {-1, 0x800, 0, false, L::Unchanged, false},
  };
  for (const Case& c : cases) {
    const auto a = followLookFor(c.state, c.flag, c.followsViewer, c.own);
    EXPECT_EQ(a.look, c.look) << c.state << " " << c.flag << " " << c.followsViewer << " " << c.own;
    EXPECT_EQ(a.letterShown, c.letter) << c.state << " " << c.flag << " " << c.followsViewer << " " << c.own;
  }
}

TEST(PersonalCenterHomeHeightsTest, RowsPerSectionAndTheEmptyRowFillingTheRest) {
  using VC = ZQPersonalCenterMainPageVC;
  const QString books = QStringLiteral("发布的书籍"), programmes = QStringLiteral("上传的节目"),
                made = QStringLiteral("创建的听单"), recent = QStringLiteral("最近常听");
  struct Case {
    const char* name;
    QStringList titles;
    QList<int> counts;
    double table;
    QList<QList<double>> heights;
  };
  // Each section starts with a 10 gap and a 35 title. Book rows are 85 high and the others 70.
  // Sections other than the recent list show at most two items and add a 36 high row when there
  // are more, so five programmes give 70, 70, 36, while ten recent listens all get a row.
  const Case cases[] = {
      {"three books and ten listens", {books, recent}, {3, 10}, 400,
       {{10, 35, 85, 85, 36}, {10, 35, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70}}},
      {"one book", {books, recent}, {1, 2}, 400, {{10, 35, 85}, {10, 35, 70, 70}}},
      {"two collections", {made, recent}, {2, 1}, 400, {{10, 35, 70, 70}, {10, 35, 70}}},
      {"programmes past two", {programmes, recent}, {5, 1}, 400, {{10, 35, 70, 70, 36}, {10, 35, 70}}},
      // 48 per section, not the 45 the gap and title take: 500 − 48 = 452.
      {"nothing but an empty recent list", {recent}, {0}, 500, {{10, 35, 452}}},
      // 2 × 48 + 206 = 302 taken; the empty row keeps its 100 when less is left.
      {"books above an empty list", {books, recent}, {3, 0}, 350, {{10, 35, 85, 85, 36}, {10, 35, 100}}},
      {"books above an empty list, tall table", {books, recent}, {3, 0}, 600, {{10, 35, 85, 85, 36}, {10, 35, 298}}},
  };
  for (const Case& c : cases) EXPECT_EQ(VC::rowHeights(c.titles, c.counts, c.table), c.heights) << c.name;
  // Without sections there is no empty row either, even though the whole table height is free.
  EXPECT_TRUE(VC::rowHeights({}, {}, 500).isEmpty());
}

class PersonalCellsTest : public ::testing::Test {
 protected:
  // Fixed metrics make text widths independent of the fonts on the machine. They are shared by the
  // whole process, so TearDown() has to remove them.
  void SetUp() override { ui::TextMetrics::install(std::make_shared<ui::FixedMetrics>()); }
  void TearDown() override {
    ui::TextMetrics::install(nullptr);
    Device::setProfile(DeviceProfile::phone375x667());
  }
};

TEST_F(PersonalCellsTest, RecentListenTagFollowsTheBookAndAReusedRowDropsIt) {
  ui::UiDriver driver;
  ZQRecentListenCell cell(ui::TableViewCell::Style::Default, QStringLiteral("recentListenCell"));
  cell.setFrame(QRectF(0, 0, 375, 70));
  // The cell is not inside a table that would lay it out, so its content view is given its size by
  // hand.
  cell.contentView()->setFrame(QRectF(0, 0, 375, 70));
  auto book = [](qint64 payType, qint64 strategy) {
    auto b = std::make_shared<ZQBook>();
    b->setName(QStringLiteral("潮汐之间"));
    b->setAnnouncer(QStringLiteral("青禾"));
    b->payType = payType;
    b->strategy = strategy;
    return b;
  };
  auto programme = std::make_shared<ZQProgramme>();
  programme->setName(QStringLiteral("夜读时间"));
  programme->nickName = QStringLiteral("白露");
  struct Case {
    const char* name;
    std::shared_ptr<ZQBaseModel> item;
    bool tagged;
    qint64 tagType;
    QString second;
  };
  // Bit 0x2 of the strategy makes a book VIP and comes before everything else: 0x6 contains it, so
  // pay type 2 is ignored there. Without it, bit 0x1 or pay type 2 gives the boutique tag. A
  // programme has no tag and names its uploader in place of an announcer.
  const Case cases[] = {
      {"VIP before paid", book(2, 0x6), true, ZQRTagView::TagTypeVip, QStringLiteral("主播：青禾")},
      {"VIP by bit 2", book(0, 0x2), true, ZQRTagView::TagTypeVip, QStringLiteral("主播：青禾")},
      {"boutique by bit 1", book(0, 0x1), true, ZQRTagView::TagTypeBoutique, QStringLiteral("主播：青禾")},
      {"boutique by pay type", book(2, 0), true, ZQRTagView::TagTypeBoutique, QStringLiteral("主播：青禾")},
      {"free book", book(0, 0), false, 0, QStringLiteral("主播：青禾")},
      {"programme after a tagged book", programme, false, 0, QStringLiteral("上传：白露")},
  };
  for (const Case& c : cases) {
    cell.setUpCellWithData(book(0, 0x4));  // a tagged row before each, as a reused row would be
    cell.setUpCellWithData(c.item);
    const double x = cell.nameLabel()->frame().x();
    EXPECT_DOUBLE_EQ(x, 70);
    EXPECT_EQ(!cell.boutiqueTagView()->isHidden(), c.tagged) << c.name;
    if (c.tagged) {
      EXPECT_EQ(cell.boutiqueTagView()->tagType(), c.tagType) << c.name;
    }
    EXPECT_EQ(cell.authorLabel()->text(), c.second) << c.name;
    // The name starts at 70, which leaves 375 - 70 = 305. A tag takes 33 of that, leaving 272. If
    // a reused row kept the old limit, an untagged name would be cut short.
    EXPECT_DOUBLE_EQ(cell.nameMaxWidth(), c.tagged ? 375 - x - 33 : 375 - x) << c.name;
  }
  // A cover of JSON null shows the square placeholder.
  const auto nullCover = ZQBook::getBookWithDataSource(json(R"({"entityId": 1, "name": "n", "cover": null})"));
  cell.setUpCellWithData(nullCover);
  driver.settle();
  EXPECT_TRUE(cell.cellCover()->image() == ui::ImageStore::named(QStringLiteral("square_default")));
}

TEST_F(PersonalCellsTest, BottomTitleLinesSpanTheCellAfterEveryLayout) {
  // Two widths, so that a line with a fixed length would fail on one of them.
  for (double w : {320.0, 375.0}) {
    ZQRecommandViewBottomTitleCell cell(ui::TableViewCell::Style::Default, QStringLiteral("bottomTitle"));
    cell.setFrame(QRectF(0, 0, w, 36));
    cell.setItemTitle(QStringLiteral("查看全部发布的书籍"));
    // The second pass must give the same frames as the first. A layout that adjusted the existing
    // frames instead of setting them would drift here.
    for (int pass = 0; pass < 2; ++pass) {
      cell.layoutSubviews();
      // The line is half a point high and lies at the very bottom of the cell: 36 - 0.5 = 35.5.
      EXPECT_DOUBLE_EQ(cell.bottomLine()->frame().y(), 35.5);
      EXPECT_DOUBLE_EQ(cell.bottomLine()->frame().width(), w);
      EXPECT_DOUBLE_EQ(cell.topLine()->frame().width(), w);
      EXPECT_DOUBLE_EQ(cell.titleLabel()->frame().width(), w);
    }
    EXPECT_EQ(cell.backgroundColor(), QColor(238, 238, 238));
    EXPECT_EQ(cell.titleLabel()->text(), QStringLiteral("查看全部发布的书籍"));
  }
}

TEST(PersonalCentreArtTest, EveryPictureIsDrawn) {
  // Registration has to come first, because the check below goes through the pictures registered
  // under this table's name.
  registerPersonalCentreArt();
  expectArtTableDrawn(QStringLiteral("personal"));
}

}  // namespace
}  // namespace zq::test::personal_centre_rules_test
