// The id-list page helper: which page and ids each request carries across a list of 45,
// the end of the list, a cached first page, failures that keep the held ids, and id lists
// with entries that are not numbers or with very many ids.
#include <QJsonArray>
#include <gtest/gtest.h>

#include "API/ZQRequest.h"
#include "reader/framework/network/ZQRCommonPageHelper.h"

using namespace zq;

namespace {

// A request of the paging contract that answers at once with the reply the test sets.
struct FakeApi {
  qint64 page = 1;
  qint64 size = 20;
  std::optional<QString> ids = QString();
  QJsonValue idsData;

  QJsonValue nextIds;
  bool fail = false;
  ZQRequest request;

  void startWithProcessedCompletionBlockWithSuccess(ZQRequest::Completion success, ZQRequest::Completion failure) {
    if (fail) {
      request.setError(ZQError::errorWithMessage(QStringLiteral("失败"), 7));
      failure(request);
      return;
    }
    idsData = nextIds;
    success(request);
  }
};

QJsonArray range(qint64 from, qint64 to) {
  QJsonArray ids;
  for (qint64 i = from; i <= to; ++i) ids.append(i);
  return ids;
}

QString idText(qint64 from, qint64 to) {
  QStringList parts;
  for (qint64 i = from; i <= to; ++i) parts << QString::number(i);
  return QStringLiteral("[%1]").arg(parts.join(QLatin1Char(',')));
}

struct Sent {
  qint64 page;
  std::optional<QString> ids;
  bool noMore;
  ZQErrorPtr error;
};

Sent run(ZQRCommonPageHelper& helper, bool force, const QJsonValue& replyIds, bool fail = false) {
  auto api = std::make_shared<FakeApi>();
  api->nextIds = replyIds;
  api->fail = fail;
  Sent sent{0, std::nullopt, false, nullptr};
  bool called = false;
  helper.requestDataWithApi<FakeApi>(api, force, [&](bool noMore, const ZQErrorPtr& error, const std::shared_ptr<FakeApi>& a) {
    called = true;
    sent = {a->page, a->ids, noMore, error};
  });
  EXPECT_TRUE(called);
  return sent;
}

}  // namespace

TEST(CommonPageHelperTest, ACategoryOf45PagesByIdThenByPageNumberUntilAPageWithoutIds) {
  ZQRCommonPageHelper helper;
  Sent first = run(helper, true, range(1, 45));
  EXPECT_EQ(first.page, 1);
  EXPECT_FALSE(first.ids.has_value());  // a page request carries no ids
  EXPECT_FALSE(first.noMore);
  EXPECT_EQ(helper.totalIds().size(), 25);

  Sent second = run(helper, false, QJsonValue());
  EXPECT_EQ(second.page, 1);
  EXPECT_EQ(second.ids, idText(21, 40));
  EXPECT_FALSE(second.noMore);

  Sent third = run(helper, false, QJsonValue());
  EXPECT_EQ(third.ids, idText(41, 45));
  EXPECT_TRUE(helper.totalIds().isEmpty());

  Sent fourth = run(helper, false, QJsonArray());
  EXPECT_EQ(fourth.page, 2);
  EXPECT_FALSE(fourth.ids.has_value());
  EXPECT_TRUE(fourth.noMore);

  // A pull-down starts over at page 1.
  Sent again = run(helper, true, range(1, 10));
  EXPECT_EQ(again.page, 1);
  EXPECT_FALSE(again.noMore);
  EXPECT_TRUE(helper.totalIds().isEmpty());
}

TEST(CommonPageHelperTest, ACachedFirstPageKeepsOnlyTheIdsAfterTheFirst20) {
  struct Case {
    const char* name;
    QJsonArray cachedIds;
    qint64 expectedPage;
    std::optional<QString> expectedIds;
  };
  const Case cases[] = {
      {"20 ids: the next load asks for page 2", range(1, 20), 2, std::nullopt},
      {"21 ids: the next load asks for the 21st", range(1, 21), 1, idText(21, 21)},
      {"25 ids: the next load asks for ids 21 to 25", range(1, 25), 1, idText(21, 25)},
      {"no ids", QJsonArray(), 2, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZQRCommonPageHelper helper;
    helper.excludeCacheDataIdsWithTotalIds(c.cachedIds);
    const Sent next = run(helper, false, range(100, 101));
    EXPECT_EQ(next.page, c.expectedPage);
    EXPECT_EQ(next.ids, c.expectedIds);
  }
}

TEST(CommonPageHelperTest, AFailureKeepsTheHeldIdsSoTheRetryAsksForTheSameOnes) {
  ZQRCommonPageHelper helper;
  run(helper, true, range(1, 30));
  const Sent failed = run(helper, false, QJsonValue(), true);
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(failed.error->errorMessage(), QStringLiteral("失败"));
  EXPECT_FALSE(failed.noMore);
  EXPECT_EQ(failed.ids, idText(21, 30));
  const Sent retry = run(helper, false, QJsonValue());
  EXPECT_EQ(retry.ids, idText(21, 30));
  EXPECT_TRUE(helper.totalIds().isEmpty());
}

TEST(CommonPageHelperTest, AFirstPageOf15IdsOrNoneAndANewHelper) {
  ZQRCommonPageHelper fresh;
  EXPECT_EQ(fresh.page(), 1);
  EXPECT_EQ(fresh.size(), 20);
  // Not forced with nothing held: the next page number.
  EXPECT_EQ(run(fresh, false, range(1, 5)).page, 2);

  ZQRCommonPageHelper helper;
  const Sent first = run(helper, true, range(1, 15));
  EXPECT_FALSE(first.noMore);
  EXPECT_TRUE(helper.totalIds().isEmpty());
  const Sent next = run(helper, false, QJsonArray());
  EXPECT_EQ(next.page, 2);
  EXPECT_FALSE(next.ids.has_value());
  EXPECT_TRUE(next.noMore);  // a page without ids ends the list
}

TEST(CommonPageHelperTest, AFailedLoadLeavesThePageAndIdsAsTheyWere) {
  // Page mode: the raised page number goes back, so the retry asks for page 2, not 3.
  ZQRCommonPageHelper paged;
  run(paged, true, range(1, 15));
  EXPECT_EQ(run(paged, false, QJsonValue(), true).page, 2);
  EXPECT_EQ(paged.page(), 1);
  EXPECT_EQ(run(paged, false, range(16, 30)).page, 2);

  // A failed pull-down keeps what the list on screen still needs.
  ZQRCommonPageHelper held;
  run(held, true, range(1, 45));
  const Sent refresh = run(held, true, QJsonValue(), true);
  EXPECT_EQ(refresh.page, 1);
  EXPECT_EQ(held.totalIds().size(), 25);
  EXPECT_EQ(run(held, false, QJsonValue()).ids, idText(21, 40));
}

TEST(CommonPageHelperTest, IdListsWithOtherEntriesOrVeryManyIds) {
  // Numeric texts count; other entries are passed over.
  const QJsonArray mixed{1, QStringLiteral("2"), QStringLiteral("x"), QJsonValue(), QJsonObject{{"id", 3}}, 4.0, true};
  EXPECT_EQ(ZQRCommonPageHelper::idsFromJson(mixed), QList<qint64>({1, 2, 4}));
  EXPECT_TRUE(ZQRCommonPageHelper::idsFromJson(QStringLiteral("[1,2]")).isEmpty());
  EXPECT_EQ(ZQRCommonPageHelper::idsFromString(QStringLiteral("[12,15,,31]")), QList<qint64>({12, 15, 31}));

  // A reply of ten thousand ids: every later load asks for exactly the next 20.
  ZQRCommonPageHelper helper;
  run(helper, true, range(1, 10000));
  EXPECT_EQ(helper.totalIds().size(), 9980);
  for (int i = 0; i < 3; ++i) run(helper, false, QJsonValue());
  const Sent fourth = run(helper, false, QJsonValue());
  EXPECT_EQ(fourth.ids, idText(81, 100));
  EXPECT_EQ(helper.totalIds().size(), 9900);
}
