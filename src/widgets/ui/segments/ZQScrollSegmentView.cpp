/*
 * Lays a strip of titles in a scroll view and marks the selected one by colour, scale, a line or a
 * cover, as the style says. Title views and their stored widths sit in two lists that share one
 * index, which is also each title's tag. Taps and index changes move the marks in one step from
 * m_oldIndex to m_selectedIndex; a page swipe moves them by degrees through adjustUIWithProgress.
 * Reloading with new titles tears the parts down and runs the same two build steps as the
 * constructor.
 */
#include "widgets/ui/segments/ZQScrollSegmentView.h"

#include <algorithm>

#include "app/ZQTools.h"
#include "base/ViewFrame.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/segments/ZQTitleView.h"

namespace zq {

namespace {

constexpr float kStoredWidthExtra = 5;   // added to each measured title width
constexpr double kMarkerExtra = 10;      // a text-wide line or cover: stored width + 10
constexpr double kCoverOutset = 5;       // the cover reaches 5 points past a scrolling title
constexpr double kContentTail = 20;      // content past the last title

void activate(const std::shared_ptr<ui::LayoutConstraint>& c) { c->setActive(true); }

// A missing base or delta counts as 0 in each channel, and the clamp keeps overshoot inside the
// range fromRgbF accepts: 0.9 + 0.4 * 0.5 gives 1, not 1.1.
QColor blend(const std::optional<std::array<double, 3>>& base, const std::optional<std::array<double, 3>>& delta,
             double factor) {
  std::array<double, 3> c{};
  for (int i = 0; i < 3; ++i) {
    const double b = base ? (*base)[i] : 0;
    const double d = delta ? (*delta)[i] : 0;
    c[i] = std::clamp(b + d * factor, 0.0, 1.0);
  }
  return QColor::fromRgbF(float(c[0]), float(c[1]), float(c[2]), 1.0f);
}

}  // namespace

ZQScrollSegmentView::ZQScrollSegmentView(const QRectF& frame, std::shared_ptr<ZQSegmentStyle> style,
                                         const QStringList& titles, QObject* parent)
    : ui::View(frame, parent), m_titles(titles), m_style(style ? std::move(style) : ZQSegmentStyle::create()) {
  m_selectedIndex = 0;
  m_oldIndex = 0;
  m_currentWidth = frame.width();
  setTag(kScrollSegmentViewTag);

  // These switches are settled before any part is made, because the builders read them. The style
  // object is shared, so its other holders see the changes too.
  ZQSegmentStyle& s = *m_style;
  if (!s.scrollTitle) s.scaleTitle = !(s.showCover || s.showLine);
  if (s.showImage) {
    s.scaleTitle = false;
    s.showCover = false;
    s.gradualChangeTitleColor = false;
  }

  setupSubviews();
  setupUI();
}

ZQScrollSegmentView::~ZQScrollSegmentView() {
  m_delegate.set(nullptr, nullptr);
  if (m_scrollView && !m_scrollView->superview()) delete m_scrollView;
}

ui::Button* ZQScrollSegmentView::extraBtn() const { return m_extraBtn; }
void ZQScrollSegmentView::setExtraBtn(ui::Button* button) { m_extraBtn = button; }
ui::View* ZQScrollSegmentView::bottomLine() const { return m_bottomLine; }
ui::View* ZQScrollSegmentView::scrollLine() const { return m_scrollLine; }
ui::View* ZQScrollSegmentView::coverLayer() const { return m_coverLayer; }
ui::ScrollView* ZQScrollSegmentView::scrollView() const { return m_scrollView; }
ui::ImageView* ZQScrollSegmentView::backgroundImageView() const { return m_backgroundImageView; }

// ---- parts, made on first read ----

ui::View* ZQScrollSegmentView::makeScrollLine() {
  if (!m_style->showLine) return nullptr;
  if (!m_scrollLine) {
    m_scrollLine = new ui::View;
    m_scrollLine->setBackgroundColor(m_style->scrollLineColor);
  }
  return m_scrollLine;
}

ui::View* ZQScrollSegmentView::makeCoverLayer() {
  if (!m_style->showCover) return nullptr;
  if (!m_coverLayer) {
    m_coverLayer = new ui::View;
    m_coverLayer->setBackgroundColor(m_style->coverBackgroundColor);
    m_coverLayer->layer().setCornerRadius(m_style->coverCornerRadius);
    m_coverLayer->setClipsToBounds(true);
  }
  return m_coverLayer;
}

ui::ImageView* ZQScrollSegmentView::makeBackgroundImageView() {
  if (!m_backgroundImageView) {
    m_backgroundImageView = new ui::ImageView;
    m_backgroundImageView->setFrame(bounds());
    insertSubview(m_backgroundImageView, 0);
  }
  return m_backgroundImageView;
}

void ZQScrollSegmentView::setBackgroundImage(const ui::Image& image) {
  m_backgroundImage = image;
  if (!image.isNull()) makeBackgroundImageView()->setImage(image);
}

// ---- building ----

void ZQScrollSegmentView::setupSubviews() {
  // A reload returns here with the scroll view detached but alive, so it is reused and added again
  // below.
  if (!m_scrollView) {
    m_scrollView = new ui::ScrollView;
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setScrollsToTop(false);
    m_scrollView->setPagingEnabled(false);
  }
  m_scrollView->setBounces(m_style->segmentViewBounces);
  addSubview(m_scrollView);
  // The marks go in before the titles, so the titles are drawn over them.
  addScrollLineOrCoverOrExtraBtn();
  setupTitles();
}

void ZQScrollSegmentView::addScrollLineOrCoverOrExtraBtn() {
  if (ui::View* line = makeScrollLine()) m_scrollView->addSubview(line);
  if (ui::View* cover = makeCoverLayer()) m_scrollView->insertSubview(cover, 0);
  if (m_style->showExtraButton && m_extraBtn) addSubview(m_extraBtn);
}

void ZQScrollSegmentView::setupTitles() {
  for (int i = 0; i < m_titles.size(); ++i) {
    auto* title = new ZQTitleView(QRectF());
    title->setTag(i);
    title->setFont(m_style->titleFont);
    title->setText(m_titles.at(i));
    title->setTextColor(m_style->normalTitleColor);
    title->setImagePosition(m_style->imagePosition);
    auto* tap = new ui::TapGestureRecognizer;
    // The gesture holds the title weakly; one deleted in a reload arrives as null and is ignored.
    QPointer<ZQTitleView> weakTitle(title);
    tap->addTarget([this, weakTitle](ui::GestureRecognizer*) { titleLabelOnClick(weakTitle); });
    title->addGestureRecognizer(tap);
    // Measured after font and text are set. A title 40 points wide is stored as 45.
    m_titleWidths.append(float(title->titleViewWidth()) + kStoredWidthExtra);
    m_titleViews.append(title);
    m_scrollView->addSubview(title);
  }
}

void ZQScrollSegmentView::setupUI() {
  // The steps below read the first and last title and divide by their number, so an empty list
  // stops here.
  if (m_titles.isEmpty() || m_titleViews.isEmpty()) return;
  setBackgroundColor(style::kWhite);
  // The order matters: the strip's width decides how the titles spread, the first title's frame
  // places the marks, and the last one's right edge gives the content size, 520 for an edge at
  // 500.
  setupScrollViewAndExtraBtn();
  setUpTitleViewsPosition();
  setupScrollLineAndCover();
  if (m_style->scrollTitle) {
    m_scrollView->setContentSize(QSizeF(m_titleViews.last()->frame().right() + kContentTail, 0));
  }
  auto* line = new ui::View;
  line->setBackgroundColor(style::kSeparator);
  line->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(line);
  activate(line->leftAnchor().constraintEqualTo(leftAnchor()));
  activate(line->bottomAnchor().constraintEqualTo(bottomAnchor()));
  activate(line->rightAnchor().constraintEqualTo(rightAnchor()));
  activate(line->heightAnchor().constraintEqualToConstant(ZQTools::lineWidthBaseDevice()));
  m_bottomLine = line;
}

void ZQScrollSegmentView::setupScrollViewAndExtraBtn() {
  const double h = frame().height();
  const double strip = m_extraBtn ? m_currentWidth - kExtraButtonWidth : m_currentWidth;
  m_scrollView->setFrame(QRectF(0, 0, strip, h));
  if (m_extraBtn) m_extraBtn->setFrame(QRectF(strip, 5, kExtraButtonWidth, h - 10));
}

void ZQScrollSegmentView::setUpTitleViewsPosition() {
  const ZQSegmentStyle& s = *m_style;
  // The line's height is taken off the titles, so they end where the line begins.
  const double h = frame().height() - s.scrollLineHeight;
  const int n = int(m_titleViews.size());
  if (s.scrollTitle) {
    // Single precision throughout, so the spread is the same on every run.
    const float margin = float(s.titleMargin);
    float total = margin;
    for (float w : m_titleWidths) total += w + margin;
    const float stripWidth = float(m_scrollView->frame().width());
    // Space left over is shared out, half of each share on either side of a title. Widths 45 and
    // 55 with margin 10 total 130; a 190-point strip leaves 30 each, so the titles start at 25 and
    // 110. When the total is wider than the strip, nothing is added and the titles run past its
    // edge.
    const float extra = total < stripWidth ? (stripWidth - total) / float(n) : 0.0f;
    float x = margin;
    for (int i = 0; i < n; ++i) {
      const float w = m_titleWidths.at(i);
      m_titleViews.at(i)->setFrame(QRectF(double(x + extra / 2), 0, double(w), h));
      x += w + extra + margin;
    }
  } else {
    const double slot = m_currentWidth / n;
    for (int i = 0; i < n; ++i) m_titleViews.at(i)->setFrame(QRectF(i * slot, 0, slot, h));
  }
  if (s.showImage) {
    for (ZQTitleView* title : m_titleViews) title->adjustSubviewFrame();
  }
  if (isValidIndex(m_selectedIndex)) {
    ZQTitleView* selected = m_titleViews.at(m_selectedIndex);
    selected->setCurrentTransformSx(1);
    if (s.scaleTitle) selected->setCurrentTransformSx(s.titleBigScale);
    selected->setTextColor(s.selectedTitleColor);
    if (s.showImage) selected->setSelected(true);
  }
}

// Returns the mark's x and width for one title. A text-wide mark is centred in the slot: stored
// width 45 in a slot at 125, 125 wide, gives width 55 and x 160. Otherwise the mark takes the
// whole frame.
std::pair<double, double> ZQScrollSegmentView::markerSpan(int index, const QRectF& frame) const {
  if (!m_style->scrollTitle && m_style->adjustCoverOrLineWidth && index >= 0 && index < m_titleWidths.size()) {
    const double w = double(m_titleWidths.at(index)) + kMarkerExtra;
    return {frame.x() + (frame.width() - w) / 2, w};
  }
  return {frame.x(), frame.width()};
}

void ZQScrollSegmentView::setupScrollLineAndCover() {
  const ZQSegmentStyle& s = *m_style;
  const QRectF first = m_titleViews.first()->frame();
  const double h = frame().height();
  const double coverH = s.coverHeight, coverY = (h - coverH) / 2;
  // The width rule reads the selected title; the place is the first title's slot.
  const auto [x, w] = s.scrollTitle ? std::pair{first.x(), first.width()}
                                    : markerSpan(m_selectedIndex, QRectF(0, 0, first.width(), 0));
  if (m_scrollLine) m_scrollLine->setFrame(QRectF(x, h - s.scrollLineHeight, w, s.scrollLineHeight));
  if (m_coverLayer) {
    if (s.scrollTitle) m_coverLayer->setFrame(QRectF(x - kCoverOutset, coverY, w + 2 * kCoverOutset, coverH));
    else m_coverLayer->setFrame(QRectF(x, coverY, w, coverH));
  }
}

// ---- selection ----

void ZQScrollSegmentView::titleLabelOnClick(ZQTitleView* view) {
  if (!view) return;
  setSelectedIndex(view->tag());
  adjustUIWhenBtnOnClickWithAnimate(true);
  if (ZQScrollSegmentViewDelegate* d = delegate()) d->scrollSegement(this, m_selectedIndex);
}

void ZQScrollSegmentView::setSelectedIndex(int index) {
  m_selectedIndex = index;
  setSelectedIndex(index, true);
  if (ZQScrollSegmentViewDelegate* d = delegate()) d->scrollSegement(this, m_selectedIndex);
}

void ZQScrollSegmentView::setSelectedIndex(int index, bool animated) {
  if (!isValidIndex(index)) return;
  m_selectedIndex = index;
  adjustUIWhenBtnOnClickWithAnimate(animated);
  // Reached also when the title is already selected, where the move above returns at once.
  trackSegmentViewSelection(this, index);
}

void ZQScrollSegmentView::adjustUIWhenBtnOnClickWithAnimate(bool animated) {
  if (m_selectedIndex == m_oldIndex) return;
  if (!isValidIndex(m_selectedIndex) || !isValidIndex(m_oldIndex)) return;
  ZQTitleView* oldTitle = m_titleViews.at(m_oldIndex);
  ZQTitleView* newTitle = m_titleViews.at(m_selectedIndex);
  // Copied so that the animation keeps this call's target even if m_selectedIndex changes.
  const int newIndex = m_selectedIndex;
  QPointer<ZQScrollSegmentView> self(this);
  ui::Animator::animate(
      animated ? kMoveDuration : 0,
      [this, oldTitle, newTitle, newIndex] {
        const ZQSegmentStyle& s = *m_style;
        oldTitle->setTextColor(s.normalTitleColor);
        oldTitle->setSelected(false);
        newTitle->setTextColor(s.selectedTitleColor);
        newTitle->setSelected(true);
        if (s.scaleTitle) {
          oldTitle->setCurrentTransformSx(1);
          newTitle->setCurrentTransformSx(s.titleBigScale);
        }
        // Read after the scale: an enlarged title gets a wider line.
        const QRectF f = newTitle->frame();
        if (m_scrollLine) {
          const auto [x, w] = markerSpan(newIndex, f);
          QRectF line = m_scrollLine->frame();
          m_scrollLine->setFrame(QRectF(x, line.y(), w, line.height()));
        }
        if (m_coverLayer) {
          QRectF cover = m_coverLayer->frame();
          if (s.scrollTitle) {
            cover.moveLeft(f.x() - kCoverOutset);
            cover.setWidth(f.width() + 2 * kCoverOutset);
          } else {
            const auto [x, w] = markerSpan(newIndex, f);
            cover.moveLeft(x);
            cover.setWidth(w);
          }
          m_coverLayer->setFrame(cover);
        }
      },
      [self](bool) {
        // The strip may be gone when the animation ends, hence the weak pointer. The index is read
        // at that moment, so a newer selection wins over the one that started this move.
        if (self) self->adjustTitleOffSetToCurrentIndex(self->m_selectedIndex);
      });
  // Updated at once, not in the completion, so a second selection during the move starts from this
  // title.
  m_oldIndex = m_selectedIndex;
}

void ZQScrollSegmentView::adjustTitleOffSetToCurrentIndex(int index) {
  if (!isValidIndex(index)) return;
  const double contentWidth = m_scrollView->contentSize().width();
  if (contentWidth != m_scrollView->frame().width() + kContentTail) {
    const double centre = m_titleViews.at(index)->frame().center().x();
    const double visible = m_currentWidth - (m_extraBtn ? kExtraButtonWidth : 0);
    // Centres the title, held within the content's ends. With a 375-point strip, no extra button
    // and 450 points of content, a centre at 300 asks for 112.5 and gets 75; a centre at 100 gets
    // 0.
    const double offset = std::min(std::max(0.0, centre - m_currentWidth / 2), std::max(0.0, contentWidth - visible));
    m_scrollView->setContentOffset(QPointF(offset, 0), true);
  }
  // Goes over every title, not just the last two, so colours and scales left half-way by a swipe
  // are settled. The selected title's scale is left as it is.
  for (int i = 0; i < m_titleViews.size(); ++i) {
    ZQTitleView* title = m_titleViews.at(i);
    if (i == index) {
      title->setTextColor(m_style->selectedTitleColor);
      title->setSelected(true);
    } else {
      title->setTextColor(m_style->normalTitleColor);
      title->setCurrentTransformSx(1);
      title->setSelected(false);
    }
  }
}

// ---- following a page swipe ----

std::optional<ZQScrollSegmentView::Rgb> ZQScrollSegmentView::getColorRgb(const QColor& color) {
  // Colours given by red, green and blue (hue-based ones convert to them); a grey level
  // or another model gives none and blends as black.
  // A colour equals its own CMYK form only when it is given in that model.
  if (!color.isValid() || color == color.toCmyk()) return std::nullopt;
  const QColor rgb = color.toRgb();
  return Rgb{rgb.redF(), rgb.greenF(), rgb.blueF()};
}

void ZQScrollSegmentView::ensureColorLists() {
  if (m_colorListsMade) return;
  m_colorListsMade = true;
  m_normalColorRgb = getColorRgb(m_style->normalTitleColor);
  m_selectedColorRgb = getColorRgb(m_style->selectedTitleColor);
  // Without both colours there is no delta, and blend then returns its base colour, or black when
  // that is missing too.
  if (m_normalColorRgb && m_selectedColorRgb) {
    Rgb delta{};
    // Normal minus selected, so the title being left adds the delta and the one being reached
    // subtracts it.
    for (int i = 0; i < 3; ++i) delta[i] = (*m_normalColorRgb)[i] - (*m_selectedColorRgb)[i];
    m_deltaRGB = delta;
  }
}

void ZQScrollSegmentView::adjustUIWithProgress(double progress, int oldIndex, int currentIndex) {
  if (!isValidIndex(oldIndex) || !isValidIndex(currentIndex)) return;
  // The target counts as the old title from now on, so selecting it afterwards finds nothing to
  // move.
  m_oldIndex = currentIndex;
  const ZQSegmentStyle& s = *m_style;
  ZQTitleView* a = m_titleViews.at(oldIndex);
  ZQTitleView* b = m_titleViews.at(currentIndex);
  const QRectF fa = a->frame(), fb = b->frame();
  const double p = progress;
  const double dx = fb.x() - fa.x(), dw = fb.width() - fa.width();
  const bool textWide = !s.scrollTitle && s.adjustCoverOrLineWidth;
  // A title at 0, 50 wide, and one at 60, 70 wide, give a mark at 30, 60 wide, at half way.
  double markerX = fa.x() + dx * p, markerW = fa.width() + dw * p;
  if (textWide) {
    const auto [xa, wa] = markerSpan(oldIndex, fa);
    const auto [xb, wb] = markerSpan(currentIndex, fb);
    markerX = xa + (xb - xa) * p;
    markerW = wa + (wb - wa) * p;
  }
  if (m_scrollLine) {
    QRectF line = m_scrollLine->frame();
    m_scrollLine->setFrame(QRectF(markerX, line.y(), markerW, line.height()));
  }
  if (m_coverLayer) {
    QRectF cover = m_coverLayer->frame();
    if (s.scrollTitle) m_coverLayer->setFrame(QRectF(markerX - kCoverOutset, cover.y(), markerW + 2 * kCoverOutset, cover.height()));
    else m_coverLayer->setFrame(QRectF(markerX, cover.y(), markerW, cover.height()));
  }
  if (s.gradualChangeTitleColor) {
    ensureColorLists();
    // With normal 0.6 and selected 0.2 the delta is 0.4; a quarter of the way along, the old title
    // is at 0.3 and the new one at 0.5.
    a->setTextColor(blend(m_selectedColorRgb, m_deltaRGB, p));
    b->setTextColor(blend(m_normalColorRgb, m_deltaRGB, -p));
  }
  if (s.scaleTitle) {
    // With titleBigScale 1.3 both titles stand at 1.15 half way and have swapped scales at
    // progress 1.
    const double d = s.titleBigScale - 1;
    a->setCurrentTransformSx(s.titleBigScale - d * p);
    b->setCurrentTransformSx(1 + d * p);
  }
}

// ---- reloading ----

void ZQScrollSegmentView::reloadTitlesWithNewTitles(const QStringList& titles) {
  // Copied first, as removal changes the list. The line and cover live in the scroll view too, so
  // they go with the titles.
  for (ui::View* v : QList<ui::View*>(m_scrollView->subviews())) {
    v->removeFromSuperview();
    delete v;
  }
  // Emptied before the return below, so no pointers to the deleted titles stay behind.
  m_titleWidths.clear();
  m_titleViews.clear();
  m_titles = titles;
  if (m_titles.isEmpty()) return;
  // setupUI paints the title at m_selectedIndex, so both indexes must fit the new list first:
  // index 4 with three titles falls back to 0.
  if (m_selectedIndex >= m_titles.size() || m_oldIndex >= m_titles.size()) {
    m_selectedIndex = 0;
    m_oldIndex = 0;
  }
  for (ui::View* v : QList<ui::View*>(subviews())) {
    if (v == m_backgroundImageView) continue;
    v->removeFromSuperview();
    // The scroll view and extra button are only detached, because the two build steps use them
    // again; the old bottom line is deleted and setupUI makes a new one.
    if (v != m_scrollView && v != m_extraBtn) delete v;
  }
  setupSubviews();
  setupUI();
  // Ends on the first title: the marks move there from m_oldIndex, and if that is 0 already, only
  // the tracking call is made.
  setSelectedIndex(0, true);
}

}  // namespace zq
