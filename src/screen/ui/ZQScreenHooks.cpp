#include "screen/ui/ZQScreenHooks.h"

#include "platform/foundation/Device.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace zq {

namespace {
const std::string kEdges = "edgesForExtendedLayout";
}

int edgesForExtendedLayout(ui::ViewController* vc) { return vc ? vc->associated().value<int>(kEdges, ZQRectEdgeNone) : 0; }

void setEdgesForExtendedLayout(ui::ViewController* vc, int edges) {
  if (vc) vc->associated().set<int>(kEdges, edges);
}

void adpatIOS_Seven(ui::ViewController* vc) {
  if (auto* own = dynamic_cast<ZQAdaptsIOSSeven*>(vc)) {
    own->adpatIOS_Seven();
    return;
  }
  // From system 7.0 on the view starts below the bars instead of under them.
  if (vc && Device::systemVersionFloat() >= 7.0f) setEdgesForExtendedLayout(vc, ZQRectEdgeNone);
}

}  // namespace zq
