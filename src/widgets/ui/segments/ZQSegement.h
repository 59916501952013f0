#pragma once
// A row of equal-width title buttons with a selection indicator (a bar, or an image such
// as a pill or a triangle), in four looks: the navigation bar's, the plain in-page row,
// the personal centre's (the bar as wide as the selected title, counted items) and the
// book detail's (a small triangle). Geometry is computed once from the frame given at
// construction. Every selection is reported to the page tracking with the screen that
// holds the control; the tracking re-selects the current index when the screen returns.
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"
#include "tracking/ZQPageTracking.h"

#include <QFont>
#include <QList>
#include <QSet>
#include <QStringList>

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQBadge;
class ZQSegement;

class ZQSegementDelegate {
 public:
  virtual ~ZQSegementDelegate() = default;
  virtual void segement(ZQSegement* segement, int index, bool animated) = 0;
};

// An item that shows "(n)" after its title, in the accent colour, while it has a count.
class ZQSegmentBadgeButton : public ui::Button {
  Q_OBJECT
 public:
  explicit ZQSegmentBadgeButton(const QRectF& frame, QObject* parent = nullptr);

  int badgeCount() const { return m_badgeCount; }
  // ≤ 0 shows the plain title again; 1…9 "(n)", above 9 "(9+)".
  void setBadgeCount(int count);
  void setSelected(bool selected) override;
  void layoutSubviews() override;

  ui::Label* myTitleLabel() const { return m_myTitleLabel; }
  ui::Label* badgeLabel() const { return m_badgeLabel; }

 private:
  bool showsCount() const;
  int m_badgeCount = 0;
  ui::Label* m_myTitleLabel = nullptr;
  ui::Label* m_badgeLabel = nullptr;
};

class ZQSegement : public ui::View, public ZQTrackableSegment {
 public:
  static constexpr int kItemTagBase = 100;

  // A plain control: white background, orange selected titles, white others, no items.
  explicit ZQSegement(const QRectF& frame, QObject* parent = nullptr);

  // White titles over a clear background with the stretchable pill behind the selection.
  static ZQSegement* initInstanceForNaviBarWithFrame(const QRectF& frame, const QStringList& titles);
  // A 40-point white row, grey titles, a green bar under the selection, a count badge per item.
  static ZQSegement* initInstanceForSegmentWithFrame(const QRectF& frame, const QStringList& titles);
  // As the plain row, the bar as wide as the selected title; the items in `badgeIndexes`
  // are counted items (ZQSegmentBadgeButton).
  static ZQSegement* initInstanceForPersonCenterWithFrame(const QRectF& frame, const QStringList& titles,
                                                          const QSet<int>& badgeIndexes = {});
  // A 40-point row with a small triangle under the selection.
  static ZQSegement* initInstanceForBookDetailWithFrame(const QRectF& frame, const QStringList& titles);
  // The plain and book-detail forms across the screen's width, held 40 points high.
  static ZQSegement* segmentedWithTitles(const QStringList& titles);
  static ZQSegement* segmentedBookDetailWithTitles(const QStringList& titles);

  // Selects item `index` (ignored outside the titles), reports it to the delegate (again
  // for the selected item) and to the page tracking.
  void setSelectedIndex(int index);
  int selectedIndex() const { return m_selectedIndex; }
  void reselectCurrentIndex() override { setSelectedIndex(m_selectedIndex); }

  // Replaces the shown title of one item (not its measured width).
  void changeTitle(const QString& title, int index);
  // A title (of several lines, say) that would reach into the strip of a bar at the top or
  // bottom is set in the band beside the strip, in the largest size up to `titleFont` at
  // which its lines fit there; the others keep the whole row and `titleFont`.
  void layoutSubviews() override;
  // Sets the count badge of one item (≤ 0 hides it); forms without badges ignore it.
  void changeBadge(qint64 count, int index);

  // Gives an item button its spoken texts: "<title>,标签", "第i个按钮,共n个", "轻点两下查看<title>".
  void setupAccessibilityWithButton(ui::Button* button, int index, int count);

  ZQSegementDelegate* delegate() const { return m_delegate.get(); }
  // Held weakly: with an owner the delegate reads as null once the owner is gone.
  void setDelegate(ZQSegementDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }

  QStringList titles() const { return m_titles; }
  void setTitles(const QStringList& titles) { m_titles = titles; }
  int itemCount() const { return int(m_titles.size()); }
  double itemWidth() const { return m_itemWidth; }
  void setItemWidth(double width) { m_itemWidth = width; }
  bool selectedAnimate() const { return m_selectedAnimate; }
  void setSelectedAnimate(bool on) { m_selectedAnimate = on; }
  const QList<ui::Button*>& hotAreas() const { return m_hotAreas; }
  const QList<ZQBadge*>& badgeViews() const { return m_badgeViews; }

  QColor background() const { return m_background; }
  void setBackground(const QColor& color);
  QColor highlight() const { return m_highlight; }
  void setHighlight(const QColor& color) { m_highlight = color; }
  ui::Image highlightImage() const { return m_highlightImage; }
  void setHighlightImage(const ui::Image& image) { m_highlightImage = image; }
  QColor highlightTitleColor() const { return m_highlightTitleColor; }
  void setHighlightTitleColor(const QColor& color) { m_highlightTitleColor = color; }
  QColor noramlTitleColor() const { return m_normalTitleColor; }
  void setNoramlTitleColor(const QColor& color) { m_normalTitleColor = color; }
  QFont titleFont() const { return m_titleFont; }
  void setTitleFont(const QFont& font) { m_titleFont = font; }
  int alignOption() const { return m_alignOption; }
  void setAlignOption(int option);
  double maxTitleWidth() const { return m_maxTitleWidth; }
  QList<double> titleWithArryays() const { return m_titleWidths; }
  void setTitleWithArryays(const QList<double>& widths) { m_titleWidths = widths; }
  double highlightViewW() const { return m_highlightViewW; }
  void setHighlightViewW(double w) { m_highlightViewW = w; }
  double highlightViewH() const { return m_highlightViewH; }
  void setHighlightViewH(double h) { m_highlightViewH = h; }
  double highlightViewOffset() const { return m_highlightViewOffset; }
  void setHighlightViewOffset(double offset) { m_highlightViewOffset = offset; }
  ui::View* highlightView() const { return m_highlightView; }
  ui::ImageView* highlightImageView() const { return m_highlightImageView; }
  bool isNaviBarSegment() const { return m_isNaviBarSegment; }
  void setIsNaviBarSegment(bool on) { m_isNaviBarSegment = on; }
  double maxTtitleHeight() const { return m_maxTitleHeight; }
  void setMaxTtitleHeight(double h) { m_maxTitleHeight = h; }

 private:
  enum class Form { NaviBar, Segment, PersonCenter, BookDetail };
  static ZQSegement* build(Form form, QRectF frame, const QStringList& titles, const QSet<int>& badgeIndexes);
  void setupItems(const QSet<int>* badgeIndexes);
  void onItemTapped(ui::Button* button);
  void fitTitleBesideTheBar(ui::Button* button);

  QStringList m_titles;
  double m_itemWidth = 0;
  int m_selectedIndex = 0;
  bool m_selectedAnimate = true;
  ui::WeakDelegate<ZQSegementDelegate> m_delegate;
  QList<ui::Button*> m_hotAreas;
  QList<ZQBadge*> m_badgeViews;
  QColor m_background;
  QColor m_highlight;
  ui::Image m_highlightImage;
  QColor m_highlightTitleColor;
  QColor m_normalTitleColor;
  QFont m_titleFont;
  int m_alignOption = 0;
  double m_maxTitleWidth = 0;
  QList<double> m_titleWidths;
  double m_highlightViewW = 0, m_highlightViewH = 0, m_highlightViewOffset = 0;
  ui::View* m_highlightView = nullptr;
  ui::ImageView* m_highlightImageView = nullptr;
  bool m_isNaviBarSegment = false;
  double m_maxTitleHeight = 0;
};

}  // namespace zq
