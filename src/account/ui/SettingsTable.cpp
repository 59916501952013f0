#include "account/ui/SettingsTable.h"

#include "account/ZQUserManager.h"
#include "account/ui/profile/ZQPersonalInfoVC.h"
#include "data/ZQDBManager.h"
#include "models/ZQUser.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TableView.h"
#include "screen/ui/CustomNavigationBar.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <utility>

namespace zq::settingstable {

ui::TableView* makeTable(ui::View* view, const QColor& background, bool showsVerticalScrollIndicator,
                         double bottomInset) {
  const QRectF bounds = view->bounds();
  const double bar = customBarHeight();
  auto* table = new ui::TableView(ui::TableView::Style::Plain);
  table->setFrame(QRectF(0, bar, bounds.width(), bounds.height() - bar - bottomInset));
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setBackgroundColor(background);
  table->setShowsVerticalScrollIndicator(showsVerticalScrollIndicator);
  return table;
}

ZQAccountOperations::FlagSuccess profileEditSaved(QPointer<ZQPersonalInfoVC> editor,
                                                 std::function<void(ZQUser&)> apply) {
  return [editor, apply = std::move(apply)](bool) {
    ui::ProgressHud::dismiss();
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("修改成功"));
    if (const auto active = ZQUserManager::shareUserManager().activeUser()) {
      apply(*active);
      ZQDBManager::shareDBManager().modifyUser(*active, 0);
    }
    if (!editor) return;
    editor->updateShowUser();
    if (ui::NavigationController* stack = editor->navigationController()) stack->popToViewController(editor, true);
  };
}

ZQAccountOperations::Failure profileEditFailed() {
  return [](const ZQErrorPtr& error) {
    ui::ProgressHud::dismiss();
    ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : QString());
  };
}

}  // namespace zq::settingstable
