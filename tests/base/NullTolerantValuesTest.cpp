// Null-tolerant reading of reply values and the debug logging of notifications.
#include "base/InternalNullExtention.h"
#include "base/Swizzling.h"
#include "platform/foundation/NotificationCenter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <gtest/gtest.h>
#include <limits>

using zq::ReplyValue;

namespace {

// Wraps JSON values in ReplyValue and checks that each reading gives a usable answer whatever the
// value holds: null, missing, number, text, list or object. The parse helper turns a literal into
// the object that the null and container tests read from, while the numeric tests build their
// values one at a time. The notification test swaps in a message handler through LogCapture, posts
// to the default center and compares what was logged with what an observer saw at delivery. That
// handler and its line buffer are process-wide, so only one capture may live at a time.
QJsonObject parse(const char* json) { return QJsonDocument::fromJson(json).object(); }

TEST(ReplyValueTest, NullAndMissingAnswerAsTheEmptySubstitutes) {
  const QJsonObject reply = parse(R"({"n": null})");
  // QJsonObject gives Null for "n" and Undefined for a key it does not hold; both must pass the
  // same checks, so callers need not tell them apart.
  for (const ReplyValue& v : {ReplyValue(reply.value("n")), ReplyValue(reply.value("missing"))}) {
    EXPECT_TRUE(v.isAbsent());
    EXPECT_EQ(v.length(), 0);
    EXPECT_TRUE(v.isEqualToString(QString("")));
    EXPECT_FALSE(v.isEqualToString("x"));
    EXPECT_FALSE(v.hasPrefix("a"));
    EXPECT_FALSE(v.containsString("a"));
    EXPECT_EQ(v.indexOf("a"), -1);
    EXPECT_EQ(v.intValue(), 0);
    EXPECT_EQ(v.longLongValue(), 0);
    EXPECT_EQ(v.doubleValue(), 0.0);
    EXPECT_FALSE(v.boolValue());
    EXPECT_EQ(v.count(), 0);
    EXPECT_TRUE(v.value("any").isAbsent());
    EXPECT_TRUE(v.allKeys().isEmpty());
    // Element access on a value without elements yields a missing value, so a chained read such as
    // first().intValue() ends in 0 and needs no check in between.
    EXPECT_TRUE(v.first().isMissing());
    EXPECT_TRUE(v.last().isMissing());
    EXPECT_TRUE(v.at(3).isMissing());
    EXPECT_FALSE(v.text().isNull());
    EXPECT_TRUE(v.text().isEmpty());
  }
}

TEST(ReplyValueTest, NumericReadingsOfNumbersAndTexts) {
  struct Case {
    const char* json;
    int asInt;
    qint64 asLongLong;
    double asDouble;
    bool asBool;
  };
  // 4294967297 is 2^32 + 1: as a number its int reading keeps the low 32 bits and gives 1, but as
  // text it stops at the int maximum. 9007199254740993 is 2^53 + 1, exact as qint64 but rounded to
  // the even neighbour as double. Texts are read up to the first character that does not fit, so
  // "1e3z" is 1 for the integer readings and 1000 for the double one. "yes" is true although its
  // numbers are 0.
  const Case cases[] = {
      {"7", 7, 7, 7.0, true},
      {"12.9", 12, 12, 12.9, true},
      {"-12.9", -12, -12, -12.9, true},
      {"4294967297", 1, 4294967297LL, 4294967297.0, true},
      {"9007199254740993", 1, 9007199254740993LL, 9007199254740992.0, true},
      {"\"123abc\"", 123, 123, 123.0, true},
      {"\"  -42x\"", -42, -42, -42.0, true},
      {"\"12.5\"", 12, 12, 12.5, true},
      {"\"1e3z\"", 1, 1, 1000.0, true},
      {"\"abc\"", 0, 0, 0.0, false},
      {"\"\"", 0, 0, 0.0, false},
      {"\"4294967297\"", std::numeric_limits<int>::max(), 4294967297LL, 4294967297.0, true},
      {"\"-99999999999999999999\"", std::numeric_limits<int>::min(),
       std::numeric_limits<qint64>::min(), -1e20, true},
      {"\"yes\"", 0, 0, 0.0, true},
      {"\"007\"", 7, 7, 7.0, true},
      {"true", 1, 1, 1.0, true},
      {"{}", 0, 0, 0.0, false},
      {"[1]", 0, 0, 0.0, false},
  };
  for (const Case& c : cases) {
    // The value is parsed as the only element of an array, because the root of a JSON document
    // here is an array or an object: 7 becomes [7] and is taken back at index 0.
    const QJsonValue v = QJsonDocument::fromJson(QByteArray("[") + c.json + "]").array().at(0);
    const ReplyValue r(v);
    EXPECT_EQ(r.intValue(), c.asInt) << c.json;
    EXPECT_EQ(r.longLongValue(), c.asLongLong) << c.json;
    EXPECT_DOUBLE_EQ(r.doubleValue(), c.asDouble) << c.json;
    EXPECT_EQ(r.boolValue(), c.asBool) << c.json;
  }
}

TEST(ReplyValueTest, UnsignedReadingAndHugeNumbers) {
  EXPECT_EQ(ReplyValue(QJsonValue("18446744073709551615")).unsignedLongLongValue(),
            std::numeric_limits<quint64>::max());
  // Twenty nines exceed 2^64 - 1 and stop at the maximum; below, the text "-3" stops at 0 and does
  // not wrap round to a huge unsigned value.
  EXPECT_EQ(ReplyValue(QJsonValue("99999999999999999999")).unsignedLongLongValue(),
            std::numeric_limits<quint64>::max());
  EXPECT_EQ(ReplyValue(QJsonValue("-3")).unsignedLongLongValue(), 0u);
  EXPECT_EQ(ReplyValue(QJsonValue(250)).unsignedLongLongValue(), 250u);
  // A double beyond the qint64 range ends at the nearer limit.
  EXPECT_EQ(ReplyValue(QJsonValue(1e30)).longLongValue(), std::numeric_limits<qint64>::max());
  EXPECT_EQ(ReplyValue(QJsonValue(-1e30)).longLongValue(), std::numeric_limits<qint64>::min());
}

TEST(ReplyValueTest, ContainersAndTextsAnswerForThemselves) {
  const QJsonObject reply = parse(R"({"d": {"a": 1, "b": 2}, "l": [5, 6, 7], "s": "hello"})");
  const ReplyValue d(reply.value("d"));
  EXPECT_EQ(d.count(), 2);
  EXPECT_EQ(d.value("b").intValue(), 2);
  EXPECT_EQ(d.allKeys(), QStringList({"a", "b"}));
  // length() belongs to texts and count() to containers; each answers 0 for the other kind, as the
  // last check on "hello" shows.
  EXPECT_EQ(d.length(), 0);
  const ReplyValue l(reply.value("l"));
  EXPECT_EQ(l.count(), 3);
  EXPECT_EQ(l.first().intValue(), 5);
  EXPECT_EQ(l.last().intValue(), 7);
  // Valid indexes of the three elements are 0 to 2, so 3 is the first one past the end. A negative
  // index does not count from the back.
  EXPECT_TRUE(l.at(3).isMissing());
  EXPECT_TRUE(l.at(-1).isMissing());
  EXPECT_TRUE(l.value("a").isMissing());
  const ReplyValue s(reply.value("s"));
  EXPECT_EQ(s.length(), 5);
  EXPECT_TRUE(s.hasPrefix("he"));
  EXPECT_TRUE(s.hasSuffix("lo"));
  EXPECT_EQ(s.indexOf("ll"), 2);
  EXPECT_EQ(s.count(), 0);
}

// Captures what the notifications category writes while the object lives.
class LogCapture {
 public:
  LogCapture() {
    // The buffer is static and keeps the lines of an earlier capture, so it is emptied before the
    // handler can add to it.
    s_lines.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("zq.notifications.debug=true"));
    m_previous = qInstallMessageHandler(&LogCapture::handler);
  }
  ~LogCapture() { qInstallMessageHandler(m_previous); }
  static QStringList lines() { return s_lines; }

 private:
  static void handler(QtMsgType, const QMessageLogContext& context, const QString& message) {
    // The category is compared by content, since equal names may sit at different addresses.
    // Messages of other categories are dropped while the capture is installed.
    if (context.category && QByteArray(context.category) == "zq.notifications") s_lines << message;
  }
  // Qt takes a plain function pointer as handler, which carries no object, so the lines have to be
  // static.
  static inline QStringList s_lines;
  QtMessageHandler m_previous = nullptr;
};

TEST(NotificationLoggingTest, NameAndObjectPostsAreLoggedThenDelivered) {
  zq::installNotificationLogging();
  zq::installNotificationLogging();  // a second install must not log twice
#ifndef ZQ_DEBUG
  GTEST_SKIP() << "notification logging exists in debug builds only";
#endif
  ASSERT_TRUE(zq::isNotificationLoggingInstalled());
  auto& center = zq::NotificationCenter::defaultCenter();
  QStringList order;
  auto token = center.addObserver("X", nullptr, [&](const zq::Notification&) {
    // Records how many lines existed at the moment of delivery. The first post gives 1 only if its
    // line was written beforehand; the third adds no line and so repeats 2.
    order << QStringLiteral("delivered:%1").arg(LogCapture::lines().size());
  });
  {
    LogCapture capture;
    center.post("X");
    QObject sender;
    sender.setObjectName("sender");
    center.post("X", &sender);
    center.post("X", nullptr, QVariantMap{{"k", 1}});  // the user-information form: not logged
    const QStringList lines = LogCapture::lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "notificationName->X object->(null)");
    EXPECT_EQ(lines[1], "notificationName->X object->QObject");  // names only, not the object's data
  }
  // The observer writes to the local list by reference and the center outlives this test, so it
  // must go before the list does.
  center.removeObserver(token);
  // Each delivery happened after its own line was written.
  EXPECT_EQ(order, QStringList({"delivered:1", "delivered:2", "delivered:2"}));
}

}  // namespace
