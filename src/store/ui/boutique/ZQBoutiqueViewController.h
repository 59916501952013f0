#pragma once
// The premium-picks screen ("精品优选"). It owns the pager and every book loaded so far and
// shows them in one of two modes that live in it as child screens, the list and the
// picture cards; each load is announced to both modes before its books are handed over.
// The switch in the bar changes mode with an animation of the current book's cover and
// the choice is remembered. First visits show an introduction page and a hint.
#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

#include "platform/ui/Image.h"
#include "platform/ui/IndexPath.h"
#include "screen/ui/ZQBaseEntityListVC.h"
#include "store/ZQLoadPageResult.h"
#include "widgets/ui/status/ZQErrorView.h"  // the base list keeps its status views in QPointers
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq::ui {
class Button;
}

namespace zq {

class ZQBoutiqueBook;
class ZQBoutiqueBookApiPageHelper;
class ZQBoutiqueIndicateView;
class ZQBoutiqueIntroduceView;
class ZQBoutiqueNormalVC;
class ZQBoutiquePictureVC;
class ZQBoutiqueViewController;

using ZQBoutiqueBookList = QList<std::shared_ptr<ZQBoutiqueBook>>;

// Notifications of the screen's loads, both without user information.
inline const QString kBoutiqueWillStartLoadMoreData = QStringLiteral("kBoutiqueWillStartLoadMoreData");
inline const QString kBoutiqueDidFinishLoadModeData = QStringLiteral("kBoutiqueDidFinishLoadModeData");
// User defaults: 1 list mode, anything else picture mode; the two first-use aids shown.
inline const QString kBoutiqueViewDisplayMode = QStringLiteral("kBoutiqueViewDisplayMode");
inline const QString kBoutiqueViewIndicateViewDidShow = QStringLiteral("kBoutiqueViewIndicateViewDidShow");
inline const QString kBoutiqueViewIntroduceViewDidShow = QStringLiteral("kBoutiqueViewIntroduceViewDidShow");

// The object of the load notifications (notifications carry objects): the pager before a
// load, the result after it, and the screen that posted it.
class ZQBoutiqueLoadNote : public QObject {
  Q_OBJECT
 public:
  QPointer<ZQBoutiqueViewController> screen;
  std::shared_ptr<ZQBoutiqueBookApiPageHelper> pager;
  std::optional<ZQLoadPageResult> result;
};

class ZQBoutiqueViewController : public ZQBaseEntityListVC {
  Q_OBJECT
 public:
  explicit ZQBoutiqueViewController(QObject* parent = nullptr);
  ~ZQBoutiqueViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewWillLayoutSubviews() override;

  // Starts the next load, unless one runs or the list has ended.
  void loadMoreData();
  void switchToNormalVC();
  void switchToPictureVC();
  void setCustomNavigationBarForPicture(bool picture);
  // The view's layer drawn into an image of `size` at the screen's scale, not opaque.
  static ui::Image imageFromView(ui::View* view, const QSizeF& size);
  // Stops the list's scrolling (its offset is moved by one point and back).
  void stopTabelViewAndCollectionViewScrolling();

  std::optional<ui::IndexPath> currentIndexPath() const { return m_currentIndexPath; }
  void setCurrentIndexPath(std::optional<ui::IndexPath> indexPath) { m_currentIndexPath = indexPath; }
  ZQBoutiqueIntroduceView* introducePageView() const;
  ZQBoutiqueIndicateView* indicatePageView() const;
  ZQBoutiquePictureVC* pictureVC() const { return m_picture; }
  ZQBoutiqueNormalVC* normalVC() const { return m_normal; }
  std::shared_ptr<ZQBoutiqueBookApiPageHelper> boutiqueBookApiPageHelper();
  const ZQBoutiqueBookList& dataSources() const { return m_books; }
  ui::Button* switchBtn() const { return m_switch; }

 private:
  void showMode(bool picture);
  void setChildrenTouchable(bool on);
  void addIndicateView();
  void addIntroduceView();

  std::optional<ui::IndexPath> m_currentIndexPath;
  QPointer<ZQBoutiqueIntroduceView> m_introduce;
  QPointer<ZQBoutiqueIndicateView> m_indicate;
  ZQBoutiquePictureVC* m_picture = nullptr;
  ZQBoutiqueNormalVC* m_normal = nullptr;
  std::shared_ptr<ZQBoutiqueBookApiPageHelper> m_pager;
  ZQBoutiqueBookList m_books;
  ui::Button* m_switch = nullptr;
  int m_switchTarget = 0;
};

}  // namespace zq
