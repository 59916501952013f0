/*
 * Returns a record to its unloaded state, detaching the delegate before releasing the network
 * object.
 */
#include "ads/ZQNativeAd.h"

namespace zq {

void ZQNativeAd::clearNativeAd() {
  adDatasource.clear();
  bindView = nullptr;
  isReportShow = false;
  isReportClick = false;
  isRequestSucess = false;
  if (imNative) imNative->setDelegate(nullptr);
  imNative.reset();
  beginEffectiveTime = 0;
}

}  // namespace zq
