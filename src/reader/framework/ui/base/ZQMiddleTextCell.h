#pragma once
// A row with one centred label between two hairlines of one device pixel, the bottom one
// hidden; detail screens use it for a single link line. Registered under its class name.
// The clear style puts it on a dark or see-through list.
#include "reader/framework/ui/base/ZQRBaseTableViewCell.h"

#include <memory>

namespace zq::ui {
class LayoutConstraint;
}

namespace zq {

class ZQMiddleTextCell : public ZQRBaseTableViewCell {
  Q_OBJECT
 public:
  explicit ZQMiddleTextCell(Style style = Style::Default, const QString& reuseIdentifier = cellIdentifier(),
                            QObject* parent = nullptr);

  static QString cellIdentifier() { return QStringLiteral("ZQMiddleTextCell"); }
  static QString nibFileName() { return cellIdentifier(); }

  bool clearStyle() const { return m_clearStyle; }
  void setClearStyle(bool on);

  ui::Label* middleLabel() const { return m_middleLabel; }
  ui::View* topWholeLine() const { return m_topWholeLine; }
  ui::View* bottomWholeLine() const { return m_bottomWholeLine; }
  ui::LayoutConstraint* topLineHeightConstraint() const { return m_topHeight.get(); }
  ui::LayoutConstraint* bottomLineHeightConstraint() const { return m_bottomHeight.get(); }

 private:
  bool m_clearStyle = false;
  ui::Label* m_middleLabel = nullptr;
  ui::View* m_topWholeLine = nullptr;
  ui::View* m_bottomWholeLine = nullptr;
  std::shared_ptr<ui::LayoutConstraint> m_topHeight, m_bottomHeight;
};

}  // namespace zq
