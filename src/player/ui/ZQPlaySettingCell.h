#pragma once
// The settings row: a title, an optional one-line description and, on the right, a switch
// (type 0) or a small arrow (type 1); any other type has no right-hand control. Four
// hair lines (top and bottom, whole width or inset 15) start hidden; the owning screen
// shows the ones it wants, and only cleanLines (or configureCellWithTitle) hides them.
#include "platform/ui/TableViewCell.h"
#include "widgets/ui/controls/ZQSwitch.h"

#include <QVariantMap>

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQPlaySettingCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  enum CellType : qint64 { SwitchType = 0, ArrowType = 1 };
  using SwitchBlock = ZQSwitch::ChangeHandler;

  // The switch (type 0) runs `switchBlock` with its new state whenever the state changes,
  // by a tap or by its plain setter; the block may be empty.
  ZQPlaySettingCell(Style style, const QString& reuseIdentifier, qint64 cellType, SwitchBlock switchBlock,
                    QObject* parent = nullptr);
  // A plain row without any of the parts.
  explicit ZQPlaySettingCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                             QObject* parent = nullptr);

  // "title" and "description" of the row; an empty map changes nothing.
  void setupData(const QVariantMap& data);
  // Hides all four lines, then sets the title.
  void configureCellWithTitle(const QString& title);
  void cleanLines();
  void showTopWholeLine();
  void showTopPartLine();
  void showBottomWholeLine();
  void showBottomPartLine();

  qint64 cellType() const { return m_cellType; }
  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::Label* descriptionLabel() const { return m_descriptionLabel; }
  ZQSwitch* rightSwitch() const { return m_rightSwitch; }
  ui::ImageView* intoImage() const { return m_intoImage; }
  ui::View* topWholeLine() const { return m_topWholeLine; }
  ui::View* topPartLine() const { return m_topPartLine; }
  ui::View* bottomWholeLine() const { return m_bottomWholeLine; }
  ui::View* bottomPartLine() const { return m_bottomPartLine; }

  void layoutSubviews() override;

 private:
  qint64 m_cellType = -1;
  ui::Label* m_titleLabel = nullptr;
  ui::Label* m_descriptionLabel = nullptr;
  ZQSwitch* m_rightSwitch = nullptr;
  ui::ImageView* m_intoImage = nullptr;
  ui::View* m_topWholeLine = nullptr;
  ui::View* m_topPartLine = nullptr;
  ui::View* m_bottomWholeLine = nullptr;
  ui::View* m_bottomPartLine = nullptr;
};

}  // namespace zq
