/*
 * Puts the link of the shared content on the pasteboard and confirms it with an alert, through one
 * menu entry whose action runs in this adapter.
 */
#include "social/ui/share/ZQShareCopyLinkActionAdapter.h"

#include "platform/ui/AlertController.h"
#include "platform/ui/Pasteboard.h"
#include "social/ZQShareModelConstructor.h"

namespace zq {

void ZQShareCopyLinkActionAdapter::initializeAdapter() {
  m_features = {feature("copyLink", 7, QStringLiteral("复制链接"), "share_copylink",
                        &ZQShareCopyLinkActionAdapter::shareActionCopyLink, kZQShareSceneWeb)};
}

// The name is ignored because there is one feature; the result is null until initializeAdapter has
// filled the list.
ZQShareFeature::Action ZQShareCopyLinkActionAdapter::actionForFeature(const QString&) {
  return m_features.isEmpty() ? nullptr : m_features.first().action;
}

void ZQShareCopyLinkActionAdapter::shareActionCopyLink(const ZQShareContent& content) {
  m_curShareModel = ZQShareModelConstructor::shareModelWithModel(content);
  // Without a link the pasteboard keeps what it held and no alert appears.
  if (m_curShareModel.url.isEmpty()) return;
  ui::Pasteboard::general().setString(m_curShareModel.url);
  auto* alert = new ui::AlertController(QStringLiteral("已复制链接"), QString());
  alert->addAction(QStringLiteral("OK"));
  alert->show();
}

}  // namespace zq
