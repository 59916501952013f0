#pragma once
// The compact card of one announcer in a detail page's card row: avatar with the verified
// mark, name with the member mark, the biography and a follow button on the right. The
// card sends nothing: a tap on its button goes to the delegate, which follows or unfollows
// and then flips the button (toggleFollowButtonState, which writes the record too).
// Normal style on white pages, clear style on the dark player.
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

#include <QPointer>
#include <memory>

namespace zq {

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class ZQAnnouncer;
class ZQSingleAnnouncerView;

class ZQSingleAnnouncerViewDelegate {
 public:
  virtual ~ZQSingleAnnouncerViewDelegate() = default;
  virtual void followButtonDidTouchInAnnouncerView(ZQSingleAnnouncerView* view,
                                                   const std::shared_ptr<ZQAnnouncer>& announcer) = 0;
};

class ZQSingleAnnouncerView : public ui::View {
  Q_OBJECT
 public:
  static constexpr double kFollowWidth = 65, kFollowHeight = 39;

  explicit ZQSingleAnnouncerView(const QRectF& frame, QObject* parent = nullptr);

  void bindAnnouncerData(const std::shared_ptr<ZQAnnouncer>& announcer);
  const std::shared_ptr<ZQAnnouncer>& announcer() const { return m_announcer; }
  bool clearStyle() const { return m_clearStyle; }
  void setClearStyle(bool clear);
  // 0: "关注主播" (books), 1: "关注" (programmes); other values change nothing.
  qint64 announcerType() const { return m_announcerType; }
  void setAnnouncerType(qint64 type);
  void setDelegate(ZQSingleAnnouncerViewDelegate* delegate, QObject* owner = nullptr) { m_cardDelegate.set(delegate, owner); }
  ZQSingleAnnouncerViewDelegate* delegate() const { return m_cardDelegate.get(); }

  void onFollowBtnTouchUpInside();
  // Flips the button's selected state and writes it into the record's isFollow.
  void toggleFollowButtonState();

  ui::Button* followBtn() const { return m_followBtn; }
  ui::Label* author() const { return m_author; }
  ui::Label* desc() const { return m_desc; }
  ui::ImageView* avatar() const { return m_avatar; }
  ui::ImageView* verifyImage() const { return m_verifyImage; }
  ui::ImageView* memberImage() const { return m_memberImage; }

  void layoutSubviews() override;

 private:
  void setupSubviews();
  void setupLayout();

  bool m_clearStyle = false;
  std::shared_ptr<ZQAnnouncer> m_announcer;
  ui::WeakDelegate<ZQSingleAnnouncerViewDelegate> m_cardDelegate;
  qint64 m_announcerType = 0;
  ui::Button* m_followBtn = nullptr;
  ui::Label* m_author = nullptr;
  ui::Label* m_desc = nullptr;
  ui::ImageView* m_avatar = nullptr;
  ui::ImageView* m_verifyImage = nullptr;
  ui::ImageView* m_memberImage = nullptr;
};

}  // namespace zq
