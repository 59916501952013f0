// The bid messages beside their floor: the same values turned into the same bytes, and
// the same reply read into the same Qt values, written directly against libprotobuf's
// coded streams. Before timing, both sides must give the same bytes and the same values;
// each pair's ratio ours / floor is printed last.
#include "ads/bid/BidRequest.h"
#include "ads/bid/BidResponse.h"

#include <QList>
#include <benchmark/benchmark.h>

#include "support/RatioReporter.h"
#include <cstdio>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/wire_format_lite.h>

using google::protobuf::io::CodedInputStream;
using google::protobuf::io::CodedOutputStream;

namespace {

// The values of the request the app sends for an open-screen ad.
struct RequestValues {
  QString requestId = QStringLiteral("6f1c3c2e-1d1b-4bb4-9d4f-2f7a3c1e9a10");
  QString apiVersion = QStringLiteral("2.1");
  QString appId = QStringLiteral("5001121");
  // Four Chinese characters, but 12 bytes in UTF-8: a size taken from the QString's length would
  // be 8 short, so the floor converts before it counts.
  QString appName = QStringLiteral("墨鲸听书");
  QString appVersion = QStringLiteral("6.3.1");
  QString did = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
  QString osVersion = QStringLiteral("12.4");
  QString vendor = QStringLiteral("Apple");
  QString model = QStringLiteral("iPhone9,1");
  QString ua = QStringLiteral("Mozilla/5.0 (iPhone; CPU iPhone OS 12_4 like Mac OS X) AppleWebKit/605.1.15");
  QString ip = QStringLiteral("192.168.1.20");
  QString slotId = QStringLiteral("800123456");
};

// Built from the inside out, since a parent's builder takes the child's finished `message`: size
// before slot, then app, device and slot before the request. noinline keeps the work a real call,
// so the compiler cannot merge it into the timing loop.
[[gnu::noinline]] QByteArray encodeOurs(const RequestValues& v) {
  using namespace zq;
  auto app = BidRequestApp::builder().setId(v.appId).setName(v.appName).setVersion(v.appVersion).setIsPaidApp(false).build();
  auto device = BidRequestDevice::builder()
                    .setDid(v.did)
                    .setType(BidRequestDeviceDeviceTypePhone)
                    .setOs(BidRequestDeviceOsTypeIos)
                    .setOsVersion(v.osVersion)
                    .setVendor(v.vendor)
                    .setModel(v.model)
                    .setUa(v.ua)
                    .setIp(v.ip)
                    .setConnType(BidRequestDeviceConnectionTypeWifi)
                    .build();
  auto size = BidRequestAdSlotSize::builder().setWidth(640).setHeight(960).build();
  auto slot = BidRequestAdSlot::builder()
                  .setId(v.slotId)
                  .setAdtype(BidRequestAdSlotAdTypeSplash)
                  .setPos(BidRequestAdSlotPositionFullscreen)
                  .addAcceptedSize(size.message)
                  .build();
  auto request = BidRequest::builder()
                     .setRequestId(v.requestId)
                     .setApiVersion(v.apiVersion)
                     .setApp(app.message)
                     .setDevice(device.message)
                     .addAdslots(slot.message)
                     .build();
  return request->serializedData();
}

// The floor: sizes computed and fields written by hand with the coded output stream.
std::size_t stringSize(const QByteArray& utf8) {
  // One tag byte, the length as a varint, then the text: the 36-character request id takes 1 + 1 +
  // 36 = 38 bytes. A one-byte tag holds for field numbers up to 15; a higher one needs a longer
  // tag, and this sum would fall short.
  return 1 + CodedOutputStream::VarintSize32(static_cast<std::uint32_t>(utf8.size())) +
         static_cast<std::size_t>(utf8.size());
}
// A tag is the field number times 8 plus the wire type: 10 is field 1 with type 2
// (length-delimited), 18 is field 2 of the same type, 80 is field 10 with type 0 (varint).
void writeString(CodedOutputStream& out, std::uint32_t tag, const QByteArray& utf8) {
  out.WriteTag(tag);
  out.WriteVarint32(static_cast<std::uint32_t>(utf8.size()));
  out.WriteRaw(utf8.constData(), static_cast<int>(utf8.size()));
}

// Works in two passes: a nested message's length stands before its content, so the sizes are
// summed from the innermost message outwards before the first byte is written. A field added or
// dropped in the writes needs the same change in the sums and in encodeOurs.
[[gnu::noinline]] QByteArray encodeFloor(const RequestValues& v) {
  const QByteArray requestId = v.requestId.toUtf8(), apiVersion = v.apiVersion.toUtf8();
  const QByteArray appId = v.appId.toUtf8(), appName = v.appName.toUtf8(), appVersion = v.appVersion.toUtf8();
  const QByteArray did = v.did.toUtf8(), osVersion = v.osVersion.toUtf8(), vendor = v.vendor.toUtf8();
  const QByteArray model = v.model.toUtf8(), ua = v.ua.toUtf8(), ip = v.ip.toUtf8(), slotId = v.slotId.toUtf8();
  // 9 + 14 + 7 for the strings, plus a tag byte and a value byte for the bool: 32.
  const std::size_t appSize = stringSize(appId) + stringSize(appName) + stringSize(appVersion) + 2;
  // Each 2 is a one-byte tag with a one-byte varint. The sum is 159, past 127, so this message's
  // own length takes two varint bytes, which `nested` accounts for.
  const std::size_t deviceSize = stringSize(did) + 2 + 2 + stringSize(osVersion) + stringSize(vendor) +
                                 stringSize(model) + stringSize(ua) + stringSize(ip) + 2;
  // 640 and 960 are both above 127 and take two varint bytes: 1 + 2 + 1 + 2 = 6.
  const std::size_t sizeSize = 1 + CodedOutputStream::VarintSize32(640) + 1 + CodedOutputStream::VarintSize32(960);
  const std::size_t slotSize = stringSize(slotId) + 2 + 2 + 1 + CodedOutputStream::VarintSize32(sizeSize) + sizeSize;
  const auto nested = [](std::size_t n) { return 1 + CodedOutputStream::VarintSize32(static_cast<std::uint32_t>(n)) + n; };
  // 38 + 5 + 34 + 162 + 25 = 264 bytes for the values above.
  const std::size_t total = stringSize(requestId) + stringSize(apiVersion) + nested(appSize) + nested(deviceSize) + nested(slotSize);

  // Left uninitialized because the writes below fill it to the last byte. That needs an exact
  // total: too large leaves stray bytes at the end, too small and the array stream has no room for
  // the rest.
  QByteArray bytes(static_cast<qsizetype>(total), Qt::Uninitialized);
  google::protobuf::io::ArrayOutputStream array(bytes.data(), static_cast<int>(bytes.size()));
  CodedOutputStream out(&array);
  // Fields go out in ascending field number within each message. A protobuf reader would take
  // another order, but the byte comparison in sameOnBothSides would not.
  writeString(out, 10, requestId);
  writeString(out, 18, apiVersion);
  out.WriteTag(26);
  out.WriteVarint32(static_cast<std::uint32_t>(appSize));
  writeString(out, 10, appId);
  writeString(out, 18, appName);
  writeString(out, 26, appVersion);
  // The false bool is written out, as the app side sets it explicitly; leaving it off would make
  // the encodings differ by two bytes.
  out.WriteTag(32);
  out.WriteVarint32(0);
  out.WriteTag(34);
  out.WriteVarint32(static_cast<std::uint32_t>(deviceSize));
  writeString(out, 10, did);
  out.WriteTag(16);
  out.WriteVarint32(1);
  out.WriteTag(24);
  out.WriteVarint32(2);
  writeString(out, 34, osVersion);
  writeString(out, 42, vendor);
  writeString(out, 50, model);
  writeString(out, 58, ua);
  writeString(out, 66, ip);
  out.WriteTag(80);
  out.WriteVarint32(1);
  out.WriteTag(58);
  out.WriteVarint32(static_cast<std::uint32_t>(slotSize));
  writeString(out, 10, slotId);
  out.WriteTag(16);
  out.WriteVarint32(3);
  out.WriteTag(24);
  out.WriteVarint32(5);
  out.WriteTag(34);
  out.WriteVarint32(static_cast<std::uint32_t>(sizeSize));
  out.WriteTag(8);
  out.WriteVarint32(640);
  out.WriteTag(16);
  out.WriteVarint32(960);
  // Settles what the coded stream still holds into the array, so `bytes` is complete at the return
  // and does not wait for the stream's destructor.
  out.Trim();
  return bytes;
}

void BM_EncodeRequest_Ours(benchmark::State& state) {
  const RequestValues values;
  // The QString to UTF-8 conversion and the allocation and release of the result fall inside the
  // timing, as they do for the floor.
  for (auto _ : state) benchmark::DoNotOptimize(encodeOurs(values));
}
BENCHMARK(BM_EncodeRequest_Ours)->Repetitions(zq::bench::kSteadyRepetitions);

void BM_EncodeRequest_Floor(benchmark::State& state) {
  const RequestValues values;
  for (auto _ : state) benchmark::DoNotOptimize(encodeFloor(values));
}
BENCHMARK(BM_EncodeRequest_Floor)->Repetitions(zq::bench::kSteadyRepetitions);

// A reply of three ads.
QByteArray sampleReply() {
  using namespace zq;
  // Made with the app's own builders and read by both sides, so the floor's reader is held to the
  // bytes those builders give. No download URL is set, which leaves that value empty in every ad.
  BidResponseBuilder reply;
  reply.setRequestId(QStringLiteral("6f1c3c2e-1d1b-4bb4-9d4f-2f7a3c1e9a10"));
  for (int i = 0; i < 3; ++i) {
    auto image = BidResponseAdMaterialMetaImage::builder()
                     .setUrl(QStringLiteral("https://ads.example.com/creative/%1/splash_640x960.jpg").arg(i))
                     .setWidth(640)
                     .setHeight(960)
                     .build();
    auto creative = BidResponseAdMaterialMeta::builder()
                        .setCreativeType(BidResponseAdMaterialMetaCreativeTypeImage)
                        .setInteractionType(BidResponseAdMaterialMetaInteractionTypeSurfing)
                        .setImage(image.message)
                        .setTargetUrl(QStringLiteral("https://landing.example.com/p/%1?from=splash").arg(i))
                        .setTitle(QStringLiteral("限时免费听 第%1季").arg(i))
                        .addShowUrl(QStringLiteral("https://track.example.com/show?id=%1").arg(i))
                        .addShowUrl(QStringLiteral("https://track2.example.com/imp?id=%1").arg(i))
                        .addClickUrl(QStringLiteral("https://track.example.com/click?id=%1").arg(i))
                        .build();
    // The bid price is read by neither side; readFloor has to step over it as an unknown field of
    // the ad.
    reply.addAds(BidResponseAd::builder().setAdId(QString::number(1000 + i)).setCreative(creative.message).setBidPrice(300).build().message);
  }
  return reply.setExpirationTime(1700000000).build()->serializedData();
}

// What the app reads of a reply.
struct AdValues {
  // QString compares a null and an empty string as equal, so a field absent from the reply matches
  // however a side represents it.
  QString adId, title, targetUrl, downloadUrl, imageUrl;
  QStringList showUrl, clickUrl;
  bool operator==(const AdValues&) const = default;
};

[[gnu::noinline]] void readOurs(const QByteArray& bytes, QList<AdValues>& out, quint32& expiration) {
  // The whole message is parsed first and the values are then taken from it, while the floor fills
  // AdValues straight from the stream.
  auto reply = zq::BidResponse::parseFromData(bytes);
  out.clear();
  for (const zq::BidResponseAd& ad : reply->adsRef()) {
    const zq::BidResponseAdMaterialMeta& creative = ad.creativeRef();
    out.append({ad.adId(), creative.title(), creative.targetUrl(), creative.downloadUrl(),
                creative.imageRef().url(), creative.showUrl(), creative.clickUrl()});
  }
  expiration = reply->expirationTime();
}

// The floor: the same values read with the coded input stream, unknown fields skipped.
QString readText(CodedInputStream& in) {
  // The length counts UTF-8 bytes, not characters: the title of ad 0 has 9 characters in 23 bytes.
  // ReadString fills a std::string, hence the second step to QString.
  int length = 0;
  std::string s;
  in.ReadVarintSizeAsInt(&length);
  in.ReadString(&s, length);
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

void readImage(CodedInputStream& in, AdValues& ad) {
  std::uint32_t tag;
  // ReadTag gives 0 at the limit the caller pushed, which ends the loop at the end of the image.
  // The two varints are read and dropped, or their bytes would be taken for the next tag.
  while ((tag = in.ReadTag()) != 0) {
    if (tag == 10) ad.imageUrl = readText(in);
    else if (tag == 16 || tag == 24) { std::uint32_t v; in.ReadVarint32(&v); }
  }
}

// Takes the fields in whatever order they come. The caller must have pushed the creative's length
// as the limit, or the loop would run on into the ad's next fields.
void readCreative(CodedInputStream& in, AdValues& ad) {
  std::uint32_t tag;
  while ((tag = in.ReadTag()) != 0) {
    switch (tag) {
      case 8: case 16: { std::uint32_t v; in.ReadVarint32(&v); break; }
      case 26: {
        int length = 0;
        in.ReadVarintSizeAsInt(&length);
        // PushLimit returns the enclosing limit, and PopLimit puts it back once the image is read.
        // Without the restore, ReadTag would keep returning 0 and the rest of the creative would
        // be lost.
        const auto limit = in.PushLimit(length);
        readImage(in, ad);
        in.PopLimit(limit);
        break;
      }
      case 34: ad.targetUrl = readText(in); break;
      case 42: ad.downloadUrl = readText(in); break;
      case 50: ad.title = readText(in); break;
      // A repeated field arrives as one tagged entry per value, so each is appended: two show URLs
      // give two entries with tag 90.
      case 90: ad.showUrl.append(readText(in)); break;
      case 98: ad.clickUrl.append(readText(in)); break;
      default: google::protobuf::internal::WireFormatLite::SkipField(&in, tag); break;
    }
  }
}

// Walks the reply in one pass with limits nested three deep: ad, creative, image. `expiration` is
// written when its field is met and otherwise keeps the caller's value, so callers start it at 0.
[[gnu::noinline]] void readFloor(const QByteArray& bytes, QList<AdValues>& out, quint32& expiration) {
  CodedInputStream in(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<int>(bytes.size()));
  out.clear();
  std::uint32_t tag;
  while ((tag = in.ReadTag()) != 0) {
    if (tag == 18) {
      int length = 0;
      in.ReadVarintSizeAsInt(&length);
      const auto limit = in.PushLimit(length);
      // Fresh for each ad, so the URL lists and any absent field do not carry over from the ad
      // before.
      AdValues ad;
      std::uint32_t inner;
      while ((inner = in.ReadTag()) != 0) {
        if (inner == 10) {
          ad.adId = readText(in);
        } else if (inner == 18) {
          int creativeLength = 0;
          in.ReadVarintSizeAsInt(&creativeLength);
          const auto creativeLimit = in.PushLimit(creativeLength);
          readCreative(in, ad);
          in.PopLimit(creativeLimit);
        } else {
          google::protobuf::internal::WireFormatLite::SkipField(&in, inner);
        }
      }
      in.PopLimit(limit);
      out.append(std::move(ad));
    } else if (tag == 40) {
      in.ReadVarint32(&expiration);
    } else {
      google::protobuf::internal::WireFormatLite::SkipField(&in, tag);
    }
  }
}

void BM_DecodeReply_Ours(benchmark::State& state) {
  // Built before the loop, so the timing covers reading alone. `ads` outlives the iterations, and
  // both readers clear it first, so releasing the previous result is part of the time on both
  // sides.
  const QByteArray bytes = sampleReply();
  QList<AdValues> ads;
  quint32 expiration = 0;
  for (auto _ : state) {
    readOurs(bytes, ads, expiration);
    benchmark::DoNotOptimize(ads);
  }
}
BENCHMARK(BM_DecodeReply_Ours)->Repetitions(zq::bench::kNoisyRepetitions)->MinTime(zq::bench::kNoisyMinSeconds);

void BM_DecodeReply_Floor(benchmark::State& state) {
  const QByteArray bytes = sampleReply();
  QList<AdValues> ads;
  quint32 expiration = 0;
  for (auto _ : state) {
    readFloor(bytes, ads, expiration);
    benchmark::DoNotOptimize(ads);
  }
}
BENCHMARK(BM_DecodeReply_Floor)->Repetitions(zq::bench::kNoisyRepetitions)->MinTime(zq::bench::kNoisyMinSeconds);

// Both sides give the same: the request's bytes, and every value read of the reply.
bool sameOnBothSides() {
  const RequestValues values;
  const QByteArray ours = encodeOurs(values), floor = encodeFloor(values);
  // An exact byte match also proves the floor's hand-made sizes, since a wrong length would show
  // up as a differing byte.
  if (ours != floor) {
    std::fprintf(stderr, "the request encodings differ:\n ours  %s\n floor %s\n", ours.toHex().constData(),
                 floor.toHex().constData());
    return false;
  }
  const QByteArray reply = sampleReply();
  QList<AdValues> oursAds, floorAds;
  quint32 oursExpiration = 0, floorExpiration = 0;
  readOurs(reply, oursAds, oursExpiration);
  readFloor(reply, floorAds, floorExpiration);
  // The known values are tested as well as the equality, so two readers that fail alike, say with
  // no ads at all, do not pass. The count of 3 comes first because oursAds[2] relies on it.
  if (oursAds.size() != 3 || oursAds[2].showUrl.size() != 2 || oursExpiration != 1700000000 ||
      oursAds != floorAds || oursExpiration != floorExpiration) {
    std::fprintf(stderr, "the reply reads differ: %lld ads against %lld, expiration %u against %u\n",
                 static_cast<long long>(oursAds.size()), static_cast<long long>(floorAds.size()), oursExpiration,
                 floorExpiration);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Runs ahead of the benchmarks: on a mismatch the program ends with 1 and prints no ratio.
  if (!sameOnBothSides()) return 1;
  benchmark::Initialize(&argc, argv);
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printAllMedianAndRange(1.2);
  benchmark::Shutdown();
  return 0;
}
