#pragma once
// One instant result: its kind ("书籍", "节目", "听单", "阅读"), its name with the typed
// words picked out, and an arrow; the separator starts at 60, or at 0 above the last row.
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace zq {

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ZQBaseModel;

class ZQInstantSearchListCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  explicit ZQInstantSearchListCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                   QObject* parent = nullptr);

  void setKeyWords(const QString& words) { m_keyWords = words; }
  QString keyWords() const { return m_keyWords; }
  // A record of another kind leaves both labels empty.
  void setDataSource(std::shared_ptr<ZQBaseModel> record);
  const std::shared_ptr<ZQBaseModel>& dataSource() const { return m_dataSource; }
  bool fullLongSeparateLine() const { return m_fullLong; }
  void setFullLongSeparateLine(bool full);
  bool separateLineHidden() const { return m_lineHidden; }
  void setSeparateLineHidden(bool hidden);

  ui::Label* typeLabel() const { return m_typeLabel; }
  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::ImageView* arrowImageView() const { return m_arrow; }
  ui::View* separateLine() const { return m_line; }

  void layoutSubviews() override;

 private:
  QString m_keyWords;
  std::shared_ptr<ZQBaseModel> m_dataSource;
  bool m_fullLong = false;
  bool m_lineHidden = false;
  ui::Label* m_typeLabel = nullptr;
  ui::Label* m_titleLabel = nullptr;
  ui::ImageView* m_arrow = nullptr;
  ui::View* m_line = nullptr;
};

}  // namespace zq
