#pragma once
// Start-up wiring of the reader's core: the storage clean-ups reach the shelf and the
// payment model, the account switch and the data manager's cache cleaning reach the
// reader's storage, and whole-book downloads report their counts to the shelf.
namespace zq {

class ZQRReaderServices {
 public:
  ZQRReaderServices() = delete;
  // Called once by the launch sequence.
  static void install();
};

}  // namespace zq
