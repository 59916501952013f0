#pragma once
// One past search word with its delete button, or, in the delete style, the single
// "清空所有搜索历史" row; 45 points high.
#include "platform/ui/TableViewCell.h"

namespace zq {

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class ZQSearchHistoryListCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static double referHeight() { return 45; }

  explicit ZQSearchHistoryListCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                   QObject* parent = nullptr);

  ui::ImageView* historyFlag() const { return m_flag; }
  ui::Label* mainTextLabel() const { return m_text; }
  ui::Button* deleteBtn() const { return m_delete; }
  ui::Label* clearLabel() const { return m_clear; }
  ui::View* separateLine() const { return m_line; }
  // The separator's left inset: 18, or 0 for a full-width line.
  double separatorInset() const { return m_fullLong ? 0 : 18; }

  bool deleteStyle() const { return m_deleteStyle; }
  void setDeleteStyle(bool on);
  bool separateLineHidden() const { return m_lineHidden; }
  void setSeparateLineHidden(bool hidden);
  bool fullLongSeparateLine() const { return m_fullLong; }
  void setFullLongSeparateLine(bool full);

  void layoutSubviews() override;

 private:
  void applyStyle();

  ui::ImageView* m_flag = nullptr;
  ui::Label* m_text = nullptr;
  ui::Button* m_delete = nullptr;
  ui::Label* m_clear = nullptr;
  ui::View* m_line = nullptr;
  bool m_deleteStyle = false;
  bool m_lineHidden = false;
  bool m_fullLong = false;
};

}  // namespace zq
