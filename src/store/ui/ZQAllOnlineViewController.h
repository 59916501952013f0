#pragma once
// The listen tab's container: recommend, category, ranking and VIP pages side by side in
// a paging view, chosen by the four-item segment control of its bar (`segement`; the
// router selects the VIP page through it). The segment and the paging view always show
// the same page. It also carries the home notice strip over the recommend page, the
// members-only guide, the slide-in ad panel and the review prompt.
#include "platform/ui/ScrollView.h"
#include "screen/ui/ZQBaseVC.h"
#include "widgets/ui/segments/ZQSegement.h"

#include <QJsonArray>
#include <QPointer>

namespace zq::ui {
class Button;
class Label;
class View;
}  // namespace zq::ui

namespace zq {

class ZQListenBarRecommendVC;
class ZQNavigationBarPlayingButton;
class ZQSlideScrollView;
class ZQSliderADVC;
class ZQVipIndicateView;

class ZQAllOnlineViewController : public ZQBaseVC, public ZQSegementDelegate, public ui::ScrollViewDelegate {
  Q_OBJECT
 public:
  static constexpr int kPageCount = 4;
  // Notice timing, in seconds.
  static constexpr double kNoticeValidity = 5400;
  static constexpr double kNoticeSilence = 86400;
  static constexpr double kNoticeShowTime = 60;
  static constexpr double kReviewCheckDelay = 300;

  explicit ZQAllOnlineViewController(QObject* parent = nullptr);
  ~ZQAllOnlineViewController() override;

  ZQSegement* segement() const { return m_segement; }
  ZQSlideScrollView* mainContentScrollView() const;
  ZQListenBarRecommendVC* recommendVC() const;
  ZQNavigationBarPlayingButton* searchBarItem() const { return m_searchBarItem; }
  ZQSliderADVC* sliderAdvVC() const;
  ZQVipIndicateView* indicatePageView() const;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void segement(ZQSegement* segement, int index, bool animated) override;
  void scrollViewDidScroll(ui::ScrollView* scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView* scrollView) override;

  void initNavigationBar();
  void initOnlineViewControllerMainView();
  // Loads and places the pages the pager shows now that have not been placed yet, and
  // tells the VIP page whether it is one of them.
  void showPagesInView();
  void setupIndicatePage();
  void createSliderAdvVC();
  void checkNeedPopToAppReview();

  // ---- the notice strip ----
  ui::View* notifyView() const;
  ui::Label* notice() const;
  const QJsonArray& notifylist() const { return m_notifylist; }
  double validTimeOfnoticelist() const { return m_validTimeOfnoticelist; }
  const QString& bannerAdLink() const { return m_bannerAdLink; }
  void checkNoticeOnLoad();
  void getShowBannerText();
  void loadBannerData();
  // The success handling of a notice object: the text, the link cut, the strip a turn later.
  void handleNoticeObject(const QJsonObject& object);
  void showNotifys(const QString& text);
  void hideNotifys();
  void continueBannerAnimation();
  void linkAddrTouch();
  static bool isTimeOutOfDate(double secondsSince1970);
  // The strip's text from a notice list: entries after the first carry their number.
  static QString noticeText(const QJsonValue& list);
  // Cuts the first "<u>…</u>" span out of `text`; the link when both markers are found
  // in order, with `text` left without the span.
  static std::optional<QString> cutNoticeLink(QString& text);
  // One marquee run's duration for a text `width` points wide.
  static double marqueeDuration(double width);

 private:
  void reportPageChange(int index);
  void startMarquee();
  // Grows (or gives back) the recommend page's bottom inset by the strip's height.
  void keepRecommendRowsClearOfTheStrip(bool shown);

  ZQSegement* m_segement = nullptr;
  QPointer<ZQSlideScrollView> m_mainContentScrollView;
  QPointer<ZQListenBarRecommendVC> m_recommendVC;
  QList<QPointer<ui::ViewController>> m_pages;  // by segment index
  ZQNavigationBarPlayingButton* m_searchBarItem = nullptr;
  QPointer<ZQSliderADVC> m_sliderAdvVC;
  QPointer<ZQVipIndicateView> m_indicatePageView;

  QPointer<ui::View> m_notifyView;
  QPointer<ui::Label> m_notice;
  QJsonArray m_notifylist;
  double m_validTimeOfnoticelist = 0;
  QString m_bannerAdLink;
  bool m_stripInset = false;  // the recommend page's inset holds the strip's height
};

}  // namespace zq
