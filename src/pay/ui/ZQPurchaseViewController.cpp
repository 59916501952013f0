/*
 * Runs the bottom sheet that sells chapters of a book, or the whole book, from its opening slide
 * to its own deletion. showInViewController attaches the sheet to a host, and viewDidLoad builds
 * the views and starts initBookPriceData, which fills a view model from the cache or the server.
 * From then on the view model holds the price and the selection: grid taps, the count dialog and
 * balance notices end in reloadData, which rewrites the texts and finishes with layoutPanel. Both
 * ways of closing set m_closing, which later callbacks check, and end in deleteLater. Timer,
 * request and animation callbacks that touch the sheet hold it through a QPointer, because they
 * can run after it is gone.
 */
#include "pay/ui/ZQPurchaseViewController.h"

#include <QJsonValue>
#include <algorithm>

#include "API/ZQForIAPRegisterApi.h"
#include "API/ZQNetManager.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "app/ZQStrategyStore.h"
#include "app/ZQTools.h"
#include "base/FormatNumber.h"
#include "base/InternalNullExtention.h"
#include "base/LineSpace.h"
#include "base/Money.h"
#include "models/ZQPayType.h"
#include "models/ZQStrategy.h"
#include "models/ZQUser.h"
#include "pay/ui/ZQMoneyArt.h"
#include "pay/ui/ZQPurchaseViewModel.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ModalCover.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Touch.h"
#include "reader/payment/ui/ZQRPopPayItemCell.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQRLoadingView.h"

namespace zq {

namespace {
constexpr double kTitleTop = 20;
constexpr double kTitleHeight = 30;
// Leaves room for the tip label between title and grid: the title ends at 20 + 30 = 50 and the
// grid starts at 83, so the label, placed 24 above the grid and 20 high, covers 59 to 79.
constexpr double kTitleToGrid = 33;
constexpr double kSide = 15;
constexpr double kPayHeight = 44;
constexpr double kVipLinkHeight = 30;
constexpr double kDescBottom = 16;
constexpr double kImageGap = 8;
const QString kPurchaseViewControllerCellId = QStringLiteral("ZQRPopPayItemCell");
const QString kConfirmTitle = QStringLiteral("确认购买");
// Also serves as state: didClickedPayButtonPay compares the button's current title with this
// string to tell a recharge tap from a purchase tap.
const QString kRechargeTitle = QStringLiteral("余额不足，去充值");

QFont font(double size) { return ui::TextMetrics::shared().font(size); }

ui::Label* label(const QString& text, double size, const QColor& color) {
  auto* l = new ui::Label(text);
  l->setFont(font(size));
  l->setTextColor(color);
  return l;
}

// An intrinsic width below zero counts as 0, so that it cannot pull the next label in a row
// backwards.
double fittedWidth(ui::Label* l) { return std::max(0.0, l->intrinsicContentSize().width()); }

// The error's own message appears only when the network is up and the message is not empty. A null
// error, an empty message or a missing network all end in the general network tip.
void showErrorTip(const ZQErrorPtr& error) {
  if (ZQNetManager::networkIsAvailable() && error && !error->errorMessage().isEmpty()) {
    ZQTranslucenceView::showTipsWithTitle(error->errorMessage());
  } else {
    ZQTranslucenceView::showNetErrorTips();
  }
}

// Format 'g' with 7 digits drops trailing zeros and the noise of a binary fraction: 10 reads "10"
// and 12.5 reads "12.5".
QString ratioText() { return QString::number(double(currentConvertRatio()), 'g', 7); }
}  // namespace

ZQPurchaseViewController::ZQPurchaseViewController(qint64 bookId, qint64 sectionIndex, const QString& sectionName,
                                                   QObject* parent)
    : ZQBaseVC(parent), m_bookId(bookId), m_sectionIndex(sectionIndex), m_sectionName(sectionName) {
  // These attributes style the pay button's title. They are set here because buildViews already
  // uses them through productPayButtonShowWithOption.
  m_priceLabAtt.font = font(style::kCalloutFontSize);
  m_priceLabAtt.color = style::kWhite;
}

// A timed close may still be pending when the sheet is destroyed from outside, for example by its
// parent.
ZQPurchaseViewController::~ZQPurchaseViewController() { m_loadingWait.cancel(); }

// ---- showing and closing ----

void ZQPurchaseViewController::showInViewController(ui::ViewController* host) {
  // The sheet disposes of itself when it cannot be shown, so a caller must not use its pointer
  // after this call without checking that the object still exists.
  if (!host) {
    deleteLater();
    return;
  }
  if (!ZQNetManager::networkIsAvailable()) {
    ZQTranslucenceView::showNetErrorTips();
    deleteLater();
    return;
  }
  m_jump = host;
  host->addChildViewController(this);
  // Over the host and the tab bar below it: the dimming covers both and takes their taps.
  const ui::ModalCover cover = ui::modalCoverFor(host);
  view()->setFrame(cover.frame);
  cover.view->addSubview(view());
  didMoveToParentViewController(host);
  // Panel and grid take their sizes from the view's bounds, so both are redone once the view has
  // the cover's frame.
  layoutPanel();
  reloadGrid();
  // From just below the bottom edge, sliding up as the dimming comes.
  const QRectF b = view()->bounds();
  // The resting frame is kept only for its size. With a view 800 high and a panel of 330, the
  // panel starts at top 800, and layoutPanel inside the animation brings it to 470. The loading
  // view gets the same frames, so whichever of the two is visible slides in.
  const QRectF rest = m_backView->frame();
  m_backView->setFrame(QRectF(0, b.height(), rest.width(), rest.height()));
  m_loadingView->setFrame(m_backView->frame());
  view()->setBackgroundColor(style::kClear);
  QPointer<ZQPurchaseViewController> self(this);
  ui::Animator::animate(kSlideSeconds, [self] {
    if (!self) return;
    self->view()->setBackgroundColor(style::kDimOverlay);
    self->layoutPanel();
  });
}

void ZQPurchaseViewController::dismissViewController() { dismissViewControllerWithCompletion({}); }

void ZQPurchaseViewController::dismissViewControllerWithCompletion(std::function<void(bool finished)> completion) {
  // The first close wins. A later call returns at once and its completion is not run, so nothing
  // that must happen should depend on a second call.
  if (m_closing) return;
  m_closing = true;
  // Stops a close scheduled by closeAfterLoadingWithTip. If the listener closes the sheet during
  // that wait, the tip is dropped with it.
  m_loadingWait.cancel();
  QPointer<ZQPurchaseViewController> self(this);
  const QRectF b = view()->bounds();
  ui::Animator::animate(
      kSlideSeconds,
      [self, b] {
        if (!self) return;
        self->view()->setBackgroundColor(style::kClear);
        QRectF f = self->m_backView->frame();
        f.moveTop(b.height());
        self->m_backView->setFrame(f);
        self->m_loadingView->setFrame(f);
      },
      [self, completion](bool finished) {
        // The sheet is detached only after the slide, as its view has to stay in place to be
        // animated. The completion below runs even if the sheet has been destroyed meanwhile, so
        // it must not rely on the sheet.
        if (self) {
          self->willMoveToParentViewController(nullptr);
          self->view()->removeFromSuperview();
          self->removeFromParentViewController();
          self->deleteLater();
        }
        if (completion) completion(finished);
      });
}

// Detaches in the same call, for when another page opens straight away. The object itself lives
// until the event loop handles deleteLater, so the calling method may still finish, but it should
// copy what it needs first.
void ZQPurchaseViewController::dismissViewControllerWithOutAnimation() {
  if (m_closing) return;
  m_closing = true;
  m_loadingWait.cancel();
  willMoveToParentViewController(nullptr);
  view()->removeFromSuperview();
  removeFromParentViewController();
  deleteLater();
}

void ZQPurchaseViewController::touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) {
  Q_UNUSED(event);
  for (const ui::Touch* touch : touches) {
    // Only the dimmed area closes the sheet: not the panel, not the loading panel.
    if (touch && touch->view == view()) {
      dismissViewController();
      return;
    }
  }
}

// ---- building ----

void ZQPurchaseViewController::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  view()->setBackgroundColor(style::kDimOverlay);
  buildViews();
  m_loadingView->setHidden(true);
  productViewShowWithOption(1);
  // The price is not known yet, so isWholeBook is false and this first layout is the one with the
  // grid.
  layoutPanel();
  initBookPriceData();
  // Balances, and whether they cover the price, follow every change while the sheet shows.
  QPointer<ZQPurchaseViewController> self(this);
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kUserBalanceChangeNotice), nullptr,
                                                  [self](const Notification&) {
                                                    // A notice that arrives during the closing slide is
                                                    // ignored; reloadData would otherwise lay out the
                                                    // panel again in the middle of the animation.
                                                    if (self && !self->m_closing) self->reloadData();
                                                  });
}

void ZQPurchaseViewController::buildViews() {
  const double w = view()->bounds().width();
  // The height of 300 is provisional; layoutPanel replaces it with the sum of the rows.
  m_backView = new ui::View(QRectF(0, 0, w, 300));
  m_backView->setBackgroundColor(style::kWhite);
  view()->addSubview(m_backView);

  m_sectionTitleContainer = new ui::View;
  m_backView->addSubview(m_sectionTitleContainer);
  m_leftsectionTitle = label(QStringLiteral("您将从"), style::kSubheadFontSize, style::kTextBlack);
  m_leftsectionTitle->setTextAlignment(ui::TextAlignment::Right);
  m_sectionTitleLabel = label(m_sectionName, style::kHeadlineFontSize, style::kOrange);
  m_sectionTitleLabel->setTextAlignment(ui::TextAlignment::Center);
  m_sectionTitleLabel->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  m_rightsectionTitle = label(QStringLiteral("开始购买"), style::kSubheadFontSize, style::kTextBlack);
  for (ui::Label* l : {m_leftsectionTitle, m_sectionTitleLabel, m_rightsectionTitle}) m_sectionTitleContainer->addSubview(l);

  m_tipLabel = label(QStringLiteral("选购章节:"), style::kSubheadFontSize, style::kTextBlack);
  m_backView->addSubview(m_tipLabel);

  m_collectionView = new ui::CollectionView(ui::CollectionViewFlowLayout{});
  m_collectionView->setBackgroundColor(style::kWhite);
  m_collectionView->registerCellClass<ZQRPopPayItemCell>(kPurchaseViewControllerCellId);
  // Data source and delegate are this object, and numberOfItemsInSection answers 0 until a view
  // model exists, so the grid can be built before the price is loaded.
  m_collectionView->setDataSource(this, this);
  m_collectionView->setDelegate(this, this);
  m_backView->addSubview(m_collectionView);

  m_separateLine = new ui::View;
  m_separateLine->setBackgroundColor(style::kLine);
  m_backView->addSubview(m_separateLine);

  m_priceTipLabel = label(QStringLiteral("价格:"), style::kSubheadFontSize, style::kTextBlack);
  m_priceLabel = label(QString(), style::kLargeTitleFontSize, style::kOrange);
  m_coinTipLabel = label(QStringLiteral("墨鲸币"), style::kSubheadFontSize, style::kTextBlack);
  m_vipAmountLabel = label(QString(), style::kCaptionFontSize, style::kTextGrey);
  m_balanceTipLabel = label(QStringLiteral("余额:"), style::kSubheadFontSize, style::kTextBlack);
  m_balanceLabel = label(QString(), style::kSubheadFontSize, style::kTextBlack);
  m_ticketLabel = label(QString(), style::kSubheadFontSize, style::kTextBlack);
  for (ui::Label* l : {m_priceTipLabel, m_priceLabel, m_coinTipLabel, m_vipAmountLabel, m_balanceTipLabel,
                       m_balanceLabel, m_ticketLabel}) {
    m_backView->addSubview(l);
  }

  m_payButton = new ui::Button(ui::Button::Type::Custom);
  m_payButton->layer().setCornerRadius(4);
  m_payButton->setClipsToBounds(true);
  m_payButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { didClickedPayButtonPay(); });
  m_backView->addSubview(m_payButton);
  productPayButtonShowWithOption(1);

  m_vipLinkBtn = new ui::Button(ui::Button::Type::Custom);
  m_vipLinkBtn->setTitleColor(style::kOrange);
  m_vipLinkBtn->titleLabel()->setFont(font(style::kSubheadFontSize));
  registerMoneyArt();
  m_vipLinkBtn->setImage(ui::ImageStore::named(QStringLiteral("tool_bar_icon_into")));
  m_vipLinkBtn->setClipsToBounds(true);
  m_vipLinkBtn->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { didClickVipLinkBtn(); });
  m_backView->addSubview(m_vipLinkBtn);

  m_descLab = label(QString(), style::kCaptionFontSize, style::kTextGrey168);
  m_descLab->setNumberOfLines(0);
  m_backView->addSubview(m_descLab);

  m_loadingView = new ui::View;
  m_loadingView->setBackgroundColor(style::kWhite);
  // A sibling of the panel rather than its child: productViewShowWithOption hides the panel while
  // loading, and that would hide a child too.
  view()->addSubview(m_loadingView);
  m_subLoadingView = ZQRLoadingView::loadingViewAtCenterInView(m_loadingView, QStringLiteral("正在获取价格..."));
}

// Answers false until a price has arrived, so before that the sheet takes the form for buying by
// chapter.
bool ZQPurchaseViewController::isWholeBook() const {
  return m_viewModel && m_viewModel->bookPrice() && m_viewModel->bookPrice()->payType == ZQPayTypeWholeBook;
}

void ZQPurchaseViewController::layoutPanel() {
  // Stacks the rows from top to bottom with a running y, which ends as the panel's height. With
  // grid, no membership link and a description 40 high: the grid ends at 83 + 54 = 137, the price
  // row starts at 151, the balances at 185, the pay button at 219, the description at 273, and the
  // height is 273 + 40 + 16 = 329. Label widths come from their current texts, so texts and hidden
  // flags must be set before this runs.
  if (!m_backView) return;
  const QRectF b = view()->bounds();
  const double w = b.width();
  const bool whole = isWholeBook();

  // The title line: the outer labels at their widths, the middle one shifted by half
  // their difference so the three read as one centred line.
  const double lw = fittedWidth(m_leftsectionTitle);
  // A hidden outer label counts as width 0, so the whole-book title is centred alone.
  const double rw = m_rightsectionTitle->isHidden() ? 0 : fittedWidth(m_rightsectionTitle);
  const double leftW = m_leftsectionTitle->isHidden() ? 0 : lw;
  // The chapter name gives way when space is short: on a width of 375 with outer labels of 60 and
  // 70, it gets at most 245 and is cut at its tail.
  const double mw = std::min(fittedWidth(m_sectionTitleLabel), std::max(0.0, w - leftW - rw));
  const double lineW = std::min(w, leftW + mw + rw);
  m_sectionTitleContainer->setFrame(QRectF((w - lineW) / 2, kTitleTop, lineW, kTitleHeight));
  m_leftsectionTitle->setFrame(QRectF(0, 0, leftW, kTitleHeight));
  m_sectionTitleLabel->setFrame(QRectF(leftW, 0, mw, kTitleHeight));
  m_rightsectionTitle->setFrame(QRectF(leftW + mw, 0, rw, kTitleHeight));

  // A whole book has nothing to choose, so the tip's gap and the grid fall away and the panel is
  // 33 + 54 = 87 lower in height.
  const double gridTop = kTitleTop + kTitleHeight + (whole ? 0 : kTitleToGrid);
  const double gridH = whole ? 0 : kGridHeight;
  m_tipLabel->setFrame(QRectF(kSide, gridTop - 24, 120, 20));
  m_collectionView->setFrame(QRectF(0, gridTop, w, gridH));

  double y = gridTop + gridH + 4;
  const double line = ZQTools::lineWidthBaseDevice();
  m_separateLine->setFrame(QRectF(kSide, y, w - 2 * kSide, line));
  y += 10;

  // The price row.
  double x = kSide;
  // Places a label at x and moves x past it plus a gap of 4: from 15, a label 40 wide puts the
  // next one at 59. The order of the calls is therefore the order on screen, and x must be set
  // back to kSide for each new row.
  const auto place = [&](ui::Label* l, double rowTop, double rowH) {
    const double lw2 = fittedWidth(l);
    l->setFrame(QRectF(x, rowTop, lw2, rowH));
    x += lw2 + 4;
  };
  place(m_priceTipLabel, y, 34);
  place(m_priceLabel, y, 34);
  place(m_coinTipLabel, y, 34);
  x += 4;
  if (!m_vipAmountLabel->isHidden()) place(m_vipAmountLabel, y, 34);
  y += 34;
  x = kSide;
  place(m_balanceTipLabel, y, 22);
  place(m_balanceLabel, y, 22);
  x += 8;
  place(m_ticketLabel, y, 22);
  y += 22 + 12;

  m_payButton->setFrame(QRectF(kSide, y, w - 2 * kSide, kPayHeight));
  y += kPayHeight + 4;

  const double vipH = m_vipLinkShown ? kVipLinkHeight : 0;
  m_vipLinkBtn->setFrame(QRectF(kSide, y, w - 2 * kSide, vipH));
  // Title first, then the arrow image 8 points to its right.
  const double titleW = fittedWidth(m_vipLinkBtn->titleLabel());
  // Title and image move in opposite directions, each by the other's width plus half the gap. With
  // a title of 100 and an image of 10, the title goes 14 to the left and the image 104 to the
  // right, which opens the gap of 8. Without an image view the width counts as 0.
  const double imageW = m_vipLinkBtn->imageView() ? m_vipLinkBtn->imageView()->sizeThatFits(QSizeF(100, 100)).width() : 0;
  m_vipLinkBtn->setTitleEdgeInsets(ui::EdgeInsets{0, -imageW - kImageGap / 2, 0, imageW + kImageGap / 2});
  m_vipLinkBtn->setImageEdgeInsets(ui::EdgeInsets{0, titleW + kImageGap / 2, 0, -titleW - kImageGap / 2});
  y += vipH + 6;

  const double descW = w - 2 * kSide;
  const double descH = m_descLab->sizeThatFits(QSizeF(descW, 1000)).height();
  m_descLab->setFrame(QRectF(kSide, y, descW, descH));
  y += descH + kDescBottom;

  // While closing, a new layout keeps the panel below the bottom edge instead of bringing it back
  // into view.
  const double top = m_closing ? b.height() : b.height() - y;
  m_backView->setFrame(QRectF(0, top, w, y));
  // The loading strip keeps itself centred across the panel.
  m_loadingView->setFrame(m_backView->frame());
}

// ---- loading ----

void ZQPurchaseViewController::productViewShowWithOption(int option) {
  if (option == 0) {
    m_loadingView->setHidden(false);
    m_subLoadingView->show();
    m_backView->setHidden(true);
  } else if (option == 1) {
    m_subLoadingView->dismiss();
    m_loadingView->setHidden(true);
    m_backView->setHidden(false);
  }
}

void ZQPurchaseViewController::initBookPriceData() {
  // Each call starts with a new view model. The callbacks below compare their vm with the current
  // one, so a reply to an earlier call cannot fill or close the sheet.
  m_viewModel = ZQPurchaseViewModel::initWithIndex(m_sectionIndex);
  const auto cached = m_viewModel->getCachedPriceByBookId(m_bookId);
  // A cached price counts only if it yields choices; otherwise the server is asked, as if there
  // were no cache.
  if (cached && !m_viewModel->buyModels().isEmpty()) {
    reloadData();
    reloadGrid();
    return;
  }
  productViewShowWithOption(0);
  const qint64 start = Clock::current()->mediaTimeMs();
  QPointer<ZQPurchaseViewController> self(this);
  const qint64 section = m_sectionIndex;
  m_viewModel->getPriceFromServerByBookId(
      m_bookId,
      [self, start, section](ZQPurchaseViewModel* vm) {
        if (!self || self->m_closing || vm != self->m_viewModel.get()) return;
        if (!vm->buyModels().isEmpty()) {
          // Texts and grid are filled while the panel is still hidden, so it appears with its
          // final content and height.
          self->reloadData();
          self->reloadGrid();
          self->productViewShowWithOption(1);
          return;
        }
        const auto price = vm->bookPrice();
        // A reply without choices means there is nothing to buy from here. If the starting chapter
        // is in the bought list, the tip says so; if it is not, or the list is missing, the tip
        // calls the chapter free.
        const bool bought = price && price->buySectionIndexs && price->buySectionIndexs->contains(section);
        self->closeAfterLoadingWithTip(start, [bought] {
          ZQTranslucenceView::showTipsWithTitle(bought ? QStringLiteral("你已经购买过本章节")
                                                       : QStringLiteral("该章节为免费章节"));
        });
      },
      [self, start](const ZQErrorPtr& error, ZQPurchaseViewModel* vm) {
        if (!self || self->m_closing || vm != self->m_viewModel.get()) return;
        self->closeAfterLoadingWithTip(start, [error] { showErrorTip(error); });
      });
}

void ZQPurchaseViewController::closeAfterLoadingWithTip(qint64 startMs, std::function<void()> tip) {
  const qint64 elapsed = Clock::current()->mediaTimeMs() - startMs;
  // Keeps the loading strip up for at least a second, so that it does not just flash. A reply
  // after 300 ms waits another 700; one after 1400 ms gives a negative rest, raised to 0.
  const qint64 wait = std::max<qint64>(0, kMinimumLoadingMs - elapsed);
  QPointer<ZQPurchaseViewController> self(this);
  m_loadingWait.cancel();
  m_waitingToClose = true;
  m_loadingWait = dispatchAfter(wait, [self, tip] {
    if (!self) return;
    // The tip is passed as the completion, so it appears after the sheet has slid away.
    self->dismissViewControllerWithCompletion([tip](bool) {
      if (tip) tip();
    });
  });
}

// ---- filling ----

QString ZQPurchaseViewController::stringOfPrice(qint64 fenTenths) {
  const auto [num, den] = ZQUserManager::shareUserManager().coinRatioFraction();
  // fen × ratio / 100 coins, in tenths: tenths of a fen × num / (100 × den).
  const qint64 coinTenths = money::coinTenthsFromFen(fenTenths, money::Fraction{num, den * 10});
  return formatDoubleValue(money::tenthsToDouble(coinTenths), 1, RoundingMode::Down).value_or(QStringLiteral("0"));
}

ui::AttributedString ZQPurchaseViewController::attributeAmountWithPrice(qint64 amountTenths, bool haveVIP,
                                                                       qint64 rawTenths) {
  ui::TextAttributes base;
  base.font = font(style::kCaptionFontSize);
  base.color = style::kTextGrey;
  ui::AttributedString text(QStringLiteral("会员价"), base);
  // Complements the large price set in reloadData. Members see the member price there and the
  // original one struck through here; others see the original price there and the member price
  // here. So just one of the two amounts is used in each case.
  if (haveVIP) {
    ui::TextAttributes grey = base;
    grey.color = style::kDisabledGrey;
    ui::TextAttributes struck = grey;
    struck.strikethrough = ui::UnderlineStyle::Single;
    struck.strikethroughColor = style::kDisabledGrey;
    text.append(QStringLiteral("（"), grey);
    text.append(QStringLiteral("原价%1墨鲸币").arg(stringOfPrice(rawTenths)), struck);
    text.append(QStringLiteral("）"), grey);
  } else {
    text.append(QStringLiteral(":%1墨鲸币").arg(stringOfPrice(amountTenths)), base);
  }
  return text;
}

ui::AttributedString ZQPurchaseViewController::attributeTitleWithTitle(const QString& title, ui::Label* l,
                                                                      bool highlight) const {
  // The font is read from the label, so the label needs its font before this is called.
  if (title.isNull()) return ui::AttributedString();
  ui::TextAttributes a;
  a.font = l->font();
  a.color = highlight ? style::kOrange : style::kTextBlack;
  return ui::AttributedString(title, a);
}

void ZQPurchaseViewController::configureDisplayViewAccordingStyle() { layoutPanel(); }

void ZQPurchaseViewController::productDiscountDisplayWithType(int type) {
  // Only type 2 shows the link. layoutPanel reads the flag to give the link's row 30 points or
  // none, so a layout has to follow a change here.
  m_vipLinkShown = type == 2;
  m_vipLinkBtn->setHidden(!m_vipLinkShown);
}

void ZQPurchaseViewController::productPayButtonShowWithOption(int option) {
  const bool recharge = option == 2;
  m_payButton->setBackgroundColor(recharge ? style::kAlertRed : style::kOrange);
  m_payButton->setAttributedTitle(ui::AttributedString(recharge ? kRechargeTitle : kConfirmTitle, m_priceLabAtt));
  // The plain title is set beside the attributed one because didClickedPayButtonPay reads
  // currentTitle. Both must change together, or a tap would do something other than what the
  // button says.
  m_payButton->setTitle(recharge ? kRechargeTitle : kConfirmTitle);
}

void ZQPurchaseViewController::setupAmountLabelText() {
  const ZQPurchaseViewModel& vm = *m_viewModel;
  m_vipAmountLabel->setAttributedText(
      attributeAmountWithPrice(vm.amountTenths(), ZQPurchaseViewModel::haveVIP(), qint64(vm.rawAmount() * 10)));
}

void ZQPurchaseViewController::reloadData() {
  if (!m_viewModel || !m_backView) return;
  const ZQPurchaseViewModel& vm = *m_viewModel;
  const bool whole = isWholeBook();
  if (whole) {
    m_sectionTitleLabel->setAttributedText(attributeTitleWithTitle(QStringLiteral("整本购买本书"), m_sectionTitleLabel, false));
    for (ui::View* v : std::initializer_list<ui::View*>{m_leftsectionTitle, m_rightsectionTitle, m_tipLabel, m_separateLine})
      v->setHidden(true);
    m_descLab->setAttributedText(attributedString(
        QStringLiteral("1.兑换关系：人民币1元＝%1墨鲸币；\n2.数字阅读作品购买成功后不可退回。").arg(ratioText()), 2));
  } else {
    m_descLab->setAttributedText(attributedString(
        QStringLiteral("1.兑换关系：人民币1元＝%1墨鲸币；\n2.选购章节中免费和已购章节会自动跳过；\n3.数字阅读作品购买成功后不可退回。")
            .arg(ratioText()),
        2));
    // Undoes what the whole-book branch hides, since the same views serve again when
    // initBookPriceData loads another price.
    for (ui::View* v : std::initializer_list<ui::View*>{m_leftsectionTitle, m_rightsectionTitle, m_tipLabel, m_separateLine})
      v->setHidden(false);
    m_sectionTitleLabel->setAttributedText(attributeTitleWithTitle(m_sectionName, m_sectionTitleLabel, true));
  }
  m_descLab->setTextColor(style::kTextGrey168);
  m_collectionView->setHidden(whole);

  m_vipLinkBtn->setTitle(vm.discountText());
  productDiscountDisplayWithType(vm.haveDiscountPlan() && !ZQPurchaseViewModel::haveVIP() ? 2 : 0);
  // Recharge is offered only when checkIfLoginAccount() holds. Without a login the button keeps
  // the confirm title even if the balance is short, so that a tap leads to the login choice. This
  // comes after the discount line because it overrides it: next to the recharge button the
  // membership link stays hidden.
  if (!vm.isBalanceEnough() && checkIfLoginAccount()) {
    productPayButtonShowWithOption(2);
    productDiscountDisplayWithType(0);
  } else {
    productPayButtonShowWithOption(1);
  }
  m_vipAmountLabel->setHidden(!vm.haveDiscountPlan());
  m_priceLabel->setText(ZQPurchaseViewModel::haveVIP() ? stringOfPrice(vm.amountTenths())
                                                       : stringOfPrice(qint64(vm.rawAmount() * 10)));
  m_balanceLabel->setText(
      QStringLiteral("%1墨鲸币").arg(formatDoubleValue(ZQPurchaseViewModel::balanceCoin(), 1, RoundingMode::Down).value_or(QStringLiteral("0"))));
  // Tickets are fen: a hundredth of a yuan each.
  m_ticketLabel->setText(QStringLiteral("%1元听读券").arg(
      formatDoubleValue(double(ZQPurchaseViewModel::ticketBalance()) / 100.0, 2, RoundingMode::HalfEven).value_or(QStringLiteral("0"))));
  setupAmountLabelText();
  // Comes last because the layout measures the texts and hidden flags set above.
  configureDisplayViewAccordingStyle();
}

// ---- actions ----

void ZQPurchaseViewController::didClickedPayButtonPay() {
  if (m_closing) return;
  if (m_payButton->currentTitle() == kRechargeTitle) {
    // The host is copied before closing and held weakly: the next page opens from it while the
    // sheet slides away, and nothing opens if it no longer exists.
    QPointer<ui::ViewController> jump = m_jump;
    dismissViewController();
    if (jump) jumpToCoinPurchaseVCWithVC(jump);
    return;
  }
  if (checkIfLoginAccount()) {
    confirmPurchaseButtonClicked();
  } else {
    showUnloginAlertView();
  }
}

void ZQPurchaseViewController::confirmPurchaseButtonClicked() {
  if (!m_viewModel) return;
  const auto choice = m_viewModel->selectedBuyModel();
  // Without a selection nothing happens. The check stands before the progress display, which would
  // otherwise stay up with no callback to end it.
  if (!choice) return;
  ui::ProgressHud::show(QStringLiteral("正在支付..."), ui::ProgressHud::MaskType::Clear);
  QPointer<ZQPurchaseViewController> self(this);
  m_viewModel->buyBookSectionsByBuyModel(
      choice,
      [self](const QList<qint64>&, ZQPurchaseViewModel*) {
        ui::ProgressHud::showSuccess(QStringLiteral("支付成功"));
        // The result is reported even if the sheet is gone; only the closing depends on it.
        if (self) self->dismissViewController();
      },
      [self](const ZQErrorPtr& error, ZQPurchaseViewModel*) {
        showErrorTip(error);
        ui::ProgressHud::dismiss();
        if (self) self->dismissViewController();
      });
  // The panel slides out of view while the dimming stays.
  if (self && !m_closing) {
    const QRectF b = view()->bounds();
    ui::Animator::animate(kSlideSeconds, [self, b] {
      if (!self || self->m_closing) return;
      QRectF f = self->m_backView->frame();
      f.moveTop(b.height());
      self->m_backView->setFrame(f);
    });
  }
}

void ZQPurchaseViewController::showUnloginAlertView() {
  const ZQStrategyList guest =
      ZQStrategyStore::shareStrategyStore().quaryStrategyWithStrategyMark(QStringLiteral("appstoreBuyRegister"));
  // A missing strategy counts as 0 and leads straight to login. Any other value, a negative one
  // included, brings up the choice between login, guest purchase and cancelling.
  const qint64 value = !guest.isEmpty() && guest.first() ? leadingInteger(guest.first()->incDecValue, -1000000, 1000000) : 0;
  QPointer<ZQPurchaseViewController> self(this);
  const auto login = [self] {
    if (!self) return;
    // Read from the sheet before it closes, since the login screen opens from the host and not
    // from the sheet.
    QPointer<ui::ViewController> jump = self->m_jump;
    self->dismissViewController();
    if (jump) checkloginWithVC(jump);
  };
  if (value == 0) {
    login();
    return;
  }
  auto* alert = new ZQAlertView(
      QStringLiteral("购买书籍"),
      QStringLiteral("登录后购买，可以在其他苹果设备上同步收听购买的内容。游客模式购买，购买后只能在当前设备上收听。"),
      {QStringLiteral("登录购买"), QStringLiteral("游客模式购买"), QStringLiteral("取消购买")},
      [self, login](qint64 index) {
        if (!self) return;
        if (index == 0) login();
        else if (index == 1) self->registerGuest();
        else self->dismissViewController();
      });
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(alert, 0);
}

void ZQPurchaseViewController::registerGuest() {
  ui::ProgressHud::show(QStringLiteral("正在登录..."), ui::ProgressHud::MaskType::Clear);
  auto api = std::make_shared<ZQForIAPRegisterApi>();
  QPointer<ZQPurchaseViewController> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self](ZQRequest& request) {
        if (auto user = ZQUser::getUserWithDatasource(request.responseJSONObject().value_or(QJsonValue()))) {
          // The active user is set before the login notice is posted, so that its observers
          // already find the new one.
          ZQUserManager::shareUserManager().setActiveUser(user);
          ZQUserManager::shareUserManager().setActiveUserChange(true);
        }
        NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
        ui::ProgressHud::dismiss();
        // Loads the price again under the new user instead of buying at once; the listener
        // confirms the purchase on the refreshed sheet.
        if (self && !self->m_closing) self->initBookPriceData();
      },
      [](ZQRequest& request) {
        // A failed registration leaves the sheet open, so the listener can tap the pay button
        // again.
        ui::ProgressHud::dismiss();
        showErrorTip(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

void ZQPurchaseViewController::didClickVipLinkBtn() {
  QPointer<ui::ViewController> jump = m_jump;
  // Closes without a slide, so the sheet is already out of the host's way when the membership page
  // opens.
  dismissViewControllerWithOutAnimation();
  if (jump) jumpToVIPPurchaseVCWithVC(jump);
}

// ---- the choice grid ----

void ZQPurchaseViewController::reloadGrid() {
  m_collectionView->reloadData();
  // The grid's own selection follows the view model's, so the selected cell stays marked.
  if (m_viewModel && m_viewModel->selectedBuyModel()) {
    m_collectionView->selectItemAtIndexPath(m_viewModel->selectedIndexPath(), false, ui::CollectionViewScrollPosition::None);
  }
}

int ZQPurchaseViewController::numberOfItemsInSection(ui::CollectionView*, int) {
  return m_viewModel ? int(m_viewModel->buyModels().size()) : 0;
}

void ZQPurchaseViewController::collectionViewConfigCell(ui::CollectionViewCell* cell, const ui::IndexPath& path) {
  auto* item = qobject_cast<ZQRPopPayItemCell*>(cell);
  // The row is checked against the current choices, as the view model may have been replaced since
  // the grid last asked for its item count.
  if (!item || !m_viewModel || path.row < 0 || path.row >= m_viewModel->buyModels().size()) return;
  const auto& choice = m_viewModel->buyModels().at(path.row);
  item->textLabel()->setText(choice ? choice->title : QString());
  const bool selected = path == m_viewModel->selectedIndexPath();
  // Cells are reused, so every property that depends on the selection is set for both cases;
  // otherwise an old orange border could stay on an unselected cell.
  item->setSelected(selected);
  item->layer().setBorderWidth(1);
  item->layer().setCornerRadius(3);
  item->layer().setBorderColor(selected ? style::kOrange : style::kDisabledGrey);
  item->textLabel()->setTextColor(selected ? style::kOrange : style::kTextBlack);
}

ui::CollectionViewCell* ZQPurchaseViewController::cellForItemAtIndexPath(ui::CollectionView* collection,
                                                                         const ui::IndexPath& path) {
  ui::CollectionViewCell* cell = collection->dequeueReusableCell(kPurchaseViewControllerCellId, path);
  collectionViewConfigCell(cell, path);
  return cell;
}

QSizeF ZQPurchaseViewController::sizeForItemAtIndexPath(ui::CollectionView* collection, const ui::IndexPath&) {
  const double w = collection->bounds().width();
  // Four cells share a row: two side insets and three gaps take 50, so a width of 375 gives 325 /
  // 4 = 81.25, cut to 81. Rounding up could push the fourth cell to a second row, and the grid's
  // height of 54 holds just one: 34 plus insets of 10 above and below.
  return QSizeF(std::floor((w - kGridInset - kGridInset - 3 * kGridInset) / 4), kItemHeight);
}

std::optional<ui::EdgeInsets> ZQPurchaseViewController::insetForSectionAtIndex(ui::CollectionView*, int) {
  return ui::EdgeInsets{kGridInset, kGridInset, kGridInset, kGridInset};
}

double ZQPurchaseViewController::minimumInteritemSpacingForSection(ui::CollectionView*, int) { return kGridInset; }

void ZQPurchaseViewController::didSelectItemAtIndexPath(ui::CollectionView*, const ui::IndexPath& path) {
  if (!m_viewModel || path.row < 0 || path.row >= m_viewModel->buyModels().size()) return;
  const auto& choice = m_viewModel->buyModels().at(path.row);
  if (!choice) return;
  // The action is a set of flags tested one by one, so a choice can open the count dialog, become
  // selected, or both. One that only asks for a count leaves the selected path as it was.
  if (choice->action & ZQListenBuyModel::kActionInputCount) showChooseCountView();
  if (choice->action & ZQListenBuyModel::kActionSelect) m_viewModel->setSelectedIndexPath(path);
  // Reloaded in every case: the grid marks the tapped cell itself, which must not stand
  // for a choice that a tap did not select.
  reloadGrid();
  reloadData();
}

void ZQPurchaseViewController::showChooseCountView() {
  if (!m_viewModel) return;
  ZQRPopChooseCountView* dialog = ZQRPopChooseCountView::popChooseCountViewInView(view());
  dialog->setDelegate(this);
  dialog->setRemainCount(m_viewModel->remainChapterCount());
  const qint64 input = m_viewModel->inputChapterCount();
  // Plain digits: a shortened "1.2万" would read back as 1.
  dialog->textField()->setText(input != 0 ? QString::number(input) : QString());
  // The dialog is filled before it is shown, and it is shown only if chapters remain to be
  // counted.
  if (m_viewModel->remainChapterCount() > 0) ZQRPopChooseCountView::show();
}

void ZQPurchaseViewController::popChooseDidFinishChosenCount(qint64 count) {
  if (!m_viewModel) return;
  m_viewModel->changeCustomItmTextWithCount(count);
  reloadData();
  m_viewModel->setInputChapterCount(count);
  // The grid is redrawn after both changes to the view model, so its cells show the titles and
  // selection that result from the new count.
  reloadGrid();
}

void ZQPurchaseViewController::inputCountOutOfRange(qint64 count) {
  Q_UNUSED(count);
  // Only tells the listener; the stored count and the selection stay as they were.
  ZQTranslucenceView::showTipsWithTitle(QStringLiteral("输入章节数超出范围"));
}

}  // namespace zq
