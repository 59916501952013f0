#pragma once
// One page of the radio category screen: the category's announcer strip (up to ten) and
// its hottest or newest programmes, switched by "热门"/"最新" on the programme header, with
// pull-to-refresh and load-more. Made by the segment screen and bound to one
// ZQSubRadioCategoryChildVM at a time, or on its own for a category (with its own bar).
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "screen/ui/ZQSegBarBaseChildVC.h"

#include <QPointer>
#include <memory>

namespace zq {

class ZQProgramme;
class ZQRadioCategory;
class ZQRecommendSectionHeaderCell;
class ZQSubRadioCategoryChildVM;

class ZQSubRadioCategoryChildVC : public ZQSegBarBaseChildVC {
  Q_OBJECT
 public:
  static constexpr int kHotTag = 10001;
  static constexpr int kNewestTag = 10002;
  static constexpr int kAnnouncerCount = 10;
  static constexpr int kFirstAnnouncerTag = 1001;
  static inline const QString kNoNetwork = QStringLiteral("无可用网络，请检查您的网络!");

  explicit ZQSubRadioCategoryChildVC(QObject* parent = nullptr);
  // A page of its own for the category, with its own navigation bar.
  explicit ZQSubRadioCategoryChildVC(std::shared_ptr<ZQRadioCategory> category, QObject* parent = nullptr);
  ~ZQSubRadioCategoryChildVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void setViewModel(ZQSegBarBaseChildVM* viewModel) override;

  ZQSubRadioCategoryChildVM* radioViewModel() const;
  void setupNaviBar();
  void getRadioCategoryDataSource();
  void refreshRecommendProgrammeDataSource();
  void recommentProBtnTouch(ui::Button* sender);
  // 1 list, 2 loading, 3 error; other values change no view.
  void setViewShowType(qint64 type);
  qint64 viewShowType() const { return m_viewShowType; }

  ui::Button* hotestBtn() const { return m_hotestBtn; }
  ui::Button* newestBtn() const { return m_newestBtn; }
  ui::View* hotestBtnBgView() const { return m_hotestBtnBgView; }
  ui::View* newestBtnBgView() const { return m_newestBtnBgView; }
  ui::ScrollView* annScrollV() const { return m_annScrollV; }

  int numberOfSectionsInTableView(ui::TableView*) override { return 2; }
  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

  // The programme of a row of the programme section, or none (header, ad row, past the end).
  std::shared_ptr<ZQProgramme> programmeAtRow(int row) const;
  // The ad row's position in the programme list, or −1.
  qint64 adRowPosition() const;

 private:
  void sizeAnnouncerStrip();
  void setupAnnouncerRow(ui::TableViewCell* cell);
  void addHotAndNewBtnToCell(ZQRecommendSectionHeaderCell* cell);
  void updateSortButtons();
  void reloadNativeAds();
  double navigationHeight() const;
  void pushViewController(ui::ViewController* vc);

  std::shared_ptr<ZQRadioCategory> m_ownCategory;
  QPointer<ZQSubRadioCategoryChildVM> m_ownViewModel;
  QPointer<ZQSegBarBaseChildVM> m_activeModel;
  QPointer<ui::Button> m_hotestBtn, m_newestBtn;
  QPointer<ui::View> m_hotestBtnBgView, m_newestBtnBgView;
  QPointer<ui::ScrollView> m_annScrollV;
  qint64 m_viewShowType = 0;
};

}  // namespace zq
