#pragma once
// The header of a collection page: the cover, blurred, as a band under a dark veil; the
// collection's name with a rename control; the author's avatar, nick name, V and member
// marks; and one line of figures. Sized against the screen width; the band stretches
// upwards when the table is pulled down.
#include "platform/ui/View.h"

#include <functional>
#include <memory>

#include "platform/ui/Image.h"

namespace zq::ui {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace zq::ui

namespace zq {

class ZQListenCollection;
class ZQListenCollectionDetail;

class ZQListenCollectionDetailHeadView : public ui::View {
 public:
  // The head's height on the screen: the band's bottom edge.
  static constexpr double kHeight = 174;
  static constexpr double kBlurRadius = 10;

  explicit ZQListenCollectionDetailHeadView(std::shared_ptr<ZQListenCollection> collection, QObject* parent = nullptr);

  void setupWithListenCollectionDetail(const ZQListenCollectionDetail& detail);
  void updateFolderName(const QString& name);
  // Stretches the band while the table is pulled below its top.
  void headImageViewMac(const ui::ScrollView* scrollView);
  // The figures line of a detail: relative update time, items and collectors, four blanks
  // apart.
  static QString figuresText(const ZQListenCollectionDetail& detail);

  void setTapAction(std::function<void()> action) { m_tapAction = std::move(action); }
  void setEditAction(std::function<void()> action) { m_editAction = std::move(action); }
  void editBtnTap();
  void avatarSingleTap();

  const std::shared_ptr<ZQListenCollection>& listenCollection() const { return m_listenCollection; }
  ui::ImageView* bgimage() const { return m_bgimage; }
  ui::Label* listenCollectionName() const { return m_name; }
  ui::ImageView* authorPicture() const { return m_authorPicture; }
  ui::Label* authorNick() const { return m_authorNick; }
  ui::Label* updateTime() const { return m_updateTime; }
  ui::ImageView* vImage() const { return m_vImage; }
  ui::ImageView* memberImage() const { return m_memberImage; }
  ui::Button* editBtn() const { return m_editBtn; }
  ui::View* bgView() const { return m_bgView; }
  ui::View* masking() const { return m_masking; }
  const ui::Image& img() const { return m_img; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ZQListenCollection> m_listenCollection;
  ui::ImageView* m_bgimage = nullptr;
  ui::Label* m_name = nullptr;
  ui::ImageView* m_authorPicture = nullptr;
  ui::Label* m_authorNick = nullptr;
  ui::Label* m_updateTime = nullptr;
  ui::ImageView* m_vImage = nullptr;
  ui::ImageView* m_memberImage = nullptr;
  ui::Button* m_editBtn = nullptr;
  ui::View* m_bgView = nullptr;
  ui::View* m_masking = nullptr;
  ui::Image m_img;
  std::function<void()> m_tapAction;
  std::function<void()> m_editAction;
};

}  // namespace zq
