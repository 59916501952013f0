// Reader categories: records made both ways, the tree parsed to any depth, the tree and
// virtual-category requests against the local service with their arguments, and replies
// that fail or hold nothing.
#include <QJsonArray>
#include <QJsonDocument>

#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "reader/store/ZQRCategoryApi.h"
#include "reader/store/ZQRVirtualCategoryApi.h"

namespace zq::test::categories {
namespace {

// An array root becomes {} here, so the parser test below picks the root's kind itself where it
// needs an array.
QJsonObject json(const char* text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

TEST(Categories, RecordsKeepWhatTheirDictionaryHolds) {
  // The key "size" fills subCategoryCount, and 3000000000 needs more than 32 bits. Both numeric
  // forms, text and number, are covered by this one dictionary.
  const auto made = ZQRCategory::initWithDictionary(json(R"({"id": "12", "size": 3000000000})"));
  EXPECT_EQ(made->cId, 12);
  EXPECT_EQ(made->subCategoryCount, 3000000000LL);
  EXPECT_EQ(made->name, "");
  EXPECT_FALSE(made->name.isNull()) << "made with defaults: empty, not absent";
  // Defaults reach the texts but not the sub-list: even a record made this way has none until a
  // reply brings an array, so the optional must be checked before it is read.
  EXPECT_FALSE(made->subCategories.has_value());

  ZQRCategory blank;
  blank.setPropertyValueFromDict(json(R"({"id": 7, "name": null, "cover": {"u": 1}, "subList": {"id": 1}})"));
  EXPECT_EQ(blank.cId, 7);
  EXPECT_TRUE(blank.name.isNull());
  EXPECT_TRUE(blank.cover.isNull());
  EXPECT_TRUE(blank.desc.isNull());
  EXPECT_FALSE(blank.subCategories.has_value()) << "an object where the list belongs is no list";

  // A key missing leaves the field as it was.
  blank.setPropertyValueFromDict(json(R"({"name": "悬疑", "subList": [1, null, {"id": 8}]})"));
  // Reading twice into one record merges: this dictionary has only "desc", so the id from the
  // first read and the name and sub-list from the second must all remain.
  blank.setPropertyValueFromDict(json(R"({"desc": "推理"})"));
  EXPECT_EQ(blank.cId, 7);
  EXPECT_EQ(blank.name, "悬疑");
  EXPECT_EQ(blank.desc, "推理");
  ASSERT_TRUE(blank.subCategories.has_value());
  ASSERT_EQ(blank.subCategories->size(), 1) << "only object elements become categories";
  EXPECT_EQ(blank.subCategories->at(0)->cId, 8);
  // The parent was built blank, yet its children get defaults. The two levels therefore differ in
  // what a missing name looks like.
  EXPECT_EQ(blank.subCategories->at(0)->name, "") << "sub-categories are made with defaults";
}

TEST(Categories, TheParserReadsTheTreeToAnyDepth) {
  ZQRCategoryParser parser;
  // The null, the 5 and the "x" between the two objects make no category, so id 2 lands at index
  // 1.
  ASSERT_TRUE(parser.parseWithJSONObject(json(R"({"list": [
      {"id": 1, "name": "男生", "subList": [
         {"id": 11, "name": "玄幻", "subList": [{"id": 111, "name": "东方玄幻"}, {"id": 112}]}]},
      null, 5, "x",
      {"id": 2}]})")));
  const auto tree = parser.categories();
  ASSERT_EQ(tree.size(), 2);
  EXPECT_EQ(tree[0]->name, "男生");
  // The path is id 1, then its only child 11, then the two children of 11: the third level is read
  // by the same rules as the second.
  const auto& second = *tree[0]->subCategories->at(0)->subCategories;
  ASSERT_EQ(second.size(), 2);
  EXPECT_EQ(second[0]->cId, 111);
  EXPECT_EQ(second[1]->name, "") << "a sub-category without a name has an empty one";
  EXPECT_TRUE(tree[1]->name.isNull()) << "a top-level one without a name has none";
  EXPECT_FALSE(tree[1]->subCategories.has_value());

  // The envelope is not the parser's: any status parses; no list array fails and keeps
  // the last result.
  EXPECT_TRUE(parser.parseWithJSONObject(json(R"({"status": 1, "list": []})")));
  EXPECT_TRUE(parser.datas().isEmpty());
  // A successful parse of one category comes first, so that the size of 1 in the loop below means
  // the old result was kept.
  ASSERT_TRUE(parser.parseWithJSONObject(json(R"({"list": [{"id": 3}]})")));
  // The same parser takes all four replies in turn, so no failure may disturb the result for the
  // next. The text "[]" inside quotes is a string, not a list, and "[]" alone is a root without
  // keys.
  for (const char* bad : {R"({"status": 0})", R"({"list": {"id": 1}})", R"({"list": "[]"})", "[]"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parser.parseWithJSONObject(QJsonDocument::fromJson(bad).isArray()
                                                ? QJsonValue(QJsonDocument::fromJson(bad).array())
                                                : QJsonValue(json(bad))));
    // Only the return value reports the failure; the parser itself sets no error for a missing
    // list.
    EXPECT_FALSE(parser.error().has_value());
    EXPECT_EQ(parser.datas().size(), 1);
  }

  // A wide and deep tree: 5,000 nodes under one root, ten levels down one branch.
  QJsonObject deep{{"id", 99}};
  // The branch is built from the inside out: each pass wraps the previous object as the only child
  // of a new one. After ten passes the outermost id is 9 and the leaf 99 lies ten steps down.
  for (int level = 0; level < 10; ++level) deep = QJsonObject{{"id", level}, {"subList", QJsonArray{deep}}};
  QJsonArray wide;
  for (int i = 0; i < 5000; ++i) wide.append(QJsonObject{{"id", i}, {"name", QString(200, QChar(u'类'))}});
  ZQRCategoryParser big;
  // The root over the wide level has no id of its own and must still be kept, or the deep branch
  // would move from index 1 to 0.
  ASSERT_TRUE(big.parseWithJSONObject(QJsonObject{{"list", QJsonArray{QJsonObject{{"subList", wide}}, deep}}}));
  EXPECT_EQ(big.categories()[0]->subCategories->size(), 5000);
  auto node = big.categories()[1];
  // Ten steps match the ten wraps above; one fewer would stop at id 0, the first wrapper.
  for (int level = 0; level < 10; ++level) node = node->subCategories->at(0);
  EXPECT_EQ(node->cId, 99);
}

// The user manager is shared by the whole process, so the token is set anew before each test of
// this fixture, after the base's own set-up.
class CategoryRequests : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-rgrid"));
  }
  // Starts the request and waits for it; true when it succeeded.
  std::optional<bool> start(ZQRRequest& request, const std::shared_ptr<ZQRParseProtocol>& parser) {
    // Three states are needed: empty while the request runs, then true or false from whichever
    // callback comes.
    std::optional<bool> succeeded;
    request.startWithParse(parser, [&](ZQRRequest&) { succeeded = true; }, [&](ZQRRequest&) { succeeded = false; });
    // The callbacks end the wait by filling the flag. A fatal assertion cannot be used in a
    // function that returns a value, so a timeout returns the empty optional, which equals neither
    // true nor false and fails the caller's check.
    EXPECT_TRUE(spinUntil([&] { return succeeded.has_value(); }, 10000));
    return succeeded;
  }
  const QString kTree = QStringLiteral("/zzharu/bookclient/ClientGetBookType.action");
};

// The type decides under which key categoryId is sent: 0 gives "fid", 1 gives "sid". The fold goes
// out as "open" in both cases.
TEST_F(CategoryRequests, TheTreeAsksByParentOrByItsOwnId) {
  struct Case {
    qint64 id, fold;
    quint64 type;
    QVariantMap sent;
    QStringList names;  // of the first level
  };
  const Case cases[] = {
      {5000, 3, 0, {{"fid", "5000"}, {"open", "3"}}, {"男生", "女生", ""}},
      {5101, 2, 1, {{"sid", "5101"}, {"open", "2"}}, {"男生"}},
      {5999, 1, 0, {{"fid", "5999"}, {"open", "1"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto api = std::make_shared<ZQRCategoryApi>();
    api->categoryId = c.id;
    api->fold = c.fold;
    api->type = c.type;
    auto parser = std::make_shared<ZQRCategoryParser>();
    // The check is fatal because what follows reads the parameters and the parser's result, which
    // mean something only after a success.
    ASSERT_EQ(start(*api, parser), std::optional<bool>(true));
    const QVariantMap params = lastParams(kTree);
    EXPECT_TRUE(hasParams(params, c.sent));
    // The key of the other type must be missing altogether; the parameter check above looks for
    // what was sent and names nothing unwanted.
    EXPECT_FALSE(params.contains(c.type == 0 ? "sid" : "fid"));
    QStringList names;
    for (const auto& category : parser->categories()) names << category->name;
    // A null QString equals an empty one, so the "" expected as the third name also matches a
    // top-level category that has no name.
    EXPECT_EQ(names, c.names);
  }

  // The root's tree: three levels, nulls skipped, numeric texts read as numbers.
  auto api = std::make_shared<ZQRCategoryApi>();
  api->categoryId = 5000;
  api->fold = 3;
  auto parser = std::make_shared<ZQRCategoryParser>();
  ASSERT_EQ(start(*api, parser), std::optional<bool>(true));
  const auto tree = parser->categories();
  ASSERT_EQ(tree.size(), 3);
  EXPECT_EQ(tree[2]->cId, 5300);
  EXPECT_EQ(tree[2]->subCategoryCount, 3);
  // The reference points into a record that tree keeps alive, so tree must outlast it.
  const auto& boys = *tree[0]->subCategories;
  ASSERT_EQ(boys.size(), 2);
  EXPECT_EQ(boys[0]->subCategories->at(1)->name, "异世大陆");
  EXPECT_EQ(boys[1]->name, "");
  EXPECT_EQ(boys[1]->subCategories->size(), 1);
}

TEST_F(CategoryRequests, FailuresAndTheChannelsVirtualCategories) {
  // No list fails; so does a refused status, which the request base reads (the parser
  // does not look at it). Either way the failure carries an error.
  for (const qint64 id : {5998, 5997}) {
    SCOPED_TRACE(id);
    auto api = std::make_shared<ZQRCategoryApi>();
    api->categoryId = id;
    auto parser = std::make_shared<ZQRCategoryParser>();
    ASSERT_EQ(start(*api, parser), std::optional<bool>(false));
    // The error is looked for on the request, not on the parser, which stays without one when the
    // list is missing.
    EXPECT_TRUE(api->error().has_value());
  }

  // The first pair is written with its type so that the loop knows its element type; the second
  // can then be plain braces.
  for (const auto& [type, names] : {std::pair<qint64, QStringList>{29, {"玄幻", "都市"}}, {30, {"古代言情"}}}) {
    SCOPED_TRACE(type);
    auto api = std::make_shared<ZQRVirtualCategoryApi>();
    api->type = type;
    auto parser = std::make_shared<ZQRVirtualCategoryParser>();
    ASSERT_EQ(start(*api, parser), std::optional<bool>(true));
    // The channel number travels as "t" in decimal text, so 29 is expected as "29".
    EXPECT_TRUE(hasParams(lastParams("/zzharu/bookclient/getVirtualBookType.action"), {{"t", QString::number(type)}}));
    QStringList shown;
    for (const auto& category : parser->categories()) shown << category->name;
    EXPECT_EQ(shown, names);
  }

  // Each parser reads only its own request's reply; another request is let through unread.
  auto tree = std::make_shared<ZQRCategoryApi>();
  // Neither request is started. True here means only that the parser had no objection, which is
  // why the empty results are checked as well.
  auto other = std::make_shared<ZQRVirtualCategoryApi>();
  ZQRVirtualCategoryParser virtualParser;
  ZQRCategoryParser treeParser;
  EXPECT_TRUE(virtualParser.parseWithAPI(*tree));
  EXPECT_TRUE(treeParser.parseWithAPI(*other));
  EXPECT_TRUE(virtualParser.datas().isEmpty());
  EXPECT_TRUE(treeParser.datas().isEmpty());
}

}  // namespace
}  // namespace zq::test::categories
