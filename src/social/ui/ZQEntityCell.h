#pragma once
// A 70-pt list row for a listen collection or a book: cover, name, one grey detail line
// and a bottom hairline.
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQBaseModel;

class ZQEntityCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr double kRowHeight = 70;
  explicit ZQEntityCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                        QObject* parent = nullptr);

  // A ZQListenCollection (name, owner and item count) or a ZQBook (name, author and
  // announcer); any other record is kept and shows nothing.
  void setDataSource(const std::shared_ptr<ZQBaseModel>& record);
  const std::shared_ptr<ZQBaseModel>& dataSource() const { return m_dataSource; }
  void setBottomLineHidden(bool hidden);

  ui::ImageView* coverView() const { return m_cover; }
  ui::Label* nameLabel() const { return m_name; }
  ui::Label* detailLabel() const { return m_detail; }
  ui::View* bottomLine() const { return m_bottomLine; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ZQBaseModel> m_dataSource;
  ui::ImageView* m_cover = nullptr;
  ui::Label* m_name = nullptr;
  ui::Label* m_detail = nullptr;
  ui::View* m_bottomLine = nullptr;
};

}  // namespace zq
