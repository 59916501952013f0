/*
 * Shows one page of a chapter by building every subview up front and then hiding all but the one
 * that fits. `setupData` is the entry for new content: it inspects the page holder in a fixed
 * order (missing, loading, text, unpaid, failed), fills the matching subview and ends in
 * `showSubviewByType`, which records the choice in `m_shown`. Layout reads that value to decide
 * whether the text must be rendered again. A tap on the buy button goes to the delegate, if one is
 * set.
 */
#include "reader/reading/ui/ZQRReadTextDisplayVC.h"

#include "models/ZQServerCode.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"
#include "reader/payment/ZQRPaymentError.h"
#include "reader/payment/ui/ZQRReaderBuyCell.h"
#include "reader/reading/ui/CTDisplayView.h"
#include "reader/reading/ui/ZQRReadDisplayCell.h"
#include "reader/reading/ui/ZQRReadingArt.h"
#include "widgets/ui/status/ZQRLoadingView.h"

namespace zq {

namespace {
constexpr double kZQRReadTextDisplayErrorWidth = 260;
constexpr double kZQRReadTextDisplayChapterLabelHeight = 20;
}  // namespace

void ZQRReadTextDisplayVC::viewDidLoad() {
  ZQRReadPageVC::viewDidLoad();
  registerReadingArt();
  ui::View* root = view();
  m_chapterLabel = new ui::Label(root);
  m_chapterLabel->setFrame(QRectF(ZQRReadDisplayCell::leftOffset(), 20, 300, kZQRReadTextDisplayChapterLabelHeight));
  root->addSubview(m_chapterLabel);
  m_display = new CTDisplayView(QRectF(), root);
  root->addSubview(m_display);
  m_loading = ZQRLoadingView::loadingViewAtCenterInView(root, QStringLiteral("正在加载..."));
  m_errorView = new ui::View(QRectF(), root);
  m_errorIcon = new ui::ImageView(m_errorView);
  m_errorIcon->setImage(ui::ImageStore::named(QStringLiteral("read-error")));
  m_errorView->addSubview(m_errorIcon);
  m_errorLabel = new ui::Label(m_errorView);
  m_errorLabel->setTextAlignment(ui::TextAlignment::Center);
  // Zero means no limit on lines; the failure message carries a line break of its own.
  m_errorLabel->setNumberOfLines(0);
  m_errorView->addSubview(m_errorLabel);
  root->addSubview(m_errorView);
  m_buyView = new ZQRReaderBuyCell(root->bounds());
  m_buyView->buyButton()->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { clickBuyButton(); });
  root->addSubview(m_buyView);
  setupAppearance();
  // Replaces the initial -1 of `m_shown`, so that one view is on show before any data arrives.
  showSubviewByType(Loading);
}

void ZQRReadTextDisplayVC::viewWillLayoutSubviews() {
  ZQRReadPageVC::viewWillLayoutSubviews();
  const QSizeF size = view()->bounds().size();
  m_display->setFrame(ZQRReadDisplayCell::textFrame(size));
  // Centres a block of 260 by 140: on a page 667 high its top is 333.5 - 70 = 263.5. The icon and
  // the label inside are placed in the block's own coordinates.
  m_errorView->setFrame(QRectF((size.width() - kZQRReadTextDisplayErrorWidth) / 2, size.height() / 2 - 70,
                               kZQRReadTextDisplayErrorWidth, 140));
  m_errorIcon->setFrame(QRectF((kZQRReadTextDisplayErrorWidth - 48) / 2, 0, 48, 48));
  m_errorLabel->setFrame(QRectF(0, 58, kZQRReadTextDisplayErrorWidth, 80));
  m_buyView->setFrame(view()->bounds());
  // A new frame needs a new rendering, but just while the text is visible; `setupData` renders it
  // anyway before showing it.
  if (m_shown == Text) m_display->render();
}

void ZQRReadTextDisplayVC::showSubviewByType(int type) {
  m_shown = type;
  m_display->setHidden(type != Text);
  m_errorView->setHidden(type != Error);
  m_buyView->setHidden(type != Buy);
  // The chapter's title stands on the text pages; the buy view's preview has its own.
  m_chapterLabel->setHidden(type == Buy);
  if (type == Loading) {
    m_loading->show();
  } else {
    m_loading->dismiss();
  }
}

void ZQRReadTextDisplayVC::setupData(std::shared_ptr<ZQRPageDataHolder> data) {
  ZQRReadPageVC::setupData(data);
  // Asking for the view loads it, and `viewDidLoad` creates the labels and views used below.
  // Without this, data arriving before the page was first displayed would meet null pointers.
  if (!isViewLoaded()) view();
  const auto& chapter = data ? data->chapterHolder() : nullptr;
  m_chapterLabel->setText(chapter && chapter->chapter() ? chapter->chapter()->title : QString());
  // A null page is valid input: it clears the chapter title and gives the error view.
  if (!data || !chapter) {
    m_errorLabel->setText(QStringLiteral("获取章节内容失败，轻触重试"));
    showSubviewByType(Error);
    return;
  }
  // Tested before the text, so a page that reports loading shows the loading view even if text is
  // present.
  if (data->isLoading()) {
    showSubviewByType(Loading);
    return;
  }
  if (data->hasText()) {
    // Content and frame are both set before rendering, since layout may not have run since the
    // last page.
    m_display->setContent(chapter->text, data->range());
    m_display->setFrame(ZQRReadDisplayCell::textFrame(view()->bounds().size()));
    m_display->render();
    showSubviewByType(Text);
    return;
  }
  // A paid chapter not bought: its preview came with the unpaid answer, or an automatic
  // purchase of it failed. Any other failure is a loading error.
  const bool unpaid = chapter->error && chapter->error->code == ZQRPaymentError::kUnpaymentCode;
  const bool purchaseFailed = chapter->payError.has_value();
  // All the conditions must hold. A chapter already bought, or one whose `feeTpye` is not 1, falls
  // through to the error view even when an automatic purchase failed.
  if (data->feeTpye() == 1 && !data->bought() && (unpaid || purchaseFailed)) {
    m_buyView->setChapterData(chapter);
    m_buyView->setupAppearance();
    m_buyView->setupData();
    m_buyView->setContent(chapter->attachContent);
    // The coin balance fell short when the chapter was bought automatically.
    if (chapter->payError && chapter->payError->code == ZQErrorCodeCoinBalanceShort) m_buyView->setupBuyButtonBalanceEnough(false);
    showSubviewByType(Buy);
    return;
  }
  // Without an error on the chapter a general message stands in, so a page with neither text nor
  // error still says something.
  m_errorLabel->setText((chapter->error ? chapter->error->description : QStringLiteral("获取章节内容失败")) +
                        QStringLiteral("\n轻触屏幕重试"));
  showSubviewByType(Error);
}

void ZQRReadTextDisplayVC::setupAppearance() {
  // The views coloured below exist once `viewDidLoad` has run; a call before that does nothing,
  // and `viewDidLoad` makes it up by calling this itself.
  if (!isViewLoaded()) return;
  const ZQRUIAppearance& look = ZQRUIAppearance::defaultAppearance();
  view()->setBackgroundColor(look.readerBGColor());
  m_display->setColors(look.readerTitleAttribute().foregroundColor, look.readerParagraphAttribute().foregroundColor);
  const ZQRStyle error = look.readErrorMessageStyle();
  m_errorLabel->setTextColor(error.fColor);
  if (error.font) m_errorLabel->setFont(*error.font);
  const ZQRStyle info = look.readerAttachmentInfoTitleStyle();
  m_chapterLabel->setTextColor(info.fColor);
  if (info.font) m_chapterLabel->setFont(*info.font);
  m_buyView->setupAppearance();
}

void ZQRReadTextDisplayVC::clickBuyButton() {
  // Whether the balance is enough is read from the buy view at the tap, not when the page was
  // filled.
  if (m_delegate) m_delegate->clickBuyButton(ui::IndexPath(int(chapterIndex()), int(pageNumber())), m_buyView->balanceEnough());
}

}  // namespace zq
