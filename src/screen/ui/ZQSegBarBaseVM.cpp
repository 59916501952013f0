/*
 * By default every page shares one cell reuse identifier, whatever its index.
 */
#include "screen/ui/ZQSegBarBaseVM.h"

namespace zq {

QString ZQSegBarBaseVM::reuseIdForIndex(qint64) const { return kSegmentBarCollectionItemId; }

QStringList ZQSegBarBaseVM::allReuseId() const { return {kSegmentBarCollectionItemId}; }

}  // namespace zq
