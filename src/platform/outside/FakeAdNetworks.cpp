/*
 * Plays the advertising networks on the desktop: it draws a banner, records the calls made to it
 * and answers loads. A banner's or native ad's load() goes back to the owning FakeAdNetworks,
 * which chooses the answer from the prompt, the banner mode or the queued native answers and
 * delivers it later through the delegate. Views, ads and the owner can be destroyed in any order,
 * so pending answers hold weak references and check them on arrival.
 */
#include "platform/outside/FakeAdNetworks.h"

#include <utility>

#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/foundation/StandinPrompt.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

namespace {

const QColor kStripColor(0xEE, 0xEE, 0xEE);
constexpr double kFontSize = 15;

// The demo advert a stand-in banner shows under its text, drawn as the demo catalogue's
// pictures are: a gradient of the network's hue with soft waves.
ui::Image demoBannerPicture(const QString& network, const QSizeF& points) {
  // Derived from the network key alone, so banners of one network share their colours; the
  // remainder keeps it within 0 to 359.
  const int hue = int(qHash(network) % 360);
  return ui::Image::vector(points, Device::profile().scale, [hue](QPainter& p, const QRectF& r) {
    QLinearGradient gradient(r.topLeft(), r.topRight());
    gradient.setColorAt(0, QColor::fromHsv(hue, 110, 225));
    // The second hue wraps round the colour circle: 340 + 35 = 375 becomes 15.
    gradient.setColorAt(1, QColor::fromHsv((hue + 35) % 360, 190, 150));
    p.fillRect(r, gradient);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 46));
    for (int k = 0; k < 2; ++k) {
      QPainterPath wave;
      // The first wave is centred at 55% of the height and the second at 75%. In a picture 100
      // high the first swings 8 either way, from about 47 to 63.
      const double y = r.top() + r.height() * (0.55 + 0.2 * k);
      wave.moveTo(r.left(), y);
      // Forty-eight steps across the width trace about three full periods, and `k` shifts the
      // second wave's phase so the two do not run parallel.
      for (double x = 0; x <= r.width(); x += r.width() / 48)
        wave.lineTo(r.left() + x, y + std::sin(x / r.width() * 6.28 * 3 + k) * r.height() * 0.08);
      // Closing the path through the bottom corners fills the whole area under the curve.
      wave.lineTo(r.right(), r.bottom());
      wave.lineTo(r.left(), r.bottom());
      p.drawPath(wave);
    }
  });
}

}  // namespace

// A native ad that may outlive the FakeAdNetworks which made it. m_owner is a raw pointer and may
// be used only after m_ownerAlive.lock() has succeeded.
class FakeNativeAd final : public NativeAd {
 public:
  FakeNativeAd(FakeAdNetworks* owner, qint64 placementId, NativeAdDelegate* delegate)
      : m_owner(owner), m_ownerAlive(owner->m_alive), m_placementId(placementId), m_delegate(delegate) {}

  qint64 placementId() const override { return m_placementId; }
  void setDelegate(NativeAdDelegate* delegate) override { m_delegate = delegate; }
  void load() override {
    // With the owner gone the load is dropped, and the delegate hears neither success nor failure.
    if (!m_ownerAlive.lock()) return;
    m_owner->m_calls.push_back({QStringLiteral("nativeLoad"), {m_placementId}});
    m_owner->nativeLoad(this);
  }
  QByteArray content() const override { return m_content; }
  void bind(ui::View* view) override {
    m_bound = view;
    if (m_ownerAlive.lock()) m_owner->m_calls.push_back({QStringLiteral("nativeBind"), {m_placementId}});
  }
  void unbind() override {
    m_bound = nullptr;
    if (m_ownerAlive.lock()) m_owner->m_calls.push_back({QStringLiteral("nativeUnbind"), {m_placementId}});
  }
  void reportClick(const QVariantMap& params) override {
    if (m_ownerAlive.lock()) m_owner->m_calls.push_back({QStringLiteral("nativeClick"), {m_placementId, params}});
  }

  // Settles a load on a later turn; nothing is told once the ad or its delegate is gone.
  void settle(bool ok, const QByteArray& payload, const std::weak_ptr<FakeNativeAd>& self) {
    dispatchMain([self, ok, payload] {
      const auto ad = self.lock();
      if (!ad) return;
      // Stored before the delegate is told, so that it can read content() from its callback. A
      // failed load leaves earlier content in place.
      if (ok) ad->m_content = payload;
      if (!ad->m_delegate) return;
      if (ok) ad->m_delegate->nativeAdDidFinishLoading(ad.get());
      else ad->m_delegate->nativeAdDidFail(ad.get(), QString::fromUtf8(payload));
    });
  }

  // The ad's weak reference to itself, set by createNative straight after construction. Without it
  // settle() could not lock the ad and no load would be answered; a shared pointer here would keep
  // the ad alive for ever.
  std::weak_ptr<FakeNativeAd> m_self;

 private:
  FakeAdNetworks* m_owner;
  std::weak_ptr<bool> m_ownerAlive;
  qint64 m_placementId;
  NativeAdDelegate* m_delegate;
  QByteArray m_content;
  QPointer<ui::View> m_bound;
};

AdNetworks& AdNetworks::shared() {
  const auto service = ServiceRegistry::getOrInstall<AdNetworks>([] { return std::make_shared<FakeAdNetworks>(); });
  return *service;
}

// Takes position and width from `frame` but ignores its height, which is fixed at kHeight. The
// picture is added before the label so that the text lies on top, and the flexible masks let both
// follow the banner when it is resized.
FakeBannerView::FakeBannerView(FakeAdNetworks* owner, const QString& network, const QString& unitId,
                               const QRectF& frame)
    : BannerAdView(QRectF(frame.x(), frame.y(), frame.width(), kHeight)),
      m_ownerAlive(owner->m_alive),
      m_owner(owner),
      m_network(network),
      m_unitId(unitId) {
  setBackgroundColor(kStripColor);
  setClipsToBounds(true);
  auto* picture = new ui::ImageView(demoBannerPicture(network, QSizeF(frame.width(), kHeight)));
  picture->setFrame(QRectF(0, 0, frame.width(), kHeight));
  picture->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
  addSubview(picture);
  m_label = new ui::Label();
  m_label->setFrame(QRectF(0, 0, frame.width(), kHeight));
  m_label->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
  m_label->setTextAlignment(ui::TextAlignment::Center);
  m_label->setFont(ui::TextMetrics::shared().font(kFontSize, ui::FontWeight::Medium));
  m_label->setTextColor(Qt::white);
  // What a user sees of an advert: its mark and a line of its own, never the network's key.
  m_label->setText(StandinPrompt::text(QStringLiteral("ads.placeholder")));
  addSubview(m_label);
  // Hidden until an ad arrives, as a network's banner is.
  setHidden(true);
}

void FakeBannerView::load() {
  // Counted even when the owner is gone, unlike the owner's count per network.
  ++m_loads;
  if (m_ownerAlive.lock()) m_owner->bannerLoad(this);
}

void FakeBannerView::fireWillDisplay() {
  if (adDelegate()) adDelegate()->bannerWillDisplay(this);
}
void FakeBannerView::fireReceived() {
  // Receiving an ad is what makes the banner visible. fireFailed does not hide it, so a banner
  // already showing stays visible when a reload fails.
  setHidden(false);
  if (adDelegate()) adDelegate()->bannerDidReceive(this);
}
void FakeBannerView::fireFailed(int reasonCode) {
  if (adDelegate()) adDelegate()->bannerDidFail(this, reasonCode);
}
void FakeBannerView::fireClicked() {
  if (adDelegate()) adDelegate()->bannerDidClick(this);
}
void FakeBannerView::fireWillPresentScreen() {
  if (adDelegate()) adDelegate()->bannerWillPresentScreen(this);
}
void FakeBannerView::fireDidDismissScreen() {
  if (adDelegate()) adDelegate()->bannerDidDismissScreen(this);
}
void FakeBannerView::fireWillLeaveApplication() {
  if (adDelegate()) adDelegate()->bannerWillLeaveApplication(this);
}

FakeAdNetworks::FakeAdNetworks() = default;
FakeAdNetworks::~FakeAdNetworks() = default;

BannerAdView* FakeAdNetworks::createBanner(const QString& network, const QString& unitId, const QRectF& frame) {
  m_calls.push_back({QStringLiteral("createBanner"), {network, unitId, frame}});
  // The caller owns the view; the fake only notes it in m_banners for banners() to list.
  auto* banner = new FakeBannerView(this, network, unitId, frame);
  m_banners.push_back(banner);
  return banner;
}

void FakeAdNetworks::initNative(const QString& accountId, int logLevel) {
  // The account id is the network's identifier for this app: only its length is kept.
  m_calls.push_back({QStringLiteral("initNative"), {redacted(accountId), logLevel}});
}

std::shared_ptr<NativeAd> FakeAdNetworks::createNative(qint64 placementId, NativeAdDelegate* delegate) {
  m_calls.push_back({QStringLiteral("createNative"), {placementId}});
  auto ad = std::make_shared<FakeNativeAd>(this, placementId, delegate);
  ad->m_self = ad;
  return ad;
}

int FakeAdNetworks::loadCount(const QString& network) const {
  // Uses find rather than the index operator, so that asking about a network does not add an entry
  // for it.
  const auto it = m_loadCounts.find(network);
  return it == m_loadCounts.end() ? 0 : it->second;
}

QList<FakeBannerView*> FakeAdNetworks::banners() const {
  QList<FakeBannerView*> list;
  // Banners destroyed since their creation read as null and are left out.
  for (const auto& banner : m_banners)
    if (banner) list << banner.data();
  return list;
}

void FakeAdNetworks::bannerLoad(FakeBannerView* banner) {
  m_calls.push_back({QStringLiteral("bannerLoad"), {banner->network()}});
  m_loadCounts[banner->network()]++;
  // The answer comes later and the caller may delete the view before then; the answer is then
  // dropped.
  QPointer<FakeBannerView> target(banner);
  const auto answer = [target](bool deliver, int reason) {
    if (!target) return;
    if (deliver) {
      target->fireWillDisplay();
      // Checked again because the delegate may delete the banner while handling bannerWillDisplay.
      if (target) target->fireReceived();
    } else {
      target->fireFailed(reason);
    }
  };
  // A prompt takes precedence over the banner mode, which is not looked at while one is set.
  if (m_prompt) {
    std::weak_ptr<bool> alive = m_alive;
    m_prompt->ask(StandinPrompt::question(QStringLiteral("ads.banner"), {QStringLiteral("received"), QStringLiteral("failed")}),
                  [alive, answer](int choice) {
                    // Choice 0 is "received"; any other choice fails with reason code 1. A choice
                    // made after the fake is gone is ignored.
                    if (alive.lock()) answer(choice == 0, 1);
                  });
    return;
  }
  switch (m_bannerMode.kind) {
    case BannerMode::Kind::Manual:
      // Nothing is answered by itself here; the fire methods drive the banner by hand.
      return;
    case BannerMode::Kind::Deliver:
    case BannerMode::Kind::Fail: {
      // The mode is read when the load starts, so changing it during the delay does not alter a
      // load already under way.
      const bool deliver = m_bannerMode.kind == BannerMode::Kind::Deliver;
      const int reason = m_bannerMode.reasonCode;
      dispatchAfter(m_bannerMode.delayMs, [answer, deliver, reason] { answer(deliver, reason); });
      return;
    }
  }
}

void FakeAdNetworks::releaseHeldNativeLoads() {
  // Cleared before the loop; otherwise nativeLoad would put each ad straight back on hold.
  m_holdNative = false;
  // The list is emptied before any load is answered, and loads are released in the order they were
  // held, so queued answers go to them in that order. Ads destroyed while held are skipped.
  for (const auto& held : std::exchange(m_heldNative, {})) {
    if (const auto ad = held.lock()) nativeLoad(ad.get());
  }
}

// Tries the sources in a fixed order: the hold, then a queued answer, then the prompt, and the
// demo content when there is no prompt.
void FakeAdNetworks::nativeLoad(FakeNativeAd* ad) {
  const std::weak_ptr<FakeNativeAd> self = ad->m_self;
  if (m_holdNative) {
    m_heldNative.push_back(self);
    return;
  }
  if (!m_native.empty()) {
    // Each queued answer serves one load, oldest first. With a success and then a failure queued,
    // the first load succeeds, the second fails and the third goes on to the prompt or demo
    // content.
    const auto [ok, payload] = m_native.front();
    m_native.pop_front();
    ad->settle(ok, payload, self);
    return;
  }
  if (!m_prompt) {
    ad->settle(true, demoNativeContent(), self);
    return;
  }
  std::weak_ptr<bool> alive = m_alive;
  m_prompt->ask(StandinPrompt::question(QStringLiteral("ads.native"), {QStringLiteral("received"), QStringLiteral("failed")}),
                [alive, self](int choice) {
                  const auto target = self.lock();
                  // Both the fake and the ad must still exist when the choice is made; otherwise
                  // the load ends without an answer.
                  if (!alive.lock() || !target) return;
                  if (choice == 0) target->settle(true, demoNativeContent(), self);
                  else target->settle(false, StandinPrompt::text(QStringLiteral("ads.failure")).toUtf8(), self);
                });
}

QByteArray FakeAdNetworks::demoNativeContent() {
  // "icon" is a nested object, so a reader finds the picture's address under "icon" and then
  // "url", not under a flat "icon.url" key.
  const QJsonObject object{{"icon", QJsonObject{{"url", "http://127.0.0.1:18686/files/images/cover-2.bmp"}}},
                           {"title", StandinPrompt::text(QStringLiteral("ads.nativeTitle"))},
                           {"description", StandinPrompt::text(QStringLiteral("ads.nativeDescription"))},
                           {"landingURL", "http://127.0.0.1:18686/files/ad/landing.html"}};
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

}  // namespace zq
