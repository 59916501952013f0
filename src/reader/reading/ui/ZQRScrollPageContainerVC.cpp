/*
 * Runs the reading screen: it turns taps, swipes and keys into page turns on the view model and
 * redraws the page whenever the model's `displayRevision` changes. Over the page lie the two bars
 * and a veil that holds the style panel, the login choice and the payment sheet.
 * `m_curPopoverView` names the panel on show; layout uses it to decide which one stands at the
 * bottom edge and which wait below the screen, so it has to be kept in step with the slides.
 * Purchases start in `m_showPopPayViewCommand`, which checks the preconditions and picks the
 * panel.
 */
#include "reader/reading/ui/ZQRScrollPageContainerVC.h"

#include "models/ZQServerCode.h"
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
#include "account/ZQUserManager.h"
#include "app/ZQStrategyStore.h"
#include "API/ZQNetManager.h"
#include "platform/ui/ProgressHud.h"
#include "reader/payment/BuyHelper.h"
#include "reader/payment/ZQRPaymentError.h"
#include "reader/payment/ui/ZQRPayLoginConfirm.h"
#include "reader/payment/ui/ZQRPopPayView.h"
#include "reader/text/ZQRChapterStore.h"
#include "reader/ui/ZQReaderStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "reader/reading/ui/ZQRChapterListVM.h"
#include "reader/reading/ui/ZQRReadBottomToolBar.h"
#include "reader/reading/ui/ZQRReadStyleSettingView.h"
#include "reader/reading/ui/ZQRReadTextDisplayVC.h"
#include "reader/reading/ui/ZQRReadingArt.h"
#include "reader/book/ui/ZQRBookDetailVM.h"
#include "reader/book/ui/ZQRReadCommentVC.h"
#include "social/ui/share/ZQShareManager.h"

namespace zq {

namespace {
// Shared by the veil's fade and the panels' slides, so that the two end together when started
// together.
constexpr double kZQRReadingAnimation = 0.25;
const QString kZQRReadingNoNetwork = QStringLiteral("无可用网络，请检查您的网络!");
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
  // The `||` binds tighter than the `?`: either visible bars or night mode gives the light style.
  return m_barsShown || ZQRUIAppearance::defaultAppearance().visibleMode() == 1 ? ui::StatusBarStyle::Light
                                                                                  : ui::StatusBarStyle::Default;
}

void ZQRScrollPageContainerVC::viewDidLoad() {
  ZQRViewController::viewDidLoad();
  ui::View* root = view();
  // Handlers below take the model weakly, so a gesture or panel callback neither keeps it alive
  // nor uses it after it is gone.
  std::weak_ptr<ZQRScrollPageContainerVM> weak = model();

  m_page = new ZQRReadTextDisplayVC(this);
  addChildViewController(m_page);
  root->addSubview(m_page->view());

  auto* tap = new ui::TapGestureRecognizer(root);
  tap->addTarget([this](ui::GestureRecognizer* g) {
    if (g->state() == ui::GestureState::Ended) handleTap(g->locationInView(view()));
  });
  m_page->view()->addGestureRecognizer(tap);
  // One recognizer for each direction. A swipe to the left goes on to the next page, one to the
  // right goes back.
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
  // The button toggles the menu: an open one is hidden, a closed one is added and opened, and with
  // no menu attached nothing happens. The menu is restyled at each opening, since night mode may
  // have changed meanwhile.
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
  // The menu is attached from outside and may be missing; it receives its item command here, once,
  // at load.
  if (ZQRPopDialogView* menu = zqr_dialogView(this)) {
    menu->setDidClickItemCommand(ZQRCommand::initWithConsumeHandler([this](const QVariant& input, auto done) {
      menuItemChosen(input.toInt());
      done({}, QVariant());
    }));
  }
  root->addSubview(m_naviBar);

  m_toolBar = new ZQRReadBottomToolBar(QRectF(), root);
  // The purse item uses a command that `createPurchaseViews` makes further down. That works
  // because this handler runs at a tap, after loading has finished.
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
      case ZQRReadBottomToolBar::Purse: m_showPopPayViewCommand->execute(); break;
    }
  };
  root->addSubview(m_toolBar);

  m_grayView = new ui::View(QRectF(), root);
  m_grayView->setBackgroundColor(style::reader::kReadingVeil);
  // Hidden as well as transparent: the veil covers the whole page and must not take its touches
  // while nothing is open.
  m_grayView->setAlpha(0);
  m_grayView->setHidden(true);
  auto* grayTap = new ui::TapGestureRecognizer(m_grayView);
  grayTap->shouldBegin = [this](ui::GestureRecognizer* g) {
    // A touch inside the panel on show never closes it.
    return !(m_curPopoverView && m_curPopoverView->bounds().contains(g->locationInView(m_curPopoverView)));
  };
  grayTap->addTarget([this](ui::GestureRecognizer* g) {
    if (g->state() != ui::GestureState::Ended) return;
    // Everything the overlay holds closes at once.
    const QRectF b = view()->bounds();
    // All three panels go back below the screen without asking which one was open, and without
    // animation.
    m_stylePanel->setFrame(QRectF(0, b.height(), b.width(), ZQRReadStyleSettingView::kHeight));
    m_loginConfirmView->setFrame(QRectF(0, b.height(), b.width(), m_loginConfirmView->frame().height()));
    m_popPayView->setFrame(QRectF(0, b.height(), b.width(), m_popPayView->frame().height()));
    m_popPayView->dismiss();
    // Must be cleared with the frames: the next layout pass would otherwise lift the panel again,
    // and `keyPressed` would go on swallowing the page keys.
    m_curPopoverView = nullptr;
    m_grayView->setAlpha(0);
    m_grayView->setHidden(true);
  });
  m_grayView->addGestureRecognizer(grayTap);
  root->addSubview(m_grayView);

  m_stylePanel = new ZQRReadStyleSettingView(QRectF(), m_grayView);
  // The panel does not count by itself; it is refilled from the model, which also updates which of
  // the two buttons is still enabled.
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
  // Must come before `setupAppearance` and before the first layout, as both use the login view and
  // the payment sheet without a null test.
  createPurchaseViews();
  m_page->setDelegate(this);

  // The member keeps the subscription. The values of the revision are ignored; a change is just
  // the signal to draw again.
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
  // The panel on show rests at the bottom edge, any other one just below it. On a screen 667 high
  // the open style panel stands at 667 - 196 = 471, the closed one at 667. This keeps an open
  // panel in place when the screen is resized.
  const double panelY = m_curPopoverView == m_stylePanel ? bounds.height() - ZQRReadStyleSettingView::kHeight
                                                         : bounds.height();
  m_stylePanel->setFrame(QRectF(0, panelY, bounds.width(), ZQRReadStyleSettingView::kHeight));
  // The new width is set first, with the old position and height, so that `fittingHeight` is asked
  // of a view that already has its final width.
  m_loginConfirmView->setFrame(QRectF(0, m_loginConfirmView->frame().y(), bounds.width(), m_loginConfirmView->frame().height()));
  const double loginHeight = m_loginConfirmView->fittingHeight();
  const double loginY = m_curPopoverView == m_loginConfirmView ? bounds.height() - loginHeight : bounds.height();
  m_loginConfirmView->setFrame(QRectF(0, loginY, bounds.width(), loginHeight));
  // The sheet's height is taken from its present frame, not computed here; just its width and
  // position follow the screen.
  const double sheetHeight = m_popPayView->frame().height();
  const double sheetY = m_curPopoverView == m_popPayView ? bounds.height() - sheetHeight : bounds.height();
  m_popPayView->setFrame(QRectF(0, sheetY, bounds.width(), sheetHeight));
  view()->bringSubviewToFront(m_naviBar);
  view()->bringSubviewToFront(m_toolBar);
  // The veil goes last, above both bars, so that bars cannot cover an open panel.
  view()->bringSubviewToFront(m_grayView);
  // The count dialog stands over the sheet that opened it.
  if (ZQRPopChooseCountView* dialog = ZQRPopChooseCountView::shared(); dialog && dialog->superview() == view())
    view()->bringSubviewToFront(dialog);
}

void ZQRScrollPageContainerVC::refreshPage() {
  // Appearance and revision changes both lead here, so a missing page view is tolerated.
  if (!m_page) return;
  const auto vm = model();
  // Set before the content, because the page reports this position to its delegate when the buy
  // button is tapped.
  m_page->setPosition(vm->chapterIndex(), vm->pageIndex());
  auto page = vm->currentPage();
  // No page alone does not mean failure: while the catalogue is not ready and no error is set, the
  // page shows loading. Once there is an error, or the catalogue is ready without a page, the null
  // page goes to `setupData`, which shows the error view.
  if (!page && !vm->error() && !vm->catalogueReady().get()) {
    // The catalogue is on its way.
    m_page->showSubviewByType(ZQRReadTextDisplayVC::Loading);
  } else {
    m_page->setupData(std::move(page));
  }
  m_naviBar->titleLabel()->setText(vm->bookTitle());
  // An error page (no network) keeps the bars up, so that the way back stays within reach
  // while a tap on the page tries again.
  if (m_page->shownType() == ZQRReadTextDisplayVC::Error && !m_barsShown && !m_curPopoverView) showTopAndBottomBar();
}

// Left, up and page up go back; right, down, page down and space go on. Other keys are left to the
// base class. A handled key returns true even when an open panel or menu keeps the page from
// turning.
bool ZQRScrollPageContainerVC::keyPressed(int key) {
  int direction = 0;
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp: direction = -1; break;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
    case Qt::Key_Space: direction = 1; break;
    default: return ZQRViewController::keyPressed(key);
  }
  // A sheet or a dialog over the page keeps the page where it is.
  if (m_curPopoverView || zqr_isDialogShown(this)) return true;
  // Turning a page by key closes the bars, just as a tap in an outer third does.
  if (m_barsShown) hideTopAndBottomBar();
  const auto vm = model();
  if (direction < 0) {
    vm->turnToPreviousPage();
  } else {
    vm->turnToNextPage();
  }
  return true;
}

void ZQRScrollPageContainerVC::handleTap(const QPointF& point) {
  const auto vm = model();
  const double third = view()->bounds().width() / 3;
  // Comes before the zones: with the menu open, a tap anywhere closes the menu and neither turns
  // the page nor touches the bars.
  if (zqr_isDialogShown(this)) {
    zqr_hidePopDialogView(this, nullptr);
    return;
  }
  // On a width of 375 the left zone ends at 125 and the right one begins after 250; a tap exactly
  // on either border belongs to the middle.
  if (point.x() < third) {
    if (m_barsShown) hideTopAndBottomBar();
    vm->turnToPreviousPage();
  } else if (point.x() > 2 * third) {
    if (m_barsShown) hideTopAndBottomBar();
    vm->turnToNextPage();
  } else if (m_page->shownType() == ZQRReadTextDisplayVC::Error && vm->currentHolder() &&
             !(vm->currentHolder()->error && vm->currentHolder()->error->code == ZQRPaymentError::kUnpaymentCode)) {
    // Tries again after a loading failure. It takes a tap in the middle third, an error page and a
    // current holder whose error is not the unpaid code, since asking again would not lift a
    // missing payment.
    vm->prepareCurrentAgain();
  } else if (m_barsShown) {
    hideTopAndBottomBar();
  } else {
    showTopAndBottomBar();
  }
}

void ZQRScrollPageContainerVC::showTopAndBottomBar() {
  // The flag changes before the status bar is asked to update, because `preferredStatusBarStyle`
  // reads it.
  m_barsShown = true;
  m_naviBar->setHidden(false);
  m_toolBar->setHidden(false);
  // Nothing is left to buy of a book bought whole.
  model()->judgeTradeState();
  // The trade state is recomputed just before this, so a purchase made since the bars last opened
  // is taken into account.
  m_toolBar->togglePurseItemEnable(model()->tradeState() != ZQRTradeStateBookBought);
  setNeedsStatusBarAppearanceUpdate();
}

void ZQRScrollPageContainerVC::hideTopAndBottomBar() {
  m_barsShown = false;
  // The bars are tested here, unlike in `showTopAndBottomBar`, so hiding works before they are
  // built.
  if (m_naviBar) m_naviBar->setHidden(true);
  if (m_toolBar) m_toolBar->setHidden(true);
  // The menu belongs to the top bar and may not stay behind without it.
  if (zqr_isDialogShown(this)) zqr_hidePopDialogView(this, nullptr);
  setNeedsStatusBarAppearanceUpdate();
}

void ZQRScrollPageContainerVC::showGrayView() {
  // Unhidden before the fade, or the animation could not be seen. The panels are the veil's
  // subviews and come to the front with it.
  m_grayView->setHidden(false);
  view()->bringSubviewToFront(m_grayView);
  ui::Animator::animate(kZQRReadingAnimation, [this] { m_grayView->setAlpha(1); });
}

void ZQRScrollPageContainerVC::hideGrayView(std::function<void()> completion) {
  // The animation can outlast the screen, so the veil is tracked by a guarded pointer. The
  // completion runs whether or not the veil still exists.
  QPointer<ui::View> gray(m_grayView);
  ui::Animator::animate(kZQRReadingAnimation, [gray] { if (gray) gray->setAlpha(0); },
                        [gray, completion](bool) {
                          // Hidden after the fade has ended, so the fade stays visible and the
                          // page can take touches again afterwards.
                          if (gray) gray->setHidden(true);
                          if (completion) completion();
                        });
}

void ZQRScrollPageContainerVC::showStylePanel() {
  hideTopAndBottomBar();
  refreshStylePanel();
  // Set before the animation, so that a layout pass in between puts the panel where the slide is
  // going and not back below the screen.
  m_curPopoverView = m_stylePanel;
  const QRectF bounds = view()->bounds();
  m_stylePanel->setFrame(QRectF(0, bounds.height(), bounds.width(), ZQRReadStyleSettingView::kHeight));
  showGrayView();
  QPointer<ZQRReadStyleSettingView> panel(m_stylePanel);
  // The target is the same position `viewWillLayoutSubviews` computes for the open panel; change
  // the two together.
  ui::Animator::animate(kZQRReadingAnimation, [panel, bounds] {
    if (panel) panel->setFrame(QRectF(0, bounds.height() - ZQRReadStyleSettingView::kHeight, bounds.width(),
                                      ZQRReadStyleSettingView::kHeight));
  });
}

void ZQRScrollPageContainerVC::refreshStylePanel() {
  const auto vm = model();
  // The order matters: `setupAppearance` on the panel picks the border colours from the enabled
  // state that `setTextSize` has just set.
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
  // The sheet and the login view have no appearance call here; they are just marked for layout.
  m_popPayView->setNeedsLayout();
  m_loginConfirmView->setNeedsLayout();
  if (ZQRPopDialogView* menu = zqr_dialogView(this)) menu->setupAppearance();
  setNeedsStatusBarAppearanceUpdate();
  // Last, so that the page is filled again after its new colours are in place.
  refreshPage();
}

void ZQRScrollPageContainerVC::jumpToSpecialChapterWithSection(qint64 section, qint64 page) {
  model()->jumpToSpecialChapterWithSection(section, page);
}

void ZQRScrollPageContainerVC::openCatalogue() {
  const auto vm = model();
  auto* services = vm->services();
  // Without services there is nowhere to push the catalogue, so the tap does nothing and the bars
  // stay.
  if (!services) return;
  auto catalogue = ZQRViewModel::create<ZQRChapterListVM>(
      services, QVariantMap{{kZQRViewModelTitleKey, QStringLiteral("目录")}, {kZQRDataIdKey, vm->bookId()}});
  catalogue->setReadingVisibleMode(ZQRUIAppearance::defaultAppearance().visibleMode());
  QPointer<ZQRScrollPageContainerVC> self(this);
  // The catalogue answers with a list of two values, the chapter being the second. Input of
  // another size is ignored and leaves the catalogue open; a null chapter closes it without a
  // jump.
  catalogue->setPopToReadVCCommand(ZQRCommand::initWithConsumeHandler([self, services](const QVariant& input, auto done) {
    const QVariantList tuple = input.toList();
    if (self && tuple.size() == 2) {
      const auto chapter = tuple.at(1).value<std::shared_ptr<ZQRChapter>>();
      // The jump goes by the chapter's section and to its first page, and happens before the pop,
      // so the page is already changing when the catalogue leaves.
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
  // The fields are filled before the composer is created with the view model.
  comment->bookId = vm->bookId();
  comment->bookDetail = vm->bookDetail();
  comment->isDarkStyle = ZQRUIAppearance::defaultAppearance().visibleMode() == 1;
  auto* composer = new ZQRReadCommentVC(comment, this);
  composer->show();
}

void ZQRScrollPageContainerVC::menuItemChosen(int index) {
  // The menu closes for any index, also for one that has no action below.
  zqr_hidePopDialogView(this, nullptr);
  const auto vm = model();
  if (index == 0) {
    // Sharing works before the book's detail has arrived: a detail with id 0 is given the id and
    // title the reading screen already knows.
    auto detail = vm->bookDetail() ? vm->bookDetail() : std::make_shared<ZQRBookDetail>();
    if (detail->bookId == 0) {
      detail->bookId = vm->bookId();
      detail->name = vm->bookTitle();
    }
    ZQShareManager::defaultShareManeger().shareContentWithInfo(detail);
  } else if (index == 1) {
    if (auto* services = vm->services()) {
      // The detail page is told that it was entered from reading and gets this screen as a plain
      // `QObject` pointer, which does not own it.
      services->pushViewModel(
          ZQRViewModel::create<ZQRBookDetailVM>(
              services, QVariantMap{{kZQRDataIdKey, vm->bookId()},
                                    {kZQRReadBookDetailVMEnterTypeKey, ZQRBookDetailVM::kEnterFromReading},
                                    {kZQRCurretnReadPageVCKey, QVariant::fromValue(static_cast<QObject*>(this))}}),
          true);
    }
  }
}

// ---- purchases ----

void ZQRScrollPageContainerVC::createPurchaseViews() {
  // Both panels are created below the bottom edge, inside the veil. The sheet starts with no
  // height.
  const QRectF b = view()->bounds();
  m_loginConfirmView = new ZQRPayLoginConfirm(QRectF(0, b.height(), b.width(), ZQRPayLoginConfirm::kHeight), m_grayView);
  m_loginConfirmView->login()->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { clickLoginConfirmLoginButton(); });
  m_loginConfirmView->guest()->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { clickLoginConfirmGuestButton(); });
  m_loginConfirmView->cancel()->addTarget(this, ui::TouchUpInside,
                                          [this](ui::Control*) { clickLoginConfirmCancelButton(); });
  m_grayView->addSubview(m_loginConfirmView);
  m_popPayView = new ZQRPopPayView(QRectF(0, b.height(), b.width(), 0), m_grayView);
  m_grayView->addSubview(m_popPayView);

  const std::weak_ptr<ZQRPopPayViewModel> pay = model()->popPayViewModel();
  QPointer<ZQRScrollPageContainerVC> self(this);
  // Closes in two steps, first the slide and then the veil's fade, with the screen checked again
  // before each because either may outlast it.
  const auto closeSheet = [self] {
    if (self) self->hidePopPayView([self] { if (self) self->hideGrayView(); });
  };
  m_popPayView->setJumpToRechargeCommand(ZQRCommand::initWithConsumeHandler([pay, closeSheet](const QVariant&, auto done) {
    if (const auto vm = pay.lock()) vm->didClickedRechargeCommand()->execute();
    closeSheet();
    done({}, QVariant());
  }));
  m_popPayView->setJumpToVIPMemberVCCommand(
      ZQRCommand::initWithConsumeHandler([pay, closeSheet](const QVariant&, auto done) {
        if (const auto vm = pay.lock()) vm->didClickedToBeVIPCommand()->execute();
        closeSheet();
        done({}, QVariant());
      }));
  // The sheet closes before the request starts. Progress and outcome are shown by
  // `payRequestExecutingChanged`, which does not need the sheet to be open.
  m_popPayView->setJumpToPayCommand(ZQRCommand::initWithConsumeHandler([pay, closeSheet](const QVariant&, auto done) {
    closeSheet();
    if (const auto vm = pay.lock()) vm->sendPayRequestCommand()->execute();
    done({}, QVariant());
  }));
  // Ticking the box just shows a hint where it can be undone; the choice itself is saved after a
  // successful payment.
  m_popPayView->setAutoBuyButtonTapCommand(ZQRCommand::initWithConsumeHandler([](const QVariant& input, auto done) {
    if (input.toBool()) ZQTranslucenceView::showTipsWithTitle(QStringLiteral("可以在阅读器设置中取消自动购买"));
    done({}, QVariant());
  }));
  m_popPayView->setSelectPayItemCommand(ZQRCommand::initWithConsumeHandler([self, pay](const QVariant& input, auto done) {
    const auto vm = pay.lock();
    const ui::IndexPath p = input.value<ui::IndexPath>();
    // `value` returns an empty list or a null item for an index that does not exist, so a stale
    // index path ends in the null test below.
    const ZQRPayItemPtr item = vm ? vm->dataSources().get().value(p.section).value(p.row) : nullptr;
    if (self && vm && item) {
      // The two flags are tested independently: an item that carries both opens the count dialog
      // and becomes the selected one as well.
      if (item->action & ZQRPayItem::kActionCustom) self->showChooseCountView(*item);
      if (item->action & ZQRPayItem::kActionBuy) {
        vm->setSelectedIndexPath(p);
        // Draws the sheet again so that the new selection shows.
        self->m_popPayView->reloadData();
      }
    }
    done({}, QVariant());
  }));
  // `executing` turns true when the request starts and false when it ends; both changes go to one
  // method that shows progress or the outcome.
  if (const auto vm = pay.lock()) {
    m_payObservation = vm->sendPayRequestCommand()->executing().observe(this, [self](const bool& now, const bool&) {
      if (self) self->payRequestExecutingChanged(now);
    });
  }

  m_showPopPayViewCommand = ZQRCommand::initWithConsumeHandler([self](const QVariant&, auto done) {
    // Completed before the checks, so each early return below leaves the command finished and
    // ready for the next tap.
    done({}, QVariant());
    if (!self) return;
    const auto vm = self->model();
    const auto pay = vm->popPayViewModel();
    // The checks run from the general to the particular: network, login, then what is left to buy.
    // The first that fails shows its message or the login choice and ends the attempt.
    if (ZQNetManager::getNetworkStatus() == 0) {
      ZQTranslucenceView::showTipsWithTitle(kZQRReadingNoNetwork, QStringLiteral("wifi_home"));
      return;
    }
    const auto holder = vm->currentHolder();
    // Read from the store and not from the page's holder; null when no chapter is current. It is
    // set before the login check, so the guest route finds it too.
    pay->setCurChapter(holder ? ZQRChapterStore::readChapterFromDBOfChapterId(holder->chapterId()) : nullptr);
    if (!ZQUserManager::shareUserManager().clientIsLogin()) {
      self->showPayLoginView();
      return;
    }
    const auto stored = ZQRBookDetail::readBookDetailFromDBWithID(vm->bookId());
    // A stored total price above 0 marks a book sold whole: there `buyState` alone decides, and
    // the chapter checks below are skipped. All other books are judged by their chapters.
    if (stored && stored->totalPrice > 0) {
      if (stored->buyState != 0) {
        ZQTranslucenceView::showTipsWithTitle(QStringLiteral("您已购买本书"));
        return;
      }
    } else if (ZQRChapterStore::readChapterCountFromDBWithBookId(vm->bookId()) == 0 || !vm->bookDetail()) {
      // With no chapters stored or no book detail there is nothing to work out a price from.
      ZQTranslucenceView::showTipsWithTitle(QStringLiteral("获取数据失败,请重新获取"));
      return;
    } else if (ZQRChapterStore::readAllNeedPayChapterFromDBOfBookId(vm->bookId(), pay->curChapter() ? pay->curChapter()->section : 0)
                   .isEmpty()) {
      // The search starts at the current chapter's section, or at 0 when there is none; an empty
      // result means that nothing is left to pay for from there on.
      ZQTranslucenceView::showTipsWithTitle(QStringLiteral("您已购买后面全部已出章节,请等待最新更新章节"));
      return;
    }
    self->showPopPayView();
    self->showGrayView();
  });
}

void ZQRScrollPageContainerVC::payRequestExecutingChanged(bool executing) {
  // The start of a request just puts up the progress display; the end replaces it with success or
  // failure.
  if (executing) {
    ui::ProgressHud::show(QStringLiteral("正在支付..."), ui::ProgressHud::MaskType::Clear);
    return;
  }
  const auto pay = model()->popPayViewModel();
  const ZQRCommand::Result result = pay->sendPayRequestCommand()->result().get();
  const ZQRError* error = result ? result->error.error() : nullptr;
  // A result can be marked as an error without carrying an error object, in which case the general
  // text is shown. No result at all counts as success here.
  if (error || (result && result->error.isError())) {
    const QString text = error ? error->description : QStringLiteral("支付失败");
    // A login from elsewhere gets a tip of its own besides the error display.
    if (error && error->code == ZQErrorCodeLoggedInElsewhere) ZQTranslucenceView::showTipsWithTitle(text);
    ui::ProgressHud::showError(text);
    return;
  }
  ui::ProgressHud::showSuccess(QStringLiteral("支付成功"));
  // The checkbox is read and saved on success alone, so a failed payment leaves the book's
  // preference as it was.
  model()->saveAutoBuyPerference(m_popPayView->isAutoBuy());
}

void ZQRScrollPageContainerVC::slide(ui::View* panel, double y, std::function<void()> completion) {
  QPointer<ui::View> target(panel);
  ui::Animator::animate(
      kZQRReadingAnimation,
      [target, y] {
        if (!target) return;
        // Just the top edge moves; the panel keeps the width and height it has when the animation
        // runs, not those from the time of the call.
        QRectF f = target->frame();
        f.moveTop(y);
        target->setFrame(f);
      },
      [completion](bool) {
        if (completion) completion();
      });
}

void ZQRScrollPageContainerVC::showPopPayView() {
  const auto vm = model();
  const auto pay = vm->popPayViewModel();
  // The box starts ticked when either the general default or this book's own preference says so.
  m_popPayView->setupAutoBuyCheckboxDefault(ZQRPopPayView::defaultAutoPaymentCheckBox() || vm->autoBuy());
  // Detail and delegate are in place before the sheet is bound and the price calculation starts,
  // since both steps work on this same model.
  pay->setBookDetail(vm->bookDetail());
  pay->setUiDelegate(this, this);
  m_popPayView->bindViewModel(pay);
  pay->calculatePriceCommand()->execute();
  hideTopAndBottomBar();
  m_curPopoverView = m_popPayView;
  const double h = view()->bounds().height();
  // Starts below the edge and rises by its own height: on a screen 667 high, a sheet of 300 goes
  // from 667 to 367. The caller brings up the veil.
  m_popPayView->setFrame(QRectF(0, h, view()->bounds().width(), m_popPayView->frame().height()));
  slide(m_popPayView, h - m_popPayView->frame().height());
}

void ZQRScrollPageContainerVC::showPopPayViewThenLoginAsGuest() {
  const auto vm = model();
  const auto pay = vm->popPayViewModel();
  pay->setBookDetail(vm->bookDetail());
  pay->setUiDelegate(this, this);
  m_popPayView->bindViewModel(pay);
  // The guest route logs in here where `showPopPayView` calculates the price, and it leaves the
  // automatic purchase box as it stands.
  pay->guestLogingCommand()->execute();
  hideTopAndBottomBar();
  m_curPopoverView = m_popPayView;
  const double h = view()->bounds().height();
  m_popPayView->setFrame(QRectF(0, h, view()->bounds().width(), m_popPayView->frame().height()));
  // No veil is raised: this follows the login choice, whose veil was left up for the sheet.
  slide(m_popPayView, h - m_popPayView->frame().height());
}

void ZQRScrollPageContainerVC::showPayLoginView() {
  const ZQStrategyList strategies =
      ZQStrategyStore::shareStrategyStore().quaryStrategyWithStrategyMark(QStringLiteral("appstoreBuyRegister"));
  // An empty list, a null first entry and text that is not a number all give 0, which means that
  // buying as a guest is not offered.
  const qint64 guests = !strategies.isEmpty() && strategies.first() ? strategies.first()->incDecValue.trimmed().toLongLong() : 0;
  if (guests == 0) {
    hideTopAndBottomBar();
    // Without the guest option there is nothing to choose, so the login check follows directly and
    // no panel opens.
    checkUserLogined();
    return;
  }
  showGrayView();
  m_curPopoverView = m_loginConfirmView;
  hideTopAndBottomBar();
  const QRectF b = view()->bounds();
  // Measured as in layout: the width is set first, then the fitting height is asked for, and the
  // view starts its slide below the edge with that height.
  m_loginConfirmView->setFrame(QRectF(0, b.height(), b.width(), m_loginConfirmView->frame().height()));
  const double height = m_loginConfirmView->fittingHeight();
  m_loginConfirmView->setFrame(QRectF(0, b.height(), b.width(), height));
  slide(m_loginConfirmView, b.height() - height);
}

void ZQRScrollPageContainerVC::hidePopPayView(std::function<void()> completion) {
  // Cleared before the slide, so that a layout pass in between does not lift the sheet again; left
  // alone when another panel has taken its place.
  if (m_curPopoverView == m_popPayView) m_curPopoverView = nullptr;
  slide(m_popPayView, view()->bounds().height(), std::move(completion));
}

void ZQRScrollPageContainerVC::hidePayLoginView(std::function<void()> completion) {
  // The same rule as for the sheet: the mark goes first, and just if this panel holds it.
  if (m_curPopoverView == m_loginConfirmView) m_curPopoverView = nullptr;
  slide(m_loginConfirmView, view()->bounds().height(), std::move(completion));
}

void ZQRScrollPageContainerVC::clickLoginConfirmLoginButton() {
  // The login check starts at once and does not wait for the panel to slide away.
  checkUserLogined();
  QPointer<ZQRScrollPageContainerVC> self(this);
  hidePayLoginView([self] { if (self) self->hideGrayView(); });
}

void ZQRScrollPageContainerVC::clickLoginConfirmGuestButton() {
  QPointer<ZQRScrollPageContainerVC> self(this);
  // The veil stays up here, unlike after the other two buttons, because the payment sheet follows
  // on it as soon as the panel is gone.
  hidePayLoginView([self] { if (self) self->showPopPayViewThenLoginAsGuest(); });
}

void ZQRScrollPageContainerVC::clickLoginConfirmCancelButton() {
  QPointer<ZQRScrollPageContainerVC> self(this);
  hidePayLoginView([self] { if (self) self->hideGrayView(); });
}

void ZQRScrollPageContainerVC::showChooseCountView(const ZQRPayItem& item) {
  ZQRPopChooseCountView* dialog = ZQRPopChooseCountView::popChooseCountViewInView(view());
  // A count chosen earlier is offered again; with 0 the field is left as the dialog set it up.
  if (item.payCount != 0) dialog->textField()->setText(QString::number(item.payCount));
  dialog->setDelegate(this, this);
  // The dialog needs the number of remaining chapters, so it is handed over before the dialog is
  // shown.
  dialog->setRemainCount(model()->popPayViewModel()->remainChapterCount());
  ZQRPopChooseCountView::show();
}

void ZQRScrollPageContainerVC::hideChooseCountView() { ZQRPopChooseCountView::dismiss(); }

void ZQRScrollPageContainerVC::popChooseDidFinishChosenCount(qint64 count) {
  // The count goes into the model first; the reload then draws the custom item with its new text.
  model()->popPayViewModel()->changeCustomItmTextWithCount(count);
  m_popPayView->reloadData();
}

void ZQRScrollPageContainerVC::inputCountOutOfRange(qint64 count) {
  // Zero has a message of its own; any other count reported here is called out of range.
  ZQTranslucenceView::showTipsWithTitle(count == 0 ? QStringLiteral("输入章节数不能为0")
                                                   : QStringLiteral("输入章节数超出范围"));
}

// Chapters changed by the payment side are read again from local data, and a change of the fee
// type below is handled the same way.
void ZQRScrollPageContainerVC::popPayViewDidUpdateChapters() { model()->requestLocalDataCommand()->execute(); }

void ZQRScrollPageContainerVC::popPayViewFeeTypeChanged() { model()->requestLocalDataCommand()->execute(); }

void ZQRScrollPageContainerVC::clickBuyButton(const ui::IndexPath&, bool balanceEnough) {
  const auto holder = model()->currentHolder();
  // The index path is ignored; the model's current chapter decides. A failed automatic purchase
  // leads a logged-in reader to recharge even when the balance was reported as enough.
  const bool payFailed = holder && holder->payError.has_value();
  if ((!payFailed && balanceEnough) || !ZQUserManager::shareUserManager().clientIsLogin()) {
    // Also taken by anyone not logged in, whatever the balance: the command itself turns to the
    // login choice.
    m_showPopPayViewCommand->execute();
  } else if (const auto& recharge = m_popPayView->jumpToRechargeCommand()) {
    // The logged-in reader with too little balance skips the sheet, whose own recharge command is
    // run directly.
    recharge->execute(true);
  }
}

}  // namespace zq
