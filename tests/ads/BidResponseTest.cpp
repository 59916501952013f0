// The response messages: a full reply against hand-written bytes, the required tests
// that make one bad ad fail the whole reply, enum and wire-type rules, and merging.
#include "BidTestBytes.h"
#include "ads/bid/BidResponse.h"

#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

namespace zq {
namespace {

using test::bytes;
using test::hex;

// A creative of type Image with every field, 45 bytes.
const QByteArray kCreative = bytes({0x08, 0x02, 0x10, 0x02,
                                    0x1A, 0x09, 0x0A, 0x01, 0x70, 0x10, 0x80, 0x05, 0x18, 0xFD, 0x05,
                                    0x22, 0x01, 0x74, 0x2A, 0x01, 0x77, 0x32, 0x01, 0x54, 0x3A, 0x01, 0x44,
                                    0x42, 0x01, 0x41, 0x4A, 0x01, 0x50, 0x52, 0x01, 0x6E, 0x5A, 0x01, 0x73,
                                    0x62, 0x01, 0x63, 0x6A, 0x01, 0x65});

// The creative's length goes out as a single byte, which is a complete varint only below 128. The
// 45-byte kCreative fits and gives an ad of 53 bytes; a creative of 128 bytes or more would need a
// second length byte here. The ad id is "1", and the closing 0xAC 0x02 is bid price 300 (44 + 2 ×
// 128).
QByteArray adWith(const QByteArray& creative) {
  return bytes({0x0A, 0x01, 0x31, 0x12, static_cast<int>(creative.size())}) + creative + bytes({0x18, 0xAC, 0x02});
}

// Puts request id "q" first and then one field 2 entry per ad, again with a one-byte length, so an
// ad must stay below 128 bytes too. An empty list leaves a reply with the request id alone.
QByteArray replyWithAds(const QList<QByteArray>& ads) {
  QByteArray reply = bytes({0x0A, 0x01, 0x71});
  for (const QByteArray& ad : ads) reply += bytes({0x12, static_cast<int>(ad.size())}) + ad;
  return reply;
}

// Builds the message from the inside out, since a parent takes finished children, then compares
// its encoding with the bytes and parses the same bytes back. A mistake shared by encoder and
// parser would cancel out in a plain round trip, but not against bytes written by hand.
TEST(BidResponse, FullReplyMatchesHandWrittenBytesBothWays) {
  auto image = BidResponseAdMaterialMetaImage::builder()
                   .setUrl(QStringLiteral("p"))
                   .setWidth(640)
                   .setHeight(765)
                   .build()
                   .message;
  auto creative = BidResponseAdMaterialMeta::builder()
                      .setCreativeType(BidResponseAdMaterialMetaCreativeTypeImage)
                      .setInteractionType(BidResponseAdMaterialMetaInteractionTypeSurfing)
                      .setImage(image)
                      .setTargetUrl(QStringLiteral("t"))
                      .setDownloadUrl(QStringLiteral("w"))
                      .setTitle(QStringLiteral("T"))
                      .setDescription(QStringLiteral("D"))
                      .setAppName(QStringLiteral("A"))
                      .setPackageName(QStringLiteral("P"))
                      .addWinNoticeUrl(QStringLiteral("n"))
                      .addShowUrl(QStringLiteral("s"))
                      .addClickUrl(QStringLiteral("c"))
                      .setExt(QStringLiteral("e"))
                      .build()
                      .message;
  auto ad = BidResponseAd::builder().setAdId(QStringLiteral("1")).setCreative(creative).setBidPrice(300).build().message;
  auto reply = BidResponse::builder()
                   .setRequestId(QStringLiteral("q"))
                   .addAds(ad)
                   .setProcessingTimeMs(5)
                   .setStatusCode(200)
                   .setExpirationTime(3600)
                   .build();
  ASSERT_TRUE(reply);
  // A slip in the array shows up here as a wrong count instead of as a puzzling difference between
  // the long hex strings below.
  ASSERT_EQ(kCreative.size(), 45);
  // After the ads come processing time 5, status 200 as 0xC8 0x01 (72 + 128) and expiration 3600
  // as 0x90 0x1C (16 + 28 × 128).
  const QByteArray expected = replyWithAds({adWith(kCreative)}) + bytes({0x18, 0x05, 0x20, 0xC8, 0x01, 0x28, 0x90, 0x1C});
  EXPECT_EQ(hex(reply->serializedData()), hex(expected));

  auto parsed = BidResponse::parseFromData(expected);
  ASSERT_TRUE(parsed) << parsed.error.message.toStdString();
  EXPECT_TRUE(parsed->isEqual(reply.message.get()));
  const auto parsedCreative = parsed->adsAtIndex(0)->creative();
  EXPECT_EQ(parsedCreative->pb_description(), QStringLiteral("D"));
  EXPECT_TRUE(parsedCreative->hasDescription());
  EXPECT_EQ(parsedCreative->image()->url(), QStringLiteral("p"));
  EXPECT_EQ(parsed->expirationTime(), 3600u);

  // Field 7 is labelled pb_description in the description and the dictionary.
  EXPECT_TRUE(parsedCreative->textDescription().contains(QStringLiteral("\npb_description: D\n")));
  EXPECT_EQ(parsedCreative->dictionary()[QStringLiteral("pb_description")].toString(), QStringLiteral("D"));
  // A repeated field stays a list in the dictionary even when it holds one entry.
  EXPECT_EQ(parsedCreative->dictionary()[QStringLiteral("showUrl")].toList(), (QVariantList{QStringLiteral("s")}));
  // The prefix pins three things about the text form: fields in number order, enum values by name,
  // and a sub-message in braces with its fields indented by two spaces.
  EXPECT_TRUE(parsedCreative->textDescription().startsWith(
      QStringLiteral("creativeType: BidResponseAdMaterialMetaCreativeTypeImage\n"
                     "interactionType: BidResponseAdMaterialMetaInteractionTypeSurfing\n"
                     "image {\n  url: p\n  width: 640\n  height: 765\n}\n")));
}

// The request id is enough for a valid reply. The absent numbers must report no presence and still
// read as 0, so a caller can tell "not sent" from "sent as 0" only through the has methods.
TEST(BidResponse, OnlyRequestIdParses) {
  auto parsed = BidResponse::parseFromData(bytes({0x0A, 0x01, 0x71}));
  ASSERT_TRUE(parsed);
  EXPECT_TRUE(parsed->ads().isEmpty());
  EXPECT_FALSE(parsed->hasProcessingTimeMs());
  EXPECT_FALSE(parsed->hasStatusCode());
  EXPECT_FALSE(parsed->hasExpirationTime());
  EXPECT_EQ(parsed->expirationTime(), 0u);
}

// The required test runs through nested messages and names the first gap by its path, with ads
// counted from 0. A good first ad does not rescue the reply: when the second lacks its creative,
// the result is a failure that mentions ads[1].creative.
TEST(BidResponse, OneFaultyAdFailsTheWholeReply) {
  const QByteArray good = adWith(kCreative);
  struct Case {
    const char* what;
    QByteArray reply;
    const char* missing;
  };
  // The ad without id is 0x12 0x02 0x08 0x01, a creative of type 1 and nothing else. Type 7 is
  // sent, but it lies outside the enum and so counts as missing, which gives it the same path as
  // the creative that carries just a title.
  const Case cases[] = {
      {"no request id", bytes({0x12, static_cast<int>(good.size())}) + good, "requestId"},
      {"second ad without creative", replyWithAds({good, bytes({0x0A, 0x01, 0x32})}), "ads[1].creative"},
      {"ad without id", replyWithAds({bytes({0x12, 0x02, 0x08, 0x01})}), "ads[0].adId"},
      {"creative type 7", replyWithAds({adWith(bytes({0x08, 0x07}))}), "ads[0].creative.creativeType"},
      {"creative without type", replyWithAds({adWith(bytes({0x32, 0x01, 0x54}))}), "ads[0].creative.creativeType"},
  };
  for (const Case& c : cases) {
    auto parsed = BidResponse::parseFromData(c.reply);
    EXPECT_FALSE(parsed) << c.what;
    EXPECT_EQ(parsed.error.code, BidError::Code::UninitializedMessage) << c.what;
    EXPECT_TRUE(parsed.error.message.contains(QLatin1String(c.missing))) << c.what << ": " << parsed.error.message.toStdString();
  }

  // Creative type 7 stays as unknown field 1; the type reads Text without being present.
  BidResponseBuilder b;
  // The index 3 refers to the "creative type 7" row, so the order of the table matters here.
  // mergeFromData and buildPartial leave out the required test, which makes the rejected content
  // readable.
  ASSERT_TRUE(b.mergeFromData(cases[3].reply));
  auto creative = b.buildPartial()->adsAtIndex(0)->creative();
  EXPECT_FALSE(creative->hasCreativeType());
  EXPECT_EQ(creative->creativeType(), BidResponseAdMaterialMetaCreativeTypeText);
  ASSERT_EQ(creative->unknownFields().field_count(), 1);
  EXPECT_EQ(creative->unknownFields().field(0).number(), 1);
  EXPECT_EQ(creative->unknownFields().field(0).varint(), 7u);
}

TEST(BidResponse, InteractionTypeOutsideItsEnumIsWrittenBackAfterExt) {
  // Both values lie outside the enum, one below it and one above. Unlike the creative type, this
  // field is not required, so the parse succeeds and the field just counts as absent.
  for (const int interaction : {0, 8}) {
    const QByteArray creative = bytes({0x08, 0x01, 0x10, interaction, 0x6A, 0x01, 0x65});
    auto parsed = BidResponseAdMaterialMeta::parseFromData(creative);
    ASSERT_TRUE(parsed);
    EXPECT_FALSE(parsed->hasInteractionType());
    EXPECT_EQ(parsed->interactionType(), BidResponseAdMaterialMetaInteractionTypeNoInteraction);
    // The input has field 2 before ext, the output has it last: known fields are written first and
    // the kept unknown ones follow.
    EXPECT_EQ(hex(parsed->serializedData()), hex(bytes({0x08, 0x01, 0x6A, 0x01, 0x65, 0x10, interaction})));
  }
  // A field 14 inside a creative is kept and written after ext too.
  auto extra = BidResponseAdMaterialMeta::parseFromData(bytes({0x72, 0x01, 0x7A, 0x08, 0x01, 0x6A, 0x00}));
  ASSERT_TRUE(extra);
  // Field 14 was sent first and moves to the end. The empty ext (0x6A 0x00) is written again,
  // since a string of length zero still counts as present.
  EXPECT_EQ(hex(extra->serializedData()), hex(bytes({0x08, 0x01, 0x6A, 0x00, 0x72, 0x01, 0x7A})));

  // A builder stores any number; the parse of its encoding then fails the required test.
  auto nine = BidResponseAdMaterialMeta::builder()
                  .setCreativeType(static_cast<BidResponseAdMaterialMetaCreativeType>(9))
                  .build();
  // The required test of build asks whether the type was set, not whether its number is in the
  // enum.
  ASSERT_TRUE(nine);
  EXPECT_EQ(hex(nine->serializedData()), hex(bytes({0x08, 0x09})));
  EXPECT_FALSE(BidResponseAdMaterialMeta::parseFromData(nine->serializedData()));
}

// The same sub-message may arrive in pieces. The last title wins ("a", then "b"), the show
// addresses are joined in the order sent, and the type from the first piece stays. The second
// piece has no type of its own, so the required test has to look at the merged creative and not at
// the pieces.
TEST(BidResponse, CreativeSentTwiceMergesAndListsKeepOrder) {
  const QByteArray first = bytes({0x08, 0x02, 0x32, 0x01, 0x61, 0x5A, 0x01, 0x31});
  const QByteArray second = bytes({0x32, 0x01, 0x62, 0x5A, 0x01, 0x32, 0x5A, 0x00});
  const QByteArray ad = bytes({0x0A, 0x01, 0x31, 0x12, static_cast<int>(first.size())}) + first +
                        bytes({0x12, static_cast<int>(second.size())}) + second;
  auto parsed = BidResponse::parseFromData(replyWithAds({ad}));
  ASSERT_TRUE(parsed) << parsed.error.message.toStdString();
  auto creative = parsed->adsAtIndex(0)->creative();
  EXPECT_EQ(creative->creativeType(), BidResponseAdMaterialMetaCreativeTypeImage);
  EXPECT_EQ(creative->title(), QStringLiteral("b"));
  // The zero-length entry is kept as a third element; a null QString compares equal to an empty
  // one.
  EXPECT_EQ(creative->showUrl(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QString()}));
  EXPECT_EQ(hex(creative->serializedData()),
            hex(bytes({0x08, 0x02, 0x32, 0x01, 0x62, 0x5A, 0x01, 0x31, 0x5A, 0x01, 0x32, 0x5A, 0x00})));
}

TEST(BidResponse, InPlaceReadsSeeTheMessagesWithoutSharingThem) {
  // Two ads: the first with the full creative, the second with a creative of its type only
  // (no image).
  auto parsed = BidResponse::parseFromData(replyWithAds({adWith(kCreative), adWith(bytes({0x08, 0x01}))}));
  ASSERT_TRUE(parsed) << parsed.error.message.toStdString();
  const auto shared = parsed->ads();
  // The counts are taken after the list of shared pointers exists, so its own shares are part of
  // the baseline. The creative's count is read through the same expression again at the end, so
  // whatever that call adds is on both sides.
  const long adUses = shared[0].use_count();
  const long creativeUses = shared[0]->creative().use_count();

  const auto ads = parsed->adsRef();
  ASSERT_EQ(ads.size(), 2);
  qsizetype seen = 0;
  for (const BidResponseAd& ad : ads) {
    // Comparing addresses, not contents, proves that the loop and the index operator give the
    // stored messages themselves and not copies.
    EXPECT_EQ(&ad, shared[seen].get());
    EXPECT_EQ(&ad, &ads[seen]);
    ++seen;
  }
  EXPECT_EQ(seen, 2);
  // The reference owns nothing; it stays valid because parsed and shared keep the messages alive
  // to the end of the test.
  const BidResponseAdMaterialMeta& creative = ads[0].creativeRef();
  EXPECT_EQ(&creative, shared[0]->creative().get());
  EXPECT_EQ(creative.title(), QStringLiteral("T"));
  EXPECT_EQ(creative.imageRef().url(), QStringLiteral("p"));
  EXPECT_EQ(creative.imageRef().height(), 765u);
  // Reading in place took no share of any message.
  EXPECT_EQ(shared[0].use_count(), adUses);
  EXPECT_EQ(shared[0]->creative().use_count(), creativeUses);

  // An absent sub-message reads as its class's default instance, as the shared accessor does.
  const BidResponseAdMaterialMeta& bare = ads[1].creativeRef();
  EXPECT_FALSE(bare.hasImage());
  EXPECT_EQ(&bare.imageRef(), BidResponseAdMaterialMetaImage::defaultInstance().get());
  EXPECT_EQ(&bare.imageRef(), bare.image().get());
  EXPECT_TRUE(BidResponse::defaultInstance()->adsRef().isEmpty());
  // An empty view must also be fit for a range loop, which then runs zero times.
  EXPECT_EQ(BidResponse::defaultInstance()->adsRef().begin(), BidResponse::defaultInstance()->adsRef().end());
}

// Each number here would come out wrong in a narrower or differently signed type, and field 3
// arrives with a wire type that does not belong to it. Such a field must neither fail the parse
// nor set the processing time.
TEST(BidResponse, WideNumbersAndWrongWireTypes) {
  const QByteArray reply = bytes({0x0A, 0x01, 0x71,
                                  0x12, 0x0E, 0x0A, 0x01, 0x31, 0x12, 0x02, 0x08, 0x01,  // ad of 14 bytes:
                                  0x18, 0x80, 0x80, 0x80, 0x80, 0x80, 0x20,   //   its bidPrice 2^40
                                  0x1A, 0x01, 0x05,                           // field 3 length-delimited
                                  0x20, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01,
                                  0x28, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F});
  auto parsed = BidResponse::parseFromData(reply);
  ASSERT_TRUE(parsed) << parsed.error.message.toStdString();
  // Five bytes of 0x80 add nothing but move the last group up by 35 bits, so 0x20 (2^5) ends up as
  // 2^40, which 32 bits could not hold.
  EXPECT_EQ(parsed->adsAtIndex(0)->bidPrice(), std::uint64_t{1} << 40);
  // A negative int32 is sent extended to 64 bits, hence the ten bytes in the input. The unsigned
  // expiration time needs five for its largest value, 4294967295.
  EXPECT_EQ(parsed->statusCode(), -1);
  EXPECT_EQ(parsed->expirationTime(), 4294967295u);
  EXPECT_FALSE(parsed->hasProcessingTimeMs());
  EXPECT_EQ(parsed->unknownFields().field_count(), 1);
  EXPECT_EQ(parsed->textDescription().count(QStringLiteral("statusCode: -1\n")), 1);
  EXPECT_EQ(parsed->dictionary()[QStringLiteral("statusCode")].toLongLong(), -1);

  // Encoded again: known fields in order, the unknown field 3 last.
  const QByteArray expected = bytes({0x0A, 0x01, 0x71,
                                     0x12, 0x0E, 0x0A, 0x01, 0x31, 0x12, 0x02, 0x08, 0x01,
                                     0x18, 0x80, 0x80, 0x80, 0x80, 0x80, 0x20,
                                     0x20, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01,
                                     0x28, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F,
                                     0x1A, 0x01, 0x05});
  // Status -1 must go out as ten bytes again; a five-byte form would be a different encoding.
  EXPECT_EQ(hex(parsed->serializedData()), hex(expected));
}

}  // namespace
}  // namespace zq
