// The chapter-address request: what it asks the gateway and how it reads the answer.
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "API/ZQSectionPathApi.h"
#include "ApiTestSupport.h"

namespace zq::test {
namespace {

const QString kEntityPath = QStringLiteral("/zzharu/gateway/entityPath.action");

class SectionPathApiTest : public ActionTest {};

TEST_F(SectionPathApiTest, AsksForTheSectionsAndReadsTheirAddresses) {
  auto api = ZQSectionPathApi::initWithBookId(7, 0, {11, 12, 13});
  const Outcome outcome = run(api);
  ASSERT_TRUE(outcome.succeeded) << (outcome.error ? outcome.error->errorMessage().toStdString() : "no reply");

  const QVariantMap sent = lastParams(kEntityPath);
  EXPECT_TRUE(hasParams(sent, {{"sections", "[11,12,13]"}, {"entityId", 7}, {"entityType", 3}, {"opType", 0}}));
  for (const char* common : {"q", "token", "imei", "sc"}) EXPECT_TRUE(sent.contains(common)) << common;

  ASSERT_TRUE(api->sectionPaths.has_value());
  ASSERT_EQ(api->sectionPaths->size(), 3);
  const ZQSectionPath& first = *api->sectionPaths->at(0);
  EXPECT_EQ(first.sectionId, 11);
  EXPECT_EQ(first.sectionIndex, 1);
  EXPECT_EQ(first.path, service->baseUrl() + "/files/audio/tone-440.mp3");
  EXPECT_EQ(first.type, 1);
  EXPECT_EQ(first.attach, "a1");
  // Numbers sent as text are read as numbers; missing keys give 0 and "".
  EXPECT_EQ(api->sectionPaths->at(1)->sectionId, 42);
  EXPECT_EQ(api->sectionPaths->at(1)->sectionIndex, 2);
  EXPECT_EQ(api->sectionPaths->at(1)->attach, "");
  EXPECT_EQ(api->sectionPaths->at(2)->path, "");
  EXPECT_FALSE(api->sectionPaths->at(2)->path.isNull());
}

TEST_F(SectionPathApiTest, OneSectionIsSentAsABracketedId) {
  auto api = ZQSectionPathApi::initWithBookId(101, 0, {1011});
  ASSERT_TRUE(run(api).succeeded);
  EXPECT_TRUE(hasParams(lastParams(kEntityPath), {{"sections", "[1011]"}, {"entityId", 101}}));
  ASSERT_TRUE(api->sectionPaths.has_value());
  EXPECT_EQ(api->sectionPaths->at(0)->sectionId, 1011);
}

TEST_F(SectionPathApiTest, RepliesWithoutAddressesGiveNoAnswerButSucceed) {
  // The catalogue's general answer has an empty list; the others are written per case.
  const QStringList bodies = {
      R"({"status":0,"list":[]})",
      R"({"status":0})",
      R"({"status":0,"list":"none"})",
  };
  for (const QString& body : bodies) {
    failNext(kEntityPath, "content=" + QString::fromLatin1(QUrl::toPercentEncoding(body)));
    auto api = ZQSectionPathApi::initWithBookId(999, 0, {1});
    const Outcome outcome = run(api);
    EXPECT_TRUE(outcome.succeeded) << body.toStdString();
    EXPECT_FALSE(api->sectionPaths.has_value()) << body.toStdString();
  }
}

TEST(SectionPathParseTest, AReplyThatIsNotAnObjectLeavesNoAnswer) {
  ZQSectionPathApi api(7, 0, {11});
  api.sectionPaths = ZQList<ZQSectionPath>{std::make_shared<ZQSectionPath>()};
  EXPECT_TRUE(api.parseResponseWithJSONObject(QJsonArray{1, 2, 3}));
  EXPECT_FALSE(api.sectionPaths.has_value());
}

TEST_F(SectionPathApiTest, AServiceRefusalEndsInTheFailureCallback) {
  failNext(kEntityPath, "content=" + QString::fromLatin1(QUrl::toPercentEncoding(R"({"status":7,"msg":"无此章节"})")));
  auto api = ZQSectionPathApi::initWithBookId(7, 0, {11, 12, 13});
  const Outcome outcome = run(api);
  ASSERT_TRUE(outcome.done);
  EXPECT_FALSE(outcome.succeeded);
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->errorCode(), 7);
  EXPECT_FALSE(api->sectionPaths.has_value());
}

TEST(SectionPathTest, AnEmptyListGivesNoRecords) {
  EXPECT_FALSE(ZQSectionPath::sectionPathsWithDicts(QJsonArray()).has_value());
  const auto one = ZQSectionPath::sectionPathsWithDicts(QJsonArray{QJsonObject{{"id", 5}}, 3});
  ASSERT_TRUE(one.has_value());
  EXPECT_EQ(one->size(), 1);
}

}  // namespace
}  // namespace zq::test
