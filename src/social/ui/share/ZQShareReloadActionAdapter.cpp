/*
 * Offers a single reload entry for the web scene and hands its tap to the action delegate of the
 * page that was copied in last.
 */
#include "social/ui/share/ZQShareReloadActionAdapter.h"

namespace zq {

void ZQShareReloadActionAdapter::initializeAdapter() {
  m_features = {feature("viewReload", 6, QStringLiteral("刷新"), "share_view_reload",
                        &ZQShareReloadActionAdapter::shareActionReload, kZQShareSceneWeb)};
}

// The name is ignored; before initializeAdapter has run the result is null.
ZQShareFeature::Action ZQShareReloadActionAdapter::actionForFeature(const QString&) {
  return m_features.isEmpty() ? nullptr : m_features.first().action;
}

void ZQShareReloadActionAdapter::copySomePropertFrom(ZQShareAdapter* other) {
  if (auto* reload = qobject_cast<ZQShareReloadActionAdapter*>(other)) {
    // Both move together, because actionDelegate() tests the owner first.
    m_delegate = reload->m_delegate;
    m_owner = reload->m_owner;
  }
}

void ZQShareReloadActionAdapter::shareActionReload(const ZQShareContent&) {
  if (auto* d = actionDelegate()) d->shareActionReload(this);
}

}  // namespace zq
