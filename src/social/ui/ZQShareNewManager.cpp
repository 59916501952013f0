/*
 * Shows a web page's share menu as an action sheet and keeps its state in one static record.
 * Showing fills the record, while choosing a row or dismissing empties it. The sheet and the
 * adapters are held through guarded pointers, so a sheet destroyed elsewhere simply reads as no
 * menu.
 */
#include "social/ui/ZQShareNewManager.h"

#include "platform/foundation/Device.h"
#include "social/ui/ZQShareReloadActionAdapter.h"
#include "widgets/ui/dialogs/ZQActionSheet.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {

struct Menu {
  QPointer<ZQActionSheet> sheet;
  QVariantList content;
  QList<QPointer<ZQShareReloadActionAdapter>> adapters;
};

Menu& menu() {
  static Menu m;
  return m;
}

}  // namespace

void ZQShareNewManager::showShareMenuInWebviewWithShareContent(const QVariantList& content,
                                                               const QList<ZQShareReloadActionAdapter*>& otherAdapters) {
  dismissMenu();
  const QString address = content.value(0).toString();
  const QString title = content.value(1).toString();
  QStringList rows;
  QList<QPointer<ZQShareReloadActionAdapter>> adapters;
  for (ZQShareReloadActionAdapter* adapter : otherAdapters) {
    // Null adapters get no row, which keeps row numbers equal to positions in the adapter list.
    if (!adapter) continue;
    rows << adapter->title();
    adapters << adapter;
  }
  rows << QStringLiteral("取消");
  // The sheet owns the adapters from now on, so the entries live as long as the menu.
  const int adapterCount = int(adapters.size());
  auto* sheet = new ZQActionSheet(title.isEmpty() ? address : title + QLatin1Char('\n') + address, rows, {},
                                  [adapterCount](qint64 index) {
                                    // The adapter is copied out before the record is cleared,
                                    // since clearing empties the list. It performs last, so a menu
                                    // opened by its action is not wiped. With two adapters the
                                    // cancel row is index 2, which yields a null pointer and
                                    // performs nothing.
                                    const auto chosen = menu().adapters.value(int(index));
                                    menu() = Menu{};
                                    if (index < adapterCount && chosen) chosen->perform();
                                  });
  // An adapter that already has a parent keeps it, and the others are deleted with the sheet.
  for (const auto& adapter : adapters)
    if (adapter && !adapter->parent()) adapter->setParent(sheet);
  menu() = Menu{sheet, content, adapters};
  ZQTranslucenceView::showCustomView(sheet, false, 1, nullptr);
}

void ZQShareNewManager::dismissMenu() {
  Menu& m = menu();
  if (m.sheet) m.sheet->dismiss();
  m = Menu{};
}

ZQActionSheet* ZQShareNewManager::currentMenu() { return menu().sheet; }

QVariantList ZQShareNewManager::currentContent() { return menu().sheet ? menu().content : QVariantList(); }

// Goes through the sheet's own button handler, so the row callback runs as for a tap. False means
// no menu or an index out of range.
bool ZQShareNewManager::chooseRow(int index) {
  ZQActionSheet* sheet = menu().sheet;
  if (!sheet) return false;
  const auto buttons = sheet->buttons();
  if (index < 0 || index >= buttons.size()) return false;
  sheet->onButtonTouchUp(buttons[index]);
  return true;
}

}  // namespace zq
