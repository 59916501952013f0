#pragma once
// The ad-network stand-in. Banners are plain 50-pt placeholder strips naming their
// network; every load is recorded. By default a load is answered after a short delay
// with an ad (about-to-display, then received); a test can make loads fail with a reason
// code, or answer nothing so that it fires each callback itself on the banner. Native
// ads load scripted content or failures. In the interactive mode (a prompt set) each
// load asks the developer whether an ad arrives.
#include <QPointer>
#include <deque>
#include <map>
#include <vector>

#include "platform/outside/AdNetworks.h"
#include "platform/outside/StandinSupport.h"

namespace zq {

class StandinPrompt;
class FakeAdNetworks;

namespace ui {
class Label;
}

class FakeBannerView final : public BannerAdView {
  Q_OBJECT
 public:
  static constexpr double kHeight = 50;
  FakeBannerView(FakeAdNetworks* owner, const QString& network, const QString& unitId, const QRectF& frame);

  QString network() const override { return m_network; }
  QString unitId() const override { return m_unitId; }
  void load() override;
  int loadCount() const { return m_loads; }

  // Each network callback, fired by a test (or by the stand-in's answer to a load).
  void fireWillDisplay();
  void fireReceived();
  void fireFailed(int reasonCode);
  void fireClicked();
  void fireWillPresentScreen();
  void fireDidDismissScreen();
  void fireWillLeaveApplication();

 private:
  std::weak_ptr<bool> m_ownerAlive;
  FakeAdNetworks* m_owner;
  QString m_network;
  QString m_unitId;
  int m_loads = 0;
  ui::Label* m_label = nullptr;
};

class FakeNativeAd;

class FakeAdNetworks final : public AdNetworks {
 public:
  struct BannerMode {
    enum class Kind { Deliver, Fail, Manual } kind = Kind::Deliver;
    qint64 delayMs = 300;
    int reasonCode = 0;
  };

  FakeAdNetworks();
  ~FakeAdNetworks() override;

  BannerAdView* createBanner(const QString& network, const QString& unitId, const QRectF& frame) override;
  void initNative(const QString& accountId, int logLevel) override;
  std::shared_ptr<NativeAd> createNative(qint64 placementId, NativeAdDelegate* delegate) override;

  // Test controls.
  void setBannerMode(const BannerMode& mode) { m_bannerMode = mode; }
  const std::vector<StandinCall>& calls() const { return m_calls; }
  // Loads by network key ("baidu", "inmobi"), over every banner made.
  int loadCount(const QString& network) const;
  QList<FakeBannerView*> banners() const;
  // The next native loads: content text, or a failure message.
  void queueNativeContent(const QByteArray& json) { m_native.push_back({true, json}); }
  void queueNativeFailure(const QString& error) { m_native.push_back({false, error.toUtf8()}); }
  // While held, native loads wait; releasing answers each waiting load as it would have been.
  void holdNativeLoads(bool hold) { m_holdNative = hold; }
  int heldNativeLoads() const { return static_cast<int>(m_heldNative.size()); }
  void releaseHeldNativeLoads();
  static QByteArray demoNativeContent();

  void setPrompt(std::shared_ptr<StandinPrompt> prompt) { m_prompt = std::move(prompt); }
  bool isInteractive() const { return m_prompt != nullptr; }

 private:
  friend class FakeBannerView;
  friend class FakeNativeAd;
  void bannerLoad(FakeBannerView* banner);
  void nativeLoad(FakeNativeAd* ad);

  BannerMode m_bannerMode;
  std::vector<StandinCall> m_calls;
  std::vector<QPointer<FakeBannerView>> m_banners;
  std::map<QString, int> m_loadCounts;
  std::deque<std::pair<bool, QByteArray>> m_native;
  bool m_holdNative = false;
  std::vector<std::weak_ptr<FakeNativeAd>> m_heldNative;
  std::shared_ptr<StandinPrompt> m_prompt;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace zq
