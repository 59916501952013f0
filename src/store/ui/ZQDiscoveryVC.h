#pragma once
// The discovery tab: two picture buttons that open web pages, the community entries
// (listener dynamics, hot announcers, the reader home, listener groups) with bands
// between them, then the quick listener groups. The reading entry can be hidden for given
// app versions by the online parameter "function_blacklist"; it carries a "new" badge
// tied to the tab's red dot until it is first opened.
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

#include <QPointer>
#include <optional>

namespace zq {

class ZQDiscoveryVCModel;
class ZQNavigationBarPlayingButton;

class ZQDiscoveryVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr int kLeftPictureTag = 101;
  static constexpr int kRightPictureTag = 102;

  explicit ZQDiscoveryVC(QObject* parent = nullptr);
  ~ZQDiscoveryVC() override;

  ZQDiscoveryVCModel* vcModel();
  ui::TableView* tableView();
  ZQNavigationBarPlayingButton* searchBarItem() const { return m_searchBarItem; }
  qint64 quickCount() const { return m_quickCount; }
  const QList<int>& quickEntries() const { return m_quickEntries; }
  const QList<int>& separators() const { return m_separators; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void requestData();
  void reloadQuickGroup();
  void activityButtonClick(int tag);
  // The picture and page address of a picture button (tag 101 or 102); none for others.
  static std::optional<QString> pictureAddressForTag(int tag);
  static std::optional<QString> pageAddressForTag(int tag);

  // The reading entry's hiding rule.
  static bool hideReadInCurVersion();
  static std::optional<QStringList> checkUmengReadBlackListOfFunction(const QString& name);
  static bool shouldHideRead();

  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

 private:
  void setupNavBar();
  void registerNotification();
  void recomputeRowPlan();
  void openReading();
  int rowCount() const;

  ZQDiscoveryVCModel* m_vcModel = nullptr;
  QPointer<ui::TableView> m_tableView;
  ZQNavigationBarPlayingButton* m_searchBarItem = nullptr;
  qint64 m_quickCount = 7;
  QList<int> m_quickEntries = {1, 2, 4, 6};
  QList<int> m_separators = {3, 5};
};

}  // namespace zq
