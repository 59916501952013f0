#pragma once
// The full-screen player, presented by the main tab bar controller inside a navigation
// controller of its own. Over a blurred copy of the current cover it shows its own bar, a
// small page indicator and a horizontal pager: comments (page 0), the main player page
// (page 1, where it opens) and, for content with a text, the chapter text (page 2). It
// follows the shared play manager's state and current chapter, opens the more menu,
// shares, records the page in view, and leaves for the announcer, detail, reader and
// correction screens. However it goes, the tab bar controller learns that it is no
// longer shown.
#include <QPointer>
#include <memory>

#include "platform/foundation/Observable.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "player/ui/ShowMoreView.h"
#include "player/ui/ZQPlayMainVC.h"
#include "player/ui/ZQPlayTextVC.h"
#include "screen/ui/ZQBaseVC.h"

namespace zq::ui {
class Button;
class ImageView;
class PageControl;
}  // namespace zq::ui

namespace zq {

class ZQPageControlDotGuideV;
class ZQPlayNaviBar;
class ZQPlaySoloVM;
class ZQPlayerCommentVC;

// The user-defaults key stored once the hint dot has been seen.
inline constexpr char kPlayerViewContollerDotGuideDisplay[] = "kPlayerViewContollerDotGuideDisplay";

class ZQPlaySoloVC : public ZQBaseVC,
                     public ui::ScrollViewDelegate,
                     public ZQPlayMainVCDelegate,
                     public ZQShowMoreViewDelegate,
                     public ZQPlayTextVCDelegate {
  Q_OBJECT
 public:
  enum Page { CommentsPage = 0, MainPage = 1, TextPage = 2 };
  static constexpr double kNaviBarTop = 20;
  static constexpr double kNaviBarHeight = 55;
  static constexpr double kPageControlGap = 30;
  static constexpr double kPageControlWidth = 80;
  static constexpr double kPageControlHeight = 7;
  static constexpr double kDotSide = 7;
  static constexpr double kDotCentreShift = 16;
  static constexpr float kVolumeStep = 0.0625f;

  explicit ZQPlaySoloVC(QObject* parent = nullptr);
  ~ZQPlaySoloVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  ZQPlaySoloVM* viewModel() const { return m_viewModel.get(); }
  ui::ScrollView* scrollView() const { return m_scrollView; }
  ui::ImageView* blurredBackground() const { return m_blurredBackground; }
  ZQPlayMainVC* mainUI() const { return m_mainUI; }
  ZQPlayerCommentVC* commentVC() const { return m_commentVC; }
  ZQPlayTextVC* textVC() const { return m_textVC; }
  ZQPlayNaviBar* naviBar() const { return m_naviBar; }
  ui::PageControl* pageControl() const { return m_pageControl; }
  ZQPageControlDotGuideV* dotGuideV() const { return m_dotGuideV; }
  const QString& coverUrlStr() const { return m_coverUrlStr; }
  bool isNewCreatePage() const { return m_isNewCreatePage; }
  qint64 subViewType() const;

  void refreshUI();
  void showSubviewWithType(qint64 type, bool animate);
  void initCover();
  void updateCoverWithUrl(const QString& url);
  void checkWhetherAddTextVC();

  void onClickedSlideDownButton(ui::Button* button);
  void onClickedMoreButton(ui::Button* button);
  void onClickedShareButton(ui::Button* button);

  void didTapCover(ZQPlayMainVC* page) override;
  void didClickedButtonInMoreView(ZQPlayMoreView* view, ui::Button* button) override;
  void pushVC(ui::ViewController* page, quint64 relativeReadBook) override;
  void scrollViewDidEndDecelerating(ui::ScrollView* scrollView) override;

  void pushToAnnouncerViewController();
  void pushToDetailVC();
  void pushToCorrectContentViewController();
  void dismissSoloPlayerVCSelf();
  void dismissSolo() { dismissSoloPlayerVCSelf(); }

  // The application's default background picture.
  static ui::Image defaultBackgroundImage();

 private:
  ZQAudioPlayManager& manager() const;
  void createUI();
  void layoutChrome();
  void setPagingEnabled(bool on);
  void sendTrackMark(qint64 page);
  void onStateChanged(quint64 state);
  void onSubEntityChanged(qint64 id);
  void loadTextForCurrentItem(bool relatedTextToo);
  // Starts a cover load: later completions check that it is still the newest one and
  // that its address is still the one the background stands for.
  quint64 beginCoverLoad() { return ++m_coverGeneration; }
  bool coverStillWanted(quint64 generation, const QString& url) const {
    return generation == m_coverGeneration && url == m_coverUrlStr;
  }

  std::unique_ptr<ZQPlaySoloVM> m_viewModel;
  ui::ScrollView* m_scrollView = nullptr;
  ui::ImageView* m_blurredBackground = nullptr;
  ZQPlayMainVC* m_mainUI = nullptr;
  ZQPlayerCommentVC* m_commentVC = nullptr;
  ZQPlayTextVC* m_textVC = nullptr;
  ZQPlayNaviBar* m_naviBar = nullptr;
  ui::PageControl* m_pageControl = nullptr;
  ZQPageControlDotGuideV* m_dotGuideV = nullptr;
  QString m_coverUrlStr;
  bool m_isNewCreatePage = false;
  quint64 m_coverGeneration = 0;
  Observation m_stateObservation;
  Observation m_subEntityObservation;
};

}  // namespace zq
