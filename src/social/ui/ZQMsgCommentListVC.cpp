#include "social/ui/ZQMsgCommentListVC.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

ZQMsgCommentListVC::ZQMsgCommentListVC(QObject* parent) : ZQBaseVC(parent) {}

void ZQMsgCommentListVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  // A page inside My messages: the container's bar is above it, so no bar of its own.
  const QRectF bounds = view()->bounds();
  auto* line = new ui::Label(notBuiltYetText());
  line->setFont(ui::TextMetrics::shared().font(15));
  line->setTextColor(QColor(135, 135, 135));
  line->setTextAlignment(ui::TextAlignment::Center);
  line->setFrame(QRectF(0, bounds.height() / 2 - 80, bounds.width(), 24));
  view()->addSubview(line);
}

void ZQMsgCommentListVC::getNewestCommentMsgFromSever() {}

void ZQMsgCommentListVC::clearAllUnreadComMsg() {}

}  // namespace zq
