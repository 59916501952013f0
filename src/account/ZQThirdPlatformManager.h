#pragma once
// Registration of the app with the outside platforms it logs in and shares through.
namespace zq {

class ZQThirdPlatformManager {
 public:
  // Registers the WeChat app id with WeChat and the Weibo app key with Weibo.
  static void registerAllThirdPlatformKey();
};

}  // namespace zq
