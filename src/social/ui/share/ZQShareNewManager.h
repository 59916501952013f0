#pragma once
// The share dispatcher: the registry of adapter classes, the adapters made from it at the
// first showing, the menu of a scene built from their entries, the platforms' answers
// offered to the adapters, and what the user sees of an outcome, the share report that
// may award points included.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <map>

#include "social/ZQShareAdapter.h"
#include "social/ui/share/ZQShareMenuItemModel.h"

namespace zq {

class ZQShareMenu;
class ZQShareReloadActionAdapter;

class ZQShareNewManager : public QObject, public ZQShareAdapterDelegate {
 public:
  using Factory = std::function<ZQShareAdapter*()>;

  static ZQShareNewManager& defaultManager();

  // False (with "重复注册适配器类" on the console) for a name already registered.
  static bool registerShareAdatper(const QString& className);
  static void showShareMenuWithShareContent(const ZQShareContent& content);
  static void showShareMenuInWebviewWithShareContent(const ZQShareContent& content,
                                                     const QList<ZQShareAdapter*>& otherAdapters);
  static void showShareMenuWithContent(const ZQShareContent& content, const QList<ZQShareAdapter*>& otherAdapters,
                                       int scene);
  static void dismissMenu();
  // True when an adapter took the answer.
  static bool handleResp(const ZQPlatformResponse& response);

  void createRegisterAdaptersWithOtherAdapters(const QList<ZQShareAdapter*>& otherAdapters);
  void createMenuItemModelsWithScene(int scene);
  using Points = std::function<void(qint64 points)>;
  using Failure = std::function<void(const QString& message)>;
  void sendThirdShareRequestWithShareModel(const ZQShareModel& model, Points success, Failure failure);
  static qint64 convertPlatoformToShareFlag(qint64 platform);
  void cleanup();

  void shareActionSuccess(ZQShareAdapter* adapter) override;
  void shareActionFailure(ZQShareAdapter* adapter, const QString& errorReason) override;
  void shareActionBegin(ZQShareAdapter* adapter) override;
  void shareUnable(ZQShareAdapter* adapter, const QString& reason) override;

  // ---- what tests and callers read ----
  static ZQShareMenu* currentMenu();
  static const ZQShareContent& currentContent();
  // Chooses entry `index` of the shown menu as a tap does; the index past the last entry
  // is the cancel button.
  static bool chooseRow(int index);
  const QStringList& adapterClasses() const { return m_adapterClasses; }
  QList<ZQShareAdapter*> adapters() const;
  const QList<ZQShareMenuItemModel>& menuItemModels() const { return m_menuItemModels; }
  // Forgets the registry, the adapters and the menu (tests start from a fresh process's state).
  static void resetForTesting();
  // The factory of a class name (the known adapter classes have one).
  static void setFactory(const QString& className, Factory factory);

 private:
  ZQShareNewManager();
  QPointer<ZQShareMenu> m_menu;
  QStringList m_adapterClasses;
  QList<ZQShareMenuItemModel> m_menuItemModels;
  QList<QPointer<ZQShareAdapter>> m_adapters;
  ZQShareContent m_content;
  std::map<QString, Factory> m_factories;
};

}  // namespace zq
