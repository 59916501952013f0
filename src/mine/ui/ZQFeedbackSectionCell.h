#pragma once
// The problem report's chapter row: "整本书" (or "整个节目") or "第 [n] 章", each with its check
// mark, the chapter number typed in a field of at most 20 characters.
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

namespace zq::ui {
class Label;
}

namespace zq {

class ZQSelectButton;

class ZQFeedbackSectionCell : public ui::TableViewCell, public ui::TextFieldDelegate {
 public:
  static constexpr int kMaxChapterLength = 20;
  static constexpr double kHeight = 47;

  // `type` 1 is a book; anything else reads as a programme.
  ZQFeedbackSectionCell(Style style, const QString& reuseIdentifier, quint64 type, QObject* parent = nullptr);
  ~ZQFeedbackSectionCell() override;

  quint64 type() const { return m_type; }
  // 0 nothing chosen, 1 the whole item, 2 one chapter.
  qint64 selectIndex() const { return m_selectIndex; }
  void setSelectIndex(qint64 index);
  ZQSelectButton* wholeSelectButton() const { return m_whole; }
  ZQSelectButton* sectionSelectButton() const { return m_section; }
  ui::TextField* sectionTextField() const { return m_field; }
  ui::Label* wholeLabel() const { return m_wholeLabel; }

  void layoutSubviews() override;

  void textFieldDidBeginEditing(ui::TextField*) override;
  bool textFieldShouldReturn(ui::TextField*) override;

 private:
  void chooseWhole();
  void chooseSection();
  void fieldTextChanged();

  quint64 m_type = 0;
  qint64 m_selectIndex = 0;
  ZQSelectButton* m_whole = nullptr;
  ZQSelectButton* m_section = nullptr;
  ui::TextField* m_field = nullptr;
  ui::Label* m_wholeLabel = nullptr;
  ui::Label* m_di = nullptr;
  ui::Label* m_zhang = nullptr;
};

}  // namespace zq
