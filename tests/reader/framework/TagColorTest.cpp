#include "app/ZQStrategyStore.h"
#include "reader/framework/appearance/ZQRTagColorManager.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

// Book tag colours ("adTagColor") and author level colours ("userLevelColor") of type 6.
class TagColorTest : public ::testing::Test {
 protected:
  void SetUp() override { ZQRTagColorManager::shareInstance().reset(); }
  void TearDown() override { ZQRTagColorManager::shareInstance().reset(); }
  static void serve(const QString& bookValue, const QString& authorValue) {
    ZQStrategyList list;
    for (const auto& [mark, value] : {std::pair{QStringLiteral("adTagColor"), bookValue},
                                      std::pair{QStringLiteral("userLevelColor"), authorValue}}) {
      if (value.isNull()) continue;
      auto s = std::make_shared<ZQStrategy>();
      s->strategyMark = mark;
      s->type = 6;
      s->incDecValue = value;
      list << s;
    }
    ASSERT_TRUE(ZQStrategyStore::shareStrategyStore().saveWithStrategies(list, 6));
  }
  static ZQRTagColorManager& tags() { return ZQRTagColorManager::shareInstance(); }
  static QString hex(const std::optional<QColor>& c) { return c ? c->name(QColor::HexArgb) : QStringLiteral("none"); }
};

TEST_F(TagColorTest, ServerPairsThenTheDefaultStrategyThenBlue) {
  serve(QStringLiteral("精品:#ff6600;VIP:f39c11"), QStringLiteral("大神:#123456"));
  const struct {
    const char* tag;
    const char* book;
  } books[] = {
      {"精品", "#ffff6600"},
      {"VIP", "#fff39c11"},
      {"连载", "#ff25bfa0"},  // not on the server: the default strategy's
      {"无名", "#ff7f9bec"},  // known nowhere
  };
  for (const auto& row : books) EXPECT_EQ(hex(tags().bookTagColorForString(QString::fromUtf8(row.tag))), row.book) << row.tag;
  EXPECT_EQ(hex(tags().authorTagColorForString(QStringLiteral("大神"))), "#ff123456");
  EXPECT_EQ(hex(tags().authorTagColorForString(QStringLiteral("签约"))), "#fff5a623");
  EXPECT_EQ(hex(tags().authorTagColorForString(QStringLiteral("路人"))), "#ff7f9bec");

  // Kept for the process: a changed strategy is seen at the next launch only.
  serve(QStringLiteral("精品:#000000"), QStringLiteral("大神:#000000"));
  EXPECT_EQ(hex(tags().bookTagColorForString(QStringLiteral("精品"))), "#ffff6600");
  EXPECT_EQ(hex(tags().authorTagColorForString(QStringLiteral("大神"))), "#ff123456");
}

TEST_F(TagColorTest, PiecesPairStrictlyEmptyOnesIncluded) {
  const struct {
    const char* value;
    QHash<QString, QString> dict;
  } rows[] = {
      {"a:1;b:2;", {{"a", "1"}, {"b", "2"}}},  // the trailing separator's empty piece ends the walk
      {"a::b:#00ff00", {{"a", ""}, {"b", "#00ff00"}}},
      {"a:1;b", {{"a", "1"}}},  // an odd count: the last tag has no colour
      {"", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    tags().reset();
    serve(QString::fromUtf8(row.value), QStringLiteral("x:1"));
    EXPECT_EQ(tags().bookTagColorDict(), row.dict);
  }
  // A stored empty colour gives none, without falling back to the defaults.
  tags().reset();
  serve(QStringLiteral("连载::b:#00ff00"), QStringLiteral("x:1"));
  EXPECT_EQ(hex(tags().bookTagColorForString(QStringLiteral("连载"))), "none");
  // A colour text the hex factory cannot read (a length it does not take) gives none.
  tags().reset();
  serve(QStringLiteral("精品:#12345"), QStringLiteral("新人:zz"));
  EXPECT_EQ(hex(tags().bookTagColorForString(QStringLiteral("精品"))), "none");
  EXPECT_EQ(hex(tags().authorTagColorForString(QStringLiteral("新人"))), "none");
}

TEST_F(TagColorTest, DefaultStrategyLookUps) {
  // "连载:#25BFA0;完结:#F5A623;独家:#E84C3D" and "新人:#25BFA0;签约:#F5A623;大神:#E84C3D".
  EXPECT_EQ(hex(ZQRTagColorManager::adTagColorForLocalWithTagString(QStringLiteral("完结"))), "#fff5a623");
  EXPECT_EQ(hex(ZQRTagColorManager::adTagColorForLocalWithTagString(QStringLiteral("#E84C3D"))), "#ff7f9bec")
      << "matched as the last piece, nothing follows it: the default blue";
  EXPECT_EQ(hex(ZQRTagColorManager::authorTagColorForLocalWithTagString(QStringLiteral("大神"))), "#ffe84c3d");
  EXPECT_EQ(hex(ZQRTagColorManager::authorTagColorForLocalWithTagString(QStringLiteral("路人"))), "#ff7f9bec");
  // The level as the last piece: the first match decides, and nothing follows it.
  EXPECT_EQ(hex(ZQRTagColorManager::authorTagColorForLocalWithTagString(QStringLiteral("#E84C3D"))), "none");
}

}  // namespace
}  // namespace zq::test
