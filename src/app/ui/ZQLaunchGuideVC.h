#pragma once
// The pager of the first-run guide: one full-screen picture per page (by device family,
// screen class and whether this run follows a fresh install or an upgrade), a page
// indicator that hides on the last page, and the enter button on the last picture.
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

#include <QStringList>

namespace zq::ui {
class Button;
class ImageView;
class PageControl;
}  // namespace zq::ui

namespace zq {

class ZQLaunchGuideVC : public ui::ViewController, public ui::ScrollViewDelegate {
  Q_OBJECT
 public:
  explicit ZQLaunchGuideVC(int pageCount, QObject* parent = nullptr);

  // The picture names for a launch state (1 fresh install, 2 upgrade; empty otherwise).
  static QStringList guideImageNames(int launchState, int pageCount);

  int totalScrollPageView() const { return m_pageCount; }
  // Null (empty) when the launch state is neither 1 nor 2.
  QStringList guideImages() const { return m_guideImages; }
  // The page views; a page's picture is set once it is needed (see loadPicturesInView).
  QList<ui::ImageView*> guideViews() const { return m_guideViews; }
  ui::ScrollView* contentSrcollView() const { return m_scroll; }
  ui::PageControl* pageControl() const { return m_pageControl; }
  // Made with the last page (null until that page is loaded).
  ui::Button* enterBtn() const { return m_enterBtn; }
  // The launch picture of the screen class, made on first read.
  ui::ImageView* launchView();

  void viewDidLoad() override;
  // The guide's pages are light: dark status text, whatever the app-wide style.
  ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::Default; }
  void bntClick();

  void scrollViewDidScroll(ui::ScrollView* scrollView) override;
  void scrollViewDidEndScrollingAnimation(ui::ScrollView* scrollView) override;

 private:
  void createScrollView();
  void createScrollContentView();
  void createPageControlView();
  void createEnterListenBtn();
  void setupVirtualLaunchView();
  // Sets the picture of page `page` once.
  void loadPicture(int page);
  // Loads the pictures of the pages the pager shows now.
  void loadPicturesInView();

  int m_pageCount = 0;
  QStringList m_guideImages;
  QList<ui::ImageView*> m_guideViews;
  ui::ScrollView* m_scroll = nullptr;
  ui::PageControl* m_pageControl = nullptr;
  ui::Button* m_enterBtn = nullptr;
  ui::ImageView* m_launchView = nullptr;
};

}  // namespace zq
