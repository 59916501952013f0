/*
 * Shows the page picker as a dimming cover and a panel of buttons, three to a row, that slides
 * down from the view's top edge. The constructor makes the views and then their constraints; show
 * and disMiss move the panel's bottom constraint and fade the cover in one animation. A layout
 * pass measures the grid from the placed buttons and hands its size to the scroll view. With a
 * callback set, a tap on a button or on the cover passes it an index and then closes the panel.
 */
#include "screen/ui/ZQSegmentItemSelectView.h"

#include "app/ZQTools.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "screen/ui/ZQSegBarBaseChildVM.h"
#include "widgets/ui/ZQWidgetStyle.h"
#include "widgets/ui/segments/ZQSegmentBarArt.h"
#include "widgets/ui/segments/ZQSegmentSelectButton.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

namespace zq {

namespace {

constexpr int kColumns = 3;
constexpr double kButtonHeight = 36;
constexpr double kTopSpace = 20;
constexpr double kBottomSpace = 20;
constexpr double kRowSpace = 15;
constexpr double kSideMargin = 17;
constexpr int kItemTagBase = 100;
constexpr double kOpenSeconds = 0.3;
constexpr double kCoverAlpha = 0.3;

template <typename V>
V* segmentItemSelectViewConstrained(V* view) {
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  return view;
}

void segmentItemSelectViewActivate(std::initializer_list<std::shared_ptr<ui::LayoutConstraint>> rules) {
  for (const auto& c : rules) c->setActive(true);
}

// What is left beside three items and both side margins, split over the two gaps: on a screen 375
// by 667, (375 - 300 - 34) / 2 = 20.5.
double columnSpace() { return (Device::profile().width - kColumns * ZQSegmentItemSelectView::buttonWidth() - 2 * kSideMargin) / 2; }

}  // namespace

double ZQSegmentItemSelectView::buttonWidth() {
  // Screen heights in points of the phones the app knows; the two small ones, and any
  // other size, take the narrow items.
  const double height = Device::profile().height;
  if (height == 667 || height == 736) return 100;
  return 90;
}

// Of the frame only y is used: with y = 104 on a screen 667 high the view is 563 high and as wide
// as the screen.
ZQSegmentItemSelectView::ZQSegmentItemSelectView(const QRectF& frame, const QList<ZQSegBarBaseChildVM*>& viewModels,
                                                 QObject* parent)
    : ui::View(QRectF(0, frame.y(), Device::profile().width, Device::profile().height - frame.y()), parent),
      m_viewModels(viewModels) {
  registerSegmentBarArt();
  buildViews();
  buildLayout();
}

ZQSegmentItemSelectView::~ZQSegmentItemSelectView() {
  if (m_scrollView) m_scrollView->removeObservers(this);
}

void ZQSegmentItemSelectView::buildViews() {
  m_coverView = segmentItemSelectViewConstrained(new ui::View);
  m_coverView->setBackgroundColor(style::kBlack);
  m_coverView->setAlpha(0);
  m_coverView->setUserInteractionEnabled(true);
  auto* tap = new ui::TapGestureRecognizer;
  QPointer<ZQSegmentItemSelectView> self(this);
  tap->addTarget([self](ui::GestureRecognizer*) {
    if (self) self->coverTapped();
  });
  m_coverView->addGestureRecognizer(tap);
  // The cover goes in first so that the panel lies above it and takes the taps on its own area.
  addSubview(m_coverView);

  m_contentView = segmentItemSelectViewConstrained(new ui::View);
  m_contentView->setBackgroundColor(style::widgets::kSelectPanel);
  addSubview(m_contentView);
  m_scrollView = segmentItemSelectViewConstrained(new ui::ScrollView);
  m_scrollView->setAlwaysBounceVertical(true);
  m_contentView->addSubview(m_scrollView);
  m_scrollView->observeContentOffset(this, [self](const QPointF&, const QPointF&) {
    if (self) self->updateMask();
  });
  m_containerView = segmentItemSelectViewConstrained(new ui::View);
  m_containerView->setBackgroundColor(style::widgets::kSelectPanel);
  m_scrollView->addSubview(m_containerView);

  for (int i = 0; i < m_viewModels.size(); ++i) {
    ZQSegBarBaseChildVM* model = m_viewModels.at(i);
    auto* item = segmentItemSelectViewConstrained(new ZQSegmentSelectButton);
    item->setBackgroundColor(style::widgets::kSelectPanel);
    item->setTitle(model ? model->segmentName() : QString());
    if (model && !model->selectButtonIcon().isNull()) {
      item->button()->setImage(model->selectButtonIcon(), ui::StateNormal);
      item->button()->setImageEdgeInsets(ui::EdgeInsets{0, 0, 3, 10});
    }
    // The tag carries the index to the tap handler: item 4 has tag 104, and 104 - 100 gives 4
    // back.
    item->setTag(kItemTagBase + i);
    item->button()->setTag(kItemTagBase + i);
    item->addTarget(this, ui::TouchUpInside, [self](ui::Control* sender) {
      if (self) self->itemTapped(sender->tag() - kItemTagBase);
    });
    m_containerView->addSubview(item);
    m_itemButtonViews.append(item);
  }
}

// The divisor is a double so that ceil sees the fraction: 7 items give 2.33 and thus 3 rows, where
// whole-number division would give 2.
int ZQSegmentItemSelectView::rows() const { return int(std::ceil(m_viewModels.size() / double(kColumns))); }

double ZQSegmentItemSelectView::contentHeight() const {
  const int r = rows();
  // 3 rows give 3 * 36 + 20 + 20 + 2 * 15 = 178. With no items the formula still gives 25, as the
  // row gaps then count as -1.
  return r * kButtonHeight + kTopSpace + kBottomSpace + (r - 1) * kRowSpace;
}

// For a view that starts at 104 on a screen 667 high the limit is 450.4: 8 rows need 433 and fit,
// 9 need 484, so the panel stops at the limit and the grid scrolls.
double ZQSegmentItemSelectView::largestPanelHeight() const { return 0.8 * (Device::profile().height - frame().y()); }

void ZQSegmentItemSelectView::buildLayout() {
  segmentItemSelectViewActivate({m_coverView->leftAnchor().constraintEqualTo(leftAnchor()), m_coverView->rightAnchor().constraintEqualTo(rightAnchor()),
            m_coverView->topAnchor().constraintEqualTo(topAnchor()),
            m_coverView->bottomAnchor().constraintEqualTo(bottomAnchor())});

  m_panelHeight = m_contentView->heightAnchor().constraintEqualToConstant(std::min(contentHeight(), largestPanelHeight()));
  m_panelLeft = m_contentView->leftAnchor().constraintEqualTo(leftAnchor());
  m_panelRight = m_contentView->rightAnchor().constraintEqualTo(rightAnchor());
  // Bound to the view's top edge, the panel's bottom starts at 0 with the whole panel above the
  // view, that is, closed. show slides it in by raising this constant.
  m_panelBottom = m_contentView->bottomAnchor().constraintEqualTo(topAnchor());
  segmentItemSelectViewActivate({m_panelHeight, m_panelLeft, m_panelRight, m_panelBottom});

  segmentItemSelectViewActivate({m_scrollView->leftAnchor().constraintEqualTo(m_contentView->leftAnchor()),
            m_scrollView->rightAnchor().constraintEqualTo(m_contentView->rightAnchor()),
            m_scrollView->topAnchor().constraintEqualTo(m_contentView->topAnchor()),
            m_scrollView->bottomAnchor().constraintEqualTo(m_contentView->bottomAnchor())});
  // The grid's height comes from its items' rules: measured at each layout (layoutSubviews).
  m_gridHeight = m_containerView->heightAnchor().constraintEqualToConstant(0);
  segmentItemSelectViewActivate({m_containerView->leftAnchor().constraintEqualTo(m_scrollView->leftAnchor()),
            m_containerView->topAnchor().constraintEqualTo(m_scrollView->topAnchor()),
            m_containerView->widthAnchor().constraintEqualTo(m_scrollView->widthAnchor()), m_gridHeight});

  const double width = buttonWidth();
  ZQSegmentSelectButton* first = nullptr;
  ZQSegmentSelectButton* previous = nullptr;
  for (int i = 0; i < m_itemButtonViews.size(); ++i) {
    ZQSegmentSelectButton* item = m_itemButtonViews.at(i);
    if (!first) {
      first = item;
      segmentItemSelectViewActivate({item->leftAnchor().constraintEqualTo(m_containerView->leftAnchor(), kSideMargin),
                item->topAnchor().constraintEqualTo(m_containerView->topAnchor(), kTopSpace),
                item->widthAnchor().constraintEqualToConstant(width),
                item->heightAnchor().constraintEqualToConstant(kButtonHeight)});
    } else {
      // Item 3 starts a row: left at the margin, its top 15 under item 2, the last of the row
      // above. Item 4 then sits to the right of item 3 with the same top. The sizes follow the
      // first item.
      if (i % kColumns == 0)
        segmentItemSelectViewActivate({item->leftAnchor().constraintEqualTo(m_containerView->leftAnchor(), kSideMargin),
                  item->topAnchor().constraintEqualTo(previous->bottomAnchor(), kRowSpace)});
      else
        segmentItemSelectViewActivate({item->leftAnchor().constraintEqualTo(previous->rightAnchor(), columnSpace()),
                  item->topAnchor().constraintEqualTo(previous->topAnchor())});
      segmentItemSelectViewActivate({item->widthAnchor().constraintEqualTo(first->widthAnchor()),
                item->heightAnchor().constraintEqualTo(first->heightAnchor())});
    }
    previous = item;
  }
  // The last item's bottom, 20 above the grid's bottom, sets the grid's height: read from
  // the solved items in layoutSubviews, since the scroller is laid out before its grid.

  m_maskView = segmentItemSelectViewConstrained(new ui::ImageView(ui::ImageStore::named(QStringLiteral("mask"))));
  m_contentView->addSubview(m_maskView);
  segmentItemSelectViewActivate({m_maskView->bottomAnchor().constraintEqualTo(m_scrollView->bottomAnchor()),
            m_maskView->leftAnchor().constraintEqualTo(m_scrollView->leftAnchor()),
            m_maskView->rightAnchor().constraintEqualTo(m_scrollView->rightAnchor())});
}

void ZQSegmentItemSelectView::layoutSubviews() {
  ui::View::layoutSubviews();
  // The scroller's content is the grid, as tall as its items' rules make it.
  const double width = bounds().width();
  // The grid is solved first, since the last button's frame is read right after. That button is in
  // the lowest row, so its bottom plus 20 is the full height; 7 items give 158 + 20 = 178.
  ui::solveConstraints(m_containerView);
  const double height = m_itemButtonViews.isEmpty() ? 0 : m_itemButtonViews.last()->frame().bottom() + kBottomSpace;
  m_gridHeight->setConstant(height);
  m_scrollView->setContentSize(QSizeF(width, height));
}

void ZQSegmentItemSelectView::show() {
  setHidden(false);
  m_open = true;
  const int r = rows();
  const double content = contentHeight();
  const double largest = largestPanelHeight();
  double offset = std::min(content, largest);
  // A panel below the limit stops one line width per row short of its full height, so its top edge
  // stays that little above the view.
  if (content < largest) offset -= r * ZQTools::lineWidthBaseDevice();
  m_panelBottom->setConstant(offset);
  QPointer<ZQSegmentItemSelectView> self(this);
  // The constant is already changed; layoutIfNeeded inside the block is what makes the move part
  // of the animation.
  ui::Animator::animate(kOpenSeconds, [self] {
    if (!self) return;
    self->m_coverView->setAlpha(kCoverAlpha);
    self->layoutIfNeeded();
  });
}

void ZQSegmentItemSelectView::disMiss() {
  m_open = false;
  m_panelBottom->setConstant(0);
  QPointer<ZQSegmentItemSelectView> self(this);
  ui::Animator::animate(
      kOpenSeconds,
      [self] {
        if (!self) return;
        self->m_coverView->setAlpha(0);
        self->layoutIfNeeded();
      },
      [self](bool) {
        // Opened again meanwhile: it stays.
        if (self && !self->m_open) self->setHidden(true);
      });
}

void ZQSegmentItemSelectView::setSelectIndex(qint64 index) {
  if (index == m_selectIndex) return;
  if (m_selectIndex >= 0 && m_selectIndex < m_itemButtonViews.size())
    m_itemButtonViews.at(int(m_selectIndex))->setSelected(false);
  // An index with no button, such as -1 for a page the picker does not list, clears the mark and
  // is still stored, so a later call with a real index finds nothing to unmark.
  if (index >= 0 && index < m_itemButtonViews.size()) m_itemButtonViews.at(int(index))->setSelected(true);
  m_selectIndex = index;
  layoutIfNeeded();
}

void ZQSegmentItemSelectView::itemTapped(int index) {
  // The mark is set before the callback. When the callback leads back to setSelectIndex with the
  // same index, that call returns at once. Without a callback the panel stays open.
  setSelectIndex(index);
  if (!m_callback) return;
  m_callback(index);
  disMiss();
}

void ZQSegmentItemSelectView::coverTapped() {
  if (!m_callback) return;
  m_callback(m_selectIndex);
  disMiss();
}

void ZQSegmentItemSelectView::updateMask() {
  const double bottom = m_scrollView->contentOffset().y() + m_scrollView->frame().height();
  // The mask hides once the visible bottom comes within 1 point of the grid's end. For a grid of
  // 484 in a panel of 450.4 that is from offset 32.6 on.
  m_maskView->setHidden(bottom >= m_scrollView->contentSize().height() - 1);
}

}  // namespace zq
