#pragma once
// The small lozenge that marks a count or a word on another control. It sizes itself
// around its text and draws its own rounded fill; its owner only places its origin,
// which every change of size keeps.
#include "platform/ui/View.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq::ui {
class Label;
}

namespace zq {

class ZQBadge : public ui::View {
  Q_OBJECT
 public:
  static const QColor kDefaultColor;  // #FF643A

  // Zero size at `origin`; a font size ≤ 0 becomes 13.
  ZQBadge(const QPointF& origin, double fontSize, QObject* parent = nullptr);
  ZQBadge(const QPointF& origin, double fontSize, const QColor& badgeColor, QObject* parent = nullptr);
  // A badge made from an interface file: font 13, the frame the file gave.
  explicit ZQBadge(const QRectF& frame, QObject* parent = nullptr);

  ui::Label* label() const { return m_label; }
  double fontSize() const { return m_fontSize; }
  // Later changes do not touch the label's font.
  void setFontSize(double size) { m_fontSize = size; }
  QColor bgColor() const { return m_bgColor; }
  void setBgColor(const QColor& color);
  qint64 badgeNum() const { return m_badgeNum; }
  QString badgeStr() const { return m_badgeStr; }

  // ≤ 0 hides the badge (text and size stay); 1…9 an 18 × 18 circle; above 9 a 27 × 18
  // pill reading "9+".
  void setBadgeNum(qint64 n);
  // Width = text width + 14, height = text height + 2; never unhides the badge.
  void setBadgeStr(const QString& s);

  void drawRect(QPainter& painter, const QRectF& rect) override;

 private:
  void setupView();
  void resizeKeepingOrigin(double width, double height);

  ui::Label* m_label = nullptr;
  double m_fontSize = style::kFootnoteFontSize;
  QColor m_bgColor;
  qint64 m_badgeNum = 0;
  QString m_badgeStr;
};

}  // namespace zq
