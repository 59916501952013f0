#pragma once
// The "搜索成员及动态" entry row at the top of a group's members page: an outlined box with
// a search icon and the prompt. The host list opens the member search on its selection.
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

namespace zq {

class ZQLGSearchCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr const char* kIdentifier = "ListenerGroupSearchCellIdentifier";
  explicit ZQLGSearchCell(Style style = Style::Default, const QString& reuseIdentifier = QString::fromLatin1(kIdentifier),
                          QObject* parent = nullptr);

  ui::View* bgView() const { return m_bgView; }
  ui::ImageView* leftIcon() const { return m_leftIcon; }
  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::View* bottomLine() const { return m_bottomLine; }

 private:
  void setupSubViewsLayout();
  QPointer<ui::View> m_bgView;
  QPointer<ui::ImageView> m_leftIcon;
  QPointer<ui::Label> m_titleLabel;
  QPointer<ui::View> m_bottomLine;
};

}  // namespace zq
