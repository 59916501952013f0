#pragma once
// The discovery tab's rows: an entry (icon, title, subtitle, info text, a hidden "new"
// badge) and a quick listener group (cover, name, description). Both keep a bottom line
// that can span the whole width.
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace zq::ui {
class ImageView;
class Label;
class View;
}  // namespace zq::ui

namespace zq {

class ZQBadge;
class ZQListenerGroupDetail;

class ZQDiscorveryCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr double kHeight = 71;

  explicit ZQDiscorveryCell(const QString& reuseIdentifier = QString(), QObject* parent = nullptr);

  ui::ImageView* coverImageView() const { return m_coverImageView; }
  ui::Label* titlLabel() const { return m_titlLabel; }
  ui::Label* subTitleLabel() const { return m_subTitleLabel; }
  ui::Label* infoLabel() const { return m_infoLabel; }
  ui::View* bottomLine() const { return m_bottomLine; }
  ZQBadge* badgeNew() const { return m_badgeNew; }

  void setEntry(const QString& icon, const QString& title, const QString& subtitle, const QString& info);
  // The line as the row places it (from the text's left edge), or across the whole width.
  void showTheWholeBottomLine();
  void showInsetBottomLine();
  void layoutSubviews() override;

 private:
  ui::ImageView* m_coverImageView = nullptr;
  ui::Label* m_titlLabel = nullptr;
  ui::Label* m_subTitleLabel = nullptr;
  ui::Label* m_infoLabel = nullptr;
  ui::View* m_bottomLine = nullptr;
  ZQBadge* m_badgeNew = nullptr;
  bool m_wholeLine = false;
};

class ZQDiscoveryGroupCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr double kHeight = 60;

  explicit ZQDiscoveryGroupCell(const QString& reuseIdentifier = QString(), QObject* parent = nullptr);

  const std::shared_ptr<ZQListenerGroupDetail>& groupDetail() const { return m_groupDetail; }
  void setGroupDetail(std::shared_ptr<ZQListenerGroupDetail> group);
  ui::ImageView* coverImage() const { return m_coverImage; }
  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::Label* topicCountLabel() const { return m_topicCountLabel; }
  ui::Label* memberCountLabel() const { return m_memberCountLabel; }
  ui::View* bottomLine() const { return m_bottomLine; }

  void showTheWholeBottomLine();
  void showInsetBottomLine();
  void layoutSubviews() override;

 private:
  std::shared_ptr<ZQListenerGroupDetail> m_groupDetail;
  ui::ImageView* m_coverImage = nullptr;
  ui::Label* m_titleLabel = nullptr;
  ui::Label* m_topicCountLabel = nullptr;
  ui::Label* m_memberCountLabel = nullptr;
  ui::View* m_bottomLine = nullptr;
  bool m_wholeLine = false;
};

}  // namespace zq
