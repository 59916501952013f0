// Malformed input: every kind of broken encoding is rejected with an error, a failed
// merge leaves the builder as it was, and random and mutated buffers never crash the
// decoder; whatever does parse encodes (into a buffer or through a stream) and parses
// again to an equal message.
#include "BidTestBytes.h"
#include "ads/bid/BidRequest.h"
#include "ads/bid/BidResponse.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <random>

namespace zq {
namespace {

using test::bytes;
using test::hex;

// Takes the byte first and the count second, the reverse of the QByteArray constructor. The int
// parameter lets callers pass values such as 0x80, which do not fit a signed char.
QByteArray repeated(int byte, int count) { return QByteArray(count, static_cast<char>(byte)); }

// Each row breaks the encoding in one way, and a rejection must carry both the error code and a
// message. The row's text is printed on failure to tell which input it was.
TEST(BidDecode, MalformedInputIsRejected) {
  struct Case {
    const char* what;
    QByteArray input;
  };
  const Case cases[] = {
      {"string length beyond the input", bytes({0x0A, 0x05, 0x61})},
      {"tag without its value", bytes({0x0A})},
      {"tag cut short", bytes({0x80})},
      {"a zero tag", bytes({0x00})},
      {"a zero tag after a field", bytes({0x0A, 0x01, 0x61, 0x00, 0x12, 0x01, 0x62})},
      {"field number 0 with a wire type", bytes({0x02, 0x00})},
      {"varint of eleven bytes", bytes({0x58}) + repeated(0x80, 10) + bytes({0x01})},
      {"varint cut short", bytes({0x58, 0xFF, 0xFF})},
      {"wire type 6", bytes({0x0E, 0x00})},
      {"wire type 7", bytes({0x0F, 0x00})},
      {"end-group where the message should end", bytes({0x0A, 0x01, 0x61, 0x0C})},
      {"group without its end", bytes({0x7B, 0x08, 0x01})},
      {"group closed by another number", bytes({0x7B, 0x84, 0x01})},
      {"groups nested too deeply", repeated(0x7B, 200) + repeated(0x7C, 200)},
      {"length prefix beyond 2^31", bytes({0x0A, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F})},
      {"sub-message longer than the input", bytes({0x1A, 0x05, 0x0A, 0x01, 0x61})},
      {"string running past its sub-message", bytes({0x1A, 0x02, 0x0A, 0x05, 0x61, 0x61, 0x61, 0x61, 0x61})},
      {"end-group inside a sub-message", bytes({0x1A, 0x01, 0x0C})},
      {"sub-message ending inside a varint", bytes({0x22, 0x02, 0x10, 0x80, 0x01})},
      {"float cut short", bytes({0x2A, 0x03, 0x0D, 0x00, 0x00})},
      {"unknown fixed64 cut short", bytes({0x79, 0x01, 0x02})},
  };
  for (const Case& c : cases) {
    auto parsed = BidRequest::parseFromData(c.input);
    EXPECT_FALSE(parsed) << c.what;
    EXPECT_EQ(parsed.error.code, BidError::Code::InvalidProtocolBuffer) << c.what;
    EXPECT_FALSE(parsed.error.message.isEmpty()) << c.what;
  }
  // Nesting below the coder's limit is fine: the groups land in the unknown fields.
  BidRequestBuilder deepButFine;
  // Fifty nested groups pass where the 200 in the table fail, so the limit lies between them.
  // Merging into a builder tests the decoding alone, without building a message from the result.
  EXPECT_TRUE(deepButFine.mergeFromData(repeated(0x7B, 50) + repeated(0x7C, 50)));
}

TEST(BidDecode, FailedMergeLeavesTheBuilderAsItWas) {
  BidRequestBuilder b;
  b.setRequestId(QStringLiteral("keep"));
  BidError error;
  // A complete field stands before the broken part, so a merge that wrote straight into the
  // builder would leave hasApiVersion() true after the failure.
  EXPECT_FALSE(b.mergeFromData(bytes({0x12, 0x01, 0x61, 0x78, 0x01, 0x1A, 0x01, 0x0A, 0x0A, 0x05}), &error));
  EXPECT_EQ(error.code, BidError::Code::InvalidProtocolBuffer);
  EXPECT_EQ(b.requestId(), QStringLiteral("keep"));
  EXPECT_FALSE(b.hasApiVersion());
  EXPECT_FALSE(b.hasApp());
  // Comparing the encoded bytes also catches leftovers that no accessor above asks about, such as
  // unknown fields.
  EXPECT_EQ(hex(b.buildPartial()->serializedData()), hex(bytes({0x0A, 0x04, 'k', 'e', 'e', 'p'})));
}

TEST(BidDecode, EveryCutOfAValidReplyIsHandled) {
  const QByteArray reply = bytes({0x0A, 0x01, 0x71, 0x12, 0x0C, 0x0A, 0x01, 0x31, 0x12, 0x07, 0x08, 0x02,
                                  0x5A, 0x03, 0x61, 0x62, 0x63, 0x28, 0x90, 0x1C});
  ASSERT_TRUE(BidResponse::parseFromData(reply));
  // Cuts at a field boundary of the top level leave a shorter, valid reply; every
  // other cut is malformed.
  const QList<int> boundaries = {3, 17, 20};
  for (int length = 0; length < reply.size(); ++length) {
    auto parsed = BidResponse::parseFromData(reply.left(length));
    if (boundaries.contains(length)) {
      EXPECT_TRUE(parsed) << "cut at " << length;
    } else {
      EXPECT_FALSE(parsed) << "cut at " << length;
    }
  }
}

// The encoding written through a coded output stream whose buffer comes in pieces of
// `block` bytes.
QByteArray throughStream(const BidMessage& message, int block) {
  // The buffer has exactly the announced size, so the stream has no room to write more than
  // serializedSize() promises.
  QByteArray out(message.serializedSize(), Qt::Uninitialized);
  google::protobuf::io::ArrayOutputStream array(out.data(), static_cast<int>(out.size()), block);
  {
    // The coded stream hands its last bytes to the array when it is destroyed, so its scope must
    // close before the buffer is returned.
    google::protobuf::io::CodedOutputStream stream(&array);
    message.writeToCodedOutputStream(stream);
  }
  return out;
}

// The ASSERT macros need a function returning void, so the two counts go back through references.
// A rejected input ends the check early, once it is known to carry an error.
template <class Msg>
void checkParseIsStable(const QByteArray& input, int& parsedCount, int& rejectedCount) {
  auto parsed = Msg::parseFromData(input);
  if (!parsed) {
    ++rejectedCount;
    ASSERT_TRUE(parsed.error.isError());
    return;
  }
  ++parsedCount;
  const QByteArray encoded = parsed->serializedData();
  // throughStream() sizes its buffer from serializedSize(), so the size is confirmed before the
  // stream checks depend on it.
  ASSERT_EQ(encoded.size(), parsed->serializedSize());
  // A stream writes the same bytes, in small pieces and in one.
  ASSERT_EQ(hex(throughStream(*parsed.message, 3)), hex(encoded));
  // A message may encode to no bytes at all; max() keeps the piece size at 1 or more.
  ASSERT_EQ(hex(throughStream(*parsed.message, std::max(1, static_cast<int>(encoded.size())))), hex(encoded));
  // The second parse starts from the encoding and not from the input, because an accepted input
  // need not match its encoding byte for byte: fields may come in another order or varints be
  // longer than necessary. From the first encoding on, the bytes must no longer change.
  auto again = Msg::parseFromData(encoded);
  ASSERT_TRUE(again) << hex(input) << ": " << again.error.message.toStdString();
  ASSERT_TRUE(again->isEqual(parsed.message.get())) << hex(input);
  // Equal messages must hash alike.
  ASSERT_EQ(again->hash(), parsed->hash());
  ASSERT_EQ(hex(again->serializedData()), hex(encoded));
  // Reading out the whole message is safe too.
  (void)parsed->textDescription();
  (void)parsed->dictionary();
}

TEST(BidDecode, RandomAndMutatedBuffersNeverCrash) {
  // The fixed seed makes each run feed the same buffers, so a failure can be repeated.
  std::mt19937 random(20261217);
  // Gives 0 to n - 1, and n must be above zero. Taking the remainder keeps the sequence the same
  // across standard libraries, which a distribution class does not promise.
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };

  auto slot = BidRequestAdSlot::builder()
                  .setId(QStringLiteral("slot"))
                  .setAdtype(BidRequestAdSlotAdTypeSplash)
                  .setPos(BidRequestAdSlotPositionFullscreen)
                  .addAcceptedSize(BidRequestAdSlotSize::builder().setWidth(640).setHeight(960).build().message)
                  .addAcceptedCreativeTypes(BidRequestAdSlotCreativeTypeImage)
                  .setMinimumCpm(12)
                  .build()
                  .message;
  auto request = BidRequest::builder()
                     .setRequestId(QStringLiteral("req-1"))
                     .setApiVersion(QStringLiteral("2.1"))
                     .setApp(BidRequestApp::builder().setId(QStringLiteral("app")).setName(QStringLiteral("听书")).build().message)
                     .setDevice(BidRequestDevice::builder()
                                    .setDid(QStringLiteral("did"))
                                    .setType(BidRequestDeviceDeviceTypePhone)
                                    .setOs(BidRequestDeviceOsTypeIos)
                                    .setConnType(BidRequestDeviceConnectionTypeWifi)
                                    .build()
                                    .message)
                     .setGeo(BidRequestGeo::builder().setLatitude(31.2f).setLongitude(121.5f).build().message)
                     .addAdslots(slot)
                     .build();
  ASSERT_TRUE(request);
  auto creative = BidResponseAdMaterialMeta::builder()
                      .setCreativeType(BidResponseAdMaterialMetaCreativeTypeImage)
                      .setImage(BidResponseAdMaterialMetaImage::builder().setUrl(QStringLiteral("http://a/b.jpg")).build().message)
                      .addShowUrl(QStringLiteral("http://s"))
                      .addClickUrl(QStringLiteral("http://c"))
                      .setTitle(QStringLiteral("t"))
                      .build()
                      .message;
  auto response = BidResponse::builder()
                      .setRequestId(QStringLiteral("req-1"))
                      .addAds(BidResponseAd::builder().setAdId(QStringLiteral("ad")).setCreative(creative).build().message)
                      .setExpirationTime(1700000000)
                      .build();
  ASSERT_TRUE(response);
  // Valid encodings as starting points let the edits reach nested fields that purely random bytes
  // would seldom get to.
  const QList<QByteArray> seeds = {request->serializedData(), response->serializedData()};

  int parsed = 0;
  int rejected = 0;
  // Each buffer is read as three message types, whatever type it was made from, so one call adds
  // three to the two counts together.
  const auto feed = [&](const QByteArray& input) {
    checkParseIsStable<BidRequest>(input, parsed, rejected);
    checkParseIsStable<BidResponse>(input, parsed, rejected);
    checkParseIsStable<BidRequestDevice>(input, parsed, rejected);
  };

  // A failed ASSERT inside the helper returns from the helper only, so both loops test for it
  // themselves and stop at the first bad buffer.
  for (int i = 0; i < 3000 && !testing::Test::HasFatalFailure(); ++i) {
    // Lengths run from 0 to 63, so the empty buffer is tried as well.
    QByteArray input(below(64), Qt::Uninitialized);
    for (char& c : input) c = static_cast<char>(below(256));
    feed(input);
  }
  for (int i = 0; i < 6000 && !testing::Test::HasFatalFailure(); ++i) {
    QByteArray input = seeds[below(2)];
    const int edits = 1 + below(4);
    // An earlier edit can empty the buffer, and below(0) would divide by zero, so the edits stop
    // there.
    for (int e = 0; e < edits && !input.isEmpty(); ++e) {
      const int at = below(static_cast<int>(input.size()));
      switch (below(5)) {
        case 0:
          input[at] = static_cast<char>(below(256));
          break;
        case 1:
          input[at] = static_cast<char>(input[at] ^ (1 << below(8)));
          break;
        case 2:
          input.insert(at, static_cast<char>(below(256)));
          break;
        case 3:
          // Up to three bytes go; near the end fewer are left, and remove() then takes what there
          // is.
          input.remove(at, 1 + below(3));
          break;
        default:
          // Cuts the buffer at the chosen position; position 0 leaves it empty.
          input.truncate(at);
          break;
      }
    }
    feed(input);
  }
  // Both outcomes were exercised.
  EXPECT_GT(parsed, 100);
  // The loops make 9000 buffers and so 27000 parses. These low bounds only guard against a run in
  // which nearly everything is accepted or nearly everything rejected.
  EXPECT_GT(rejected, 100);
}

}  // namespace
}  // namespace zq
