// What every bid message and builder shares: presence against value, the builder's
// life cycle, clearing, merging, equality and hash, unknown fields travelling along,
// and the parse from a stream.
#include "BidTestBytes.h"
#include "ads/bid/BidRequest.h"
#include "ads/bid/BidResponse.h"
#include "platform/foundation/Log.h"

#include <QBuffer>
#include <QHash>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace zq {
namespace {

using test::bytes;
using test::hex;

TEST(BidBuilder, PresenceNotContentDecidesRequiredAndEncoding) {
  BidRequestAppBuilder b;
  auto failed = b.build();
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.error.code, BidError::Code::UninitializedMessage);
  EXPECT_TRUE(failed.error.message.contains(QStringLiteral("id")));
  EXPECT_FALSE(b.isSpent());

  b.setId(QString());
  EXPECT_TRUE(b.hasId());
  auto built = b.build();
  ASSERT_TRUE(built);
  EXPECT_EQ(hex(built->serializedData()), hex(bytes({0x0A, 0x00})));

  // The builder is spent: a second build is refused, clear makes it usable again.
  EXPECT_TRUE(b.isSpent());
  EXPECT_EQ(b.build().error.code, BidError::Code::SpentBuilder);
  b.clear().setId(QStringLiteral("z"));
  EXPECT_EQ(b.build()->id(), QStringLiteral("z"));
}

TEST(BidBuilder, ChangingASpentBuilderIsReportedAndIgnored) {
  BidRequestAppBuilder b;
  auto app = b.setId(QStringLiteral("a")).buildPartial();
  b.setName(QStringLiteral("late"));
  EXPECT_EQ(misuseCount(), 1);
  EXPECT_FALSE(app->hasName());
  EXPECT_FALSE(b.hasName());  // a spent builder reads as the default instance
  EXPECT_FALSE(b.mergeFromData(bytes({0x0A, 0x01, 0x61})));
}

TEST(BidBuilder, ClearerRemovesFieldEverywhereAndRestoresDefault) {
  auto device = BidRequestDevice::builder()
                    .setDid(QStringLiteral("d"))
                    .setType(BidRequestDeviceDeviceTypeTablet)
                    .clearType()
                    .clearDid()
                    .setMac(QStringLiteral("m"))
                    .buildPartial();
  EXPECT_FALSE(device->hasDid());
  EXPECT_EQ(device->did(), QString());
  EXPECT_FALSE(device->hasType());
  EXPECT_EQ(device->type(), BidRequestDeviceDeviceTypeDeviceUnknown);
  EXPECT_EQ(hex(device->serializedData()), hex(bytes({0x5A, 0x01, 0x6D})));
  EXPECT_EQ(device->textDescription().toStdString(), "mac: m\n");
  EXPECT_EQ(device->dictionary().keys(), QStringList{QStringLiteral("mac")});

  // Clearing an enum whose default is not 0 stores that default again.
  auto slot = BidRequestAdSlot::builder().setAdtype(BidRequestAdSlotAdTypeStream).clearAdtype().buildPartial();
  EXPECT_EQ(slot->adtype(), BidRequestAdSlotAdTypeBanner);
  EXPECT_FALSE(slot->hasAdtype());

  // A cleared sub-message reads as the default instance again.
  BidRequestBuilder request;
  request.setGeo(BidRequestGeo::builder().setLatitude(1).build().message).clearGeo();
  EXPECT_FALSE(request.hasGeo());
  EXPECT_EQ(request.geo(), BidRequestGeo::defaultInstance());
}

TEST(BidBuilder, MergeFromMessageOverwritesMergesAndAppends) {
  auto base = BidRequest::builder()
                  .setRequestId(QStringLiteral("old"))
                  .setApp(BidRequestApp::builder().setId(QStringLiteral("a")).setName(QStringLiteral("n")).build().message)
                  .addAdslots(BidRequestAdSlot::builder().setId(QStringLiteral("1")).buildPartial())
                  .buildPartial();
  auto other = BidRequest::builder()
                   .setRequestId(QStringLiteral("new"))
                   .setApp(BidRequestApp::builder().setId(QStringLiteral("b")).build().message)
                   .addAdslots(BidRequestAdSlot::builder().setId(QStringLiteral("2")).buildPartial())
                   .buildPartial();
  auto merged = BidRequest::builderWithPrototype(*base).mergeFrom(*other).buildPartial();
  EXPECT_EQ(merged->requestId(), QStringLiteral("new"));
  EXPECT_EQ(merged->app()->id(), QStringLiteral("b"));
  EXPECT_EQ(merged->app()->name(), QStringLiteral("n"));
  ASSERT_EQ(merged->adslots().size(), 2);
  EXPECT_EQ(merged->adslotsAtIndex(1)->id(), QStringLiteral("2"));
  // The prototype is untouched.
  EXPECT_EQ(base->app()->id(), QStringLiteral("a"));
  EXPECT_EQ(base->adslots().size(), 1);

  // The default instance merges as nothing; a present sub-message merged into an
  // absent field is taken as it is.
  BidRequestBuilder b;
  b.mergeFrom(*BidRequest::defaultInstance());
  EXPECT_TRUE(b.fields().isEqual(BidRequest::builder().buildPartial().get()));
  b.mergeApp(other->app());
  EXPECT_EQ(b.app(), other->app());
  EXPECT_TRUE(b.hasApp());
}

TEST(BidMessage, EqualityAndHash) {
  auto a = BidRequestAdSlot::builder().buildPartial();
  auto b = BidRequestAdSlot::builder().setAcceptedCreativeTypesArray({}).buildPartial();
  EXPECT_TRUE(a->isEqual(a.get()));
  EXPECT_TRUE(a->isEqual(b.get()));  // an absent list equals an empty one
  EXPECT_FALSE(a->isEqual(nullptr));
  EXPECT_FALSE(a->isEqual(BidRequestApp::builder().buildPartial().get()));  // another class
  // No field and no unknown field: 7 × 31 plus the empty set's hash (0).
  EXPECT_EQ(a->hash(), 7u * 31u);
  EXPECT_EQ(b->hash(), a->hash());

  // Presence counts, also for a default value.
  auto paidFalse = BidRequestApp::builder().setIsPaidApp(false).buildPartial();
  EXPECT_FALSE(paidFalse->isEqual(BidRequestApp::builder().buildPartial().get()));
  EXPECT_EQ(paidFalse->hash(), (7u * 31u + 0u) * 31u);
  auto named = BidRequestApp::builder().setName(QStringLiteral("x")).buildPartial();
  EXPECT_EQ(named->hash(), (7u * 31u + static_cast<std::uint64_t>(qHash(QByteArray("x"), 0))) * 31u);

  // A negative enum number hashes sign-extended.
  auto slot = BidRequestAdSlot::builder().addAcceptedCreativeTypes(static_cast<BidRequestAdSlotCreativeType>(-1)).buildPartial();
  EXPECT_EQ(slot->hash(), (7u * 31u + UINT64_MAX) * 31u);

  // Equal messages from different paths share their hash; unknown fields count.
  auto built = BidRequestUser::builder().setAge(3).setKeywords(QStringLiteral("k")).buildPartial();
  auto parsed = BidRequestUser::parseFromData(bytes({0x10, 0x03, 0x1A, 0x01, 0x6B}));
  ASSERT_TRUE(parsed);
  EXPECT_TRUE(built->isEqual(parsed.message.get()));
  EXPECT_EQ(built->hash(), parsed->hash());
  auto withUnknown = BidRequestUser::parseFromData(bytes({0x10, 0x03, 0x1A, 0x01, 0x6B, 0x78, 0x01}));
  ASSERT_TRUE(withUnknown);
  EXPECT_FALSE(built->isEqual(withUnknown.message.get()));
  EXPECT_NE(built->hash(), withUnknown->hash());
}

TEST(BidMessage, UnknownFieldsOfEveryWireTypeTravelAndAreWrittenInNumberOrder) {
  // An app with field 9 (varint), 7 (fixed64), 6 (fixed32), 8 (bytes), 5 (group holding a
  // varint), field 9 again, and field 4 sent length-delimited instead of as a varint.
  const QByteArray input = bytes({0x48, 0x01,
                                  0x39, 1, 2, 3, 4, 5, 6, 7, 8,
                                  0x35, 9, 8, 7, 6,
                                  0x42, 0x02, 0x68, 0x69,
                                  0x2B, 0x08, 0x05, 0x2C,
                                  0x48, 0x02,
                                  0x22, 0x01, 0x00,
                                  0x0A, 0x01, 0x61});
  auto app = BidRequestApp::parseFromData(input);
  ASSERT_TRUE(app) << app.error.message.toStdString();
  EXPECT_EQ(app->id(), QStringLiteral("a"));
  EXPECT_FALSE(app->hasIsPaidApp());
  EXPECT_EQ(app->unknownFields().field_count(), 7);
  EXPECT_EQ(hex(app->serializedData()),
            hex(bytes({0x0A, 0x01, 0x61,
                       0x22, 0x01, 0x00,
                       0x2B, 0x08, 0x05, 0x2C,
                       0x35, 9, 8, 7, 6,
                       0x39, 1, 2, 3, 4, 5, 6, 7, 8,
                       0x42, 0x02, 0x68, 0x69,
                       0x48, 0x01, 0x48, 0x02})));
  EXPECT_EQ(app->serializedSize(), app->serializedData().size());

  // Merging messages appends the values of a number present in both.
  auto more = BidRequestApp::parseFromData(bytes({0x0A, 0x00, 0x48, 0x03}));
  ASSERT_TRUE(more);
  auto merged = app->toBuilder().mergeFrom(*more.message).build();
  ASSERT_TRUE(merged);
  EXPECT_EQ(hex(merged->serializedData().right(6)), hex(bytes({0x48, 0x01, 0x48, 0x02, 0x48, 0x03})));
  // The description shows them after the known fields.
  EXPECT_EQ(more->textDescription().toStdString(), "id: \n9: 3\n");
  EXPECT_EQ(more->dictionary().keys(), QStringList{QStringLiteral("id")});
}

TEST(BidMessage, ParsesFromStreamsAndCodedStreams) {
  const QByteArray data = bytes({0x0A, 0x01, 0x61, 0x12, 0x01, 0x62});
  QBuffer buffer;
  buffer.setData(data);
  ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
  auto fromStream = BidRequestApp::parseFromInputStream(&buffer);
  ASSERT_TRUE(fromStream);
  EXPECT_EQ(fromStream->name(), QStringLiteral("b"));

  QBuffer closed;
  EXPECT_FALSE(BidRequestApp::parseFromInputStream(&closed));

  google::protobuf::io::CodedInputStream coded(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                               static_cast<int>(data.size()));
  auto fromCoded = BidRequestApp::parseFromCodedInputStream(coded);
  ASSERT_TRUE(fromCoded);
  EXPECT_TRUE(fromCoded->isEqual(fromStream.message.get()));
}

TEST(BidMessage, DefaultInstanceIsSharedAndEmpty) {
  auto first = BidRequest::defaultInstance();
  EXPECT_EQ(first, BidRequest::defaultInstance());
  EXPECT_EQ(first->serializedSize(), 0);
  EXPECT_FALSE(first->hasApp());
  EXPECT_EQ(first->app(), BidRequestApp::defaultInstance());
  // A new builder holds a message of its own, equal to the default instance.
  auto fresh = BidRequest::builder().buildPartial();
  EXPECT_NE(fresh, first);
  EXPECT_TRUE(fresh->isEqual(first.get()));
}

TEST(BidBuilder, CloneCopiesAndLeavesTheOriginal) {
  BidRequestAppBuilder b;
  b.setId(QStringLiteral("a"));
  BidRequestAppBuilder copy = b.clone();
  copy.setId(QStringLiteral("b"));
  EXPECT_EQ(b.id(), QStringLiteral("a"));
  EXPECT_EQ(copy.build()->id(), QStringLiteral("b"));
}

// One length-delimited field: tag, length, bytes (all shorter than 128 bytes here).
QByteArray lengthDelimited(int tag, const QByteArray& value) {
  return bytes({tag, static_cast<int>(value.size())}) + value;
}

TEST(BidMessage, TextsSetByTheAppEncodeAsTheirUtf8) {
  const QString pair = QString::fromUcs4(U"\U0001F600");
  const QChar high(char16_t(0xD83D)), low(char16_t(0xDE00));
  const QString texts[] = {
      QString(),
      QStringLiteral("abc"),
      QStringLiteral("8 chars!"),
      QStringLiteral("fifteen chars.."),
      QStringLiteral("sixteen chars..."),
      QStringLiteral("https://track.example.com/show?id=1&from=splash"),
      QStringLiteral("é and ß"),
      QStringLiteral("墨鲸听书 第2季"),
      QStringLiteral("long ASCII run before the end: 书"),
      pair + QStringLiteral(" and a pair"),
      QStringLiteral("lone high at the end ") + high,
      QString(low) + QStringLiteral(" lone low first"),
      QString(high) + QStringLiteral("x high before ASCII"),
      QString(high) + QString(high) + QString(low) + QStringLiteral(" high, then a pair"),
      QString(QChar(0xFEFF)) + QStringLiteral("byte order mark"),
  };
  for (const QString& text : texts) {
    const QByteArray utf8 = text.toUtf8();
    const QString readBack = QString::fromUtf8(utf8);
    // A single field, and a list set element by element and as a whole.
    auto user = BidRequestUser::builder().setKeywords(text).buildPartial();
    EXPECT_EQ(hex(user->serializedData()), hex(lengthDelimited(0x1A, utf8))) << text.toStdString();
    EXPECT_EQ(user->serializedSize(), utf8.size() + 2);
    EXPECT_EQ(user->keywords(), readBack);
    auto added = BidResponseAdMaterialMeta::builder().addShowUrl(text).addShowUrl(QStringLiteral("s")).buildPartial();
    auto listed = BidResponseAdMaterialMeta::builder().setShowUrlArray({text, QStringLiteral("s")}).buildPartial();
    const QByteArray listBytes = lengthDelimited(0x5A, utf8) + lengthDelimited(0x5A, "s");
    EXPECT_EQ(hex(added->serializedData()), hex(listBytes)) << text.toStdString();
    EXPECT_EQ(hex(listed->serializedData()), hex(listBytes)) << text.toStdString();
    EXPECT_EQ(added->showUrlAtIndex(0), readBack);
    EXPECT_EQ(listed->showUrl(), (QStringList{readBack, QStringLiteral("s")}));
    // Equal to the same text read from the wire, with the same hash.
    auto parsed = BidRequestUser::parseFromData(user->serializedData());
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->isEqual(user.get())) << text.toStdString();
    EXPECT_EQ(parsed->hash(), user->hash());
  }
}

TEST(BidMessage, TextsReadFromTheWireAreWrittenBackByteForByte) {
  const QByteArray inputs[] = {
      QByteArray("plain"),
      QByteArray("https://ads.example.com/creative/0/splash_640x960.jpg"),
      QByteArray("\xE4\xB9\xA6 three bytes, \xC3\xA9 two, \xF0\x9F\x98\x80 four"),
      bytes({0xEF, 0xBB, 0xBF, 'b', 'o', 'm'}),
      bytes({0xEF, 0xBF, 0xBF}),                    // U+FFFF
      bytes({0xF4, 0x8F, 0xBF, 0xBF}),              // U+10FFFF
      bytes({0xC0, 0x80}),                          // overlong
      bytes({0xE0, 0x80, 0x80}),                    // overlong
      bytes({0xED, 0xA0, 0x80}),                    // a surrogate
      bytes({0xF4, 0x90, 0x80, 0x80}),              // above U+10FFFF
      bytes({'a', 0xE4, 0xB9}),                     // cut short
      bytes({0x80, 'a'}),                           // a lone continuation
      bytes({'a', 0xFF, 'b'}),
      QByteArray("ASCII long enough for blocks, then a bad byte:\xFE"),
  };
  for (const QByteArray& input : inputs) {
    const QByteArray user = lengthDelimited(0x1A, input);
    auto parsed = BidRequestUser::parseFromData(user);
    ASSERT_TRUE(parsed) << hex(input);
    EXPECT_EQ(parsed->keywords(), QString::fromUtf8(input)) << hex(input);
    EXPECT_EQ(hex(parsed->serializedData()), hex(user));
    EXPECT_EQ(parsed->serializedSize(), user.size());

    const QByteArray creative = lengthDelimited(0x5A, input) + lengthDelimited(0x5A, "second") + lengthDelimited(0x5A, "");
    BidResponseAdMaterialMetaBuilder reader;  // no creative type: read without the required test
    ASSERT_TRUE(reader.mergeFromData(creative)) << hex(input);
    auto meta = reader.buildPartial();
    EXPECT_EQ(meta->showUrl(), (QStringList{QString::fromUtf8(input), QStringLiteral("second"), QString()}));
    EXPECT_EQ(hex(meta->serializedData()), hex(creative));
    // Merged behind a list built by the app, the bytes stay as they came.
    auto merged = BidResponseAdMaterialMeta::builder().addShowUrl(QStringLiteral("own")).mergeFrom(*meta).buildPartial();
    EXPECT_EQ(hex(merged->serializedData()), hex(lengthDelimited(0x5A, "own") + creative));

    // The same text set by the app is the same message only when the bytes were its
    // exact encoding.
    auto built = BidRequestUser::builder().setKeywords(QString::fromUtf8(input)).buildPartial();
    const bool exact = QString::fromUtf8(input).toUtf8() == input;
    EXPECT_EQ(built->isEqual(parsed.message.get()), exact) << hex(input);
    EXPECT_EQ(built->hash() == parsed->hash(), exact) << hex(input);
  }
}

// Short texts are checked and copied as ASCII a word at a time from both ends, so one
// character outside ASCII is put at every place of every short length, among letters that
// differ, so that a misplaced copy shows too.
TEST(BidMessage, ShortTextsWithOneCharacterOutsideAsciiAtEveryPlace) {
  const auto letters = [](qsizetype n) {
    QString text;
    for (qsizetype i = 0; i < n; ++i) text += QChar(char16_t(u'a' + i % 26));
    return text;
  };
  // The lowest above ASCII, one with only its low byte set, one with only its high byte
  // set, three bytes, a lone surrogate, a pair.
  const QString outside[] = {QString(QChar(0x80)), QString(QChar(0xFF)), QString(QChar(0x100)), QStringLiteral("书"),
                             QString(QChar(char16_t(0xD800))), QString::fromUcs4(U"\U0001F600")};
  const auto checkSet = [](const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    auto user = BidRequestUser::builder().setKeywords(text).buildPartial();
    EXPECT_EQ(hex(user->serializedData()), hex(lengthDelimited(0x1A, utf8))) << text.toStdString();
    EXPECT_EQ(user->keywords(), QString::fromUtf8(utf8)) << text.toStdString();
  };
  // Bytes outside ASCII: a two-byte character, a byte that is never UTF-8, a lone
  // continuation byte.
  const QByteArray outsideBytes[] = {QByteArray("\xC3\xA9"), QByteArray("\xFF"), QByteArray("\x80")};
  const auto checkRead = [](const QByteArray& input) {
    const QByteArray user = lengthDelimited(0x1A, input);
    auto parsed = BidRequestUser::parseFromData(user);
    ASSERT_TRUE(parsed) << hex(input);
    EXPECT_EQ(parsed->keywords(), QString::fromUtf8(input)) << hex(input);
    EXPECT_EQ(hex(parsed->serializedData()), hex(user));
  };
  for (qsizetype n = 0; n <= 18; ++n) {
    const QString ascii = letters(n);
    checkSet(ascii);
    checkRead(ascii.toLatin1());
    for (qsizetype at = 0; at < n; ++at) {
      for (const QString& other : outside) checkSet(ascii.left(at) + other + ascii.mid(at + 1));
      for (const QByteArray& other : outsideBytes)
        checkRead(ascii.left(at).toLatin1() + other + ascii.mid(at + 1).toLatin1());
    }
  }
}

TEST(BidBuilder, SizeKeptThroughChangesMatchesTheBytes) {
  // Fields set again to longer and shorter values, a negative enum, floats, lists added
  // to after being replaced, a builder from a parsed message: each size asked of the
  // result must be the length of the bytes written, and those bytes the expected ones.
  auto reader = BidResponseAdMaterialMeta::builder();
  ASSERT_TRUE(reader.mergeFromData(bytes({0x5A, 0x01, 0x61})));
  const auto parsedMeta = reader.buildPartial();
  struct Case {
    const char* what;
    BidMessagePtr message;
    QByteArray expected;
  };
  const Case cases[] = {
      {"texts and a bool set twice",
       BidRequestApp::builder().setId(QStringLiteral("abc")).setId(QStringLiteral("a")).setName(QStringLiteral("书"))
           .setIsPaidApp(true).setIsPaidApp(false).buildPartial(),
       bytes({0x0A, 0x01, 0x61, 0x12, 0x03, 0xE4, 0xB9, 0xA6, 0x20, 0x00})},
      {"a negative enum",
       BidRequestDevice::builder().setType(static_cast<BidRequestDeviceDeviceType>(-1)).setOs(BidRequestDeviceOsTypeIos)
           .buildPartial(),
       bytes({0x10, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x18, 0x02})},
      {"a negative enum replaced",
       BidRequestDevice::builder().setType(static_cast<BidRequestDeviceDeviceType>(-1)).setType(BidRequestDeviceDeviceTypeTablet)
           .buildPartial(),
       bytes({0x10, 0x02})},
      {"a sub-message replaced by a longer one",
       BidRequest::builder().setApp(BidRequestApp::builder().setId(QStringLiteral("a")).buildPartial())
           .setApp(BidRequestApp::builder().setId(QStringLiteral("abcd")).buildPartial()).buildPartial(),
       bytes({0x1A, 0x06, 0x0A, 0x04, 0x61, 0x62, 0x63, 0x64})},
      {"a float set twice", BidRequestGeo::builder().setLatitude(1.0f).setLatitude(2.0f).buildPartial(),
       bytes({0x0D, 0x00, 0x00, 0x00, 0x40})},
      {"lists added to, a field cleared",
       BidRequestAdSlot::builder().addAcceptedSize(BidRequestAdSlotSize::builder().setWidth(640).setHeight(960).buildPartial())
           .addAcceptedCreativeTypes(BidRequestAdSlotCreativeTypeImage).setMinimumCpm(300).clearMinimumCpm()
           .setId(QStringLiteral("x")).buildPartial(),
       bytes({0x0A, 0x01, 0x78, 0x22, 0x06, 0x08, 0x80, 0x05, 0x10, 0xC0, 0x07, 0x28, 0x02})},
      {"a list replaced, then added to",
       BidResponseAdMaterialMeta::builder().addShowUrl(QStringLiteral("zzz")).setShowUrlArray({QStringLiteral("a")})
           .addShowUrl(QStringLiteral("bc")).buildPartial(),
       bytes({0x5A, 0x01, 0x61, 0x5A, 0x02, 0x62, 0x63})},
      {"a parsed message changed", parsedMeta->toBuilder().setTitle(QStringLiteral("t")).buildPartial(),
       bytes({0x32, 0x01, 0x74, 0x5A, 0x01, 0x61})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.message->serializedSize(), c.expected.size()) << c.what;
    if (c.message->serializedSize() != c.expected.size()) continue;  // the write would overrun
    EXPECT_EQ(hex(c.message->serializedData()), hex(c.expected)) << c.what;
  }

  // The size asked of a builder's held message follows the later changes.
  BidRequestAppBuilder b;
  b.setId(QStringLiteral("a"));
  EXPECT_EQ(b.fields().serializedSize(), 3);
  b.setName(QStringLiteral("书"));
  EXPECT_EQ(b.fields().serializedSize(), 8);
  b.clearId();
  auto app = b.setIsPaidApp(true).buildPartial();
  EXPECT_EQ(app->serializedSize(), 7);
  EXPECT_EQ(hex(app->serializedData()), hex(bytes({0x12, 0x03, 0xE4, 0xB9, 0xA6, 0x20, 0x01})));
}

TEST(BidMessage, SharedMessageIsReadFromManyThreadsAtOnce) {
  // A built message is read from any thread; its size is filled in by whichever thread
  // asks first, and all of them see the same encoding.
  auto slot = BidRequestAdSlot::builder()
                  .setId(QStringLiteral("x"))
                  .setAdtype(BidRequestAdSlotAdTypeSplash)
                  .setPos(BidRequestAdSlotPositionFullscreen)
                  .addAcceptedSize(BidRequestAdSlotSize::builder().setWidth(640).setHeight(765).build().message)
                  .build()
                  .message;
  std::vector<QByteArray> results(4);
  std::vector<std::thread> threads;
  for (auto& result : results)
    threads.emplace_back([&slot, &result] { result = slot->serializedData(); });
  for (auto& thread : threads) thread.join();
  for (const QByteArray& result : results)
    EXPECT_EQ(hex(result), hex(bytes({0x0A, 0x01, 0x78, 0x10, 0x03, 0x18, 0x05, 0x22, 0x06, 0x08, 0x80, 0x05, 0x10, 0xFD, 0x05})));
}

}  // namespace
}  // namespace zq
