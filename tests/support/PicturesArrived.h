#pragma once
// Waiting for a screen against a service to be whole before its picture is taken: every
// reply has come, and so have the covers and avatars the laid-out views ask for in turn
// (a reply fills rows, the rows ask for pictures, a picture's arrival may lay out more).
// picturesLoaded waits on the pictures alone, for tests that hold a reply at the service.
#include <QThreadPool>

#include "platform/image/ImageDownloader.h"
#include "platform/testing/UiDriver.h"
#include "support/TestSupport.h"

namespace zq::test {

// Settles the screens and runs the event loop until no request is in flight, no picture is
// being decoded, and a round of layout starts no new picture transfer. False when it does
// not come to rest (a round never ends, or every round asks for more).
inline bool picturesArrived(ui::UiDriver& driver) {
  for (int round = 0; round < 20; ++round) {
    const int transfers = ImageDownloader::shared().transferCount();
    driver.settle();
    if (!spinUntilQuiet()) return false;
    driver.settle();
    if (ImageDownloader::shared().transferCount() == transfers) return true;
  }
  return false;
}

// Settles the screens and runs the event loop until no picture is pending at the image
// downloader and a round of layout asks for no new one; requests other than pictures may
// stay held. False when the pictures do not come to rest.
inline bool picturesLoaded(ui::UiDriver& driver) {
  auto& downloader = ImageDownloader::shared();
  for (int round = 0; round < 20; ++round) {
    driver.settle();
    const bool rest = spinUntil([&] {
      drainMainQueue();
      return downloader.pendingCount() == 0 && QThreadPool::globalInstance()->waitForDone(0);
    });
    if (!rest) return false;
    driver.settle();
    if (downloader.pendingCount() == 0) return true;
  }
  return false;
}

}  // namespace zq::test
