#pragma once
// The banner-ad manager: its configuration comes from the online parameters, its
// networks from the adapters registered at launch.
namespace zq {

class ZQAdsManager {
 public:
  // Rereads the banner-ad configuration from the online parameters.
  static void getAdsConfig();
};

// Registers the adapters of the banner-ad networks with the ads manager.
void registerAdSdkAdapters();

}  // namespace zq
