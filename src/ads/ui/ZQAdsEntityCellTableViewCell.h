#pragma once
// The list row of one native ad among a catalogue list's rows: picture on the left, the
// title with the mark "广告" at its right end, the description under it and a line at the
// foot. Four types match the list it sits in: 0 tall book covers, 1 small squares, 2 round
// avatars, 3 large squares.
#include <QVariantMap>

#include "platform/ui/TableViewCell.h"

namespace zq {

class ZQAdsEntityCellTableViewCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  ZQAdsEntityCellTableViewCell(Style style, const QString& reuseIdentifier, quint64 cellType, QObject* parent = nullptr);

  // Fills the row from a native ad's content ("icon"/"url", "title", "description").
  void setCellDataSource(const QVariant& content);
  void setShowWholeBottomLine(bool whole);
  void setClearStyle(bool clear);

  quint64 cellType() const { return m_cellType; }
  bool showWholeBottomLine() const { return m_showWholeBottomLine; }
  bool clearStyle() const { return m_clearStyle; }
  ui::ImageView* adsIV() const { return m_adsIV; }
  ui::Label* adsTitleL() const { return m_adsTitleL; }
  ui::Label* adsDesL() const { return m_adsDesL; }
  ui::Label* markL() const { return m_markL; }
  ui::View* bottomLine() const { return m_bottomLine; }

  // The metrics of each type (a type above 3 gets the fall-back row).
  struct Metrics {
    QSizeF picture;
    double pictureTop;
    double gap;  // title to description
    double titleTop;  // below the picture's top
    double titleFont;
    QColor titleColor;
    int descriptionLines;
    double descriptionFont;
    QColor descriptionColor;
    const char* placeholder;
  };
  static Metrics metricsFor(quint64 cellType);

 protected:
  void layoutSubviews() override;

 private:
  void configurateLayout();
  void applyDescription();

  quint64 m_cellType;
  bool m_showWholeBottomLine = false;
  // At creation the indented line starts at the picture; after an explicit "not whole" it
  // starts at the description.
  bool m_lineFromDescription = false;
  bool m_clearStyle = false;
  QString m_description;
  ui::ImageView* m_adsIV = nullptr;
  ui::Label* m_adsTitleL = nullptr;
  ui::Label* m_adsDesL = nullptr;
  ui::Label* m_markL = nullptr;
  ui::View* m_bottomLine = nullptr;
};

}  // namespace zq
