#pragma once
// The title row above a list of posts: a title at the left ("全部帖子" unless the owner
// sets another) and, when made with them, two order toggles "最新" and "热门" at the right.
// A tap on the toggle not selected selects it and tells the owner the order (0 newest,
// 1 hottest); the owner keeps the order and shows it again with setSortType.
#include "platform/ui/Label.h"
#include "social/ui/groups/ZQLGSortButton.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>
#include <functional>

namespace zq {

class ZQLGSortButton;

class ZQSectionHeaderCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  enum : quint64 { kSortNewest = 0, kSortHottest = 1 };
  static constexpr double kPostsHeaderHeight = 48;

  // "全部帖子" with the toggles.
  explicit ZQSectionHeaderCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                               QObject* parent = nullptr);
  ZQSectionHeaderCell(Style style, const QString& reuseIdentifier, const QString& title, bool withButtons,
                      QObject* parent = nullptr);

  ui::Label* titleLabel() const { return m_titleLabel; }
  // Absent for a row made without toggles.
  ZQLGSortButton* hotestBtn() const { return m_hotestBtn; }
  ZQLGSortButton* newestBtn() const { return m_newestBtn; }

  quint64 sortType() const { return m_sortType; }
  // 1: hottest selected; 0: newest selected; anything else is only stored.
  void setSortType(quint64 sortType);
  bool isButtonHidden() const { return m_buttonHidden; }
  void setButtonHidden(bool hidden);
  void setChangeBlock(std::function<void(quint64 sortType)> block) { m_changeBlock = std::move(block); }

 private:
  void buttonClick(ZQLGSortButton* button);
  QPointer<ui::Label> m_titleLabel;
  QPointer<ZQLGSortButton> m_hotestBtn;
  QPointer<ZQLGSortButton> m_newestBtn;
  quint64 m_sortType = kSortNewest;
  bool m_buttonHidden = false;
  std::function<void(quint64)> m_changeBlock;
};

}  // namespace zq
