#pragma once
// The native-ad record of one placement: the network object of its current or last load,
// the content it delivered, the view it was bound to at its first show, and whether that
// show and a click have been reported.
#include <QPointer>
#include <QVariantMap>
#include <memory>

#include "platform/outside/AdNetworks.h"
#include "platform/ui/View.h"

namespace zq {

struct ZQNativeAd {
  explicit ZQNativeAd(qint64 placement) : siteId(placement) {}
  // Content, bound view, flags and arrival dropped; the network object let go.
  void clearNativeAd();

  qint64 siteId = 0;
  std::shared_ptr<NativeAd> imNative;
  QVariantMap adDatasource;
  QPointer<ui::View> bindView;
  bool isReportShow = false;
  bool isReportClick = false;
  bool isRequestSucess = false;
  double beginEffectiveTime = 0;  // seconds since 1970
};

}  // namespace zq
