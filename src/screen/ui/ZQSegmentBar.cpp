#include "screen/ui/ZQSegmentBar.h"

#include "app/ZQTools.h"
#include "base/ViewFrame.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/ViewController.h"
#include "screen/ui/ZQSegBarBaseChildVM.h"
#include "screen/ui/ZQSegmentBarVC.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/ZQWidgetStyle.h"
#include "widgets/ui/segments/ZQSegmentBarArt.h"
#include "widgets/ui/status/AccessibilityTexts.h"

#include <QLoggingCategory>
#include <algorithm>

namespace zq {

namespace {

Q_LOGGING_CATEGORY(lcSegmentBar, "zq.widgets.segments")

constexpr int kTitleTagBase = 100;
constexpr double kMoreButtonWidth = 44;
constexpr double kIndicatorHeight = 2;
constexpr double kSlideSeconds = 0.3;

using Constraint = std::shared_ptr<ui::LayoutConstraint>;

Constraint withPriority(Constraint c, float priority) {
  c->setPriority(priority);
  return c;
}

void segmentBarActivate(std::initializer_list<Constraint> rules) {
  for (const Constraint& c : rules) c->setActive(true);
}

// Constraints place these views: they stop translating their frames.
template <typename V>
V* constrained(V* view) {
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  return view;
}

double screenWidth() { return Device::profile().width; }

// The cover keeps its label at its right, top and bottom edges, 10 in from its left. (A
// label constrained to the cover would also be read as a rule on the cover when the bar
// places it, so the cover places its label itself.)
class CoverView : public ui::View {
 public:
  explicit CoverView(ui::Label* label) : m_label(label) { addSubview(label); }
  void layoutSubviews() override {
    ui::View::layoutSubviews();
    const QRectF b = bounds();
    m_label->setFrame(QRectF(b.x() + 10, b.y(), std::max(0.0, b.width() - 10), b.height()));
  }

 private:
  ui::Label* m_label;
};

}  // namespace

QString ZQSegmentBarMoreButton::accessibilityLabel() const {
  return accessibility::segmentBarMoreButtonLabel(isSelected());
}

ui::AccessibilityTraits ZQSegmentBarMoreButton::accessibilityTraits() const { return accessibility::buttonTraits(); }

ZQSegmentBar::ZQSegmentBar(const QRectF& frame, QObject* parent) : ui::View(frame, parent) { setTag(kSegmentBarTag); }

ZQSegmentBar::ZQSegmentBar(const QRectF& frame, const QList<ZQSegBarBaseChildVM*>& viewModels,
                           std::shared_ptr<ZQSegmentBarStyle> style, QObject* parent)
    : ZQSegmentBar(QRectF(0, frame.y(), screenWidth(), frame.height()), parent) {
  m_style = std::move(style);
  m_viewModels = viewModels;
  m_autoHideMoreButton = true;
  m_selectIndex = 0;
  configurateUI();
  configruateLayout();
  layoutIfNeeded();
  handleAutoHideMoreButton();
}

ZQSegmentBar::~ZQSegmentBar() = default;

void ZQSegmentBar::setDelegate(ZQSegmentBarDelegate* delegate, QObject* owner) {
  m_delegate = delegate;
  m_delegateOwner = owner;
}

void ZQSegmentBar::configurateUI() {
  registerSegmentBarArt();
  m_scrollView = constrained(new ui::ScrollView);
  m_scrollView->setBackgroundColor(style::kWhite);
  m_scrollView->setShowsHorizontalScrollIndicator(false);
  m_scrollView->setShowsVerticalScrollIndicator(false);
  addSubview(m_scrollView);

  m_moreButton = constrained(new ZQSegmentBarMoreButton);
  m_moreButton->setBackgroundColor(style::kWhite);
  m_moreButton->setImage(ui::ImageStore::named(QStringLiteral("pulldown")), ui::StateNormal);
  m_moreButton->setImage(ui::ImageStore::named(QStringLiteral("pullup")), ui::StateSelected);
  m_moreButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { moreButtonClick(); });
  addSubview(m_moreButton);

  m_middleLine = constrained(new ui::ImageView(ui::ImageStore::named(QStringLiteral("seg_line"))));
  addSubview(m_middleLine);

  m_containView = constrained(new ui::View);
  m_scrollView->addSubview(m_containView);

  const QFont font = ui::TextMetrics::shared().font(style::kBodyFontSize);
  for (int i = 0; i < m_viewModels.size(); ++i) {
    auto* button = constrained(new ui::Button(ui::Button::Type::Custom));
    button->setTitle(m_viewModels.at(i) ? m_viewModels.at(i)->segmentName() : QString(), ui::StateNormal);
    button->setTitleColor(style::widgets::kSegmentTitle, ui::StateNormal);
    button->setTitleColor(style::kThemeGreen, ui::StateSelected);
    button->titleLabel()->setFont(font);
    button->setBackgroundColor(style::kWhite);
    button->setTag(kTitleTagBase + i);
    button->addTarget(this, ui::TouchUpInside,
                      [this](ui::Control* sender) { itemButtonClick(static_cast<ui::Button*>(sender)); });
    m_containView->addSubview(button);
    m_itemButtons.append(button);
    button->setSelected(i == m_selectIndex);
  }

  // The indicator is placed by its frame under the selected title (see placeIndicator):
  // rules for it, remade at each selection, would have the strip's titles solved again.
  m_selectView = new ui::View;
  m_selectView->setBackgroundColor(style::kThemeGreen);
  m_containView->addSubview(m_selectView);

  m_bottomLine = constrained(new ui::View);
  m_bottomLine->setBackgroundColor(style::kSeparator);
  addSubview(m_bottomLine);

  m_coverLabel = new ui::Label;
  m_coverLabel->setText(QStringLiteral("请选择分类"));
  m_coverLabel->setFont(font);
  m_coverLabel->setTextColor(style::widgets::kSegmentTitle);
  m_coverLabel->setBackgroundColor(style::kWhite);
  m_coverView = constrained(new CoverView(m_coverLabel));
  m_coverView->setBackgroundColor(style::kWhite);
  m_coverView->setHidden(true);
  addSubview(m_coverView);

  setBackgroundColor(style::kWhite);
  if (!m_style) m_style = std::make_shared<ZQSegmentBarStyle>();
}

void ZQSegmentBar::configruateLayout() {
  using ui::LayoutPriority::DefaultLow;
  auto* strip = m_scrollView;
  segmentBarActivate({strip->leftAnchor().constraintEqualTo(leftAnchor()), strip->topAnchor().constraintEqualTo(topAnchor()),
            strip->bottomAnchor().constraintEqualTo(bottomAnchor()),
            withPriority(strip->rightAnchor().constraintEqualTo(m_middleLine->leftAnchor()), DefaultLow)});

  segmentBarActivate({m_containView->leftAnchor().constraintEqualTo(strip->leftAnchor()),
            m_containView->topAnchor().constraintEqualTo(strip->topAnchor()),
            m_containView->heightAnchor().constraintEqualTo(strip->heightAnchor())});
  m_contentRight = withPriority(m_containView->rightAnchor().constraintEqualTo(strip->rightAnchor()), DefaultLow);
  m_contentRight->setActive(true);
  // The strip's content is as wide as its titles need: measured from the content view's
  // own rules at each layout of the bar (see updateContentWidth).
  m_contentWidth = m_containView->widthAnchor().constraintEqualToConstant(0);
  m_contentWidth->setActive(true);

  segmentBarActivate({m_moreButton->rightAnchor().constraintEqualTo(rightAnchor()),
            m_moreButton->topAnchor().constraintEqualTo(topAnchor()),
            m_moreButton->bottomAnchor().constraintEqualTo(bottomAnchor()),
            m_moreButton->widthAnchor().constraintEqualToConstant(kMoreButtonWidth)});
  segmentBarActivate({m_middleLine->rightAnchor().constraintEqualTo(m_moreButton->leftAnchor()),
            m_middleLine->topAnchor().constraintEqualTo(m_moreButton->topAnchor()),
            m_middleLine->bottomAnchor().constraintEqualTo(m_moreButton->bottomAnchor()),
            m_middleLine->widthAnchor().constraintEqualToConstant(1)});

  ui::Button* previous = nullptr;
  for (ui::Button* button : m_itemButtons) {
    segmentBarActivate({button->topAnchor().constraintEqualTo(m_containView->topAnchor()),
              button->bottomAnchor().constraintEqualTo(m_containView->bottomAnchor())});
    if (!previous) button->leftAnchor().constraintEqualTo(m_containView->leftAnchor(), m_style->leftMargin)->setActive(true);
    else button->leftAnchor().constraintEqualTo(previous->rightAnchor(), m_style->titleMargin)->setActive(true);
    previous = button;
  }
  // The last title's right edge plus leftMargin is the content view's right edge: read from
  // the solved titles in updateContentWidth, since the strip is laid out before its content.

  const double hairline = ZQTools::lineWidthBaseDevice();
  segmentBarActivate({m_bottomLine->leftAnchor().constraintEqualTo(leftAnchor()),
            m_bottomLine->bottomAnchor().constraintEqualTo(bottomAnchor()),
            m_bottomLine->rightAnchor().constraintEqualTo(rightAnchor()),
            m_bottomLine->heightAnchor().constraintEqualToConstant(hairline)});

  segmentBarActivate({m_coverView->leftAnchor().constraintEqualTo(leftAnchor()), m_coverView->topAnchor().constraintEqualTo(topAnchor()),
            m_coverView->bottomAnchor().constraintEqualTo(m_bottomLine->topAnchor()),
            m_coverView->rightAnchor().constraintEqualTo(m_middleLine->leftAnchor())});
}

void ZQSegmentBar::layoutSubviews() {
  ui::View::layoutSubviews();
  updateContentWidth();
  placeIndicator();
}

void ZQSegmentBar::placeIndicator() {
  // At the strip's foot, as wide as the selected title and under it (where it was, with
  // no title selected).
  if (!m_selectView) return;
  QRectF f = m_selectView->frame();
  if (m_selectIndex >= 0 && m_selectIndex < m_itemButtons.size()) {
    const QRectF title = m_itemButtons.at(int(m_selectIndex))->frame();
    f.setX(title.x());
    f.setWidth(title.width());
  }
  const double height = m_scrollView->frame().height();
  f.setY(height - kIndicatorHeight);
  f.setHeight(kIndicatorHeight);
  m_selectView->setFrame(f);
}

void ZQSegmentBar::updateContentWidth() {
  if (!m_containView || !m_contentWidth) return;
  // The width the titles and margins need, from the content view's own rules.
  // The titles are chained from the content view's left edge: solving them now gives the
  // last one's right edge, and the content view ends leftMargin after it.
  // The titles never change after building, so this is measured again only when the
  // strip's height does (the bar is laid out again at every selection).
  const double height = m_scrollView->frame().height();
  if (m_measuredHeight == height) return;
  m_measuredHeight = height;
  ui::solveConstraints(m_containView);
  const double width = m_itemButtons.isEmpty() ? 0 : m_itemButtons.last()->frame().right() + m_style->leftMargin;
  m_contentWidth->setConstant(width);
  m_scrollView->setContentSize(QSizeF(width, height));
}

void ZQSegmentBar::handleAutoHideMoreButton() {
  if (!m_autoHideMoreButton) return;
  if (m_scrollView->contentSize().width() <= screenWidth()) {
    m_moreButton->setHidden(true);
    m_middleLine->setHidden(true);
    const double lastRight = m_itemButtons.isEmpty() ? 0 : m_itemButtons.last()->frame().right();
    withPriority(m_scrollView->widthAnchor().constraintEqualToConstant(lastRight + m_style->leftMargin),
                 ui::LayoutPriority::DefaultHigh)
        ->setActive(true);
  } else {
    m_moreButton->setHidden(false);
    m_scrollView->rightAnchor().constraintEqualTo(m_middleLine->leftAnchor())->setActive(true);
  }
  setNeedsLayout();
  layoutIfNeeded();
}

void ZQSegmentBar::setSelectIndex(qint64 index) {
  if (index < 0 || index >= m_itemButtons.size()) {
    qCWarning(lcSegmentBar) << "segment bar: no title at index" << index << "of" << m_itemButtons.size();
    return;
  }
  m_coverView->setHidden(true);
  m_moreButton->setSelected(false);
  if (index != m_selectIndex) {
    if (m_selectIndex >= 0 && m_selectIndex < m_itemButtons.size()) m_itemButtons.at(int(m_selectIndex))->setSelected(false);
    m_itemButtons.at(int(index))->setSelected(true);
    m_selectIndex = index;
    scrollSelectItemToCenter();
    setNeedsLayout();
    QPointer<ZQSegmentBar> self(this);
    ui::Animator::animate(kSlideSeconds, [self] {
      if (self) self->layoutIfNeeded();
    });
    if (m_delegate && m_delegateOwner) m_delegate->segmentBarDidSelectIndex(this, index);
  }
  trackSelection(index);
}

void ZQSegmentBar::trackSelection(qint64 index) {
  // The usage tracking records the selected page of the paging screen holding the bar.
  auto* owner = qobject_cast<ui::ViewController*>(getContainedViewController(this));
  if (!owner) return;
  ZQTrackableViewController page(owner);
  auto* pagingScreen = qobject_cast<ZQSegmentBarVC*>(owner);
  track_setSelectIndex(&page, pagingScreen != nullptr,
                       pagingScreen ? pagingScreen->trackChildren() : QVector<ZQSegmentBarChild>(), int(index));
}

void ZQSegmentBar::moreButtonClick() {
  m_moreButton->setSelected(!m_moreButton->isSelected());
  m_coverView->setHidden(!m_moreButton->isSelected());
  if (m_moreButtonClickBlock) m_moreButtonClickBlock();
}

void ZQSegmentBar::itemButtonClick(ui::Button* sender) { setSelectIndex(sender->tag() - kTitleTagBase); }

void ZQSegmentBar::scrollSelectItemToCenter() {
  if (m_selectIndex < 0 || m_selectIndex >= m_itemButtons.size()) return;
  const double stripWidth = m_scrollView->frame().width();
  double x = m_itemButtons.at(int(m_selectIndex))->frame().center().x() - stripWidth / 2;
  if (x < 0) x = 0;
  if (x > m_scrollView->contentSize().width() - stripWidth) x = m_scrollView->contentSize().width() - stripWidth;
  m_scrollView->setContentOffset(QPointF(x, 0), true);
}

}  // namespace zq
