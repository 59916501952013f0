#pragma once
// A topic's page. Standard style: the wide cover as the table's header, the description
// row with like and share, the books, and (when the service suggests other topics) a
// "更多专题" header with two topic pictures. Books-only style: just the books. The stored
// reply answers at once and whenever the service fails.
#include "ads/ui/ZQScreenAds.h"
#include "models/ZQBaseModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "store/ui/rankings/ZQTwoRectImageCell.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

#include <QPointer>
#include <memory>

namespace zq {

class ZQBookDetail;
class ZQTopic;
class ZQTopicDetailVCModel;

class ZQTopicDetailViewController : public ZQBaseVC,
                                    public ZQTwoRectImageCellDelegate,
                                    public ZQAdsSDKDisplayDelegate,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
  Q_OBJECT
 public:
  enum State { kLoading = 0, kContent = 1, kError = 2, kEmpty = 3 };

  // 0 the standard style, 1 books only.
  explicit ZQTopicDetailViewController(qint64 style = 0, QObject* parent = nullptr);
  // The plain table style is the standard style.
  explicit ZQTopicDetailViewController(ui::TableView::Style style, QObject* parent = nullptr);

  ui::TableView::Style style() const { return ui::TableView::Style::Plain; }
  qint64 topicStyle() const;
  std::shared_ptr<ZQTopic> topicDetailInfo() const { return m_topic; }
  void setTopicDetailInfo(std::shared_ptr<ZQTopic> topic);
  ZQTopicDetailVCModel* vcModel() const { return m_vcModel; }
  ui::TableView* topicListTableView() const { return m_table; }
  const ZQList<ZQBookDetail>& booklists() const { return m_booklists; }
  ui::ImageView* coverImageView() const { return m_coverImageView; }
  ZQErrorView* errorView() const { return m_errorView; }
  ZQErrorView* emptyView();
  ZQLoadingWaitingView* loadingView() const { return m_loadingView; }
  int shownState() const { return m_state; }
  int adFailureCount() const { return int(m_countFailLoadBannerAds); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  void requestDataIgnoreCache(bool ignoreCache);
  void showSubViewBaseOnType(qint64 state);
  void setupNavTitle();
  void onBackButtonClicked();

  int numberOfRowsInSection(ui::TableView*, int) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void ZQTwoRectImageCellDidSelectDataSource(ZQTwoRectImageCell* cell, const std::shared_ptr<ZQBaseModel>& data) override;

  void adViewReceiveAd(ui::View* adView) override;
  void adViewRequestFail(ui::View* adView) override;
  void adViewNeedHide(ui::View* adView) override;

  // The book of a row, or none.
  std::shared_ptr<ZQBookDetail> bookAtRow(int row) const;

 private:
  bool isStandard() const;
  bool hasSuggestions() const;
  double navigationHeight() const;
  QRectF bannerFrame();

  ZQTopicDetailVCModel* m_vcModel = nullptr;
  std::shared_ptr<ZQTopic> m_topic;
  ZQList<ZQBookDetail> m_booklists;
  QPointer<ui::TableView> m_table;
  QPointer<ui::ImageView> m_coverImageView;
  QPointer<ZQLoadingWaitingView> m_loadingView;
  QPointer<ZQErrorView> m_errorView;
  QPointer<ZQErrorView> m_emptyView;
  int m_state = -1;
  qint64 m_countFailLoadBannerAds = 0;
};

}  // namespace zq
