#pragma once
// The row of one listener group, 85 points high: the cover at the left; beside it the
// name, the post count after "帖子:" and the member count after "成员:" (counts of 10000 or
// more in 万), and the introduction; a hairline from the name's left edge along the
// bottom, which hosts may hide. A record that is not a group is kept and changes nothing.
#include "platform/ui/TableView.h"

#include <QPointer>
#include <memory>

namespace zq::ui {
class ImageView;
class Label;
class View;
}  // namespace zq::ui

namespace zq {

class ZQBaseModel;
class ZQListenerGroupDetail;

class ZQSquareListCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr double kHeight = 85;
  static double cellHeight() { return kHeight; }

  explicit ZQSquareListCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                            QObject* parent = nullptr);

  const std::shared_ptr<ZQBaseModel>& dataSource() const { return m_dataSource; }
  void setDataSource(const std::shared_ptr<ZQBaseModel>& data);
  // The group shown (none when the record is not a group).
  std::shared_ptr<ZQListenerGroupDetail> group() const;
  void setShowBottomLine(bool show);
  // The line from the left edge (the last row of a list) instead of from the name.
  void setBottomLineFromEdge(bool fromEdge);

  ui::ImageView* coverImage() const { return m_coverImage; }
  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::Label* infoLabel1() const { return m_infoLabel1; }
  ui::Label* infoLabel2() const { return m_infoLabel2; }
  ui::Label* descLabel() const { return m_descLabel; }
  ui::View* bottomLine() const { return m_bottomLine; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ZQBaseModel> m_dataSource;
  QPointer<ui::ImageView> m_coverImage;
  QPointer<ui::Label> m_titleLabel;
  QPointer<ui::Label> m_infoLabel1;
  QPointer<ui::Label> m_infoLabel2;
  QPointer<ui::Label> m_descLabel;
  ui::View* m_bottomLine = nullptr;
  bool m_lineFromEdge = false;
};

}  // namespace zq
