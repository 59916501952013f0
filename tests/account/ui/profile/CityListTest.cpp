// The city list: the codes of ids, reading the list (shipped, replaced, missing, malformed)
// and turning area codes back into names.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "account/ui/profile/ZQCityList.h"

namespace zq::test {
namespace {

class CityListTest : public ::testing::Test {
 protected:
  void TearDown() override {
    qunsetenv("ZQ_RESOURCES");
    ZQCityList::reload();
  }
  void useFile(const std::optional<QByteArray>& content) {
    if (content) {
      QFile file(QDir(dir.path()).filePath(QStringLiteral("city_list.txt")));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(*content);
    }
    qputenv("ZQ_RESOURCES", dir.path().toUtf8());
    ZQCityList::reload();
  }
  QTemporaryDir dir;
};

const QByteArray kSmallList = R"([
  {"id": 5, "name": "五省", "list": [{"id": 7, "name": "七市"}, {"id": 45, "name": "四五市"}, {"id": 100, "name": "百市"},
                                    {"id": 345, "name": "三四五市"}]},
  {"id": 12, "name": "天津", "list": [{"id": 1201, "name": "天津市"}]},
  {"id": 44, "name": "广东", "list": []}
])";

TEST_F(CityListTest, CodesArePaddedToTwoAndFourCharacters) {
  const QList<std::pair<qint64, QString>> provinces = {{5, "05"}, {31, "31"}, {9, "09"}, {10, "10"}};
  for (const auto& [id, code] : provinces) EXPECT_EQ(ZQCityList::provinceCode(id), code) << id;
  const QList<std::pair<qint64, QString>> cities = {{7, "007"},     {45, "0045"},  {99, "0099"},
                                                    {100, "0100"},  {345, "0345"}, {999, "0999"},
                                                    {1000, "1000"}, {1234, "1234"}};
  for (const auto& [id, code] : cities) EXPECT_EQ(ZQCityList::cityCode(id), code) << id;
}

TEST_F(CityListTest, AreaCodesGiveProvinceAndCityNames) {
  useFile(kSmallList);
  const QList<std::pair<QString, QString>> cases = {
      {"050045", "五省 四五市"}, {"050100", "五省 百市"}, {"050345", "五省 三四五市"}, {"121201", "天津 天津市"},
      {"129999", "天津"},        {"440001", "广东"},      {"990001", "尚未填写"},      {"12120", "尚未填写"},
      {"1212010", "尚未填写"},   {"", "尚未填写"},        {"abcdef", "尚未填写"},
      // "007" is three characters: a one-digit city id never fills a six-character code.
      {"05007", "尚未填写"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(ZQCityList::areaText(code), text) << code.toStdString();
}

TEST_F(CityListTest, ShippedListHoldsProvincesWithCodesOfTheirOwn) {
  const auto& provinces = ZQCityList::provinces();
  ASSERT_GE(provinces.size(), 30);
  for (const auto& p : provinces) {
    EXPECT_EQ(ZQCityList::provinceCode(p.id).size(), 2) << p.name.toStdString();
    EXPECT_FALSE(p.list.isEmpty()) << p.name.toStdString();
    for (const auto& c : p.list) {
      EXPECT_EQ(ZQCityList::cityCode(c.id).size(), 4) << c.name.toStdString();
      // A city's code starts with its province's, as in the national division codes.
      EXPECT_EQ(ZQCityList::cityCode(c.id).left(2), ZQCityList::provinceCode(p.id)) << c.name.toStdString();
    }
  }
  EXPECT_EQ(ZQCityList::areaText("444401"), "广东 广州");
  EXPECT_EQ(ZQCityList::areaText("121201"), "天津 天津");
}

TEST_F(CityListTest, MissingOrMalformedFilesGiveNoProvinces) {
  const QList<std::optional<QByteArray>> files = {std::nullopt, QByteArray(), QByteArray("[{\"id\": 5, \"name\""),
                                                  QByteArray("{\"id\": 5}"), QByteArray("\xff\xfe\x00garbage", 10)};
  for (const auto& content : files) {
    useFile(content);
    EXPECT_TRUE(ZQCityList::provinces().isEmpty());
    EXPECT_EQ(ZQCityList::areaText("121201"), "尚未填写");
    QFile::remove(QDir(dir.path()).filePath(QStringLiteral("city_list.txt")));
  }
}

TEST_F(CityListTest, EntriesOfTheWrongShapeAreLeftOut) {
  useFile(R"([
    {"id": "12", "name": "文字编号", "list": []},
    {"id": 12.5, "name": "小数编号", "list": []},
    {"id": 13, "name": 13, "list": []},
    "一个字符串",
    {"id": 11, "name": "北京", "list": [{"id": "1101", "name": "文字"}, 7, {"id": 1101, "name": "北京市"}]},
    {"id": 31, "name": "上海", "list": "不是列表"}
  ])");
  const auto& provinces = ZQCityList::provinces();
  ASSERT_EQ(provinces.size(), 2);
  EXPECT_EQ(provinces[0].name, "北京");
  ASSERT_EQ(provinces[0].list.size(), 1);
  EXPECT_EQ(provinces[0].list[0].name, "北京市");
  EXPECT_EQ(provinces[1].name, "上海");
  EXPECT_TRUE(provinces[1].list.isEmpty());
}

}  // namespace
}  // namespace zq::test
