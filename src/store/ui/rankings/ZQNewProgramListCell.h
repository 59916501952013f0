#pragma once
// One programme in a radio or search list: cover, name, play count, description and
// uploader over a bottom line. Passive: the owning list handles selection. 85 points high.
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace zq {

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ZQProgramme;

class ZQNewProgramListCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  explicit ZQNewProgramListCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                QObject* parent = nullptr);

  static double cellHeight() { return 85.0; }

  // Nothing for no programme. A missing uploader name is blanked on the record itself.
  void setUpCellWithData(const std::shared_ptr<ZQProgramme>& programme);
  bool showWholeBottomLine() const { return m_showWholeBottomLine; }
  // Places the bottom line: from the left edge (the list's last row) or under the name.
  // Until the first call the row shows no line.
  void setShowWholeBottomLine(bool whole);

  ui::ImageView* programCover() const { return m_programCover; }
  ui::Label* programNameLabel() const { return m_programNameLabel; }
  ui::Label* playedCountLabel() const { return m_playedCountLabel; }
  ui::Label* descLabel() const { return m_descLabel; }
  ui::Label* authorLabel() const { return m_authorLabel; }
  ui::View* bottomLine() const { return m_bottomLine; }

  void layoutSubviews() override;

 private:
  bool m_showWholeBottomLine = false;
  bool m_linePlaced = false;
  ui::ImageView* m_programCover = nullptr;
  ui::Label* m_programNameLabel = nullptr;
  ui::Label* m_playedCountLabel = nullptr;
  ui::Label* m_descLabel = nullptr;
  ui::Label* m_authorLabel = nullptr;
  ui::View* m_bottomLine = nullptr;
};

}  // namespace zq
