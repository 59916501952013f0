#include "social/ui/groups/ZQLGSearchResultDetailVC.h"

#include "app/ui/CustomNavigationBar.h"
#include "app/ui/ZQNavigationBarItem.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQListenerGroupMember.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/ZQListenerGroupTopVC.h"
#include "social/ui/groups/ZQLGMemberListCell.h"

namespace zq {

namespace {
constexpr double kLGSearchResultDetailRowHeight = 62;
const QColor kLGSearchResultDetailBackground(238, 238, 238);
}  // namespace

ZQLGSearchResultDetailVC::ZQLGSearchResultDetailVC(QObject* parent) : ZQBaseVC(parent) {
  setTitle(QStringLiteral("搜索成员"));
}

void ZQLGSearchResultDetailVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  view()->setBackgroundColor(kLGSearchResultDetailBackground);
  addCustomNavigationBar(this);
  setVCTitle(this, title());
  setBackBarButtonItemWithTarget(this, this, [this] { onBackBarButtonItem(); });
  const double top = customNavigationBar(this)->frame().height();
  const double width = view()->bounds().width();

  auto* cell = new ZQLGMemberListCell(ui::TableViewCell::Style::Default, QStringLiteral("LGSearchMemberCell"));
  cell->setFrame(QRectF(0, top, width, kLGSearchResultDetailRowHeight));
  cell->setType(2);
  if (m_member) cell->setMember(m_member);
  view()->addSubview(cell);
  m_memberCell = cell;

  // The member's posts come below the row.
  auto* note = new ui::Label;
  note->setFrame(QRectF(0, top + kLGSearchResultDetailRowHeight + 40, width, 20));
  note->setFont(ui::TextMetrics::shared().font(14));
  note->setTextColor(QColor(135, 135, 135));
  note->setTextAlignment(ui::TextAlignment::Center);
  note->setText(notBuiltYetText());
  view()->addSubview(note);
}

void ZQLGSearchResultDetailVC::onBackBarButtonItem() {
  ui::NavigationController* nav = navigationController();
  if (!nav) return;
  if (m_autoPush) {
    for (ui::ViewController* vc : nav->viewControllers()) {
      if (qobject_cast<ZQListenerGroupTopVC*>(vc)) {
        nav->popToViewController(vc, true);
        return;
      }
    }
  }
  nav->popViewController(true);
}

}  // namespace zq
