#pragma once
// A bar of titles above a paged screen, one per page: natural widths in a horizontally
// scrolling strip, or equal slots. The selected title changes colour (and may grow), a
// line or a rounded cover moves under it, and the strip scrolls to keep it in view. A
// screen may feed it the paging progress so that line, cover, colours and scale follow
// the finger. Laid out once, from the width given at creation.
#include "platform/ui/Image.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"
#include "tracking/ZQPageTracking.h"
#include "widgets/ui/segments/ZQSegmentStyle.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

namespace zq::ui {
class Button;
class ImageView;
class ScrollView;
}  // namespace zq::ui

namespace zq {

class ZQScrollSegmentView;
class ZQTitleView;

class ZQScrollSegmentViewDelegate {
 public:
  virtual ~ZQScrollSegmentViewDelegate() = default;
  virtual void scrollSegement(ZQScrollSegmentView* view, int index) = 0;
};

class ZQScrollSegmentView : public ui::View, public ZQTrackableSegment {
 public:
  static constexpr double kMoveDuration = 0.3;
  static constexpr double kExtraButtonWidth = 44;

  // The style is kept and its flags normalised (an equal-slot bar without line or cover
  // scales its titles; titles with images neither scale, cover nor blend).
  ZQScrollSegmentView(const QRectF& frame, std::shared_ptr<ZQSegmentStyle> style, const QStringList& titles,
                      QObject* parent = nullptr);
  ~ZQScrollSegmentView() override;

  // Selects a title (ignored outside the titles) without telling the delegate; reports
  // the selection to the page tracking.
  void setSelectedIndex(int index, bool animated);
  // Selects with animation and tells the delegate (the index is stored and told even when
  // the selection refuses it).
  void setSelectedIndex(int index);
  int selectedIndex() const { return m_selectedIndex; }
  void reselectCurrentIndex() override { setSelectedIndex(m_selectedIndex); }

  // Moves line, cover, colours and scale part of the way (p from 0 at `oldIndex` to 1 at
  // `currentIndex`); nothing is measured or laid out. Indices outside the titles are ignored.
  void adjustUIWithProgress(double progress, int oldIndex, int currentIndex);
  // Scrolls the strip to centre title `index` (within the content) and repaints every title.
  void adjustTitleOffSetToCurrentIndex(int index);
  // Replaces every title and selects the first one.
  void reloadTitlesWithNewTitles(const QStringList& titles);

  ui::Image backgroundImage() const { return m_backgroundImage; }
  void setBackgroundImage(const ui::Image& image);

  ZQScrollSegmentViewDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQScrollSegmentViewDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  QStringList titles() const { return m_titles; }
  void setTitles(const QStringList& titles) { m_titles = titles; }
  std::shared_ptr<ZQSegmentStyle> segmentStyle() const { return m_style; }
  void setSegmentStyle(std::shared_ptr<ZQSegmentStyle> style) { m_style = std::move(style); }
  // The owner's extra button, placed at the right end when it is set before layout.
  ui::Button* extraBtn() const;
  void setExtraBtn(ui::Button* button);
  ui::View* bottomLine() const;

  double currentWidth() const { return m_currentWidth; }
  int oldIndex() const { return m_oldIndex; }
  ui::View* scrollLine() const;
  ui::View* coverLayer() const;
  ui::ScrollView* scrollView() const;
  ui::ImageView* backgroundImageView() const;
  const QList<ZQTitleView*>& titleViews() const { return m_titleViews; }
  // Each title's measured width plus 5, in single precision.
  const QList<float>& titleWidths() const { return m_titleWidths; }

 private:
  using Rgb = std::array<double, 3>;
  void setupSubviews();
  void addScrollLineOrCoverOrExtraBtn();
  void setupTitles();
  void setupUI();
  void setupScrollViewAndExtraBtn();
  void setUpTitleViewsPosition();
  void setupScrollLineAndCover();
  void titleLabelOnClick(ZQTitleView* view);
  void adjustUIWhenBtnOnClickWithAnimate(bool animated);
  ui::View* makeScrollLine();
  ui::View* makeCoverLayer();
  ui::ImageView* makeBackgroundImageView();
  // Red, green and blue (0…1) of a colour given that way; none for other colours.
  static std::optional<Rgb> getColorRgb(const QColor& color);
  void ensureColorLists();
  // The line's (and in equal slots the cover's) x and width under title `index` drawn from
  // `frame`: the text width + 10 centred in the slot, or the title's own frame.
  std::pair<double, double> markerSpan(int index, const QRectF& frame) const;
  bool isValidIndex(int index) const { return index >= 0 && index < m_titleViews.size(); }

  double m_currentWidth = 0;
  int m_oldIndex = 0;
  int m_selectedIndex = 0;
  QStringList m_titles;
  std::shared_ptr<ZQSegmentStyle> m_style;
  ui::Image m_backgroundImage;
  ui::WeakDelegate<ZQScrollSegmentViewDelegate> m_delegate;
  QPointer<ui::View> m_scrollLine;
  QPointer<ui::View> m_coverLayer;
  QPointer<ui::ScrollView> m_scrollView;
  QPointer<ui::ImageView> m_backgroundImageView;
  QPointer<ui::Button> m_extraBtn;
  QPointer<ui::View> m_bottomLine;
  std::optional<Rgb> m_deltaRGB, m_selectedColorRgb, m_normalColorRgb;
  bool m_colorListsMade = false;
  QList<ZQTitleView*> m_titleViews;
  QList<float> m_titleWidths;
};

}  // namespace zq
