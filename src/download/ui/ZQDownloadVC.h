#pragma once
// The downloads screen, opened on one of its tabs (0 downloaded, 1 downloading). For now
// it holds only the tab it was asked to open on.
#include "app/ui/ZQBaseVC.h"

namespace zq {

class ZQDownloadVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQDownloadVC(int segmentIndex, QObject* parent = nullptr)
      : ZQBaseVC(parent), m_segmentIndex(segmentIndex) {}
  static ZQDownloadVC* initWithSegmentIndex(int segmentIndex) { return new ZQDownloadVC(segmentIndex); }

  int segmentIndex() const { return m_segmentIndex; }

 private:
  int m_segmentIndex = 0;
};

}  // namespace zq
