// The announcer radio page's data and header: the batch of four and its stored items,
// the one-day freshness of the category item (and cleaning), batch elements that are
// empty or not JSON, programme pages by referId, and the header's grid and stretch.
#include <QJsonObject>
#include <gtest/gtest.h>

#include "CategoryTestSupport.h"
#include "RadioTestSupport.h"
#include "data/ZQCacheHelper.h"
#include "data/ZQKeyValueStore.h"
#include "data/ZQKeyValueStoreHelper.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQCategory.h"
#include "models/ZQProgramme.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "social/ui/announcers/ZQAnnouncerRadioVC.h"
#include "store/ui/categories/ZQRadioCategoryView.h"
#include "store/ui/categories/ZQRadioVCModel.h"
#include "store/ui/categories/ZQSubRadioCategoryVC.h"

using namespace zq;
using namespace zq::test;

namespace {

// Runs the radio page's model and header view against a scripted local service and checks the
// requests sent, the items left in the key-value table and the model's fields. The completion
// block from counting() fills a shared record, which tests read right after a call for cached
// results and again after idle() for the replies. firstOpening() seeds the table for tests that
// need cached data. Scripted answers serve the next requests of their path, so they are set before
// the call they are meant for.
struct BlockCalls {
  int count = 0;
  std::shared_ptr<const ZQError> error;
  // Unset and empty mean different things: a failed page request passes no list, while an empty
  // page passes a list of size 0.
  std::optional<ZQList<ZQProgramme>> data;
};

// The block holds its own reference to the record, so the record lives as long as the block does.
// The count adds up over calls, but error and data show the latest call only.
ZQRadioVCModel::Block counting(const std::shared_ptr<BlockCalls>& calls) {
  return [calls](const std::optional<ZQList<ZQProgramme>>& data, const std::shared_ptr<const ZQError>& error) {
    ++calls->count;
    calls->error = error;
    calls->data = data;
  };
}

// Sorting makes the result independent of the table's order, so expected lists must be written in
// sorted order too.
QStringList storedItemIds() {
  QStringList ids;
  for (const auto& item : ZQKeyValueStoreHelper::store()->getAllItemsFromTable(QString::fromLatin1(ZQCacheHelper::kRadioTable)))
    ids << item.itemId;
  ids.sort();
  return ids;
}

// A null entry becomes -1, so it shows up as a mismatch in the comparison instead of crashing the
// test.
QList<qint64> pidsOf(const ZQList<ZQProgramme>& list) {
  QList<qint64> out;
  for (const auto& p : list) out << (p ? p->pId : -1);
  return out;
}

class RadioPageTest : public CategoryTest {
 protected:
  // One successful first opening from an empty table.
  void firstOpening() {
    // The model is local and gone when the helper returns; what later models find comes from the
    // stored items alone.
    ZQRadioVCModel model;
    auto calls = std::make_shared<BlockCalls>();
    model.getRadioDataSource(counting(calls));
    // A fatal assertion leaves this helper only; the calling test carries on after it.
    ASSERT_TRUE(idle());
    ASSERT_EQ(calls->count, 1);
  }
};

TEST_F(RadioPageTest, FirstOpeningSendsOneBatchOfFourAndStoresThreeItems) {
  ZQRadioVCModel model;
  auto calls = std::make_shared<BlockCalls>();
  model.getRadioDataSource(counting(calls));
  EXPECT_EQ(calls->count, 0);  // nothing cached: no call before the reply
  ASSERT_TRUE(idle());
  EXPECT_EQ(calls->count, 1);
  EXPECT_FALSE(calls->error);
  // A successful batch passes neither error nor list. Its results are read from the model's
  // fields.
  EXPECT_FALSE(calls->data);
  EXPECT_EQ(received(kGatewayPath).size(), 1);
  EXPECT_TRUE(hasParams(lastParams(kBookTypePath), {{"fid", 1000}}));
  EXPECT_TRUE(hasParams(lastParams(kAnnouncersPath), {{"opType", "H"}, {"referId", 0}, {"size", 10}, {"type", 1},
                                                      {"needAlbum", 0}, {"needFollow", 0}, {"typeId", 0}}));
  const QJsonArray lines = received(kProgrammesPath);
  // The hottest and the newest programmes share one path, so the four batch elements show up as
  // three paths, one of them with two lines.
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(model.parseJsonDic().size(), 4);
  EXPECT_EQ(model.parseJsonDic().values().count("table_recommendnewpro_id"), 1);

  EXPECT_EQ(storedItemIds(), QStringList({"table_radiocategory_id", "table_recommendann_id", "table_recommendhotpro_id"}));
  ASSERT_TRUE(model.radioCategorys());
  EXPECT_EQ(model.radioCategorys()->size(), 2);
  EXPECT_EQ(model.recommendAnns()->size(), 2);
  EXPECT_EQ(pidsOf(model.hottestRecommendPros()), QList<qint64>({201, 202}));
  EXPECT_EQ(pidsOf(model.newestRecommendPros()), QList<qint64>({201, 202}));

  // Opened again from the cache alone the newest list is empty: it is never stored.
  ZQRadioVCModel again;
  // The three stored items are enough for a true result, even though the newest list is missing.
  EXPECT_TRUE(again.getCacheRadioData());
  EXPECT_EQ(again.hottestRecommendPros().size(), 2);
  EXPECT_TRUE(again.newestRecommendPros().isEmpty());
}

TEST_F(RadioPageTest, TheCategoryItemIsFreshForLessThanADayAndNotAfterCleaning) {
  struct Case {
    const char* name;
    qint64 ageSeconds;
    bool cleaned;
    // Calls counted before idle(), thus before a reply can arrive: a cached answer counts here, a
    // batch answer only in callsInAll.
    int callsAtOnce;
    int callsInAll;
    int batches;
  };
  const Case cases[] = {
      {"86399 s old", 86399, false, 1, 1, 0},
      {"86400 s old", 86400, false, 1, 2, 1},
      {"cleaned at 10 s", 10, true, 1, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round needs an item written at the current clock. If the first round's item stayed, it
    // would already be 86399 s old and still fresh, firstOpening() would be served from it, and
    // the next case's age would be wrong.
    ZQRadioVCModel(nullptr).cleanRadioCacheTable();
    firstOpening();
    // Requests of earlier rounds stay in the service's record, so the batches of this round are a
    // difference.
    const auto before = received(kGatewayPath).size();
    clock->advance(c.ageSeconds * 1000);
    // This cleaning makes the item stale but leaves it readable: the block still runs once at once
    // with both categories, then again after the new batch.
    if (c.cleaned) ZQCacheHelper::cleanAnnouncerRadioCache();
    ZQRadioVCModel model;
    auto calls = std::make_shared<BlockCalls>();
    model.getRadioDataSource(counting(calls));
    EXPECT_EQ(calls->count, c.callsAtOnce);
    EXPECT_EQ(model.radioCategorys()->size(), 2);  // the cached data is in the fields at once
    ASSERT_TRUE(idle());
    EXPECT_EQ(calls->count, c.callsInAll);
    EXPECT_EQ(received(kGatewayPath).size() - before, c.batches);
  }
}

TEST_F(RadioPageTest, EmptyOrBrokenBatchElementsReplaceOnlyWhatTheyShould) {
  // A first batch whose programme lists are empty stores two items.
  answerRequests(*service, kProgrammesPath, replyWithList({}), 2);
  firstOpening();
  // An empty hottest list is not stored, so its item is absent rather than present with no
  // entries.
  EXPECT_EQ(storedItemIds(), QStringList({"table_radiocategory_id", "table_recommendann_id"}));

  ZQRadioVCModel model;
  auto calls = std::make_shared<BlockCalls>();
  // Fills the programme lists first, so that the empty replies below have something to leave in
  // place.
  model.refreshRadioDataSource(counting(calls));
  ASSERT_TRUE(idle());
  ASSERT_EQ(model.hottestRecommendPros().size(), 2);

  // Categories not JSON, announcers empty, both programme lists empty.
  failNext(kBookTypePath, "body=malformed");
  failNext(kAnnouncersPath, contentRule(replyWithList({})));
  answerRequests(*service, kProgrammesPath, replyWithList({}), 2);
  model.refreshRadioDataSource(counting(calls));
  ASSERT_TRUE(idle());
  // One unreadable element does not fail the batch; the error is kept for a failure of the whole
  // request.
  EXPECT_FALSE(calls->error);
  ASSERT_TRUE(model.radioCategorys());
  // The field is emptied while the stored item keeps its two categories, so memory and table
  // differ after an unreadable element.
  EXPECT_TRUE(model.radioCategorys()->isEmpty());
  EXPECT_TRUE(model.recommendAnns()->isEmpty());
  EXPECT_EQ(pidsOf(model.hottestRecommendPros()), QList<qint64>({201, 202}));
  EXPECT_EQ(pidsOf(model.newestRecommendPros()), QList<qint64>({201, 202}));
  // The unreadable categories left their item as it was; the empty announcer list was stored.
  auto store = ZQKeyValueStoreHelper::store();
  const QString table = QString::fromLatin1(ZQCacheHelper::kRadioTable);
  EXPECT_EQ(store->getObjectById("table_radiocategory_id", table)->toObject().value("list").toArray().size(), 2);
  EXPECT_EQ(store->getObjectById("table_recommendann_id", table)->toObject().value("list").toArray().size(), 0);

  // A failed batch keeps every field and reports the error.
  failNext(kGatewayPath, "code=7");
  model.refreshRadioDataSource(counting(calls));
  ASSERT_TRUE(idle());
  EXPECT_TRUE(calls->error);
  EXPECT_EQ(model.hottestRecommendPros().size(), 2);
}

TEST_F(RadioPageTest, ProgrammePagesAskByTheLastIdAndStayWithTheirKind) {
  ZQRadioVCModel model;
  auto calls = std::make_shared<BlockCalls>();

  // Newest list empty: referId 0, the page replaces.
  failNext(kProgrammesPath, contentRule(replyWithList(programmes(1, 20))));
  // The first argument picks the list as well as the request's type: 2 works on the newest
  // programmes, 1 on the hottest.
  model.refreshRecommendProgrammeDataSourceWithType(2, counting(calls));
  ASSERT_TRUE(idle());
  EXPECT_TRUE(hasParams(lastParams(kProgrammesPath), {{"opType", "H"}, {"referId", 0}, {"size", 20}, {"type", 2},
                                                      {"needFlag", 0}, {"typeId", 0}}));
  EXPECT_EQ(model.newestRecommendPros().size(), 20);
  EXPECT_EQ(model.recommendProType(), 2);
  ASSERT_TRUE(calls->data);
  EXPECT_EQ(calls->data->size(), 20);

  // With 20 held: the 20th id, and the page is appended.
  failNext(kProgrammesPath, contentRule(replyWithList(programmes(21, 5))));
  model.refreshRecommendProgrammeDataSourceWithType(2, counting(calls));
  ASSERT_TRUE(idle());
  EXPECT_TRUE(hasParams(lastParams(kProgrammesPath), {{"referId", 20}, {"type", 2}}));
  // 20 held plus ids 21 to 25 gives 25; a replaced list would have 5.
  EXPECT_EQ(model.newestRecommendPros().size(), 25);
  EXPECT_TRUE(model.hottestRecommendPros().isEmpty());

  // An empty page changes no list but still sets the kind asked for.
  model.setRecommendProType(2);
  failNext(kProgrammesPath, contentRule(replyWithList({})));
  model.refreshRecommendProgrammeDataSourceWithType(1, counting(calls));
  ASSERT_TRUE(idle());
  EXPECT_EQ(model.recommendProType(), 1);
  EXPECT_TRUE(model.hottestRecommendPros().isEmpty());
  ASSERT_TRUE(calls->data);
  EXPECT_TRUE(calls->data->isEmpty());

  // A failure: no data, the error, nothing changes.
  failNext(kProgrammesPath, "code=7");
  model.refreshRecommendProgrammeDataSourceWithType(2, counting(calls));
  ASSERT_TRUE(idle());
  EXPECT_FALSE(calls->data);
  EXPECT_TRUE(calls->error);
  EXPECT_EQ(model.newestRecommendPros().size(), 25);
  // Kind 2 was asked for but 1 remains: the kind changes with a successful reply, not when the
  // request is made.
  EXPECT_EQ(model.recommendProType(), 1);
}

ZQList<ZQRadioCategory> makeCategories(int count) {
  ZQList<ZQRadioCategory> list;
  for (int i = 0; i < count; ++i) {
    auto c = std::make_shared<ZQRadioCategory>();
    // Ids start at 1001 like the tile tags, so tile k and category k share a number. Tiles 6 and 7
    // still have tags 1007 and 1008 when there are only six categories.
    c->cId = 1001 + i;
    c->cName = QStringLiteral("电台%1").arg(i + 1);
    list.append(c);
  }
  return list;
}

TEST_F(RadioPageTest, HeaderGridFollowsTheScreenAndFillsOnlyItsTiles) {
  struct Case {
    const char* name;
    DeviceProfile profile;
    int categories;
    double iconFactor;
    double bottomMargin;
    double tabletLift;
    double heightFactor;
  };
  const Case cases[] = {
      {"320 wide, 6 categories", DeviceProfile::phone320x568(), 6, 0.45, 25, 0, 0.8},
      {"375 wide, 10 categories", DeviceProfile::phone375x667(), 10, 0.5, 30, 0, 0.8},
      {"tablet, 6 categories", DeviceProfile::tablet768x1024(), 6, 0.5, 30, 20, 0.7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Device::setProfile(c.profile);
    const double W = c.profile.width;
    const double h = W * c.heightFactor;
    ZQRadioCategoryView header(QRectF(0, -h, W, h));
    // The 55 is two side margins of 20 and three gaps of 5. At 375 wide a tile is 80 by 86.
    const double cw = (W - 55) / 4;
    const double ch = cw * 1.075;
    std::shared_ptr<ZQRadioCategory> tapped;
    const auto categories = makeCategories(c.categories);
    header.setDataSources(categories, [&](const std::shared_ptr<ZQRadioCategory>& cat) { tapped = cat; });
    // There are eight tiles whatever the number of categories: with ten the last two get no tile,
    // with six the last two keep the filler title.
    for (int k = 0; k < 8; ++k) {
      ui::View* tile = header.tileAt(k);
      ASSERT_TRUE(tile);
      EXPECT_EQ(tile->tag(), 1001 + k);
      const int row = k / 4, column = k % 4;
      EXPECT_DOUBLE_EQ(tile->center().x(), (cw + 5) * column + 20 + cw / 2);
      // Rows are placed from the bottom edge up. At 375 wide h is 300, so the lower row is centred
      // at 300 - 30 - 43 = 227 and the upper one 91 higher, at 136.
      EXPECT_DOUBLE_EQ(tile->center().y(), h - c.bottomMargin - (1 - row) * (ch + 5) - ch / 2 - c.tabletLift);
      auto* icon = tile->viewWithTag(10001);
      auto* title = qobject_cast<ui::Label*>(tile->viewWithTag(10002));
      ASSERT_TRUE(icon && title);
      EXPECT_DOUBLE_EQ(icon->frame().width(), cw * c.iconFactor);
      EXPECT_EQ(title->text(), k < c.categories ? categories.at(k)->cName : QStringLiteral("娱乐"));
      // Without the reset, the category tapped before would still be held when a tile without one
      // is checked.
      tapped.reset();
      header.categoryVTouch(tile);
      if (k < c.categories) {
        EXPECT_EQ(tapped, categories.at(k));
      } else {
        EXPECT_FALSE(tapped);  // a tile without a category does nothing
      }
    }
  }
}

TEST_F(RadioPageTest, PullingDownStretchesThePictureWithItsBottomFixed) {
  for (const DeviceProfile& profile : {DeviceProfile::phone320x568(), DeviceProfile::phone375x667()}) {
    Device::setProfile(profile);
    const double W = profile.width, h = W * 0.8;
    ZQRadioCategoryView header(QRectF(0, -h, W, h));
    const QRectF start = header.bgImgV()->frame();
    EXPECT_DOUBLE_EQ(start.bottom(), h);
    ui::ScrollView table;
    table.setFrame(QRectF(0, 0, W, 500));
    table.setContentSize(QSizeF(W, 2000));
    table.setContentOffset(QPointF(0, -50));
    header.headMaxV(&table);
    // An offset of -50 adds 50 to the height; with the bottom fixed at h, the top moves up by the
    // same 50.
    EXPECT_DOUBLE_EQ(header.bgImgV()->frame().height(), start.height() + 50);
    EXPECT_DOUBLE_EQ(header.bgImgV()->frame().bottom(), h);
    table.setContentOffset(QPointF(0, 20));  // scrolled up: unchanged
    header.headMaxV(&table);
    // A positive offset does not undo the stretch: the picture keeps the height from the last
    // pull.
    EXPECT_DOUBLE_EQ(header.bgImgV()->frame().height(), start.height() + 50);
  }
  // A new size re-lays the tiles against the smaller side of the frame.
  Device::setProfile(DeviceProfile::phone375x667());
  ZQRadioCategoryView header(QRectF(0, 0, 375, 300));
  header.setFrame(QRectF(0, 0, 375, 250));
  const double cw = (375 - 55) / 4.0, ch = cw * 1.075;
  // Tile 4 opens the lower row, so its centre is 250 - 30 - 43 = 177, down from 227 at the old
  // height of 300.
  EXPECT_DOUBLE_EQ(header.tileAt(4)->center().y(), 250 - 30 - ch / 2);
  EXPECT_DOUBLE_EQ(header.bgImgV()->frame().y(), 250 - 375);
}

TEST_F(RadioPageTest, HostShowsTheGridAndATileOpensTheRadioCategoryScreen) {
  auto* host = new ZQAnnouncerRadioVC;
  ui::NavigationController* nav = showPushed(host);
  ASSERT_TRUE(idle());
  driver->settle();
  ASSERT_TRUE(host->radioCategoryV());
  // The programme title and the two hottest programmes.
  EXPECT_EQ(host->contentTV()->numberOfRowsInSection(1), 3);
  auto* title = qobject_cast<ui::Label*>(host->radioCategoryV()->tileAt(1)->viewWithTag(10002));
  EXPECT_EQ(title->text(), QStringLiteral("脱口秀"));
  save(QStringLiteral("radio_host_375"));
  ASSERT_TRUE(driver->tap(host->radioCategoryV()->tileAt(1)));
  driver->settle();
  auto* screen = qobject_cast<ZQSubRadioCategoryVC*>(nav->topViewController());
  ASSERT_TRUE(screen);
  // The tile's zero-based position becomes the selected index, and the new screen gets the whole
  // category list, not just the tapped one.
  EXPECT_EQ(screen->viewModel()->selectIndex(), 1);
  EXPECT_EQ(screen->viewModel()->categories().size(), 2);
}

TEST_F(RadioPageTest, HostRendersAt320) {
  // The screen size is set before the host is created, so its header is built for 320 and comes
  // out 256 high.
  setScreen(320, 568);
  auto* host = new ZQAnnouncerRadioVC;
  showPushed(host);
  ASSERT_TRUE(idle());
  driver->settle();
  EXPECT_DOUBLE_EQ(host->radioCategoryV()->frame().height(), 320 * 0.8);
  save(QStringLiteral("radio_host_320"));
}

}  // namespace

