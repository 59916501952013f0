#pragma once
// Page 1 of a book detail screen: the book's chapters, online or only the downloaded ones.
// For now it shows what the book detail screen hands it (chapters and display states),
// follows the playing chapter, plays the chapter it was asked to play once chapters show,
// and plays a tapped chapter of the downloaded list.
#include "app/ui/ZQBaseVC.h"
#include "detail/ui/ZQSectionlistCell.h"
#include "models/ZQBaseModel.h"
#include "platform/foundation/Observable.h"
#include "platform/ui/TableView.h"

#include <QVariant>
#include <memory>

namespace zq::ui {
class Label;
}

namespace zq {

class ZQBookDetail;
class ZQBookSectionListVM;
class ZQSection;

class ZQBookSectionListVC : public ZQBaseVC,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public ZQCellDownloadDelegate {
  Q_OBJECT
 public:
  static constexpr double kRowHeight = 50;
  static constexpr double kBannerHeight = 50;

  explicit ZQBookSectionListVC(std::shared_ptr<ZQBookDetail> detail, QObject* parent = nullptr);
  ~ZQBookSectionListVC() override;

  ZQBookSectionListVM* ownerVM() const { return m_vm.get(); }
  // The list type the screen was opened with; setting it sets the shown list type too.
  qint64 enterListType() const { return m_enterListType; }
  void setEnterListType(qint64 type);
  // 0 online chapters, 1 downloaded ones.
  Observable<qint64>& sectionListType() { return m_sectionListType; }

  // 0 loading, 1 the list, 2 no network, 3 request failed, 4 resource missing.
  void changeSectionlistDisplayWithOption(int option);
  int displayOption() const { return m_display; }
  // Shows these chapters, then plays the chapter to play, if one was asked for.
  void refreshSectionListWithSections(const ZQList<ZQSection>& sections);
  // Takes the chapter count and order of a newer detail.
  void refreshTotalSectionWithBookDetail(const std::shared_ptr<ZQBookDetail>& detail);
  void scrollToCurPlayingSectionWithAnimation(bool animated);

  // The page's banner (see ads/ui/ZQScreenAds.h).
  ui::View* adView();
  void showAdView();
  void destoryAdsView();

  ui::ViewController* fatherVC() const { return m_father; }
  void setFatherVC(ui::ViewController* father) { m_father = father; }
  void setTrackingParams(const QVariant& params);

  ui::TableView* tableView() const { return m_table; }
  ui::Label* statusLabel() const { return m_status; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

  int numberOfRowsInSection(ui::TableView*, int) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

 private:
  std::shared_ptr<ZQSection> sectionAt(int row);
  void play(const ZQSection& section);

  std::shared_ptr<ZQBookSectionListVM> m_vm;
  qint64 m_enterListType = 0;
  Observable<qint64> m_sectionListType;
  int m_display = 1;
  QPointer<ui::ViewController> m_father;
  ui::TableView* m_table = nullptr;
  ui::Label* m_status = nullptr;
};

}  // namespace zq
