#pragma once
// A shared switch for showing the reader's debug information; nothing reads or sets it.
namespace zq {

class ZQRDebuger {
 public:
  static ZQRDebuger& shareDebuger() {
    static ZQRDebuger debuger;
    return debuger;
  }
  bool readDebugInfoDisplay = false;

 private:
  ZQRDebuger() = default;
};

}  // namespace zq
