#pragma once
// One programme in a list: cover, name, uploader (listen-bar layout only), number of
// audios and time of the last update, with an arrow at the right edge. Type 0 is the
// listen-bar layout, 1 the my-page layout (no uploader line), 2 the downloaded one.
#include "widgets/ui/rows/ZQBaseLineCell.h"

#include <memory>

namespace zq {

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ZQProgramme;

class ZQProgramListCell : public ZQBaseLineCell {
  Q_OBJECT
 public:
  ZQProgramListCell(Style style, const QString& reuseIdentifier, qint64 cellType, QObject* parent = nullptr);

  // Nothing for no programme. A missing uploader name is blanked on the record itself.
  void setUpCellWithData(const std::shared_ptr<ZQProgramme>& programme);

  qint64 cellType() const { return m_cellType; }
  ui::ImageView* programCover() const { return m_programCover; }
  ui::Label* programNameLabel() const { return m_programNameLabel; }
  ui::Label* authorLabel() const { return m_authorLabel; }
  ui::Label* audiosCountLabel() const { return m_audiosCountLabel; }
  ui::Label* uploadTimeLabel() const { return m_uploadTimeLabel; }
  ui::ImageView* intoImage() const { return m_intoImage; }

  void layoutSubviews() override;

 private:
  qint64 m_cellType = 0;
  ui::ImageView* m_programCover = nullptr;
  ui::Label* m_programNameLabel = nullptr;
  ui::Label* m_authorLabel = nullptr;
  ui::Label* m_audiosCountLabel = nullptr;
  ui::Label* m_uploadTimeLabel = nullptr;
  ui::ImageView* m_intoImage = nullptr;
};

}  // namespace zq
