#pragma once
// The share menu of the web-page scene: a bottom sheet titled with the page's title and
// address, one row per extra adapter (a web page's "refresh") and "取消". One menu shows
// at a time; showing another replaces it.
#include <QList>
#include <QPointer>
#include <QVariantList>

namespace zq {

class ZQActionSheet;
class ZQShareReloadActionAdapter;

class ZQShareNewManager {
 public:
  // `content` is [page address, page title, 1]; the adapters become rows in order.
  static void showShareMenuInWebviewWithShareContent(const QVariantList& content,
                                                     const QList<ZQShareReloadActionAdapter*>& otherAdapters);
  static void dismissMenu();

  // The menu shown now (null when none) and the content it was shown with.
  static ZQActionSheet* currentMenu();
  static QVariantList currentContent();
  // Chooses the row of the shown menu at `index`, as a tap does.
  static bool chooseRow(int index);
};

}  // namespace zq
