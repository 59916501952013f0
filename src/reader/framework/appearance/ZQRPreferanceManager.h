#pragma once
// The reader's look preferences in the standard user defaults: the visible mode (0 day,
// 1 night) under "readerDisplayVisible", the background skin (0 to 4) under
// "displayBackgroundColor" and the chapter text size in points under "displayTextSize".
// A missing value, or one that is not a number, reads as 0; every write is synchronised at
// once. Nothing is posted.
#include <QtGlobal>

namespace zq {

inline constexpr const char* kZQRReaderDisplayVisibleKey = "readerDisplayVisible";
inline constexpr const char* kZQRDisplayBackgroundColorKey = "displayBackgroundColor";
inline constexpr const char* kZQRDisplayTextSizeKey = "displayTextSize";

class ZQRPreferanceManager {
 public:
  ZQRPreferanceManager() = delete;

  static qint64 visibleMode();
  static void setVisibleMode(qint64 mode);
  static qint64 readerDisplayBackgrounColorIndex();
  static void setReaderDisplayBackgroundColorIndex(qint64 index);
  static qint64 readerDisplayTextSize();
  static void setReaderDisplayTextSize(qint64 size);
};

}  // namespace zq
