#pragma once
// One line of a group's information on its members page: a grey title at the left (at
// most 100 × 16) and the value at x 106, one line or as many as it takes, and a hairline
// that the page shows under all but the last line.
#include "platform/ui/TableViewCell.h"

#include <QPointer>

namespace zq::ui {
class Label;
}

namespace zq {

class ZQLGGroupInfoCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr const char* kIdentifier = "ListenerGroupInfoCell";
  explicit ZQLGGroupInfoCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                             QObject* parent = nullptr);

  // The height `text` takes in the value's font within screen width − 136, unbounded.
  static double infoTextHeight(const QString& text);

  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::Label* infoLabel() const { return m_infoLabel; }
  ui::View* bottomLine() const { return m_bottomLine; }

  void setupTitle(const QString& title, const QString& info, bool mutileLine, bool showBottomLine);
  // The line along the bottom of a row `height` high, from the title's x.
  void adjectBottomWithHeight(double height);

 private:
  QPointer<ui::Label> m_titleLabel;
  QPointer<ui::Label> m_infoLabel;
  QPointer<ui::View> m_bottomLine;
};

}  // namespace zq
