#pragma once
// Waiting, in the player screens' tests, for a picture's transfer to end.
#include <QImage>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

#include "base/ImageWebCache.h"
#include "platform/image/ImageDownloader.h"
#include "support/TestSupport.h"

namespace zq::test {

// Runs the event loop until a load of `address` started now (sharing any transfer in
// flight) ends; false when it does not end within the wait, and then the load is cancelled.
// The completion holds what it writes, so a load that ends later finds it alive.
inline bool waitForImageLoad(const QString& address) {
  const auto done = std::make_shared<bool>(false);
  const auto load = ImageDownloader::shared().load(
      QUrl(escapedImageUrlText(address), QUrl::TolerantMode), 0,
      [done](const QImage&, const std::optional<NetError>&, ImageCacheType, const QUrl&) { *done = true; });
  if (spinUntil([&] { return *done; })) return true;
  if (load) load->cancel();
  return false;
}

}  // namespace zq::test
