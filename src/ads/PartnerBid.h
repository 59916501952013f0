#pragma once
// The ad partner's bid exchange as plain records: what the open-screen ad's bid request
// carries, and what the partner's bid response offers. Their wire form (the bid messages
// of ads/bid/, on the protocol-buffer library) lives in the "bid" module, loaded by the
// first bid: a launch that asks the partner for nothing does not map that library, whose
// loading alone keeps about 2 MB resident.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace zq {

// One splash slot asked for, from one phone.
struct PartnerSplashBid {
  QString requestId;
  QString apiVersion;
  QString appId;
  QString appName;
  QString slotId;
  int width = 0;   // the slot's accepted size, in pixels
  int height = 0;
  QString deviceId;
  QString ip;
  qint32 connectionType = 0;  // a BidRequestDeviceConnectionType
};

// One ad of a bid response; an absent field of the wire stays empty here.
struct PartnerBidAd {
  QString adId;
  std::optional<QString> title;
  std::optional<QString> targetUrl;
  std::optional<QString> downloadUrl;
  std::optional<QString> imageUrl;  // present with the creative's picture
  QStringList showUrls;
  QStringList clickUrls;
};

struct PartnerBidReply {
  std::optional<qint64> expirationTime;  // seconds since the epoch
  QList<PartnerBidAd> ads;
};

class PartnerBidCodec {
 public:
  virtual ~PartnerBidCodec() = default;
  // The bid request's encoding; empty when the records lack a field the wire requires.
  virtual QByteArray encode(const PartnerSplashBid& bid) const = 0;
  // Nothing when `bytes` is no well-formed bid response.
  virtual std::optional<PartnerBidReply> decode(const QByteArray& bytes) const = 0;
};

// Installed by the bid module's entry; kept for the process.
void installPartnerBidCodec(std::unique_ptr<PartnerBidCodec> codec);
// The codec, loading the module on first use; null when it cannot be loaded. Any thread.
const PartnerBidCodec* partnerBidCodec();

}  // namespace zq
