#pragma once
// The 44-pt bar of navigation items. Left items start at x = 16 (20 on the widest
// screens), 8 pt apart; right items go inward from the right edge in list order, so the
// item after a spacer is the rightmost; fixed spaces add their width, negative ones too.
// The title is centred, moved only as far as needed to clear the items, and truncated at
// its tail. Also used standalone with pushed items.
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <QFont>
#include <QPointer>
#include <functional>

namespace zq::ui {

class NavigationItem;
class BarButtonItem;
class Label;

class NavigationBar : public View {
 public:
  static constexpr double kHeight = 44;
  static constexpr double kItemSpacing = 8;

  // Default: light bar with dark content; Black: dark bar with light content.
  enum class BarStyle { Default, Black };

  // Process-wide defaults new bars start with (bars already made keep theirs).
  struct Appearance {
    QColor barTintColor;
    QColor tintColor{0, 122, 255};
    QColor titleColor = Qt::black;
    QColor titleShadowColor;  // invalid: no title shadow
    QFont titleFont;
    // Titles of the bar's item buttons (back button included); an invalid colour uses
    // the tint colour, a default font the 16-point system font.
    QColor buttonTitleColor;
    QFont buttonTitleFont;
    Image backgroundImage;
    Image shadowImage;
    bool hasShadowImage = false;
    BarStyle barStyle = BarStyle::Default;
  };
  static Appearance& appearance();

  explicit NavigationBar(QObject* parent = nullptr);

  // Items are not owned (their controllers own them) unless pushed standalone.
  void pushNavigationItem(NavigationItem* item, bool animated = false);
  NavigationItem* popNavigationItem(bool animated = false);
  void setItems(const QList<NavigationItem*>& items);
  QList<NavigationItem*> items() const;
  NavigationItem* topItem() const;
  // Called when the back button is tapped (a navigation controller pops).
  void setBackAction(std::function<void()> action) { m_backAction = std::move(action); }

  QColor barTintColor() const { return m_barTint; }
  void setBarTintColor(const QColor& c);
  Image backgroundImage() const { return m_backgroundImage; }
  void setBackgroundImage(const Image& image);
  Image shadowImage() const { return m_shadowImage; }
  // A null image with `set` removes the hairline under the bar.
  void setShadowImage(const Image& image);
  bool isTranslucent() const { return m_translucent; }
  void setTranslucent(bool on) { m_translucent = on; }
  BarStyle barStyle() const { return m_barStyle; }
  void setBarStyle(BarStyle style);
  QColor titleColor() const { return m_titleColor; }
  QColor titleShadowColor() const { return m_titleShadowColor; }
  QFont titleFont() const { return m_titleFont; }
  // Replaces all title attributes; an invalid shadow colour means no shadow.
  void setTitleTextAttributes(const QFont& font, const QColor& color, const QColor& shadowColor = QColor());
  QColor buttonTitleColor() const { return m_buttonTitleColor.isValid() ? m_buttonTitleColor : tintColor(); }
  QFont buttonTitleFont() const { return m_buttonTitleFont; }
  void setButtonTitleTextAttributes(const QFont& font, const QColor& color);

  // Where the last layout put things (bar coordinates), for tests and screens.
  QRectF titleFrame() const;
  QList<View*> leftItemViews() const { return m_leftViews; }
  QList<View*> rightItemViews() const { return m_rightViews; }
  View* backButton() const;

  void layoutSubviews() override;
  void drawRect(QPainter& painter, const QRectF& rect) override;

 private:
  void rebuild();
  View* viewForItem(BarButtonItem* item);
  void clearItemViews();
  double sideMargin() const;
  QList<QPointer<NavigationItem>> m_items;
  QList<NavigationItem*> m_ownedItems;
  QList<View*> m_leftViews, m_rightViews;
  QList<BarButtonItem*> m_leftItems, m_rightItems;
  QPointer<View> m_backButton;
  QPointer<View> m_titleView;
  QPointer<NavigationItem> m_titleItem;  // the item the shown title view belongs to
  Label* m_title = nullptr;
  std::function<void()> m_backAction;
  QColor m_barTint;
  Image m_backgroundImage, m_shadowImage;
  bool m_noShadow = false;
  bool m_translucent = true;
  BarStyle m_barStyle = BarStyle::Default;
  QColor m_titleColor = Qt::black;
  QColor m_titleShadowColor;
  QFont m_titleFont;
  QColor m_buttonTitleColor;
  QFont m_buttonTitleFont;
};

}  // namespace zq::ui
