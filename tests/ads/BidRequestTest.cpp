// The request messages: exact encodings, decoding rules for enums, packed lists and
// repeated sub-messages, required tests through the whole tree, description and
// dictionary form.
#include "BidTestBytes.h"
#include "ads/bid/BidRequest.h"

#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

namespace zq {
namespace {

using test::bytes;
using test::hex;

// An id alone makes an app complete, so build() succeeds here. Only the message is handed on and
// the error is dropped, so a caller that breaks this would get no explanation.
std::shared_ptr<const BidRequestApp> appWithId(const QString& id) {
  return BidRequestApp::builder().setId(id).build().message;
}

// did, type and os are the fields a device needs, and nothing optional is set. That keeps the
// encoding at seven bytes (0A 01 64, 10 01, 18 02), which is the length the whole-request test
// expects after the device tag 0x22.
std::shared_ptr<const BidRequestDevice> completeDevice() {
  return BidRequestDevice::builder()
      .setDid(QStringLiteral("d"))
      .setType(BidRequestDeviceDeviceTypePhone)
      .setOs(BidRequestDeviceOsTypeIos)
      .build()
      .message;
}

// Must stay in step with kSlotBytes below: a change to a value here changes those 15 bytes and the
// length 0x0F that stands before them in the whole-request test.
std::shared_ptr<const BidRequestAdSlot> splashSlot() {
  // Both numbers need two varint bytes, lowest seven bits first: 640 is 5 × 128 + 0, so 80 05, and
  // 765 is 5 × 128 + 125, so FD 05. The size body is therefore six bytes with its two tags.
  auto size = BidRequestAdSlotSize::builder().setWidth(640).setHeight(765).build().message;
  return BidRequestAdSlot::builder()
      .setId(QStringLiteral("x"))
      .setAdtype(BidRequestAdSlotAdTypeSplash)
      .setPos(BidRequestAdSlotPositionFullscreen)
      .addAcceptedSize(size)
      .build()
      .message;
}

// Returns the builder rather than a message, so that a test can add to it or replace one part
// before building. It holds just what a request needs: requestId, apiVersion, app and device. Geo,
// user and ad slots stay absent, and each call gives a builder of its own.
BidRequestBuilder completeRequest() {
  BidRequestBuilder b;
  b.setRequestId(QStringLiteral("r")).setApiVersion(QStringLiteral("2"));
  b.setApp(appWithId(QStringLiteral("a"))).setDevice(completeDevice());
  return b;
}

// The ad slot of the examples: id "x", Splash, Fullscreen, one size 640 x 765.
const QByteArray kSlotBytes = bytes({0x0A, 0x01, 0x78, 0x10, 0x03, 0x18, 0x05, 0x22, 0x06, 0x08,
                                     0x80, 0x05, 0x10, 0xFD, 0x05});

// Each row encodes one message and compares it with bytes worked out by hand, so an error shared
// by the writer and the parser can't hide as it could in a round trip.
TEST(BidRequestEncoding, MessagesEncodeToHandWrittenBytes) {
  struct Case {
    const char* what;
    QByteArray encoded;
    QByteArray expected;
  };
  // A tag is the field number times 8 plus the wire type, so isPaidApp, field 4 as a varint,
  // starts with 0x20. A minimum price of 300 is 2 × 128 + 44, giving AC 02, and UINT64_MAX fills
  // nine bytes of FF and a last 01. Rows that leave out a slot's required fields use
  // buildPartial(), because build() would refuse them. The encodings are made while the table is
  // filled, before the loop starts.
  const Case cases[] = {
      {"app with id and a false isPaidApp",
       BidRequestApp::builder().setId(QStringLiteral("x")).setIsPaidApp(false).build()->serializedData(),
       bytes({0x0A, 0x01, 0x78, 0x20, 0x00})},
      {"app with every field, a Chinese name",
       BidRequestApp::builder()
           .setId(QStringLiteral("a"))
           .setName(QStringLiteral("书"))
           .setVersion(QStringLiteral("1"))
           .setIsPaidApp(true)
           .build()
           ->serializedData(),
       bytes({0x0A, 0x01, 0x61, 0x12, 0x03, 0xE4, 0xB9, 0xA6, 0x1A, 0x01, 0x31, 0x20, 0x01})},
      {"device with every field",
       BidRequestDevice::builder()
           .setDid(QStringLiteral("d"))
           .setType(BidRequestDeviceDeviceTypePhone)
           .setOs(BidRequestDeviceOsTypeIos)
           .setOsVersion(QStringLiteral("9"))
           .setVendor(QStringLiteral("v"))
           .setModel(QStringLiteral("m"))
           .setUa(QStringLiteral("u"))
           .setIp(QStringLiteral("i"))
           .setLanguage(QStringLiteral("l"))
           .setConnType(BidRequestDeviceConnectionTypeMobile4G)
           .setMac(QStringLiteral("c"))
           .build()
           ->serializedData(),
       bytes({0x0A, 0x01, 0x64, 0x10, 0x01, 0x18, 0x02, 0x22, 0x01, 0x39, 0x2A, 0x01, 0x76, 0x32, 0x01,
              0x6D, 0x3A, 0x01, 0x75, 0x42, 0x01, 0x69, 0x4A, 0x01, 0x6C, 0x50, 0x04, 0x5A, 0x01, 0x63})},
      {"ad slot with one size", splashSlot()->serializedData(), kSlotBytes},
      {"geo with only latitude 1", BidRequestGeo::builder().setLatitude(1.0f).build()->serializedData(),
       bytes({0x0D, 0x00, 0x00, 0x80, 0x3F})},
      {"geo with nothing present", BidRequestGeo::builder().build()->serializedData(), QByteArray()},
      {"creative types written one tag each",
       BidRequestAdSlot::builder()
           .addAcceptedCreativeTypes(BidRequestAdSlotCreativeTypeImage)
           .addAcceptedCreativeTypes(BidRequestAdSlotCreativeTypeGif)
           .buildPartial()
           ->serializedData(),
       bytes({0x28, 0x02, 0x28, 0x03})},
      {"interaction types and minimum price",
       BidRequestAdSlot::builder()
           .addAcceptedInteractionType(BidRequestAdSlotInteractionTypeSurfing)
           .setMinimumCpm(300)
           .buildPartial()
           ->serializedData(),
       bytes({0x30, 0x02, 0x38, 0xAC, 0x02})},
      {"gender set to 0 is present", BidRequestUser::builder().setGender(BidRequestUserGenderUnknown).build()->serializedData(),
       bytes({0x08, 0x00})},
      {"largest minimum price",
       BidRequestAdSlot::builder().setMinimumCpm(UINT64_MAX).buildPartial()->serializedData(),
       bytes({0x38, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01})},
      {"ad slot with only id (partial build)",
       BidRequestAdSlot::builder().setId(QStringLiteral("x")).buildPartial()->serializedData(),
       bytes({0x0A, 0x01, 0x78})},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the row's text
  // tells which one failed.
  for (const Case& c : cases) EXPECT_EQ(hex(c.encoded), hex(c.expected)) << c.what;
}

TEST(BidRequestEncoding, WholeRequestEncodesAndRoundTrips) {
  // Only longitude is set, so that the end of the test can show that latitude is still absent
  // after the round trip and not a present 0.
  auto geo = BidRequestGeo::builder().setLongitude(2.0f).build().message;
  auto data = BidRequestUserData::builder().setName(QStringLiteral("n")).setValue(QStringLiteral("v")).build().message;
  auto user = BidRequestUser::builder()
                  .setGender(BidRequestUserGenderFemale)
                  .setAge(30)
                  .setKeywords(QStringLiteral("k"))
                  .addData(data)
                  .build()
                  .message;
  BidRequestBuilder builder = completeRequest();
  auto built = builder.setGeo(geo).setUser(user).addAdslots(splashSlot()).build();
  // Stops the test here on failure, since the lines below read through the built message.
  ASSERT_TRUE(built) << built.error.message.toStdString();

  // Lengths count the nested bytes including their own tags. The user holds 7 bytes of plain
  // fields and 8 for its data element (tag, length, 6 bytes), which gives 0x0F. The slot is also
  // 15 bytes long, and the whole request comes to 61.
  const QByteArray expected =
      bytes({0x0A, 0x01, 0x72, 0x12, 0x01, 0x32,                          // requestId, apiVersion
             0x1A, 0x03, 0x0A, 0x01, 0x61,                                // app
             0x22, 0x07, 0x0A, 0x01, 0x64, 0x10, 0x01, 0x18, 0x02,        // device
             0x2A, 0x05, 0x15, 0x00, 0x00, 0x00, 0x40,                    // geo
             0x32, 0x0F, 0x08, 0x02, 0x10, 0x1E, 0x1A, 0x01, 0x6B,        // user
             0x22, 0x06, 0x0A, 0x01, 0x6E, 0x12, 0x01, 0x76,              //   its data
             0x3A, 0x0F}) +
      kSlotBytes;
  const QByteArray encoded = built->serializedData();
  EXPECT_EQ(hex(encoded), hex(expected));
  EXPECT_EQ(built->serializedSize(), expected.size());

  auto parsed = BidRequest::parseFromData(encoded);
  ASSERT_TRUE(parsed) << parsed.error.message.toStdString();
  // Equality and hash look at presence and unknown fields as well as values, so this also shows
  // that parsing neither added nor lost a field at some depth.
  EXPECT_TRUE(parsed->isEqual(built.message.get()));
  EXPECT_EQ(parsed->hash(), built->hash());
  EXPECT_EQ(parsed->user()->dataAtIndex(0)->value(), QStringLiteral("v"));
  EXPECT_EQ(parsed->adslotsAtIndex(0)->acceptedSizeAtIndex(0)->height(), 765u);
  EXPECT_FLOAT_EQ(parsed->geo()->longitude(), 2.0f);
  EXPECT_FALSE(parsed->geo()->hasLatitude());
}

TEST(BidRequestDecoding, EnumNumbersOutsideTheirEnumGoToUnknownFields) {
  // type 4, type -1 (ten bytes): the required type stays absent.
  for (const QByteArray& typeBytes :
       {bytes({0x10, 0x04}), bytes({0x10, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01})}) {
    // The type bytes sit between a valid did and os, so type is the only thing wrong with the
    // device. The -1 takes ten bytes because a negative enum number is sign-extended to 64 bits
    // before it is written as a varint.
    const QByteArray device = bytes({0x0A, 0x01, 0x64}) + typeBytes + bytes({0x18, 0x01});
    BidRequestDeviceBuilder b;
    // Merging into a builder reads without the required test. parseFromData would refuse this
    // device, and there would be no message to look at.
    ASSERT_TRUE(b.mergeFromData(device));
    auto partial = b.buildPartial();
    EXPECT_FALSE(partial->hasType());
    EXPECT_EQ(partial->type(), BidRequestDeviceDeviceTypeDeviceUnknown);
    // The number is set aside under its own field number 2, not dropped, while the getter falls
    // back to the default.
    EXPECT_EQ(partial->unknownFields().field_count(), 1);
    EXPECT_EQ(partial->unknownFields().field(0).number(), 2);
    EXPECT_FALSE(partial->isInitialized());

    // The rest of the request is complete, so the error can only come from the device. The app's
    // id is empty but present (0A 00), which is enough for the required test. The device is 7 or
    // 16 bytes long, so its length fits in the single byte put after the tag 0x22.
    const QByteArray request = bytes({0x0A, 0x01, 0x72, 0x12, 0x01, 0x32, 0x1A, 0x02, 0x0A, 0x00, 0x22}) +
                               bytes({static_cast<int>(device.size())}) + device;
    auto parsed = BidRequest::parseFromData(request);
    EXPECT_FALSE(parsed);
    EXPECT_EQ(parsed.error.code, BidError::Code::UninitializedMessage);
    // The error gives the path from the message being parsed down to the field, not just the
    // field's own name.
    EXPECT_TRUE(parsed.error.message.contains(QStringLiteral("device.type"))) << parsed.error.message.toStdString();
  }

  // connType 5 and 9 are optional: the device parses and writes the number back after mac.
  for (const int conn : {5, 9}) {
    const QByteArray device = bytes({0x0A, 0x01, 0x64, 0x10, 0x01, 0x18, 0x01, 0x50, conn, 0x5A, 0x01, 0x63});
    auto parsed = BidRequestDevice::parseFromData(device);
    ASSERT_TRUE(parsed);
    EXPECT_FALSE(parsed->hasConnType());
    EXPECT_EQ(parsed->connType(), BidRequestDeviceConnectionTypeConnUnknown);
    // Known fields are written first and unknown ones after them, so field 10 now comes behind
    // field 11. The bytes are the same as in the input, only moved.
    EXPECT_EQ(hex(parsed->serializedData()),
              hex(bytes({0x0A, 0x01, 0x64, 0x10, 0x01, 0x18, 0x01, 0x5A, 0x01, 0x63, 0x50, conn})));
  }

  // gender 3: absent, and nothing fails.
  auto user = BidRequestUser::parseFromData(bytes({0x08, 0x03}));
  // A user has no required field of its own, so losing the gender to the unknown fields doesn't
  // make the parse fail as it did for the device type.
  ASSERT_TRUE(user);
  EXPECT_FALSE(user->hasGender());
  EXPECT_EQ(user->gender(), BidRequestUserGenderUnknown);

  // ad type 9 in a slot: absent, reads Banner, fails the required test, written back.
  BidRequestAdSlotBuilder slot;
  ASSERT_TRUE(slot.mergeFromData(bytes({0x0A, 0x01, 0x78, 0x10, 0x09, 0x18, 0x02})));
  auto partial = slot.buildPartial();
  EXPECT_FALSE(partial->hasAdtype());
  EXPECT_EQ(partial->adtype(), BidRequestAdSlotAdTypeBanner);
  EXPECT_FALSE(partial->isInitialized());
  // The order is by number only within the known fields and within the unknown ones: pos (18 02)
  // comes before the set-aside ad type (10 09) although its number is higher.
  EXPECT_EQ(hex(partial->serializedData()), hex(bytes({0x0A, 0x01, 0x78, 0x18, 0x02, 0x10, 0x09})));

  // Invalid elements of an enum list are kept aside, valid ones taken, in order.
  auto mixed = BidRequestAdSlot::builder();
  // The input holds creative types 2, 7 and 6, then interaction type 0. 7 and 0 are not numbers of
  // their enums, so each is set aside under the number of its list.
  ASSERT_TRUE(mixed.mergeFromData(bytes({0x28, 0x02, 0x28, 0x07, 0x28, 0x06, 0x30, 0x00})));
  auto mixedSlot = mixed.buildPartial();
  EXPECT_EQ(mixedSlot->acceptedCreativeTypes(), (QList<std::int32_t>{2, 6}));
  EXPECT_TRUE(mixedSlot->acceptedInteractionType().isEmpty());
  // Writing back doesn't restore the place of a rejected element: 2, 7, 6 comes out as 2, 6, 7,
  // with the 7 behind the known list.
  EXPECT_EQ(hex(mixedSlot->serializedData()), hex(bytes({0x28, 0x02, 0x28, 0x06, 0x28, 0x07, 0x30, 0x00})));
}

// The list is read only as one varint per tag (0x28). The tag 0x2A is the same field 5 sent
// length-delimited, so its content is not looked into, even though 2 and 3 would both be valid
// creative types.
TEST(BidRequestDecoding, PackedEnumListIsKeptWholeAsUnknown) {
  BidRequestAdSlotBuilder b;
  ASSERT_TRUE(b.mergeFromData(bytes({0x0A, 0x01, 0x78, 0x2A, 0x02, 0x02, 0x03})));
  auto slot = b.buildPartial();
  EXPECT_TRUE(slot->acceptedCreativeTypes().isEmpty());
  // The block goes back out under one tag with its length, not split into 28 02 28 03.
  EXPECT_EQ(hex(slot->serializedData()), hex(bytes({0x0A, 0x01, 0x78, 0x2A, 0x02, 0x02, 0x03})));
}

TEST(BidRequestDecoding, RepeatedSingularSubMessageMergesAndListAppends) {
  // geo twice: latitude from the first, longitude from the second.
  const QByteArray request = bytes({0x2A, 0x05, 0x0D, 0x00, 0x00, 0x80, 0x3F,   // geo latitude 1
                                    0x2A, 0x05, 0x15, 0x00, 0x00, 0x00, 0x40,   // geo longitude 2
                                    0x1A, 0x06, 0x0A, 0x01, 0x61, 0x12, 0x01, 0x6E,  // app id a, name n
                                    0x1A, 0x03, 0x0A, 0x01, 0x62,               // app id b
                                    0x3A, 0x03, 0x0A, 0x01, 0x31, 0x3A, 0x03, 0x0A, 0x01, 0x32});
  BidRequestBuilder b;
  // The request lacks its device and other required fields, so it has to be read through a
  // builder.
  ASSERT_TRUE(b.mergeFromData(request));
  auto merged = b.buildPartial();
  EXPECT_FLOAT_EQ(merged->geo()->latitude(), 1.0f);
  EXPECT_FLOAT_EQ(merged->geo()->longitude(), 2.0f);
  // The second app is merged into the first, not put in its place: id goes from a to b because the
  // second one carries it, and name stays n because the second one doesn't.
  EXPECT_EQ(merged->app()->id(), QStringLiteral("b"));
  EXPECT_EQ(merged->app()->name(), QStringLiteral("n"));
  // A list field never merges by position: each occurrence on the wire becomes a further element.
  ASSERT_EQ(merged->adslots().size(), 2);
  EXPECT_EQ(merged->adslotsAtIndex(0)->id(), QStringLiteral("1"));
  EXPECT_EQ(merged->adslotsAtIndex(1)->id(), QStringLiteral("2"));
}

TEST(BidRequestRequired, MissingFieldAtAnyDepthFailsBuildAndParse) {
  BidRequestBuilder complete = completeRequest();
  // Shows that the starting request builds as it stands, so the failures below come from the one
  // part each case changes.
  EXPECT_TRUE(complete.build());

  // A size without height fails itself, its slot and the request.
  auto halfSize = BidRequestAdSlotSize::builder().setWidth(640).buildPartial();
  EXPECT_FALSE(halfSize->isInitialized());
  // The slot has its own required fields, which leaves the size's missing height as the only
  // reason for it to fail. build() would refuse such a slot, hence buildPartial().
  auto slot = BidRequestAdSlot::builder()
                  .setId(QStringLiteral("x"))
                  .setAdtype(BidRequestAdSlotAdTypeSplash)
                  .setPos(BidRequestAdSlotPositionTop)
                  .addAcceptedSize(halfSize)
                  .buildPartial();
  EXPECT_FALSE(slot->isInitialized());
  BidRequestBuilder request = completeRequest();
  // Adding an incomplete message is accepted. The test of the whole tree happens only when the
  // request is built.
  request.addAdslots(slot);
  auto failed = request.build();
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.error.code, BidError::Code::UninitializedMessage);
  // List elements appear in the path with an index counted from 0, so a caller can tell which slot
  // and which size is at fault.
  EXPECT_TRUE(failed.error.message.contains(QStringLiteral("adslots[0].acceptedSize[0].height")))
      << failed.error.message.toStdString();
  // The builder kept its message: fixing the slot lets it build.
  EXPECT_FALSE(request.isSpent());
  // The list has to be cleared first, because addAdslots appends: the bad slot would otherwise
  // stay at index 0 and fail the build again.
  EXPECT_TRUE(request.clearAdslots().addAdslots(splashSlot()).build());

  BidRequestBuilder badRequest = completeRequest();
  // buildPartial() skips the required test, which is the way to get the bytes of an incomplete
  // request. The same bytes are then given to both ways of reading: parseFromData refuses them,
  // and a builder takes them.
  const QByteArray bad = badRequest.addAdslots(slot).buildPartial()->serializedData();
  EXPECT_FALSE(BidRequest::parseFromData(bad));
  BidRequestBuilder partial;
  ASSERT_TRUE(partial.mergeFromData(bad));
  auto partialRequest = partial.buildPartial();
  ASSERT_TRUE(partialRequest);
  EXPECT_FALSE(partialRequest->isInitialized());
  // What was present two levels down survives the partial read, although the size around it is
  // incomplete.
  EXPECT_EQ(partialRequest->adslotsAtIndex(0)->acceptedSizeAtIndex(0)->width(), 640u);

  // A data element without name fails its user and the request; no data passes.
  auto nameless = BidRequestUserData::builder().setValue(QStringLiteral("v")).buildPartial();
  auto user = BidRequestUser::builder().addData(nameless).buildPartial();
  EXPECT_FALSE(user->isInitialized());
  BidRequestBuilder withUser = completeRequest();
  // The request has its own required fields, so it fails only because the test goes through the
  // user into its data list.
  EXPECT_FALSE(withUser.setUser(user).build());
  // With an empty data list there is no element to test, and nothing in the user itself is
  // required.
  EXPECT_TRUE(BidRequestUser::builder().build());

  // An ad slot with only id reads Banner and Top but is not complete.
  auto idOnly = BidRequestAdSlot::builder().setId(QStringLiteral("x")).buildPartial();
  EXPECT_EQ(idOnly->adtype(), BidRequestAdSlotAdTypeBanner);
  EXPECT_EQ(idOnly->pos(), BidRequestAdSlotPositionTop);
  // The defaults read above don't count as present, so adtype and pos still have to be set for the
  // slot to build.
  EXPECT_FALSE(idOnly->isInitialized());

  // Missing app or device, and a device without os.
  EXPECT_FALSE(BidRequest::builder().setRequestId(QStringLiteral("r")).setApiVersion(QStringLiteral("2")).build());
  auto noOs = BidRequestDevice::builder().setDid(QStringLiteral("d")).setType(BidRequestDeviceDeviceTypePhone).buildPartial();
  BidRequestBuilder withNoOs = completeRequest();
  // Replacing the complete device succeeds even with a worse one; the missing os shows only in
  // build(). The builder isn't spent by the failure and is used again below.
  EXPECT_FALSE(withNoOs.setDevice(noOs).build());

  // A failed test is not kept: the builder builds once the missing field is there, at the
  // top as below.
  EXPECT_TRUE(withNoOs.setDevice(completeDevice()).build());
  BidRequestBuilder noId;
  // Sets what a request needs except requestId, so the first build fails for that reason alone and
  // adding it is enough for the second.
  noId.setApiVersion(QStringLiteral("2")).setApp(appWithId(QStringLiteral("a"))).setDevice(completeDevice());
  EXPECT_FALSE(noId.build());
  EXPECT_TRUE(noId.setRequestId(QStringLiteral("r")).build());
}

// A setter that takes a builder builds the sub-message itself, so unlike the plain setters it can
// fail at once. On failure both builders stay as they were.
TEST(BidRequestRequired, SetterFromBuilderTestsAndLeavesFieldOnFailure) {
  BidRequestBuilder request = completeRequest();
  BidRequestAppBuilder emptyApp;
  BidError error;
  EXPECT_FALSE(request.setAppBuilder(emptyApp, &error));
  EXPECT_EQ(error.code, BidError::Code::UninitializedMessage);
  // The app from completeRequest() is still in place: a failed setter neither clears the field nor
  // stores the incomplete message.
  EXPECT_EQ(request.app()->id(), QStringLiteral("a"));
  EXPECT_FALSE(emptyApp.isSpent());

  BidRequestGeoBuilder geo;
  geo.setLatitude(3.5f);
  // The error argument may be left out. Success spends the geo builder, as its own build() would,
  // so the value is read from the request afterwards and not from geo.
  EXPECT_TRUE(request.setGeoBuilder(geo));
  EXPECT_TRUE(geo.isSpent());
  EXPECT_FLOAT_EQ(request.geo()->latitude(), 3.5f);
}

TEST(BidRequestDescription, LinesBlocksEnumNamesAndDictionary) {
  auto request = BidRequest::builder()
                     .setRequestId(QStringLiteral("r"))
                     .setApp(appWithId(QStringLiteral("a")))
                     .addAdslots(BidRequestAdSlot::builder().setId(QStringLiteral("1")).buildPartial())
                     .addAdslots(BidRequestAdSlot::builder().setId(QStringLiteral("2")).setMinimumCpm(UINT64_MAX).buildPartial())
                     .buildPartial();
  // Fields come in number order and absent ones give no line. A sub-message is a block indented by
  // two spaces, and a list repeats its name for each element. The price is printed unsigned: as a
  // signed number UINT64_MAX would read -1.
  EXPECT_EQ(request->textDescription().toStdString(),
            "requestId: r\n"
            "app {\n"
            "  id: a\n"
            "}\n"
            "adslots {\n"
            "  id: 1\n"
            "}\n"
            "adslots {\n"
            "  id: 2\n"
            "  minimumCpm: 18446744073709551615\n"
            "}\n");
  const QVariantMap dict = request->dictionary();
  // The keys are sorted by name because QVariantMap is ordered by key, so adslots comes first here
  // although it is written last on the wire.
  EXPECT_EQ(dict.keys(), (QStringList{"adslots", "app", "requestId"}));  // no geo, user, device
  EXPECT_EQ(dict["app"].toMap()["id"].toString(), QStringLiteral("a"));
  const QVariantList slots = dict["adslots"].toList();
  ASSERT_EQ(slots.size(), 2);
  EXPECT_EQ(slots[1].toMap()["minimumCpm"].toULongLong(), UINT64_MAX);
  // toULongLong() would also convert a number held as text, so the stored type is checked on its
  // own.
  EXPECT_EQ(slots[1].toMap()["minimumCpm"].typeId(), QMetaType::ULongLong);
  // Being left out of the dictionary doesn't make the getter return null: an absent sub-message
  // reads as the shared default instance, the same pointer.
  EXPECT_EQ(request->geo(), BidRequestGeo::defaultInstance());
  EXPECT_EQ(request->user(), BidRequestUser::defaultInstance());

  // The setter takes 9 as it is, although the parser would set it aside, so a message made in code
  // can hold an enum number that has no name.
  auto device = BidRequestDevice::builder()
                    .setType(BidRequestDeviceDeviceTypePhone)
                    .setOs(BidRequestDeviceOsTypeIos)
                    .setConnType(static_cast<BidRequestDeviceConnectionType>(9))
                    .buildPartial();
  // A number without a name is shown as (null), and the number itself doesn't appear in the text.
  EXPECT_EQ(device->textDescription().toStdString(),
            "type: BidRequestDeviceDeviceTypePhone\n"
            "os: BidRequestDeviceOsTypeIos\n"
            "connType: (null)\n");
  // The dictionary holds enum numbers where the description holds names.
  const QVariantMap deviceDict = device->dictionary();
  EXPECT_EQ(deviceDict["type"], QVariant(1));
  EXPECT_EQ(deviceDict["os"], QVariant(2));
  // The 9 is written as a known field. Read back, it would go to the unknown fields and connType
  // would be absent, so such a message doesn't come back equal.
  EXPECT_EQ(device->serializedData(), bytes({0x10, 0x01, 0x18, 0x02, 0x50, 0x09}));

  auto user = BidRequestUser::builder()
                  .setGender(BidRequestUserGenderMale)
                  .setAge(7)
                  .buildPartial();
  auto geo = BidRequestGeo::builder().setLatitude(0.1f).setLongitude(-2.5f).buildPartial();
  EXPECT_EQ(user->textDescription().toStdString(), "gender: BidRequestUserGenderMale\nage: 7\n");
  // Floats are printed with the digits a float needs: 0.1f widened to double and printed in full
  // would start 0.10000000149.
  EXPECT_EQ(geo->textDescription().toStdString(), "latitude: 0.1\nlongitude: -2.5\n");
  auto slot = BidRequestAdSlot::builder().addAcceptedCreativeTypes(BidRequestAdSlotCreativeTypeGif).buildPartial();
  EXPECT_EQ(slot->textDescription().toStdString(), "acceptedCreativeTypes: BidRequestAdSlotCreativeTypeGif\n");
  // Even with a single element the field is a list in the dictionary, again of numbers.
  EXPECT_EQ(slot->dictionary()["acceptedCreativeTypes"].toList(), (QVariantList{3}));
}

TEST(BidRequestLists, BuilderCopiesNeverChangeTheMessageTheyCameFrom) {
  auto slot = BidRequestAdSlot::builder()
                  .addAcceptedCreativeTypes(BidRequestAdSlotCreativeTypeImage)
                  .addAcceptedSize(BidRequestAdSlotSize::builder().setWidth(1).setHeight(2).build().message)
                  .buildPartial();
  auto copy = slot->toBuilder();
  // One change appends to a list and the other empties one, so a list shared with the original
  // message would show up in either check below.
  copy.addAcceptedCreativeTypes(BidRequestAdSlotCreativeTypeVideo).clearAcceptedSize();
  EXPECT_EQ(slot->acceptedCreativeTypes(), (QList<std::int32_t>{2}));
  EXPECT_EQ(slot->acceptedSize().size(), 1);
  EXPECT_EQ(copy.acceptedCreativeTypes(), (QList<std::int32_t>{2, 5}));

  const std::int32_t values[] = {7, 1, 99};
  // Takes a plain array and its length, and stores the numbers in the order given, 99 included.
  auto fromValues = BidRequestAdSlot::builder().setAcceptedInteractionTypeValues(values, 3).buildPartial();
  EXPECT_EQ(fromValues->acceptedInteractionType(), (QList<std::int32_t>{7, 1, 99}));
  EXPECT_EQ(fromValues->acceptedInteractionTypeAtIndex(2), static_cast<BidRequestAdSlotInteractionType>(99));
  // Lists set as a whole are written like added ones, with the tag 0x30 before each element and
  // never packed; 99 is 0x63.
  EXPECT_EQ(hex(fromValues->serializedData()), hex(bytes({0x30, 0x07, 0x30, 0x01, 0x30, 0x63})));
}

}  // namespace
}  // namespace zq
