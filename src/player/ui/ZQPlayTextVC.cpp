/*
 * Drives the text page through its states: loading, text, or a hint laid over the page. A load
 * stores its type and ids in the view model, hides the old text and starts the request; the
 * callbacks then end in showText() or showHintViewWithType(). The reload button of a failure hint
 * leads back into the same load with the section id it captured. Type 2, the related e-book, also
 * gets a button that asks the delegate to open the reader.
 */
#include "player/ui/ZQPlayTextVC.h"

#include "API/ZQNetManager.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TextView.h"
#include "player/ui/ZQPlayTextVM.h"
#include "screen/ui/LoadingView.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/status/ErrorView.h"
#include "widgets/ui/status/ZQErrorView.h"

namespace zq {

namespace {
constexpr double kFontSize = style::kCalloutFontSize;
constexpr double kReaderButtonSide = 15;
constexpr double kReaderButtonBottom = 60;
constexpr double kReaderButtonHeight = 34;
constexpr double kErrorButtonWidth = 92;
constexpr double kErrorButtonHeight = 32;
constexpr double kErrorButtonGap = 10;
const ui::EdgeInsets kHintInsets{-122, 0, 0, 0};
}  // namespace

ZQPlayTextVC::ZQPlayTextVC(QObject* parent) : ZQBaseVC(parent), m_viewModel(std::make_unique<ZQPlayTextVM>()) {}

ZQPlayTextVC::~ZQPlayTextVC() = default;

void ZQPlayTextVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  view()->setBackgroundColor(style::kClear);
  createUI();
}

void ZQPlayTextVC::createUI() {
  view()->addSubview(textView());
  layoutTextView();
}

void ZQPlayTextVC::viewDidLayoutSubviews() {
  ZQBaseVC::viewDidLayoutSubviews();
  layoutTextView();
}

// For type 2 the text stops 95 points above the bottom edge to make room for the reader button.
// That button is 34 high and ends 60 above the edge, so its top lies at 94, one point below the
// text. The sizes are clamped at zero because the bounds can be smaller than the margins, for
// instance before the first real layout.
void ZQPlayTextVC::layoutTextView() {
  const QRectF b = view()->bounds();
  const bool relative = m_viewModel->textType() == 2;
  const double bottom = relative ? kRelativeTextBottomMargin : kTextMargin;
  textView()->setFrame(QRectF(kTextMargin, kTextMargin, std::max(0.0, b.width() - 2 * kTextMargin),
                              std::max(0.0, b.height() - kTextMargin - bottom)));
  // The button gets a frame once it is in the view, which is why showText() adds it before it
  // calls this method.
  if (m_enterRelativeReaderBtn && m_enterRelativeReaderBtn->superview() == view())
    m_enterRelativeReaderBtn->setFrame(QRectF(kReaderButtonSide, b.height() - kReaderButtonBottom - kReaderButtonHeight,
                                              std::max(0.0, b.width() - 2 * kReaderButtonSide), kReaderButtonHeight));
}

// Created on first use, so a load and the view setup can both ask for it in either order and get
// the same view.
ui::TextView* ZQPlayTextVC::textView() {
  if (m_textView) return m_textView;
  m_textView = new ui::TextView;
  m_textView->setBackgroundColor(style::kClear);
  m_textView->setFont(ui::TextMetrics::shared().font(kFontSize));
  m_textView->setTextColor(whiteTextColor_ffffff());
  m_textView->setEditable(false);
  m_textView->setSelectable(false);
  return m_textView;
}

ui::ParagraphStyle ZQPlayTextVC::makeParaStyle() {
  ui::ParagraphStyle style;
  style.lineSpacing = 7;
  style.paragraphSpacing = 24;
  style.firstLineHeadIndent = 30;
  style.alignment = ui::TextAlignment::Justified;
  return style;
}

const ui::ParagraphStyle& ZQPlayTextVC::paraStyle() {
  if (!m_paraStyle) m_paraStyle = makeParaStyle();
  return *m_paraStyle;
}

ui::AttributedString ZQPlayTextVC::styledText(const QString& text, const ui::ParagraphStyle& style) {
  ui::TextAttributes attributes;
  attributes.font = ui::TextMetrics::shared().font(kFontSize);
  attributes.color = whiteTextColor_ffffff();
  attributes.paragraph = style;
  return ui::AttributedString(text, attributes);
}

ui::Button* ZQPlayTextVC::makeReaderButton(const QString& title, double fontSize) {
  auto* button = new ui::Button(ui::Button::Type::Custom);
  button->setBackgroundColor(style::kOrange);
  button->setOpaque(true);
  button->layer().setCornerRadius(4);
  button->setTitle(title);
  button->setTitleColor(whiteTextColor_ffffff());
  button->titleLabel()->setFont(ui::TextMetrics::shared().font(fontSize));
  // The handler holds the page weakly and checks it, so a touch delivered after the page is gone
  // does nothing.
  QPointer<ZQPlayTextVC> self(this);
  button->addTarget(this, ui::TouchUpInside, [self, button](ui::Control*) {
    if (self) self->enterRelativeReaderTouch(button);
  });
  return button;
}

ui::Button* ZQPlayTextVC::enterRelativeReaderBtn() {
  if (!m_enterRelativeReaderBtn)
    m_enterRelativeReaderBtn = makeReaderButton(QStringLiteral("进入阅读频道，阅读全部章节"), style::kBodyFontSize);
  return m_enterRelativeReaderBtn;
}

ui::Button* ZQPlayTextVC::enterRelativeReaderErrorBtn() {
  if (!m_enterRelativeReaderErrorBtn)
    m_enterRelativeReaderErrorBtn = makeReaderButton(QStringLiteral("阅读全文"), style::kSubheadFontSize);
  return m_enterRelativeReaderErrorBtn;
}

// The related id has to be stored before the load starts, because the view model builds its cache
// key and its request from it.
void ZQPlayTextVC::loadTextWithTextType(quint64 textType, qint64 relativeId, qint64 sectionId) {
  m_viewModel->setRelativeId(relativeId);
  loadTextWithTextType(textType, sectionId);
}

void ZQPlayTextVC::loadTextWithTextType(quint64 textType, qint64 sectionId) {
  m_viewModel->setTextType(textType);
  // Type 0 means there is nothing to fetch: the hint is shown at once and no request is made.
  if (textType == 0) {
    showHintViewWithType(HintNoText, sectionId);
    textView()->setText(QString());
    m_viewModel->setSectionId(sectionId);
    return;
  }
  // A repeated call for the section already held is dropped, which keeps the text and its scroll
  // position. Type 2 is exempt because its chapter comes from the reading history, which may have
  // moved on while the section id stayed the same.
  if (sectionId == m_viewModel->sectionId() && textType != 2) return;
  zqr_hideErrorView(view());
  textView()->setHidden(true);
  zqr_onlyShowLoadingViewWithTitle(this, QStringLiteral("正在加载文本"), whiteTextColor_ffffff());
  // Must follow the comparison above, which needs the old id, and precede the load, which reads
  // the new one.
  m_viewModel->setSectionId(sectionId);
  QPointer<ZQPlayTextVC> self(this);
  m_viewModel->loadDataWithSuccessBlock(
      [self, sectionId](ZQPlayTextVM* model) {
        if (!self) return;
        zqr_hideLoadingView(self);
        if (!model->text().isEmpty()) self->showText();
        else self->showHintViewWithType(HintNoText, sectionId);
      },
      [self, sectionId](const ZQErrorPtr&, ZQPlayTextVM* model) {
        if (!self) return;
        zqr_hideLoadingView(self);
        // Forgets the section, since otherwise the reload would match the stored id and return
        // early without a request.
        model->setSectionId(-1);
        self->showHintViewWithType(ZQNetManager::getNetworkStatus() == 0 ? HintNoNetwork : HintLoadFailed, sectionId);
      });
}

void ZQPlayTextVC::showText() {
  zqr_hideErrorView(view());
  textView()->setHidden(false);
  textView()->setAttributedText(styledText(m_viewModel->text(), paraStyle()));
  // The view is reused between chapters, so a new text has to be sent back to its top.
  textView()->setContentOffset(QPointF(0, 0));
  // The superview check keeps a second load from adding the same button again.
  if (m_viewModel->textType() == 2 && enterRelativeReaderBtn()->superview() != view())
    view()->addSubview(enterRelativeReaderBtn());
  layoutTextView();
}

// Fills the error view according to the hint; an unknown kind returns before anything on the page
// changes. Missing text is treated as a final answer, so that hint gets an empty reload block,
// while both failure kinds get one that repeats the load.
void ZQPlayTextVC::showHintViewWithType(qint64 hint, qint64 sectionId) {
  QString message, detail;
  bool reload = true;
  switch (hint) {
    case HintLoadFailed:
      message = QStringLiteral("加载文本失败");
      break;
    case HintNoText:
      message = QStringLiteral("暂无文本");
      detail = QStringLiteral("这个书籍章节没有可阅读文本");
      reload = false;
      break;
    case HintNoNetwork:
      message = QStringLiteral("网络异常");
      detail = QStringLiteral("加载文本失败");
      break;
    default:
      return;
  }
  RefreshBlock block;
  if (reload) {
    QPointer<ZQPlayTextVC> self(this);
    // The section id is captured because the failed load has reset the model's own to -1. The type
    // and the related id are read from the model when the button is pressed.
    block = [self, sectionId] {
      if (!self) return;
      if (self->m_viewModel->textType() == 2)
        self->loadTextWithTextType(2, self->m_viewModel->relativeId(), sectionId);
      else
        self->loadTextWithTextType(1, sectionId);
    };
  }
  zqr_showErrorViewWithInsetsMessage(view(), kHintInsets, message, detail, false, true, block);
  // Has to come after the error view is shown, because it looks that view up and moves its button.
  if (reload) resetErrorViewBtn();
}

// Puts a second button beside the reload button for type 2; an error view must already be in
// place. On a screen 320 wide, x is (320 - 184) / 2 = 68, so reload spans 68 to 160 and the reader
// button, after a gap of 10, spans 170 to 262.
void ZQPlayTextVC::resetErrorViewBtn() {
  if (m_viewModel->textType() != 2) return;
  ZQErrorView* error = zqr_ErrorView(view());
  ui::Button* reload = error->reloadButton();
  const double x = (Device::profile().width - 2 * kErrorButtonWidth) / 2;
  reload->setFrame(QRectF(x, reload->frame().y(), kErrorButtonWidth, kErrorButtonHeight));
  ui::Button* read = enterRelativeReaderErrorBtn();
  read->setFrame(QRectF(reload->frame().right() + kErrorButtonGap, reload->frame().y(), kErrorButtonWidth,
                        kErrorButtonHeight));
  if (read->superview() != error) error->addSubview(read);
}

// Both reader buttons end here. The page does no navigation itself: it passes the related id to
// the delegate, and without a delegate the touch has no effect.
void ZQPlayTextVC::enterRelativeReaderTouch(ui::Button*) {
  if (ZQPlayTextVCDelegate* delegate = textVCDelegate()) delegate->pushVC(this, quint64(m_viewModel->relativeId()));
}

}  // namespace zq
