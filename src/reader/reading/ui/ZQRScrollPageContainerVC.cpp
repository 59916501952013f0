#include "reader/reading/ui/ZQRScrollPageContainerVC.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"
#include "reader/framework/base/ZQRCommand.h"
#include "reader/framework/ui/navigation/ZQRNavigationProtocol.h"
#include "reader/framework/ui/views/PopDialog.h"
#include "reader/framework/ui/views/ZQRNaviBar.h"
#include "reader/framework/ui/views/ZQRPopDialogView.h"
#include "reader/payment/ZQRPaymentError.h"
#include "reader/reading/ui/ZQRChapterListVM.h"
#include "reader/reading/ui/ZQRReadBottomToolBar.h"
#include "reader/reading/ui/ZQRReadStyleSettingView.h"
#include "reader/reading/ui/ZQRReadTextDisplayVC.h"
#include "reader/reading/ui/ZQRReadingArt.h"
#include "reader/book/ui/ZQRBookDetailVM.h"
#include "reader/book/ui/ZQRReadCommentVC.h"
#include "social/ui/ZQShareManager.h"

namespace zq {

namespace {
constexpr double kZQRReadingAnimation = 0.25;
const QColor kZQRReadingGray(0x1F, 0x1F, 0x1F, 77);  // #1F1F1F at 0.3
}  // namespace

ZQRScrollPageContainerVC::ZQRScrollPageContainerVC(std::shared_ptr<ZQRScrollPageContainerVM> viewModel,
                                                   QObject* parent)
    : ZQRViewController(std::move(viewModel), parent) {
  registerReadingArt();
  setHideZqrNavigationBar(true);
}

void ZQRScrollPageContainerVC::createContentView() {
  // The reading screen has its own top bar; the base's back button is not wanted.
}

ui::StatusBarStyle ZQRScrollPageContainerVC::preferredStatusBarStyle() const {
  return m_barsShown || ZQRUIAppearance::defaultAppearance().visibleMode() == 1 ? ui::StatusBarStyle::Light
                                                                                  : ui::StatusBarStyle::Default;
}

void ZQRScrollPageContainerVC::viewDidLoad() {
  ZQRViewController::viewDidLoad();
  ui::View* root = view();
  std::weak_ptr<ZQRScrollPageContainerVM> weak = model();

  m_page = new ZQRReadTextDisplayVC(this);
  addChildViewController(m_page);
  root->addSubview(m_page->view());

  auto* tap = new ui::TapGestureRecognizer(root);
  tap->addTarget([this](ui::GestureRecognizer* g) {
    if (g->state() == ui::GestureState::Ended) handleTap(g->locationInView(view()));
  });
  m_page->view()->addGestureRecognizer(tap);
  for (int direction : {int(ui::SwipeGestureRecognizer::Left), int(ui::SwipeGestureRecognizer::Right)}) {
    auto* swipe = new ui::SwipeGestureRecognizer(root);
    swipe->direction = direction;
    swipe->addTarget([weak, direction](ui::GestureRecognizer* g) {
      if (g->state() != ui::GestureState::Ended) return;
      if (auto vm = weak.lock()) {
        if (direction == ui::SwipeGestureRecognizer::Left) vm->turnToNextPage();
        else vm->turnToPreviousPage();
      }
    });
    m_page->view()->addGestureRecognizer(swipe);
  }

  m_naviBar = new ZQRNaviBar(QRectF(), root);
  m_naviBar->titleLabel()->setText(model()->bookTitle());
  m_naviBar->setDidClickedBackCommand(ZQRCommand::initWithConsumeHandler([this](const QVariant&, auto done) {
    if (auto* services = model()->services()) services->popViewModelAnimated(true);
    done({}, QVariant());
  }));
  m_naviBar->setDidClickeMoreCommand(ZQRCommand::initWithConsumeHandler([this](const QVariant&, auto done) {
    ZQRPopDialogView* menu = zqr_dialogView(this);
    if (zqr_isDialogShown(this)) {
      zqr_hidePopDialogView(this, nullptr);
    } else if (menu) {
      view()->addSubview(menu);
      menu->setupAppearance();
      menu->showPopDialogAtPosition(2);
      setZqr_isDialogShown(this, true);
    }
    done({}, QVariant());
  }));
  if (ZQRPopDialogView* menu = zqr_dialogView(this)) {
    menu->setDidClickItemCommand(ZQRCommand::initWithConsumeHandler([this](const QVariant& input, auto done) {
      menuItemChosen(input.toInt());
      done({}, QVariant());
    }));
  }
  root->addSubview(m_naviBar);

  m_toolBar = new ZQRReadBottomToolBar(QRectF(), root);
  m_toolBar->onItem = [this, weak](ZQRReadBottomToolBar::Item item) {
    auto vm = weak.lock();
    if (!vm) return;
    switch (item) {
      case ZQRReadBottomToolBar::Catalogue: openCatalogue(); break;
      case ZQRReadBottomToolBar::Night:
        vm->toggleNight();
        setupAppearance();
        break;
      case ZQRReadBottomToolBar::Style: showStylePanel(); break;
      case ZQRReadBottomToolBar::Comment: writeComment(); break;
      case ZQRReadBottomToolBar::Purse: break;  // the purse sheet belongs to the purchase screens
    }
  };
  root->addSubview(m_toolBar);

  m_grayView = new ui::View(QRectF(), root);
  m_grayView->setBackgroundColor(kZQRReadingGray);
  m_grayView->setAlpha(0);
  m_grayView->setHidden(true);
  auto* grayTap = new ui::TapGestureRecognizer(m_grayView);
  grayTap->shouldBegin = [this](ui::GestureRecognizer* g) {
    // A touch inside the panel on show never closes it.
    return !(m_curPopoverView && m_curPopoverView->bounds().contains(g->locationInView(m_curPopoverView)));
  };
  grayTap->addTarget([this](ui::GestureRecognizer* g) {
    if (g->state() != ui::GestureState::Ended) return;
    m_stylePanel->setFrame(QRectF(0, view()->bounds().height(), view()->bounds().width(), ZQRReadStyleSettingView::kHeight));
    m_curPopoverView = nullptr;
    m_grayView->setAlpha(0);
    m_grayView->setHidden(true);
  });
  m_grayView->addGestureRecognizer(grayTap);
  root->addSubview(m_grayView);

  m_stylePanel = new ZQRReadStyleSettingView(QRectF(), m_grayView);
  m_stylePanel->onTextSize = [this, weak](qint64 delta) {
    if (auto vm = weak.lock()) vm->changeTextSize(delta);
    refreshStylePanel();
  };
  m_stylePanel->onSkin = [this, weak](qint64 index) {
    if (auto vm = weak.lock()) vm->setSkin(index);
    setupAppearance();
  };
  m_stylePanel->onNight = [this, weak] {
    if (auto vm = weak.lock()) vm->toggleNight();
    setupAppearance();
  };
  m_stylePanel->onAutoBuy = [weak](bool on) {
    if (auto vm = weak.lock()) vm->saveAutoBuyPerference(on);
  };
  m_grayView->addSubview(m_stylePanel);

  m_revision = model()->displayRevision().observe(this, [this](const int&, const int&) { refreshPage(); });
  hideTopAndBottomBar();
  setupAppearance();
  refreshPage();
}

void ZQRScrollPageContainerVC::viewWillLayoutSubviews() {
  ZQRViewController::viewWillLayoutSubviews();
  const QRectF bounds = view()->bounds();
  model()->setPageSize(bounds.size());
  m_page->view()->setFrame(bounds);
  m_naviBar->setFrame(QRectF(0, 0, bounds.width(), ZQRNaviBar::kHeight));
  m_toolBar->setFrame(QRectF(0, bounds.height() - ZQRReadBottomToolBar::kHeight, bounds.width(),
                             ZQRReadBottomToolBar::kHeight));
  m_grayView->setFrame(bounds);
  const double panelY = m_curPopoverView == m_stylePanel ? bounds.height() - ZQRReadStyleSettingView::kHeight
                                                         : bounds.height();
  m_stylePanel->setFrame(QRectF(0, panelY, bounds.width(), ZQRReadStyleSettingView::kHeight));
  view()->bringSubviewToFront(m_naviBar);
  view()->bringSubviewToFront(m_toolBar);
  view()->bringSubviewToFront(m_grayView);
}

void ZQRScrollPageContainerVC::refreshPage() {
  if (!m_page) return;
  const auto vm = model();
  m_page->setPosition(vm->chapterIndex(), vm->pageIndex());
  auto page = vm->currentPage();
  if (!page && !vm->error() && !vm->catalogueReady().get()) {
    // The catalogue is on its way.
    m_page->showSubviewByType(ZQRReadTextDisplayVC::Loading);
  } else {
    m_page->setupData(std::move(page));
  }
  m_naviBar->titleLabel()->setText(vm->bookTitle());
}

void ZQRScrollPageContainerVC::handleTap(const QPointF& point) {
  const auto vm = model();
  const double third = view()->bounds().width() / 3;
  if (zqr_isDialogShown(this)) {
    zqr_hidePopDialogView(this, nullptr);
    return;
  }
  if (point.x() < third) {
    if (m_barsShown) hideTopAndBottomBar();
    vm->turnToPreviousPage();
  } else if (point.x() > 2 * third) {
    if (m_barsShown) hideTopAndBottomBar();
    vm->turnToNextPage();
  } else if (m_page->shownType() == ZQRReadTextDisplayVC::Error && !m_barsShown && vm->currentHolder() &&
             !(vm->currentHolder()->error && vm->currentHolder()->error->code == ZQRPaymentError::kUnpaymentCode)) {
    vm->prepareCurrentAgain();
  } else if (m_barsShown) {
    hideTopAndBottomBar();
  } else {
    showTopAndBottomBar();
  }
}

void ZQRScrollPageContainerVC::showTopAndBottomBar() {
  m_barsShown = true;
  m_naviBar->setHidden(false);
  m_toolBar->setHidden(false);
  // The purse sheet is the purchase screens'; until they exist the item stays off.
  m_toolBar->togglePurseItemEnable(false);
  setNeedsStatusBarAppearanceUpdate();
}

void ZQRScrollPageContainerVC::hideTopAndBottomBar() {
  m_barsShown = false;
  if (m_naviBar) m_naviBar->setHidden(true);
  if (m_toolBar) m_toolBar->setHidden(true);
  if (zqr_isDialogShown(this)) zqr_hidePopDialogView(this, nullptr);
  setNeedsStatusBarAppearanceUpdate();
}

void ZQRScrollPageContainerVC::showGrayView() {
  m_grayView->setHidden(false);
  view()->bringSubviewToFront(m_grayView);
  ui::Animator::animate(kZQRReadingAnimation, [this] { m_grayView->setAlpha(1); });
}

void ZQRScrollPageContainerVC::hideGrayView(std::function<void()> completion) {
  QPointer<ui::View> gray(m_grayView);
  ui::Animator::animate(kZQRReadingAnimation, [gray] { if (gray) gray->setAlpha(0); },
                        [gray, completion](bool) {
                          if (gray) gray->setHidden(true);
                          if (completion) completion();
                        });
}

void ZQRScrollPageContainerVC::showStylePanel() {
  hideTopAndBottomBar();
  refreshStylePanel();
  m_curPopoverView = m_stylePanel;
  const QRectF bounds = view()->bounds();
  m_stylePanel->setFrame(QRectF(0, bounds.height(), bounds.width(), ZQRReadStyleSettingView::kHeight));
  showGrayView();
  QPointer<ZQRReadStyleSettingView> panel(m_stylePanel);
  ui::Animator::animate(kZQRReadingAnimation, [panel, bounds] {
    if (panel) panel->setFrame(QRectF(0, bounds.height() - ZQRReadStyleSettingView::kHeight, bounds.width(),
                                      ZQRReadStyleSettingView::kHeight));
  });
}

void ZQRScrollPageContainerVC::refreshStylePanel() {
  const auto vm = model();
  m_stylePanel->setTextSize(vm->textSize(), vm->canDecreaseTextSize(), vm->canIncreaseTextSize());
  m_stylePanel->setAutoBuy(vm->autoBuy());
  m_stylePanel->setupAppearance();
}

void ZQRScrollPageContainerVC::setupAppearance() {
  view()->setBackgroundColor(ZQRUIAppearance::defaultAppearance().readerBGColor());
  m_page->setupAppearance();
  m_naviBar->setupAppearance();
  m_toolBar->setupAppearance();
  m_stylePanel->setupAppearance();
  if (ZQRPopDialogView* menu = zqr_dialogView(this)) menu->setupAppearance();
  setNeedsStatusBarAppearanceUpdate();
  refreshPage();
}

void ZQRScrollPageContainerVC::jumpToSpecialChapterWithSection(qint64 section, qint64 page) {
  model()->jumpToSpecialChapterWithSection(section, page);
}

void ZQRScrollPageContainerVC::openCatalogue() {
  const auto vm = model();
  auto* services = vm->services();
  if (!services) return;
  auto catalogue = ZQRViewModel::create<ZQRChapterListVM>(
      services, QVariantMap{{kZQRViewModelTitleKey, QStringLiteral("目录")}, {kZQRDataIdKey, vm->bookId()}});
  catalogue->setReadingVisibleMode(ZQRUIAppearance::defaultAppearance().visibleMode());
  QPointer<ZQRScrollPageContainerVC> self(this);
  catalogue->setPopToReadVCCommand(ZQRCommand::initWithConsumeHandler([self, services](const QVariant& input, auto done) {
    const QVariantList tuple = input.toList();
    if (self && tuple.size() == 2) {
      const auto chapter = tuple.at(1).value<std::shared_ptr<ZQRChapter>>();
      if (chapter) self->jumpToSpecialChapterWithSection(chapter->section, 0);
      services->popViewModelAnimated(true);
    }
    done({}, QVariant());
  }));
  hideTopAndBottomBar();
  services->pushViewModel(catalogue, true);
}

void ZQRScrollPageContainerVC::writeComment() {
  // A new composer on every opening: a closed one keeps no text.
  const auto vm = model();
  auto comment = std::make_shared<ZQRReadCommentVM>();
  comment->bookId = vm->bookId();
  comment->bookDetail = vm->bookDetail();
  comment->isDarkStyle = ZQRUIAppearance::defaultAppearance().visibleMode() == 1;
  auto* composer = new ZQRReadCommentVC(comment, this);
  composer->show();
}

void ZQRScrollPageContainerVC::menuItemChosen(int index) {
  zqr_hidePopDialogView(this, nullptr);
  const auto vm = model();
  if (index == 0) {
    auto detail = vm->bookDetail() ? vm->bookDetail() : std::make_shared<ZQRBookDetail>();
    if (detail->bookId == 0) {
      detail->bookId = vm->bookId();
      detail->name = vm->bookTitle();
    }
    ZQShareManager::defaultShareManeger().shareContentWithInfo(detail);
  } else if (index == 1) {
    if (auto* services = vm->services()) {
      services->pushViewModel(
          ZQRViewModel::create<ZQRBookDetailVM>(
              services, QVariantMap{{kZQRDataIdKey, vm->bookId()},
                                    {kZQRReadBookDetailVMEnterTypeKey, ZQRBookDetailVM::kEnterFromReading},
                                    {kZQRCurretnReadPageVCKey, QVariant::fromValue(static_cast<QObject*>(this))}}),
          true);
    }
  }
}

}  // namespace zq
