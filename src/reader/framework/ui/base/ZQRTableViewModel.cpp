/*
 * Keeps a list's paging state, taken from the input of its remote fetches, beside the two refresh
 * switches, which start off.
 */
#include "reader/framework/ui/base/ZQRTableViewModel.h"

namespace zq {

void ZQRTableViewModel::initialize() {
  ZQRViewModel::initialize();
  m_shouldPullToRefresh = false;
  m_shouldInfiniteScrolling = false;
}

void ZQRTableViewModel::fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) {
  ZQRViewModel::fetchRemoteData(input, std::move(completion));
  if (input.typeId() != QMetaType::QVariantMap) return;
  const QVariantMap options = input.toMap();
  // Only keys present in the map overwrite a field: a map with just kZQRPageKey 3 sets m_page to 3
  // and keeps the other two.
  if (options.contains(kZQRRefreshIdKey)) m_referId = options.value(kZQRRefreshIdKey).toLongLong();
  if (options.contains(kZQRPageKey)) m_page = options.value(kZQRPageKey).toULongLong();
  if (options.contains(kZQRRefreshOperationKey)) m_operation = options.value(kZQRRefreshOperationKey).toLongLong();
}

void ZQRTableViewModel::fetchLocalData(const QVariant&, ZQRCommand::Completion) {}

}  // namespace zq
